#pragma once

#include "rating/ReadingColumns.h"
#include "table/BufferedOutput.h"
#include "table/OutputFormat.h"
#include "table/RowWriter.h"

#include <memory>

namespace veldra {

// The writer of the rated rows in the chosen output format.
std::unique_ptr<RowWriter> MakeRowWriter(OutputFormat format, BufferedOutput& out,
                                         const ReadingColumns& columns);

} // namespace veldra
