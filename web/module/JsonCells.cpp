/*
 * Turns JSON text holding an array of arrays of strings into rows of cells, in one forward pass
 * without building a general JSON tree. The reader keeps the text and one position; its methods
 * each consume what they recognise and return false at the first mismatch, which travels up and
 * turns the whole result into null. Spaces are skipped only between tokens, never inside a string.
 * Escapes are decoded on the way, so a finished cell needs no second pass.
 */
#include "web/module/JsonCells.h"

#include "platform/Utf8Encoding.h"

#include <cstdint>

namespace veldra {

namespace {

// Good for one Read, since the position is never set back to the start.
class JsonCellReader {
public:
    explicit JsonCellReader(std::string_view json) : json_(json) {}

    // The outer ReadArray makes a row for each inner array, and the inner one a cell for each
    // string. So "[]" gives no rows, and "[[]]" one row without cells.
    std::optional<CellRows> Read() {
        CellRows rows;
        if (!ReadArray([&] {
                rows.emplace_back();
                std::vector<std::string>& row = rows.back();
                return ReadArray([&] {
                    row.emplace_back();
                    return ReadString(row.back());
                });
            })) {
            return std::nullopt;
        }
        // Only spaces may follow the closing bracket: "[] x" is refused.
        SkipSpaces();
        if (at_ != json_.size()) {
            return std::nullopt;
        }
        return rows;
    }

private:
    void SkipSpaces() {
        while (at_ < json_.size() && (json_[at_] == ' ' || json_[at_] == '\t' ||
                                      json_[at_] == '\n' || json_[at_] == '\r')) {
            ++at_;
        }
    }

    bool Take(char c) {
        SkipSpaces();
        if (at_ < json_.size() && json_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // '[' item (',' item)* ']', or '[]'.
    template <typename ReadItem> bool ReadArray(ReadItem readItem) {
        if (!Take('[')) {
            return false;
        }
        if (Take(']')) {
            return true;
        }
        // A comma must be followed by another item, so "[[],]" fails in readItem.
        do {
            if (!readItem()) {
                return false;
            }
        } while (Take(','));
        return Take(']');
    }

    // Moves past the digits it reads even when it then fails; a caller that wants to go on must
    // restore at_ itself.
    bool ReadHex4(std::uint32_t& unit) {
        if (json_.size() - at_ < 4) {
            return false;
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = json_[at_++];
            unit <<= 4;
            if (c >= '0' && c <= '9') {
                unit |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                unit |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                unit |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    // After "\u": one code point, from a surrogate pair when one follows.
    bool ReadEscapedCodePoint(std::string& out) {
        constexpr std::uint32_t kReplacement = 0xFFFD;
        std::uint32_t unit = 0;
        if (!ReadHex4(unit)) {
            return false;
        }
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            // A byte of a cell that was not UTF-8, as the module wrote it.
            out.push_back(static_cast<char>(unit - 0xDC00));
            return true;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            unit = kReplacement;
        } else if (unit >= 0xD800 && unit <= 0xDBFF) {
            const std::size_t afterHigh = at_;
            std::uint32_t low = 0;
            bool paired = false;
            if (json_.substr(at_, 2) == "\\u") {
                at_ += 2;
                paired = ReadHex4(low) && low >= 0xDC00 && low <= 0xDFFF;
            }
            if (paired) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            } else {
                at_ = afterHigh; // a lone high surrogate: what follows is read afresh
                unit = kReplacement;
            }
        }
        AppendUtf8(out, static_cast<char32_t>(unit));
        return true;
    }

    bool ReadString(std::string& out) {
        if (!Take('"')) {
            return false;
        }
        while (at_ < json_.size()) {
            // Plain text up to the next quote or escape goes across at once.
            const std::size_t end = json_.find_first_of("\"\\", at_);
            if (end == std::string_view::npos) {
                return false;
            }
            out.append(json_.substr(at_, end - at_));
            at_ = end + 1;
            if (json_[end] == '"') {
                return true;
            }
            // The text ended on the backslash, so there is no character to switch on.
            if (at_ == json_.size()) {
                return false;
            }
            switch (const char c = json_[at_++]) {
            case '"':
            case '\\':
            case '/':
                out += c;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!ReadEscapedCodePoint(out)) {
                    return false;
                }
                break;
            default:
                return false;
            }
        }
        return false;
    }

    // Not owned: the text must outlive the reader.
    std::string_view json_;
    // Never passes json_.size(), which keeps the subtraction in ReadHex4 from wrapping and substr
    // from throwing.
    std::size_t at_ = 0;
};

} // namespace

std::optional<CellRows> ReadJsonCells(std::string_view json) {
    return JsonCellReader(json).Read();
}

} // namespace veldra
