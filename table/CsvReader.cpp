#include "table/CsvReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veldra {

CsvError::CsvError(std::uint64_t line, const std::string& reason)
    : std::runtime_error("malformed CSV at line " + std::to_string(line) + ": " + reason),
      line_(line), reason_(reason) {}

ByteSource ReadDescriptor(int fd, std::string name) {
    return [fd, name = std::move(name)](char* into, std::size_t size) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(fd, into, size);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                throw InputError("cannot read " + name + ": " + std::strerror(errno));
            }
        }
    };
}

CsvReader::CsvReader(int fd, std::string name, std::size_t blockSize)
    : CsvReader(ReadDescriptor(fd, std::move(name)), blockSize) {}

CsvReader::CsvReader(ByteSource source, std::size_t blockSize, char delimiter)
    : source_(std::move(source)), delimiter_(delimiter),
      capacity_(std::clamp<std::size_t>(blockSize, 4, kLongestRecord)),
      buffer_(capacity_ + kReadPastEnd), text_(buffer_.data()) {}

CsvReader::CsvReader(std::span<char> bytes, char delimiter)
    : delimiter_(delimiter), capacity_(bytes.size()), text_(bytes.data()), end_(bytes.size()),
      endOfInput_(true) {}

// Reads on until `wanted` unconsumed bytes are held or the input ends. A
// record that is not whole yet is parsed again only once it has doubled, so
// that a long one arriving in small reads (a pipe's) costs time in
// proportion to its length, not to its square.
void CsvReader::Fill(std::size_t wanted) {
    if (begin_ > 0) {
        std::memmove(text_, text_ + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // The block grows for a long record, but only so far, so that a file
    // without line breaks cannot take all memory.
    if (end_ >= kLongestRecord) {
        throw CsvError(nextLine_,
                       "a record longer than " + std::to_string(kLongestRecord >> 20) + " MiB");
    }
    wanted = std::min(wanted, kLongestRecord);
    if (wanted > capacity_) {
        capacity_ = std::max(wanted, std::min(capacity_ * 2, kLongestRecord));
        buffer_.resize(capacity_ + kReadPastEnd);
        text_ = buffer_.data();
    }
    if (readFailure_) {
        std::rethrow_exception(std::exchange(readFailure_, nullptr));
    }
    const std::size_t heldBefore = end_;
    while (end_ < wanted) {
        std::size_t got = 0;
        try {
            got = source_(text_ + end_, capacity_ - end_);
        } catch (...) {
            // The bytes already read may end a record: it comes first, as
            // it would have had the reads been cut elsewhere.
            if (end_ == heldBefore) {
                throw;
            }
            readFailure_ = std::current_exception();
            return;
        }
        if (got == 0) {
            endOfInput_ = true;
            return;
        }
        end_ += got;
    }
}

void CsvReader::DropByteOrderMark() {
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // No more bytes than can still be the mark: a table that does not
    // start with it is read no further ahead here than its first byte, so
    // a read that fails after a whole header fails after the header, as
    // when the table is read in blocks.
    for (;;) {
        const std::string_view held(text_ + begin_, end_ - begin_);
        if (endOfInput_ || held.size() >= kByteOrderMark.size() ||
            !kByteOrderMark.starts_with(held)) {
            break;
        }
        Fill(held.size() + 1);
    }
    if (std::string_view(text_ + begin_, end_ - begin_).starts_with(kByteOrderMark)) {
        begin_ += kByteOrderMark.size();
    }
    atStart_ = false;
}

namespace {

// Where the record whose line break (CR, LF or CR LF) starts at `at` ends,
// or 0 when the bytes held cannot tell: a CR is the last of them and more
// input may follow. `at == end` means the input ended without a line break.
std::size_t AfterLineBreak(const char* text, std::size_t at, std::size_t end, bool endOfInput) {
    if (at == end || text[at] == '\n') {
        return at == end ? end : at + 1;
    }
    if (at + 1 == end) {
        return endOfInput ? end : 0;
    }
    return text[at + 1] == '\n' ? at + 2 : at + 1;
}

// Line breaks (CR, LF or CR LF) in [from, to), which is all held.
std::uint64_t CountLineBreaks(const char* from, const char* to) {
    auto count = static_cast<std::uint64_t>(std::count(from, to, '\n'));
    for (const char* cr = from; (cr = static_cast<const char*>(std::memchr(
                                     cr, '\r', static_cast<std::size_t>(to - cr)))) != nullptr;
         ++cr) {
        count += cr + 1 == to || cr[1] != '\n';
    }
    return count;
}

} // namespace

// Takes the record at begin_ when its whole line is held and holds no quote,
// which is how nearly every record of a table looks: its fields are then the
// text between delimiters, and a line break (CR, LF or CR LF) or the end of the
// input ends the last one.
CsvReader::Scan CsvReader::TakePlainRecord() {
    const char* const text = text_;
    const char* const start = text + begin_;
    const char* const end = text + end_;
    fields_.clear();
    const char* field = start;
    const char* lineBreak = end;
#if defined(__SSE2__)
    // Sixteen bytes at a time, the places of delimiters, quotes and line breaks
    // coming from bit masks. The block has kReadPastEnd bytes beyond its
    // capacity, so a load never leaves it; bytes past `end` are masked off.
    const __m128i quotes = _mm_set1_epi8('"');
    const __m128i delimiters = _mm_set1_epi8(delimiter_);
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    const auto mask = [](__m128i bytes, __m128i wanted) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    };
    for (const char* p = start; p < end; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned before = end - p >= 16 ? 0xFFFFu : (1u << (end - p)) - 1;
        const unsigned breaks = (mask(bytes, lineFeeds) | mask(bytes, carriageReturns)) & before;
        if (breaks != 0) {
            before &= (1u << std::countr_zero(breaks)) - 1;
        }
        if ((mask(bytes, quotes) & before) != 0) {
            return Scan::NotPlain;
        }
        for (unsigned found = mask(bytes, delimiters) & before; found != 0; found &= found - 1) {
            const char* const delimiter = p + std::countr_zero(found);
            fields_.emplace_back(field, static_cast<std::size_t>(delimiter - field));
            field = delimiter + 1;
        }
        if (breaks != 0) {
            lineBreak = p + std::countr_zero(breaks);
            break;
        }
    }
#else
    for (const char* p = start; p != end; ++p) {
        if (*p == '\n' || *p == '\r') {
            lineBreak = p;
            break;
        }
        if (*p == '"') {
            return Scan::NotPlain;
        }
        if (*p == delimiter_) {
            fields_.emplace_back(field, static_cast<std::size_t>(p - field));
            field = p + 1;
        }
    }
#endif
    if (lineBreak == end && !endOfInput_) {
        return Scan::NeedMoreInput;
    }
    const std::size_t recordEnd =
        AfterLineBreak(text, static_cast<std::size_t>(lineBreak - text), end_, endOfInput_);
    if (recordEnd == 0) {
        return Scan::NeedMoreInput;
    }
    fields_.emplace_back(field, static_cast<std::size_t>(lineBreak - field));
    // Only comma-separated text is what a writer would join.
    plainText_ = delimiter_ == ','
                     ? std::string_view(start, static_cast<std::size_t>(lineBreak - start))
                     : std::string_view{};
    recordLine_ = nextLine_;
    ++nextLine_;
    begin_ = recordEnd;
    return Scan::Taken;
}

// Finds the fields of the record at begin_ without changing the buffer, so
// that a record cut off by the end of the block can be parsed again once
// more input is in.
CsvReader::Scan CsvReader::ParseRecord(std::size_t& recordEnd, std::uint64_t& linesUsed) {
    const char* text = text_;
    std::size_t i = begin_;
    std::uint64_t lines = 0;
    bounds_.clear();
    // The record's line break starts at `at`.
    const auto endRecord = [&](std::size_t at) {
        recordEnd = AfterLineBreak(text, at, end_, endOfInput_);
        linesUsed = lines + 1;
        return recordEnd == 0 ? Scan::NeedMoreInput : Scan::Taken;
    };
    for (;;) {
        if (i < end_ && text[i] == '"') {
            const std::size_t open = i;
            std::size_t j = i + 1;
            bool doubled = false;
            for (;;) {
                const void* quote = std::memchr(text + j, '"', end_ - j);
                if (quote == nullptr) {
                    if (!endOfInput_) {
                        return Scan::NeedMoreInput;
                    }
                    throw CsvError(nextLine_ + lines, "a quoted field is not closed");
                }
                const std::size_t k =
                    static_cast<std::size_t>(static_cast<const char*>(quote) - text);
                if (k + 1 == end_ && !endOfInput_) {
                    return Scan::NeedMoreInput; // a doubled quote or the closing one?
                }
                if (k + 1 < end_ && text[k + 1] == '"') {
                    doubled = true;
                    j = k + 2;
                    continue;
                }
                lines += CountLineBreaks(text + open, text + k);
                bounds_.push_back({open + 1, k, doubled});
                i = k + 1;
                break;
            }
            if (i == end_ && !endOfInput_) {
                return Scan::NeedMoreInput;
            }
            if (i < end_ && text[i] == delimiter_) {
                ++i;
                continue;
            }
            if (i == end_ || text[i] == '\n' || text[i] == '\r') {
                return endRecord(i);
            }
            throw CsvError(nextLine_ + lines, "text after the closing quote of a field");
        }

        std::size_t j = i;
        while (j < end_ && text[j] != delimiter_ && text[j] != '\n' && text[j] != '\r' &&
               text[j] != '"') {
            ++j;
        }
        if (j < end_ && text[j] == '"') {
            throw CsvError(nextLine_ + lines, "a quote inside a field that is not quoted");
        }
        if (j < end_ && text[j] == delimiter_) {
            bounds_.push_back({i, j, false});
            i = j + 1;
            continue;
        }
        if (j == end_ && !endOfInput_) {
            return Scan::NeedMoreInput;
        }
        bounds_.push_back({i, j, false});
        return endRecord(j);
    }
}

bool CsvReader::Next() {
    if (atStart_) {
        DropByteOrderMark();
    }
    for (;;) {
        const std::size_t held = end_ - begin_;
        if (held == 0) {
            if (endOfInput_) {
                return false;
            }
            Fill(1);
            continue;
        }
        // Skip empty lines (a line break alone).
        const char first = text_[begin_];
        if (first == '\n' || first == '\r') {
            const std::size_t after = AfterLineBreak(text_, begin_, end_, endOfInput_);
            if (after == 0) {
                Fill(held + 1);
                continue;
            }
            begin_ = after;
            ++nextLine_;
            continue;
        }

        const Scan plain = TakePlainRecord();
        if (plain == Scan::Taken) {
            return true;
        }
        std::size_t recordEnd = 0;
        std::uint64_t linesUsed = 0;
        if (plain == Scan::NeedMoreInput ||
            ParseRecord(recordEnd, linesUsed) == Scan::NeedMoreInput) {
            Fill(2 * held);
            continue;
        }

        fields_.clear();
        plainText_ = {};
        for (const FieldBounds& bounds : bounds_) {
            char* field = text_ + bounds.begin;
            std::size_t length = bounds.end - bounds.begin;
            if (bounds.hasDoubledQuotes) {
                // Every quote inside a quoted field comes doubled; keep one.
                std::size_t kept = 0;
                for (std::size_t k = 0; k < length; ++k) {
                    field[kept++] = field[k];
                    if (field[k] == '"') {
                        ++k;
                    }
                }
                length = kept;
            }
            fields_.emplace_back(field, length);
        }
        recordLine_ = nextLine_;
        nextLine_ += linesUsed;
        begin_ = recordEnd;
        return true;
    }
}

} // namespace veldra
