#pragma once

#include "platform/WarningBox.h"

#include <string>
#include <vector>

namespace veldra {

// Stands in for the modal warning box: remembers each warning shown.
struct RecordingWarningBox final : WarningBox {
    std::vector<std::string> shown;
    void ShowWarning(std::string_view text) override { shown.emplace_back(text); }
};

} // namespace veldra
