/*
 * Picks the row writer for an output format: JsonLines has its own, and any other value falls
 * through to the CSV writer.
 */
#include "table/MakeRowWriter.h"

#include "table/CsvRowWriter.h"
#include "table/JsonLinesRowWriter.h"

namespace veldra {

std::unique_ptr<RowWriter> MakeRowWriter(OutputFormat format, BufferedOutput& out,
                                         const ReadingColumns& columns) {
    if (format == OutputFormat::JsonLines) {
        return std::make_unique<JsonLinesRowWriter>(out, columns);
    }
    return std::make_unique<CsvRowWriter>(out, columns);
}

} // namespace veldra
