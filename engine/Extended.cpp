#include "Extended.h"

#include "FloatingPointError.h"

#include <cmath>

namespace veldra {

double StoreAsDouble(Extended value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && std::isfinite(value)) {
        throw FloatingPointError(FloatingPointFault::Overflow);
    }
    return stored;
}

std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

} // namespace veldra
