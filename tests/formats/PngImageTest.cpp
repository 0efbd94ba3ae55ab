// The PNG reader and writer under the sheets and pages, checked against Qt's, an independent
// PNG implementation: every kind of file another program writes decodes to the same pixels,
// and what we write reads back in both.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/PngBytes.h"
#include "formats/PngImage.h"

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FileBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(ORVEX_FORMATS_DATA) / "png" / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

QImage QtDecoded(const Bytes& bytes) {
    return QImage::fromData(bytes.data(), int(bytes.size()), "PNG")
        .convertToFormat(QImage::Format_ARGB32);
}

// Our pixels against Qt's: the same opacity, and where a pixel shows, the same colour. A
// channel of 16 bits may round to 8 one step apart.
void ExpectSamePixels(const RgbaImage& ours, const QImage& qt) {
    ASSERT_FALSE(qt.isNull());
    ASSERT_EQ(ours.width, qt.width());
    ASSERT_EQ(ours.height, qt.height());
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x) {
            const Rgba pixel = ours.At(x, y);
            const QRgb expected = qt.pixel(x, y);
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            EXPECT_NEAR(pixel.alpha, qAlpha(expected), 1);
            if (qAlpha(expected) == 0) continue;
            EXPECT_NEAR(pixel.red, qRed(expected), 1);
            EXPECT_NEAR(pixel.green, qGreen(expected), 1);
            EXPECT_NEAR(pixel.blue, qBlue(expected), 1);
        }
}

// A 7 x 5 picture whose colour and opacity change across it.
QImage Pattern(QImage::Format format) {
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, qRgba(x * 40, 255 - y * 50, x * y * 9, 255 - x * 30));
    return image.convertToFormat(format);
}

TEST(PngImage, EveryKindOfFileDecodesAsAnotherReaderDecodesIt) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool hasAlpha;
    };
    QImage palette(7, 5, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(255, 255, 255, 0), qRgb(200, 0, 0), qRgba(0, 0, 255, 90)});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) palette.setPixel(x, y, uint((x + y) % 3));
    const Case cases[] = {
        // Written by ImageMagick (data/png/README.md).
        {"interlaced RGBA", FileBytes("adam7-rgba.png"), true},
        {"grey and alpha, 16 bits", FileBytes("gray-alpha-16.png"), true},
        {"RGB with a transparent colour", FileBytes("rgb-colour-key.png"), true},
        {"grey, 2 bits", FileBytes("gray-2bit.png"), false},
        {"palette with transparency", FileBytes("palette-alpha.png"), true},
        // Written by Qt.
        {"RGBA", testing::PngOf(Pattern(QImage::Format_ARGB32)), true},
        {"RGB", testing::PngOf(Pattern(QImage::Format_RGB32)), false},
        {"RGBA, 16 bits", testing::PngOf(Pattern(QImage::Format_RGBA64)), true},
        {"grey, 16 bits", testing::PngOf(Pattern(QImage::Format_Grayscale16)), false},
        {"one bit", testing::PngOf(Pattern(QImage::Format_Mono)), false},
        {"palette of Qt", testing::PngOf(palette), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        Result<PngReader> reader = PngReader::Open(c.bytes);
        ASSERT_TRUE(reader.ok()) << reader.error();
        EXPECT_EQ(reader->HasAlpha(), c.hasAlpha);
        Result<RgbaImage> image = reader->Read();
        ASSERT_TRUE(image.ok()) << image.error();
        EXPECT_EQ(reader->HasAlpha(), c.hasAlpha);
        ExpectSamePixels(image.value(), QtDecoded(c.bytes));
    }
}

