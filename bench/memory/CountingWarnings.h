#pragma once
// Stands in for the modal warning box in the memory checks: counts the
// warnings instead of waiting for a click.

#include "platform/WarningBox.h"

namespace veldra::bench {

struct CountingWarnings final : WarningBox {
    long shown = 0;
    void ShowWarning(std::string_view) override { ++shown; }
};

} // namespace veldra::bench
