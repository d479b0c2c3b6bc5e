#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// A file that is not CSV as RFC 4180 describes it. `line` is the physical
// line (from 1) where the fault lies.
class CsvError : public std::runtime_error {
public:
    CsvError(std::uint64_t line, const std::string& reason);
    std::uint64_t line() const noexcept { return line_; }
    // What is wrong, without the line.
    const std::string& reason() const noexcept { return reason_; }

private:
    std::uint64_t line_;
    std::string reason_;
};

// The input could not be read at all (a directory, an I/O error).
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a reader's bytes come from: puts at most `size` bytes at `into` and
// returns how many, 0 at the end of the input. Raises InputError when
// reading fails.
using ByteSource = std::function<std::size_t(char* into, std::size_t size)>;

// The bytes of the file descriptor `fd`; `name` is used in error messages.
ByteSource ReadDescriptor(int fd, std::string name);

// Reads CSV records one at a time from a source of bytes, holding only the
// current block and the record in hand, so memory does not grow with the
// input, and taking time in proportion to its length however it arrives.
// Accepts quoted fields with embedded commas, quotes ("") and line breaks,
// and records ended by CR LF, LF, CR alone (outside quotes) or the end of the
// input. A line that is entirely empty carries no record and is skipped. A
// UTF-8 byte order mark before the first record is dropped. A record may be
// up to kLongestRecord bytes long. Fields are separated by commas, or by
// another delimiter a table's maker chose (";" where "," is the decimal
// separator).
class CsvReader {
public:
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;
    static constexpr std::size_t kLongestRecord = std::size_t{64} << 20;

    // `name` is used in read error messages only.
    CsvReader(int fd, std::string name, std::size_t blockSize = kDefaultBlockSize);
    explicit CsvReader(ByteSource source, std::size_t blockSize = kDefaultBlockSize,
                       char delimiter = ',');
    // Reads the whole input `bytes` where it lies, without copying it: for
    // a table's block already in memory. kReadPastEnd bytes after it must
    // be readable (their values do not matter), and `bytes` must outlive
    // the reader, which may rewrite it (a quoted field's doubled quotes).
    CsvReader(std::span<char> bytes, char delimiter);
    // The fields point into the reader's block.
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;
    CsvReader(CsvReader&&) = default;
    CsvReader& operator=(CsvReader&&) = default;

    // Bytes past the end of its input that a reader loads (and ignores).
    static constexpr std::size_t kReadPastEnd = 16;
    static_assert(kReadPastEnd >= 8, "a cell is followed by a word that may be read");

    // Moves to the next record; false at the end of the input. Raises
    // CsvError for malformed text and InputError when reading fails.
    bool Next();

    // The fields of the current record, quotes removed. Valid until the next
    // call of Next. Each is followed by at least kReadPastEnd bytes that may
    // be read (of no meaning to it).
    std::span<const std::string_view> Fields() const { return fields_; }

    // The line on which the current record starts, and the one on which it
    // ends (later when a quoted field holds line breaks). Once Next has
    // returned false, EndLine is the number of lines the input spans.
    std::uint64_t Line() const { return recordLine_; }
    std::uint64_t EndLine() const { return nextLine_ - 1; }

    // For input that continues a table after its start, where a byte order
    // mark is part of a cell. Call before the first Next.
    void KeepByteOrderMark() { atStart_ = false; }

    // The current record's text without its line break, when the reader
    // found it plain: no field quoted, so that the fields joined by commas
    // give this text back and none needs quotes. Empty for any other record,
    // and for every record when the delimiter is not a comma (a shortcut
    // for writers, never needed). Valid until the next call of Next.
    std::string_view PlainText() const { return plainText_; }

private:
    struct FieldBounds {
        std::size_t begin;
        std::size_t end;
        bool hasDoubledQuotes;
    };
    enum class Scan { Taken, NotPlain, NeedMoreInput };

    Scan TakePlainRecord();
    Scan ParseRecord(std::size_t& recordEnd, std::uint64_t& linesUsed);
    void Fill(std::size_t wanted);
    void DropByteOrderMark();

    ByteSource source_;
    char delimiter_;
    std::size_t capacity_;
    std::vector<char> buffer_; // the block, unless the input is read in place
    char* text_;               // the block's first byte
    std::size_t begin_ = 0;    // first unconsumed byte
    std::size_t end_ = 0;      // one past the last byte read
    bool endOfInput_ = false;
    // A read that failed after others in the same Fill had given bytes:
    // raised once those bytes are used up and more are needed.
    std::exception_ptr readFailure_;
    bool atStart_ = true;
    std::uint64_t nextLine_ = 1;
    std::uint64_t recordLine_ = 0;
    std::vector<FieldBounds> bounds_;
    std::vector<std::string_view> fields_;
    std::string_view plainText_;
};

} // namespace veldra
