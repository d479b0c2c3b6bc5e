// The window on a screen scaled to 200 % (this suite runs with
// QT_SCALE_FACTOR=2; its bold-text tests at 150 % too): bold texts stay
// bold and whole, the pictures come from pixels made for that size.
#include "tests/window/qt/WindowFixture.h"
#include "window/qt/EmbeddedPictures.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veldra {
namespace {

using ScaledTest = WindowTest;

QImage Pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How much a picture differs from its background colour, in whole pixels'
// worth: the ink of the text drawn on it.
double Ink(const QImage& image, QColor background) {
    const QImage pixels = Pixels(image);
    double ink = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor c = pixels.pixelColor(x, y);
            ink += std::max({std::abs(c.red() - background.red()),
                             std::abs(c.green() - background.green()),
                             std::abs(c.blue() - background.blue())}) /
                   255.0;
        }
    }
    return ink;
}

// The label as the screen shows it, in device pixels.
QImage Shown(QWidget* label) {
    return label->grab().toImage();
}

// `label` drawn again with everything the same but the weight.
QImage ShownRegular(QLabel* label) {
    TLabel regular(label->parentWidget());
    QFont font = label->font();
    font.setBold(false);
    regular.setFont(font);
    regular.setPalette(label->palette());
    regular.setAlignment(label->alignment());
    regular.setText(label->text());
    regular.setGeometry(label->geometry());
    return Shown(&regular);
}

// The label's text drawn at the screen's pixel size with room all round,
// nothing cut off.
QImage Unclipped(QLabel* label) {
    const qreal ratio = label->devicePixelRatioF();
    QFont font = label->font();
    font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * ratio)));
    const QFontMetrics metrics(font);
    QImage free(metrics.horizontalAdvance(label->text()) + 40, metrics.height() + 40,
                QImage::Format_ARGB32_Premultiplied);
    free.fill(label->palette().color(QPalette::Window));
    QPainter painter(&free);
    painter.setFont(font);
    painter.setPen(label->palette().color(QPalette::WindowText));
    painter.drawText(QPoint(20, 20 + metrics.ascent()), label->text());
    return free;
}

std::vector<QLabel*> BoldLabels(TfrmMain& window) {
    return {window.Label12, window.Label14, window.Label16,
            window.Label15, window.Label1,  window.Label13};
}

TEST_F(ScaledTest, RunsAtTwiceTheSize) {
    ASSERT_DOUBLE_EQ(window->devicePixelRatioF(), 2.0) << "start this suite at QT_SCALE_FACTOR=2";
    EXPECT_EQ(window->size(), QSize(530, 382)) << "the layout is the same, only larger";
}

TEST_F(ScaledTest, BoldTextsAreDrawnBold) {
    SetInputs({"35", "10", "40", "20", "0"});
    window->btnCalc->click();
    for (QLabel* label : BoldLabels(*window)) {
        ASSERT_TRUE(label->font().bold());
        ASSERT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
        const QColor background = label->palette().color(QPalette::Window);
        const double bold = Ink(Shown(label), background);
        const double regular = Ink(ShownRegular(label), background);
        // FreeType's emboldening adds about half again at 100 %; drawn
        // through the scaling it added only a quarter.
        EXPECT_GT(bold, 1.35 * regular) << label->objectName().toStdString();
    }
}

TEST_F(ScaledTest, BoldTextsAreWhole) {
    SetInputs({"35", "10", "40", "20", "0"});
    window->btnCalc->click();
    for (QLabel* label : BoldLabels(*window)) {
        const QColor background = label->palette().color(QPalette::Window);
        const double shown = Ink(Shown(label), background);
        const double whole = Ink(Unclipped(label), background);
        EXPECT_NEAR(shown, whole, 0.02 * whole) << label->objectName().toStdString();
    }
}

TEST_F(ScaledTest, PicturesComeFromDoubleSizePixels) {
    const QImage picture = Pixels(Shown(window->Image1));
    ASSERT_EQ(picture.size(), QSize(278, 258));
    EXPECT_TRUE(picture == Pixels(embedded::kPicture2x.Image())) << "not the 278 x 258 rendition";

    const QPixmap glyph = window->btnClose->icon().pixmap(QSize(16, 16), 2.0);
    ASSERT_EQ(glyph.size(), QSize(32, 32));
    EXPECT_TRUE(Pixels(glyph.toImage()) == Pixels(embedded::kCloseGlyph2x.Image()))
        << "not the 32 x 32 rendition";
}

} // namespace
} // namespace veldra
