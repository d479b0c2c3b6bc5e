#pragma once

#include "window/WindowLayout.h"

#include <QProxyStyle>

namespace veldra {

// Tooltips show after the pointer has rested 500 ms on a control.
class TooltipTimingStyle : public QProxyStyle {
public:
    static constexpr int kWakeUpDelayMs = layout::kTooltipWakeUpDelayMs;
    static constexpr int kShowDurationMs = layout::kTooltipShowDurationMs;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) {
            return kWakeUpDelayMs;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace veldra
