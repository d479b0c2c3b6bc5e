#pragma once

#include "platform/ErrorBox.h"
#include "platform/WarningBox.h"

#include <QString>

#include <utility>

namespace veldra {

// Modal warning box, centred on the screen.
class QtWarningBox final : public WarningBox {
public:
    void ShowWarning(std::string_view text) override;
};

// Modal error box titled with the application title.
class QtErrorBox final : public ErrorBox {
public:
    explicit QtErrorBox(QString applicationTitle) : title_(std::move(applicationTitle)) {}
    void ShowError(std::string_view message) override;

private:
    QString title_;
};

} // namespace veldra
