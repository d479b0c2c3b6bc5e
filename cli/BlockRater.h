#pragma once

#include "rating/MarkerSurvey.h"
#include "rating/ReadingColumns.h"
#include "rating/RowRater.h"
#include "table/BufferedOutput.h"
#include "table/RowWriter.h"
#include "table/TableBytes.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// A block of whole records cut from a table (see BlockSplitter), and what
// rating it came to. Lines are counted from the block's start (1 is its
// first line).
struct RatedBlock {
    TableBytes input;
    bool startsTable = false; // the table's first block: a byte order mark
                              // may start it, and the header comes first

    TableBytes output; // the rows as written
    std::uint64_t rows = 0;
    std::uint64_t refused = 0;
    std::vector<std::uint64_t> firstRefusedLines; // at most kRefusedLinesListed
    MarkerSurvey survey;                          // of the rows rated
    std::uint64_t lastRowEndLine = 0;             // when rows > 0
    std::uint64_t lines = 0;                      // the lines the block spans
    // Set when the block's CSV is malformed: the rows before the fault are
    // in `output`.
    bool malformed = false;
    std::uint64_t faultLine = 0;
    std::string faultReason;
    std::exception_ptr failure; // anything else that went wrong

    static constexpr std::size_t kRefusedLinesListed = 5;
};

using RowWriterMaker = std::function<std::unique_ptr<RowWriter>(BufferedOutput&)>;

// Reads, rates and writes one block at a time, each into the block, on
// whichever thread calls Rate: one BlockRater per thread, since the views
// a rating holds point into its rater.
class BlockRater {
public:
    // `header` is written once, to set up the writer, and dropped. The
    // blocks' cells are separated by `delimiter`, their readings use
    // `decimalSeparator`, and readings that match `missing` are missing.
    BlockRater(const ReadingColumns& columns, std::span<const std::string_view> header,
               const RowWriterMaker& makeWriter, char delimiter = ',',
               std::string_view decimalSeparator = ".", std::span<const std::string> missing = {});
    BlockRater(const BlockRater&) = delete;
    BlockRater& operator=(const BlockRater&) = delete;

    // Fills in the results of `block`; never raises.
    void Rate(RatedBlock& block);

private:
    void RateRows(RatedBlock& block);

    const ReadingColumns& columns_;
    char delimiter_;
    TableBytes gathered_; // the rows of the block being rated, written in place
    BufferedOutput out_;
    std::unique_ptr<RowWriter> writer_;
    RowRater rater_;
    RowRating rating_;
    MarkerSurvey survey_;
};

} // namespace veldra
