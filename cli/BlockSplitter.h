#pragma once

#include "table/CsvReader.h"
#include "table/TableBytes.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <span>
#include <vector>

namespace veldra {

// `bytes` as a source that gives them in one read. They must outlive it.
ByteSource ReadBytes(std::span<const char> bytes);

// Cuts a table's bytes into blocks of whole records, so that each block can
// be read by a CsvReader of its own, apart from the others, and give the
// records a reader of the whole table gives. A block ends with the first
// line break outside quotes at or after a given size, or with the input;
// or, when the input pauses (a pipe fed slowly), with the last whole record
// at hand, so that rows already read are not held back.
//
// Quotes are only counted, not checked: up to a fault in the CSV the count
// finds the ends of records the reader finds, and the reader of the block
// holding the fault meets the fault before the block's end.
class BlockSplitter {
public:
    // How far blocks may outgrow their size, in multiples of it, before the
    // splitter gives up cutting (see Next).
    static constexpr std::size_t kLongestBlockInSizes = 8;

    // `inputReady`, if given, says whether more input is at hand after a
    // read gave less than asked; without it the input is never taken to pause.
    BlockSplitter(ByteSource source, std::size_t blockSize, std::function<bool()> inputReady = {});

    enum class Cut {
        Block, // a block was cut
        End,   // the input has ended and every byte was handed out
        Stop,  // no cut can be made: a record longer than the longest block
               // or a read failure; read the rest in order, from Rest
    };

    // Puts the next block in `block`, replacing what it held (its storage
    // is reused).
    Cut Next(TableBytes& block);

    // Whether the last block was cut short because the input paused.
    bool CutOnPause() const { return cutOnPause_; }

    // The input from the first byte not handed out in a block, after
    // `before`: the bytes read, then the rest of the input, or the read
    // failure that stopped the splitter. For after Next has returned Stop,
    // or to read a table in order from the start.
    ByteSource Rest(TableBytes before = {});

private:
    // What is read at a time once a block's size is held.
    static constexpr std::size_t kTopUpSize = std::size_t{1} << 14;

    // Where in pending_ a block of blockSize_ bytes or more can end, or 0
    // when not yet. Notes the last record end found on the way.
    std::size_t FindCut();
    // The end of the last record in [from, to), outside quotes, or 0.
    std::size_t LastRecordEnd(const char* from, const char* to) const;
    void HandOut(TableBytes& block, std::size_t size);

    ByteSource source_;
    std::function<bool()> inputReady_;
    std::size_t blockSize_;
    std::size_t longestBlock_;
    TableBytes pending_;            // read and not handed out
    std::size_t scanned_ = 0;       // bytes of pending_ whose quotes are counted
    bool insideQuotes_ = false;     // at scanned_
    std::size_t lastRecordEnd_ = 0; // in pending_'s scanned part, 0 if none
    bool paused_ = false;
    bool cutOnPause_ = false;
    bool ended_ = false;
    std::exception_ptr readFailure_;
};

} // namespace veldra
