#pragma once

#include "platform/WarningBox.h"

#include <string>
#include <string_view>

namespace veldra {

// A warning box that keeps the text it was asked to show; the page shows
// it inline instead of in a blocking box.
class RecordedWarnings final : public WarningBox {
public:
    void ShowWarning(std::string_view text) override { text_ = text; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

} // namespace veldra