// As few bits a pixel as the palette needs, transparency only where a colour has it, and
// the same pixels back in both readers.
TEST(PngImage, PalettesAreWrittenInTheFewestBitsAndReadBack) {
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 1}, {3, 2}, {5, 4}, {17, 8}, {256, 8}};
    for (const auto& [colours, bits] : sizes) {
        SCOPED_TRACE(colours);
        IndexedImage image(9, 3, {});
        for (int i = 0; i < colours; ++i)
            image.palette.push_back({std::uint8_t(i), std::uint8_t(255 - i), 7,
                                     std::uint8_t(i == 1   ? 0
                                                  : i == 2 ? 128
                                                           : 255)});
        for (std::size_t i = 0; i < image.indices.size(); ++i)
            image.indices[i] = std::uint8_t(i * 5 % std::size_t(colours));
        Result<Bytes> png = EncodePng(image);
        ASSERT_TRUE(png.ok()) << png.error();
        EXPECT_EQ(png.value()[24], bits);  // the header's bit depth
        const bool transparency =
            std::search(png->begin(), png->end(), "tRNS", "tRNS" + 4) != png->end();
        EXPECT_EQ(transparency, colours > 1);
        Result<PngReader> reader = PngReader::Open(png.value());
        ASSERT_TRUE(reader.ok());
        EXPECT_EQ(reader->HasAlpha(), colours > 1);
        Result<RgbaImage> read = reader->Read();
        ASSERT_TRUE(read.ok()) << read.error();
        for (std::size_t i = 0; i < image.indices.size(); ++i)
            EXPECT_EQ(read->pixels[i], image.palette[image.indices[i]]) << i;
        ExpectSamePixels(read.value(), QtDecoded(png.value()));
    }
}

// The chunks of a PNG file, to move one of them.
std::vector<Bytes> Chunks(const Bytes& png) {
    std::vector<Bytes> chunks;
    for (std::size_t at = 8; at < png.size();) {
        const std::size_t length = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                                   std::size_t(png[at + 2]) << 8 | png[at + 3];
        chunks.emplace_back(png.begin() + long(at), png.begin() + long(at + 12 + length));
        at += 12 + length;
    }
    return chunks;
}

TEST(PngImage, TextChunksAreFoundBeforeAndAfterTheImageData) {
    const std::string longText(300, 'x');
    const PngText texts[] = {{"short", "a few words"}, {"long", longText}};
    const Bytes png = EncodePng(IndexedImage(2, 2, {{0, 0, 0, 255}}), texts).value();
    const QImage qt = QImage::fromData(png.data(), int(png.size()), "PNG");
    EXPECT_EQ(qt.text("short"), QString("a few words"));
    EXPECT_EQ(qt.text("long").toStdString(), longText);
    EXPECT_NE(std::search(png.begin(), png.end(), "zTXt", "zTXt" + 4), png.end());

    // Another program may put them after the image data: they are there once it is read.
    std::vector<Bytes> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 6u);  // IHDR PLTE tEXt zTXt IDAT IEND
    Bytes moved(png.begin(), png.begin() + 8);
    for (int i : {0, 1, 4, 2, 3, 5}) moved.insert(moved.end(), chunks[i].begin(), chunks[i].end());
    Result<PngReader> reader = PngReader::Open(moved);
    ASSERT_TRUE(reader.ok());
    EXPECT_FALSE(reader->Text("long").has_value());
    ASSERT_TRUE(reader->Read().ok());
    EXPECT_EQ(reader->Text("short"), "a few words");
    EXPECT_EQ(reader->Text("long"), longText);
    EXPECT_FALSE(reader->Text("other").has_value());
}

// A failure is a message of ours, never libpng's words on standard error.
TEST(PngImage, DamagedFilesFailQuietly) {
    const Bytes png = testing::PngOf(Pattern(QImage::Format_ARGB32));
    Bytes garbled = png;
    garbled[garbled.size() - 20] ^= 0x5A;  // inside the image data
    Bytes cut(png.begin(), png.begin() + 40);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(PngReader::Open(Bytes{1, 2, 3}).ok());
    EXPECT_FALSE(PngReader::Open(cut).ok());
    Result<PngReader> reader = PngReader::Open(garbled);
    ASSERT_TRUE(reader.ok());
    Result<RgbaImage> image = reader->Read();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(image.ok());
    EXPECT_NE(image.error().find("the PNG image is damaged"), std::string::npos) << image.error();
}

}  // namespace
}  // namespace orvex
