#pragma once

#include "table/BufferedOutput.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// Appends `text` as a JSON string, quotes included. Quotes, backslashes and
// control characters are escaped; valid UTF-8 passes as it is, and each byte
// that is not part of valid UTF-8 becomes U+FFFD, since JSON text must be
// Unicode.
void AppendJsonString(BufferedOutput& out, std::string_view text);

// The same, into a string (for text built once, such as object keys).
std::string JsonString(std::string_view text);

// JSON text built piece by piece in memory. Each character is stored in
// place, without a call into the C++ library, which counts when a table's
// worth of cells is written (in WebAssembly above all).
class JsonBuffer {
public:
    void Append(char c) {
        Reserve(1);
        bytes_[size_++] = c;
    }
    void Append(std::string_view text) {
        if (text.empty()) {
            return;
        }
        Reserve(text.size());
        std::memcpy(bytes_.data() + size_, text.data(), text.size());
        size_ += text.size();
    }
    std::string_view Text() const { return std::string_view(bytes_.data(), size_); }

private:
    void Reserve(std::size_t more) {
        if (bytes_.size() - size_ < more) {
            bytes_.resize(std::max<std::size_t>(2 * bytes_.size(), size_ + more + 256));
        }
    }

    std::vector<char> bytes_;
    std::size_t size_ = 0;
};

// The same, appended to `json`.
void AppendJsonString(JsonBuffer& json, std::string_view text);

// The same, but each byte that is not part of valid UTF-8 is written as the
// lone surrogate U+DC80 + (byte - 0x80): a JavaScript string holds it, so a
// page can keep a cell of a table that is not all UTF-8 and hand it back
// unchanged (ReadJsonCells turns it back into the byte).
void AppendJsonStringKeepingBytes(JsonBuffer& json, std::string_view text);

// What a JSON reader gets back from that string: `text` with U+FFFD (as
// UTF-8) for each byte that is not part of valid UTF-8.
std::string TextAsWritten(std::string_view text);

} // namespace veldra
