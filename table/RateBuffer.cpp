/*
 * Rates a table held in memory, from header to last row. RateBuffer wraps RateInto, which passes
 * the bytes through the UTF-8 conversion into the CSV reader, then rates and writes row by row
 * into a string. The row counts grow in the result as it goes, while output, status and likely
 * markers are set only after the last row. The three table errors become a status and a message;
 * any other exception reaches the caller.
 */
#include "table/RateBuffer.h"

#include "rating/ReadingColumns.h"
#include "rating/RowRater.h"
#include "table/BufferedOutput.h"
#include "table/CsvReader.h"
#include "table/MakeRowWriter.h"
#include "table/TableHeader.h"
#include "table/Utf16Input.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace veldra {

ByteSource ReadMemory(std::string_view bytes) {
    // The lambda owns a view that shrinks with each read, so once it is empty every further read
    // returns 0, the end of the input.
    return [bytes](char* into, std::size_t size) mutable -> std::size_t {
        const std::size_t taken = std::min(size, bytes.size());
        if (taken > 0) {
            std::memcpy(into, bytes.data(), taken);
            bytes.remove_prefix(taken);
        }
        return taken;
    };
}

namespace {

void RateInto(std::string_view input, OutputFormat format, const BufferOptions& options,
              std::string_view name, BufferRating& result) {
    // The whole input is at hand: one block that holds it all reads fastest.
    // UTF-16 tables too, as veldra-rate reads them.
    CsvReader reader(ReadAsUtf8(ReadMemory(input)), std::max<std::size_t>(input.size(), 1),
                     options.delimiter);
    if (!reader.Next()) {
        throw InputError(std::string(name) + " is empty: a header row is needed");
    }
    const std::vector<std::string> headerCells(reader.Fields().begin(), reader.Fields().end());
    const std::vector<std::string_view> header(headerCells.begin(), headerCells.end());
    const ReadingColumns columns =
        FindReadingColumns(header, options.delimiter, options.delimiterOption);

    std::string output;
    BufferedOutput out(output);
    const std::unique_ptr<RowWriter> writer = MakeRowWriter(format, out, columns);
    writer->WriteHeader(header);
    RowRater rater(options.decimalSeparator, options.missing);
    RowRating rating;
    MarkerSurvey survey(options.decimalSeparator);
    while (reader.Next()) {
        rater.RateRow(reader.Fields(), columns, rating, &survey, ReadableAfter::AWord);
        writer->WriteRow(reader.Fields(), reader.PlainText(), rating);
        ++result.rows;
        result.refused += rating.Rated() ? 0 : 1;
    }
    // Whatever `out` still holds must reach `output` before the string is moved into the result.
    out.Flush();
    result.output = std::move(output);
    // A table with a header and no rows has nothing refused, so it counts as fully rated.
    result.status = result.refused > 0 ? kSomeRowsRefused : kEveryRowRated;
    result.likelyMarkers = survey.Findings(rater.Missing());
}

} // namespace

BufferRating RateBuffer(std::string_view input, OutputFormat format, std::string_view name) {
    return RateBuffer(input, format, BufferOptions{}, name);
}

BufferRating RateBuffer(std::string_view input, OutputFormat format, const BufferOptions& options,
                        std::string_view name) {
    BufferRating result;
    const auto fail = [&](const std::exception& error) {
        // Drops counts gathered before the failure: a table that breaks off after two rated rows
        // reports 0 rows, not 2.
        result = BufferRating{};
        result.status = kCannotRate;
        result.message = std::string("veldra-rate: ") + error.what();
    };
    try {
        RateInto(input, format, options, name, result);
    } catch (const InputError& error) {
        fail(error);
    } catch (const CsvError& error) {
        fail(error);
    } catch (const ColumnError& error) {
        fail(error);
    }
    return result;
}

} // namespace veldra
