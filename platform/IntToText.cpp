/*
 * Writes a 64-bit integer as decimal text into a caller's buffer, with a string form that wraps
 * this for single uses.
 */
#include "platform/IntToText.h"

#include <charconv>
#include <cstddef>

namespace veldra {

std::string_view IntToText(std::int64_t value, IntTextBuffer& buffer) {
    // Ratings and discomfort indexes are mostly of one or two digits.
    if (value >= 0 && value < 100) {
        const auto digits = static_cast<int>(value);
        if (digits < 10) {
            buffer[0] = static_cast<char>('0' + digits);
            return std::string_view(buffer.data(), 1);
        }
        buffer[0] = static_cast<char>('0' + digits / 10);
        buffer[1] = static_cast<char>('0' + digits % 10);
        return std::string_view(buffer.data(), 2);
    }
    // Cannot run out of room: the longest value takes a sign and 19 digits, exactly the buffer's
    // 20.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

std::string IntToText(std::int64_t value) {
    IntTextBuffer buffer;
    // Copied out because the view points into the local buffer.
    return std::string(IntToText(value, buffer));
}

} // namespace veldra
