/*
 * Draws bold text through an image in the screen's own pixels when the screen is scaled, and
 * leaves other text to QLabel. DrawnAtDeviceSize decides for both measuring and painting, so that
 * the two use the same font.
 */
#include "window/qt/controls/TLabel.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veldra {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

bool TLabel::DrawnAtDeviceSize() const {
    // pixelSize() is -1 for a font set in points; such a font stays with QLabel.
    return font().bold() && font().pixelSize() > 0 && devicePixelRatioF() > 1.0;
}

QFont TLabel::DeviceFont() const {
    QFont deviceFont = font();
    // 11 px at a ratio of 1.5 gives 16.5, which rounds to 17.
    deviceFont.setPixelSize(
        static_cast<int>(std::lround(font().pixelSize() * devicePixelRatioF())));
    return deviceFont;
}

int TLabel::TextWidth(const QString& text) const {
    const int logical = QFontMetrics(font()).horizontalAdvance(text);
    if (!DrawnAtDeviceSize()) {
        return logical;
    }
    const int device = QFontMetrics(DeviceFont()).horizontalAdvance(text);
    // Rounded up so the last glyph is not cut: 100 device pixels at 1.5 take 67 logical ones.
    return std::max(logical, static_cast<int>(std::ceil(device / devicePixelRatioF())));
}

void TLabel::paintEvent(QPaintEvent* event) {
    if (!DrawnAtDeviceSize() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QImage layer(QSize(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setFont(DeviceFont());
        painter.setPen(palette().color(foregroundRole()));
        const int wrap = wordWrap() ? Qt::TextWordWrap : 0;
        painter.drawText(layer.rect(), static_cast<int>(alignment()) | wrap, text());
    }
    // Set after the text is drawn; set earlier, it would make the painter scale the already
    // enlarged font again.
    layer.setDevicePixelRatio(ratio);
    QPainter(this).drawImage(QPointF(0, 0), layer);
}

} // namespace veldra
