#pragma once

#include "BufferedOutput.h"

#include <string>
#include <string_view>

namespace veldra {

// Appends `text` as a JSON string, quotes included. Quotes, backslashes and
// control characters are escaped; valid UTF-8 passes as it is, and each byte
// that is not part of valid UTF-8 becomes U+FFFD, since JSON text must be
// Unicode.
void AppendJsonString(BufferedOutput& out, std::string_view text);

// The same, into a string (for text built once, such as object keys).
std::string JsonString(std::string_view text);

// What a JSON reader gets back from that string: `text` with U+FFFD (as
// UTF-8) for each byte that is not part of valid UTF-8.
std::string TextAsWritten(std::string_view text);

} // namespace veldra
