#include "CsvReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace veldra {

CsvError::CsvError(std::uint64_t line, const std::string& reason)
    : std::runtime_error("malformed CSV at line " + std::to_string(line) + ": " + reason),
      line_(line) {}

CsvReader::CsvReader(int fd, std::string name, std::size_t blockSize)
    : fd_(fd), name_(std::move(name)), buffer_(std::max<std::size_t>(blockSize, 4)) {}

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
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            endOfInput_ = true;
            return false;
        }
        if (errno != EINTR) {
            throw InputError("cannot read " + name_ + ": " + std::strerror(errno));
        }
    }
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

        std::size_t recordEnd = 0;
        std::uint64_t linesUsed = 0;
        if (ParseRecord(recordEnd, linesUsed) == Parse::NeedMoreInput) {
            ReadMore();
            continue;
        }

        fields_.clear();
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
