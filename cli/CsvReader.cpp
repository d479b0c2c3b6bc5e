#include "CsvReader.h"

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
      line_(line) {}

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

CsvReader::CsvReader(ByteSource source, std::size_t blockSize)
    : source_(std::move(source)), buffer_(std::max<std::size_t>(blockSize, 4)) {}

bool CsvReader::ReadMore() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) {
        // One record fills the whole block: let the block grow, but only so
        // far, so that a file without line breaks cannot take all memory.
        if (buffer_.size() >= kLongestRecord) {
            throw CsvError(nextLine_,
                           "a record longer than " + std::to_string(kLongestRecord >> 20) + " MiB");
        }
        buffer_.resize(std::min(buffer_.size() * 2, kLongestRecord));
    }
    const std::size_t got = source_(buffer_.data() + end_, buffer_.size() - end_);
    if (got == 0) {
        endOfInput_ = true;
        return false;
    }
    end_ += got;
    return true;
}

void CsvReader::DropByteOrderMark() {
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    while (end_ - begin_ < kByteOrderMark.size() && !endOfInput_) {
        ReadMore();
    }
    if (std::string_view(buffer_.data() + begin_, end_ - begin_).starts_with(kByteOrderMark)) {
        begin_ += kByteOrderMark.size();
    }
    atStart_ = false;
}

// Takes the record at begin_ when its whole line is in the buffer and holds
// no quote, which is how nearly every record of a table looks: its fields
// are then the text between commas, and the line break (LF or CRLF) or the
// end of the input ends the last one. Returns false, having changed
// nothing that matters, for any other record.
bool CsvReader::TakePlainRecord() {
    const char* const text = buffer_.data();
    const char* const start = text + begin_;
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    const char* recordEnd = text + end_;
    if (lineFeed != nullptr) {
        recordEnd = lineFeed + 1;
    } else if (endOfInput_) {
        lineFeed = recordEnd;
    } else {
        return false;
    }
    const char* const lineEnd = lineFeed > start && lineFeed[-1] == '\r' ? lineFeed - 1 : lineFeed;
    fields_.clear();
    bool carriageReturn = false;
    const char* field = start;
    const char* p = start;
#if defined(__SSE2__)
    // Sixteen bytes at a time, the commas' places coming from bit masks;
    // the last block ends the line and overlaps the one before it.
    const __m128i quotes = _mm_set1_epi8('"');
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    const __m128i commas = _mm_set1_epi8(',');
    // Looks at the sixteen bytes from `at`, of which those before `from`
    // were seen already; false for a quote.
    const auto takeBlock = [&](const char* at, const char* from) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const unsigned unseen = 0xFFFFu << (from - at);
        if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quotes))) & unseen) !=
            0) {
            return false;
        }
        carriageReturn |=
            (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, carriageReturns))) &
             unseen) != 0;
        for (unsigned found =
                 static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, commas))) & unseen;
             found != 0; found &= found - 1) {
            const char* const comma = at + std::countr_zero(found);
            fields_.emplace_back(field, static_cast<std::size_t>(comma - field));
            field = comma + 1;
        }
        return true;
    };
    if (lineEnd - start >= 16) {
        for (; lineEnd - p >= 16; p += 16) {
            if (!takeBlock(p, p)) {
                return false;
            }
        }
        if (p != lineEnd && !takeBlock(lineEnd - 16, p)) {
            return false;
        }
        p = lineEnd;
    }
#endif
    for (; p != lineEnd; ++p) {
        if (*p == '"') {
            return false;
        }
        carriageReturn |= *p == '\r';
        if (*p == ',') {
            fields_.emplace_back(field, static_cast<std::size_t>(p - field));
            field = p + 1;
        }
    }
    fields_.emplace_back(field, static_cast<std::size_t>(lineEnd - field));
    plainText_ = carriageReturn
                     ? std::string_view{}
                     : std::string_view(start, static_cast<std::size_t>(lineEnd - start));
    recordLine_ = nextLine_;
    ++nextLine_;
    begin_ = static_cast<std::size_t>(recordEnd - text);
    return true;
}

