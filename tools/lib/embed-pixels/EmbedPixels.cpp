// Build step: decodes pictures and writes them out as C++ arrays of ready
// pixels (premultiplied ARGB, one 32-bit value a pixel), so that the
// program shows them without decoding anything at start-up.
//
//   embed-pixels OUTPUT.cpp NAME=PICTURE [NAME=PICTURE ...]
//
// Each NAME becomes a `const EmbeddedPicture NAME` in namespace
// veldra::embedded (see window/qt/EmbeddedPictures.h).

#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace {

bool WritePicture(QTextStream& out, const QString& name, const QString& path) {
    QImage image(path);
    if (image.isNull()) {
        std::fprintf(stderr, "embed-pixels: cannot read %s\n", qPrintable(path));
        return false;
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out << "alignas(16) const std::uint32_t " << name << "Pixels[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << ((x % 8 == 0) ? "\n    " : " ") << "0x" << Qt::hex << row[x] << Qt::dec << "u,";
        }
    }
    out << "\n};\n";
    out << "const EmbeddedPicture " << name << "{" << image.width() << ", " << image.height()
        << ", " << name << "Pixels};\n\n";
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: embed-pixels OUTPUT.cpp NAME=PICTURE [NAME=PICTURE ...]\n");
        return 2;
    }
    const QString outputPath = QString::fromLocal8Bit(argv[1]);
    QString text;
    QTextStream out(&text);
    out << "// Made by embed-pixels from the pictures in resources/; do not edit.\n"
        << "#include \"window/qt/EmbeddedPictures.h\"\n\n"
        << "namespace veldra::embedded {\n\n";
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(u'=');
        if (equals <= 0) {
            std::fprintf(stderr, "embed-pixels: expected NAME=PICTURE, got %s\n", argv[i]);
            return 2;
        }
        if (!WritePicture(out, argument.left(equals), argument.mid(equals + 1))) {
            return 1;
        }
    }
    out << "} // namespace veldra::embedded\n";
    out.flush();

    QFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "embed-pixels: cannot write %s\n", qPrintable(outputPath));
        return 1;
    }
    return 0;
}
