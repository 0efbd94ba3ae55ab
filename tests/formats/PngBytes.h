#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

namespace orvex::testing {

// An image as the bytes of a PNG file.
inline std::vector<std::uint8_t> PngOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

}  // namespace orvex::testing
