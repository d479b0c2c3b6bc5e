#pragma once

#include <QImage>

#include <cstdint>

namespace veldra {

// A picture compiled into the program as ready pixels: premultiplied ARGB,
// one 32-bit value a pixel, rows one after another. The build makes them
// from the PNG files in resources/ (tools/lib/embed-pixels).
struct EmbeddedPicture {
    int width;
    int height;
    const std::uint32_t* pixels;

    // The pixels as an image, without copying them.
    QImage Image() const {
        return QImage(reinterpret_cast<const uchar*>(pixels), width, height,
                      QImage::Format_ARGB32_Premultiplied);
    }
};

namespace embedded {

extern const EmbeddedPicture kPicture;      // picture-139x129.png, Image1's picture
extern const EmbeddedPicture kPicture2x;    // picture-278x258.png, for scaled screens
extern const EmbeddedPicture kCloseGlyph;   // close-glyph.png, btnClose's glyph
extern const EmbeddedPicture kCloseGlyph2x; // close-glyph-32.png, for scaled screens
extern const EmbeddedPicture kIcon16;       // icons/veldra-calculator-16.png
extern const EmbeddedPicture kIcon32;       // icons/veldra-calculator-32.png
extern const EmbeddedPicture kIcon48;       // icons/veldra-calculator-48.png
extern const EmbeddedPicture kIcon64;       // icons/veldra-calculator-64.png

} // namespace embedded

} // namespace veldra
