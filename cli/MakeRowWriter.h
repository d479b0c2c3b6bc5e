#pragma once

#include "BufferedOutput.h"
#include "RateTable.h"
#include "ReadingColumns.h"
#include "RowWriter.h"

#include <memory>

namespace veldra {

// The writer of the rated rows in the chosen output format.
std::unique_ptr<RowWriter> MakeRowWriter(OutputFormat format, BufferedOutput& out,
                                         const ReadingColumns& columns);

} // namespace veldra
