/*
 * Turns arbitrary bytes into JSON string literals, and works out what a reader gets back from
 * them. One template does the escaping for each sink, which needs only an Append for a character
 * and one for a piece of text; the public functions choose the sink and whether stray bytes are
 * kept. Escaping and TextAsWritten rely on the same UTF-8 check, so they agree on which bytes are
 * replaced.
 */
#include "table/JsonText.h"

#include <cstddef>

namespace veldra {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence starting at text[i] (a byte of
// 0x80 or above), or 0 when there is none: no overlong forms, no surrogates,
// nothing beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // Past the end this gives 0, which is no continuation byte and lies below every `lowest`, so a
    // sequence cut off by the end of the text is refused without a check of its own.
    const auto byte = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    const unsigned char lead = byte(0);
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they match no branch and end at
    // the final 0, as does a continuation byte with no lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return IsContinuation(byte(1)) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char second = byte(1);
        // E0 80 would be overlong and ED A0 would start a surrogate, so these two leads narrow the
        // range of the second byte.
        const unsigned char lowest = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char highest = lead == 0xED ? 0x9F : 0xBF;
        return second >= lowest && second <= highest && IsContinuation(byte(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char second = byte(1);
        // F0 80 would be overlong, and F4 90 would start at U+110000, just past the last code
        // point.
        const unsigned char lowest = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char highest = lead == 0xF4 ? 0x8F : 0xBF;
        return second >= lowest && second <= highest && IsContinuation(byte(2)) &&
                       IsContinuation(byte(3))
                   ? 4
                   : 0;
    }
    return 0;
}

// With `keepBytes`, a byte that is not part of valid UTF-8 is written as
// the lone surrogate U+DC80 + (byte - 0x80), which JavaScript strings hold
// and ReadJsonCells turns back into the byte; otherwise as U+FFFD.
template <typename Sink>
void AppendEscaped(Sink& out, std::string_view text, bool keepBytes = false) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.Append('"');
    std::size_t plain = 0; // start of the bytes not yet appended
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t length = Utf8SequenceLength(text, i)) {
                i += length;
                continue;
            }
        }
        // Bytes that need no change go out in one piece. For ab"c, the stop at i = 2 appends ab,
        // the escape follows, `plain` becomes 3, and the append after the loop adds c.
        out.Append(text.substr(plain, i - plain));
        switch (c) {
        case '"':
            out.Append(std::string_view("\\\""));
            break;
        case '\\':
            out.Append(std::string_view("\\\\"));
            break;
        case '\n':
            out.Append(std::string_view("\\n"));
            break;
        case '\r':
            out.Append(std::string_view("\\r"));
            break;
        case '\t':
            out.Append(std::string_view("\\t"));
            break;
        default:
            if (c >= 0x80 && keepBytes) {
                const char escape[] = {'\\', 'u', 'd', 'c', kHex[c >> 4], kHex[c & 0xF]};
                out.Append(std::string_view(escape, sizeof escape));
            } else if (c >= 0x80) {
                out.Append(std::string_view("\\ufffd"));
            } else {
                const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out.Append(std::string_view(escape, sizeof escape));
            }
        }
        // A broken sequence gives up one byte at a time, so the byte after it is examined afresh:
        // E2 82 41 yields two replacements and then a plain A.
        ++i;
        plain = i;
    }
    out.Append(text.substr(plain));
    out.Append('"');
}

// Refers to the caller's string, which must outlive the sink.
struct StringSink {
    std::string& text;
    void Append(std::string_view part) { text.append(part); }
    void Append(char c) { text.push_back(c); }
};

} // namespace

void AppendJsonString(BufferedOutput& out, std::string_view text) {
    AppendEscaped(out, text);
}

std::string TextAsWritten(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD
    std::string written;
    written.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            written += text[i++];
        } else if (const std::size_t length = Utf8SequenceLength(text, i)) {
            written.append(text.substr(i, length));
            i += length;
        } else {
            // Steps one byte, as AppendEscaped does, so the number of U+FFFD matches. Each takes
            // three bytes for one, so the result can outgrow the reserved size.
            written.append(kReplacement);
            ++i;
        }
    }
    return written;
}

std::string JsonString(std::string_view text) {
    std::string json;
    StringSink sink{json};
    AppendEscaped(sink, text);
    return json;
}

void AppendJsonString(JsonBuffer& json, std::string_view text) {
    AppendEscaped(json, text);
}

void AppendJsonStringKeepingBytes(JsonBuffer& json, std::string_view text) {
    AppendEscaped(json, text, true);
}

} // namespace veldra
