#pragma once

#include "Colour.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace veldra {

enum class InputField { Edit1, Edit2, Edit3, Edit4, Edit5 };
inline constexpr std::size_t kInputFieldCount = 5;

// The window fields the Calculate action reads and writes, and nothing
// more. The real window implements it on its controls; tests and the
// command-line rater use plain values.
class CalculatorFields {
public:
    virtual ~CalculatorFields() = default;

    virtual std::string Text(InputField field) const = 0;
    virtual void SetText(InputField field, std::string_view text) = 0;

    virtual void SetLabel1Caption(std::string_view caption) = 0;
    virtual void SetLabel1Colour(Rgb colour) = 0;
    virtual void SetLabel13Caption(std::string_view caption) = 0;
    virtual void SetLabel13Colour(Rgb colour) = 0;
    virtual void ClearMemo1() = 0;
    virtual void AppendMemo1Line(std::string_view line) = 0;
    virtual void SetLabel15Caption(std::string_view caption) = 0;
};

} // namespace veldra
