// Reads a PNG sheet made from arbitrary bytes. Input that starts like a PNG file is read as
// it is; any other input describes a sheet, which the target draws and saves first, so that
// the fuzzer reaches the sheet's rules rather than stalling on the image format's checksums:
//   cell width, cell height (the reader's options, 0: the image's size / 16),
//   columns, rows (the image's size in sixteenths), the kind of text chunk, then the text
//   chunk's numbers or text, and the pixels, a byte each (grey level, odd: opaque).
#include <QImage>
#include <QtGlobal>
#include <cstdio>
#include <string>

#include "GreyPng.h"
#include "ReadsBackTheSame.h"
#include "formats/PngSheet.h"

namespace {

using orvex::fuzzing::Bytes;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    bool Empty() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

QString MetricsFrom(Input& input) {
    std::string text = "cell " + std::to_string(1 + input.Next() % 24);
    text += " " + std::to_string(1 + input.Next() % 24) + "\n";
    for (int code = 0; code < 256; ++code) {
        const int flags = input.Next();
        if (flags % 4 == 3) continue;  // a line missing
        const int width = input.Next() % 20;
        const int height = input.Next() % 20;
        const int screenX = input.Next() % 20;
        const int screenY = flags >= 128 ? 256 + input.Next() : input.Next() % 20;
        char line[64];
        std::snprintf(line, sizeof line, "%d %d %d %d %d\n", flags % 4 == 2 ? code + 1 : code,
                      width, height, screenX, screenY);
        text += line;
    }
    return QString::fromStdString(text);
}

Bytes SheetFrom(Input& input) {
    const int columns = 1 + input.Next() % 24;
    const int rows = 1 + input.Next() % 24;
    const int text = input.Next() % 3;
    QImage image = orvex::fuzzing::GreyImage(16 * columns, 16 * rows, 255,
                                             [](int v) { return v % 2 ? 255 : 100; });
    if (text == 1) image.setText("OrvexFont metrics", MetricsFrom(input));
    if (text == 2) {
        QString raw;
        for (int n = input.Next(); n > 0; --n)
            raw += QChar(input.Next() % 2 ? ' ' : '0' + input.Next() % 10);
        image.setText("OrvexFont metrics", raw);
    }
    for (int i = 0; !input.Empty(); ++i) {
        const int at = i * 7 % (image.width() * image.height());
        const int value = input.Next();
        image.setPixel(at % image.width(), at / image.width(), uint(value));
    }
    return orvex::fuzzing::PngOf(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The image library's complaints about broken files would only flood the log.
    static const auto quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    if (size < 2) return 0;
    Input input(data, size);
    // The first two bytes give the reader's options: the cell size in their low bits, the
    // cell widths as advances in the first one's top bit, the ink threshold in the second's.
    const std::uint8_t first = input.Next();
    const std::uint8_t second = input.Next();
    const orvex::PngSheetReading reading{first % 32, second % 32, (first & 0x80) != 0,
                                         1 + (second >> 5) * 36};
    const bool png = size >= 6 && data[2] == 0x89 && data[3] == 'P' && data[4] == 'N';
    const Bytes drawn = png ? Bytes() : SheetFrom(input);
    const std::span<const std::uint8_t> sheet = png ? std::span(data + 2, size - 2) : drawn;
    const auto decode = [](std::span<const std::uint8_t> bytes) {
        return orvex::DecodePngSheet(bytes);
    };
    orvex::fuzzing::CheckReadsBackTheSame(orvex::DecodePngSheet(sheet, reading), decode,
                                          orvex::EncodePngSheet);
    return 0;
}
