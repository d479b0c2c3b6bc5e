#include "IntToText.h"

#include <array>
#include <charconv>

namespace veldra {

std::string IntToText(std::int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), result.ptr);
}

} // namespace veldra
