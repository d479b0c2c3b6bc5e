#include "platform/IntToText.h"

#include <charconv>
#include <cstddef>

namespace veldra {

std::string_view IntToText(std::int64_t value, IntTextBuffer& buffer) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

std::string IntToText(std::int64_t value) {
    IntTextBuffer buffer;
    return std::string(IntToText(value, buffer));
}

} // namespace veldra
