#pragma once

#include "platform/ErrorBox.h"

#include <exception>

namespace veldra {

// Runs an event handler to its end. An error it raises is shown in the
// standard error box, and the window carries on: nothing is rolled back.
template <typename Handler> void RunHandler(ErrorBox& errors, Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        errors.ShowError(error.what());
    }
}

} // namespace veldra