// Finds the fields of the record at begin_ without changing the buffer, so
// that a record cut off by the end of the block can be parsed again once
// more input is in.
CsvReader::Parse CsvReader::ParseRecord(std::size_t& recordEnd, std::uint64_t& linesUsed) {
    const char* text = buffer_.data();
    std::size_t i = begin_;
    std::uint64_t lines = 0;
    bounds_.clear();
    for (;;) {
        if (i < end_ && text[i] == '"') {
            const std::size_t open = i;
            std::size_t j = i + 1;
            bool doubled = false;
            for (;;) {
                const void* quote = std::memchr(text + j, '"', end_ - j);
                if (quote == nullptr) {
                    if (!endOfInput_) {
                        return Parse::NeedMoreInput;
                    }
                    throw CsvError(nextLine_ + lines, "a quoted field is not closed");
                }
                const std::size_t k =
                    static_cast<std::size_t>(static_cast<const char*>(quote) - text);
                if (k + 1 == end_ && !endOfInput_) {
                    return Parse::NeedMoreInput; // a doubled quote or the closing one?
                }
                if (k + 1 < end_ && text[k + 1] == '"') {
                    doubled = true;
                    j = k + 2;
                    continue;
                }
                lines += static_cast<std::uint64_t>(std::count(text + open, text + k, '\n'));
                bounds_.push_back({open + 1, k, doubled});
                i = k + 1;
                break;
            }
            if (i == end_) {
                if (!endOfInput_) {
                    return Parse::NeedMoreInput;
                }
                recordEnd = i;
                linesUsed = lines + 1;
                return Parse::Complete;
            }
            if (text[i] == ',') {
                ++i;
                continue;
            }
            if (text[i] == '\n') {
                recordEnd = i + 1;
                linesUsed = lines + 1;
                return Parse::Complete;
            }
            if (text[i] == '\r') {
                if (i + 1 == end_ && !endOfInput_) {
                    return Parse::NeedMoreInput;
                }
                if (i + 1 == end_ || text[i + 1] == '\n') {
                    recordEnd = std::min(i + 2, end_);
                    linesUsed = lines + 1;
                    return Parse::Complete;
                }
            }
            throw CsvError(nextLine_ + lines, "text after the closing quote of a field");
        }

        std::size_t j = i;
        while (j < end_ && text[j] != ',' && text[j] != '\n' && text[j] != '"') {
            ++j;
        }
        if (j < end_ && text[j] == '"') {
            throw CsvError(nextLine_ + lines, "a quote inside a field that is not quoted");
        }
        if (j < end_ && text[j] == ',') {
            bounds_.push_back({i, j, false});
            i = j + 1;
            continue;
        }
        if (j == end_ && !endOfInput_) {
            return Parse::NeedMoreInput;
        }
        // The record ends at a line feed or at the end of the input; a
        // carriage return before it belongs to the line break.
        std::size_t fieldEnd = j;
        if (fieldEnd > i && text[fieldEnd - 1] == '\r') {
            --fieldEnd;
        }
        bounds_.push_back({i, fieldEnd, false});
        recordEnd = j < end_ ? j + 1 : j;
        linesUsed = lines + 1;
        return Parse::Complete;
    }
}

bool CsvReader::Next() {
    if (atStart_) {
        DropByteOrderMark();
    }
    for (;;) {
        if (begin_ == end_) {
            if (endOfInput_ || !ReadMore()) {
                return false;
            }
        }
        // Skip empty lines (LF or CRLF alone).
        const char first = buffer_[begin_];
        if (first == '\n') {
            ++begin_;
            ++nextLine_;
            continue;
        }
        if (first == '\r') {
            if (begin_ + 1 == end_ && !endOfInput_) {
                ReadMore();
                continue;
            }
            if (begin_ + 1 == end_ || buffer_[begin_ + 1] == '\n') {
                begin_ = std::min(begin_ + 2, end_);
                ++nextLine_;
                continue;
            }
        }

        if (TakePlainRecord()) {
            return true;
        }
        std::size_t recordEnd = 0;
        std::uint64_t linesUsed = 0;
        if (ParseRecord(recordEnd, linesUsed) == Parse::NeedMoreInput) {
            ReadMore();
            continue;
        }

        fields_.clear();
        plainText_ = {};
        for (const FieldBounds& bounds : bounds_) {
            char* field = buffer_.data() + bounds.begin;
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
