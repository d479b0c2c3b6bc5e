#pragma once
// Arithmetic faults end the current action; the window's error box shows
// the message, so the texts are fixed.

#include <stdexcept>
#include <string>

namespace veldra {

enum class FloatingPointFault { InvalidOperation, DivisionByZero, Overflow };

inline const char* FloatingPointMessage(FloatingPointFault fault) {
    switch (fault) {
    case FloatingPointFault::InvalidOperation:
        return "Invalid floating point operation";
    case FloatingPointFault::DivisionByZero:
        return "Floating point division by zero";
    case FloatingPointFault::Overflow:
        return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

class FloatingPointError : public std::runtime_error {
public:
    explicit FloatingPointError(FloatingPointFault fault)
        : std::runtime_error(FloatingPointMessage(fault)), fault_(fault) {}
    FloatingPointFault fault() const noexcept { return fault_; }

private:
    FloatingPointFault fault_;
};

} // namespace veldra
