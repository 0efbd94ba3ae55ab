#pragma once

// Images that the image targets draw from their input: one byte a pixel, the byte a grey
// level with an opacity of its own, stored as a palette image and packed at zlib's fastest
// level, so that a run's time goes to the reader under test rather than to making its input.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QList>

#include "FuzzSupport.h"

namespace orvex::fuzzing {

// A width x height image of byte values, each value v the grey v with opacity alphaOf(v),
// every pixel `fill` at first.
template <class AlphaOf>
QImage GreyImage(int width, int height, std::uint8_t fill, AlphaOf alphaOf) {
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int value = 0; value < 256; ++value)
        colours.push_back(qRgba(value, value, value, alphaOf(value)));
    image.setColorTable(colours);
    image.fill(fill);
    return image;
}

inline Bytes PngOf(const QImage& image) {
    // Room for the pixels as they are, more than the packed file takes, so that the buffer
    // does not grow (and copy what it holds) while the writer fills it.
    QByteArray data;
    data.reserve(qsizetype(image.sizeInBytes()) + 4096);
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setCompression(1);
    ORVEX_PROMISE(writer.write(image));
    // Byte to byte of the same type, so that the copy is one block move.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    return Bytes(bytes, bytes + data.size());
}

}  // namespace orvex::fuzzing
