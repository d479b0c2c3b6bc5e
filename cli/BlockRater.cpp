#include "cli/BlockRater.h"

#include "table/CsvReader.h"

#include <cstddef>
#include <span>

namespace veldra {

namespace {

// Room for the rows of a block at first (a default block's rows take about
// twice its 512 KiB); the storage grows with the first blocks and then
// serves them all.
constexpr std::size_t kFirstOutputSize = std::size_t{1} << 20;

} // namespace

BlockRater::BlockRater(const ReadingColumns& columns, std::span<const std::string_view> header,
                       const RowWriterMaker& makeWriter, char delimiter,
                       std::string_view decimalSeparator, std::span<const std::string> missing)
    : columns_(columns), delimiter_(delimiter), out_(gathered_, kFirstOutputSize),
      writer_(makeWriter(out_)), rater_(decimalSeparator, missing), survey_(decimalSeparator) {
    writer_->WriteHeader(header);
    TableBytes dropped;
    out_.TakeWhole(dropped);
}

void BlockRater::Rate(RatedBlock& block) {
    block.rows = 0;
    block.refused = 0;
    block.firstRefusedLines.clear();
    block.lastRowEndLine = 0;
    block.lines = 0;
    block.malformed = false;
    block.faultLine = 0;
    block.faultReason.clear();
    block.failure = nullptr;
    const std::size_t size = block.input.size();
    try {
        block.input.resize(size + CsvReader::kReadPastEnd, '\0');
        try {
            RateRows(block);
        } catch (const CsvError& error) {
            // The rows before the fault stay written, as a reader of the
            // whole table would have written them.
            block.malformed = true;
            block.faultLine = error.line();
            block.faultReason = error.reason();
        }
    } catch (...) {
        block.failure = std::current_exception();
    }
    block.input.resize(size);
    // The block takes the text, and its old storage is filled next.
    out_.TakeWhole(block.output);
    block.survey = survey_;
    survey_.Clear();
}

void BlockRater::RateRows(RatedBlock& block) {
    // Read where it lies, past the bytes the reader may load after it.
    CsvReader reader(
        std::span<char>(block.input.data(), block.input.size() - CsvReader::kReadPastEnd),
        delimiter_);
    if (block.startsTable) {
        reader.Next(); // the header, read already
    } else {
        reader.KeepByteOrderMark();
    }
    while (reader.Next()) {
        rater_.RateRow(reader.Fields(), columns_, rating_, &survey_, ReadableAfter::AWord);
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
