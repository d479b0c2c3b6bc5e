#include "cli/BlockRater.h"

#include "cli/BlockSplitter.h"
#include "table/CsvReader.h"

namespace veldra {

namespace {

// Small enough to stay in a core's cache while the block passes through.
constexpr std::size_t kReadSize = std::size_t{1} << 16;
constexpr std::size_t kGatherSize = std::size_t{1} << 16;

} // namespace

BlockRater::BlockRater(const ReadingColumns& columns, std::span<const std::string_view> header,
                       const RowWriterMaker& makeWriter, char delimiter,
                       std::string_view decimalSeparator, std::span<const std::string> missing)
    : columns_(columns), delimiter_(delimiter), out_(gathered_, kGatherSize),
      writer_(makeWriter(out_)), rater_(decimalSeparator, missing), survey_(decimalSeparator) {
    writer_->WriteHeader(header);
    out_.Flush();
    gathered_.clear();
}

void BlockRater::Rate(RatedBlock& block) {
    block.output.clear();
    block.rows = 0;
    block.refused = 0;
    block.firstRefusedLines.clear();
    block.lastRowEndLine = 0;
    block.lines = 0;
    block.malformed = false;
    block.faultLine = 0;
    block.faultReason.clear();
    block.failure = nullptr;
    try {
        try {
            RateRows(block);
        } catch (const CsvError& error) {
            block.malformed = true;
            block.faultLine = error.line();
            block.faultReason = error.reason();
        }
        // The rows before a fault are kept, as a reader of the whole table
        // would have written them.
        out_.Flush();
    } catch (...) {
        block.failure = std::current_exception();
    }
    // The block takes the text, and its old storage is filled next.
    block.output.swap(gathered_);
    gathered_.clear();
    block.survey = survey_;
    survey_.Clear();
}

void BlockRater::RateRows(RatedBlock& block) {
    // A small buffer, read through: the same memory serves block after
    // block, where one the size of a block would be new memory each time.
    CsvReader reader(ReadBytes(block.input), kReadSize, delimiter_);
    if (block.startsTable) {
        reader.Next(); // the header, read already
    } else {
        reader.KeepByteOrderMark();
    }
    while (reader.Next()) {
        rater_.RateRow(reader.Fields(), columns_, rating_, &survey_);
        writer_->WriteRow(reader.Fields(), reader.PlainText(), rating_);
        block.lastRowEndLine = reader.EndLine();
        ++block.rows;
        if (!rating_.Rated()) {
            ++block.refused;
            if (block.firstRefusedLines.size() < RatedBlock::kRefusedLinesListed) {
                block.firstRefusedLines.push_back(reader.Line());
            }
        }
    }
    block.lines = reader.EndLine();
}

} // namespace veldra
