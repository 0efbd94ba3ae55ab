#include "formats/PngSheet.h"

#include <zlib.h>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "font/FontFile.h"
#include "formats/SheetInk.h"

namespace orvex {

namespace {

using std::to_string;

constexpr int kGrid = 16;
// Room for a glyph 255 wide placed 255 to the right, in every cell of the grid.
constexpr int kLargestSide = kGrid * 2 * (fontfile::kMaxValue + 1);
// The memory a decoded image may take: what our largest sheet takes (8160 x 8160 pixels) once
// decoded as 32-bit pixels, as the image library may decode even a sheet of few colours; a
// sheet is read a row of cells at a time beside it.
constexpr qint64 kLargestImageBytes = qint64(256) << 20;
// Our sheets' two cell shades, white and light grey in turn.
constexpr QRgb kCellShades[2] = {qRgb(255, 255, 255), qRgb(232, 232, 232)};
const QString kMetricsKey = QStringLiteral("OrvexFont metrics");

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    Box United(const Box& other) const {
        if (other.IsEmpty()) return *this;
        if (IsEmpty()) return other;
        const int left = std::min(x, other.x), top = std::min(y, other.y);
        return {left, top, std::max(x + width, other.x + other.width) - left,
                std::max(y + height, other.y + other.height) - top};
    }
    bool Contains(const Box& other) const {
        return other.IsEmpty() ||
               (other.x >= x && other.y >= y && other.x + other.width <= x + width &&
                other.y + other.height <= y + height);
    }
};

struct Recorded {
    int width = 0, height = 0, screenX = 0, screenY = 0;
};

struct Metrics {
    int cellWidth = 0, cellHeight = 0;
    std::array<Recorded, GlyphTable::kGlyphCount> glyphs;
};

// The bounding box of the ink in the cell at column left of a strip, relative to the cell.
Box InkBox(const QImage& strip, int left, int width, int height, SheetInk isInk) {
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(strip.constScanLine(y)) + left;
        for (int x = 0; x < width; ++x) {
            if (!isInk(row[x])) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Whether any ink lies in an area of the image, read a band of rows at a time.
bool AnyInk(const QImage& image, const QRect& area, SheetInk isInk) {
    constexpr int kBand = 256;
    if (area.isEmpty()) return false;
    for (int top = area.top(); top <= area.bottom(); top += kBand) {
        const QImage band =
            image.copy(area.left(), top, area.width(), std::min(kBand, area.bottom() + 1 - top))
                .convertToFormat(QImage::Format_ARGB32);
        if (!InkBox(band, 0, band.width(), band.height(), isInk).IsEmpty()) return true;
    }
    return false;
}

// The text chunk: "cell W H", then one line "code Width Height ScreenX ScreenY" per code.
std::string MetricsText(const Metrics& metrics) {
    std::string text =
        "cell " + to_string(metrics.cellWidth) + " " + to_string(metrics.cellHeight) + "\n";
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Recorded& g = metrics.glyphs[std::size_t(code)];
        text += to_string(code) + " " + to_string(g.width) + " " + to_string(g.height) + " " +
                to_string(g.screenX) + " " + to_string(g.screenY) + "\n";
    }
    return text;
}

Result<Metrics> ParseMetrics(const QString& text) {
    const auto fail = [](const std::string& why) {
        return Result<Metrics>::Fail("the sheet's metrics are damaged: " + why);
    };
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() != 1 + GlyphTable::kGlyphCount) return fail("not one line per code");
    const auto numbers = [](const QString& line, int count, const QString& first,
                            std::array<int, 5>& out) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() != count + 1 || words[0] != first) return false;
        for (int i = 0; i < count; ++i) {
            bool ok = false;
            out[std::size_t(i)] = words[i + 1].toInt(&ok);
            if (!ok || out[std::size_t(i)] < 0) return false;
        }
        return true;
    };
    Metrics metrics;
    std::array<int, 5> values{};
    if (!numbers(lines[0], 2, QStringLiteral("cell"), values) || values[0] < 1 || values[1] < 1)
        return fail("no cell size");
    metrics.cellWidth = values[0];
    metrics.cellHeight = values[1];
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        if (!numbers(lines[code + 1], 4, QString::number(code), values))
            return fail("the line of code " + to_string(code));
        Recorded& g = metrics.glyphs[std::size_t(code)];
        g = {values[0], values[1], values[2], values[3]};
        for (int value : values)
            if (value > fontfile::kMaxValue)
                return fail("code " + to_string(code) + ": a value " + to_string(value) +
                            " above 255");
    }
    return metrics;
}

// Whether every pixel of the cell that is not ink has the shade our sheets give that cell.
bool HasOurCellShade(const QImage& strip, int code, int cellWidth, int cellHeight, SheetInk isInk) {
    const QRgb shade = kCellShades[(code % kGrid + code / kGrid) % 2];
    const int left = code % kGrid * cellWidth;
    for (int y = 0; y < cellHeight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(strip.constScanLine(y)) + left;
        for (int x = 0; x < cellWidth; ++x)
            if ((row[x] | 0xFF000000u) != shade && !isInk(row[x])) return false;
    }
    return true;
}

// The glyph in its cell of a strip of the sheet holding one row of cells, as 32-bit pixels.
// Without recorded metrics the glyph is the ink's box, or with cellAdvance the ink's rows
// from its left edge to the cell's right edge, so that the advance is the cell's width.
Result<Glyph> GlyphInCell(const QImage& strip, int code, int cellWidth, int cellHeight,
                          const std::optional<Recorded>& recorded, const PngSheetReading& reading,
                          FontReadNotes* notes) {
    const SheetInk isInk{reading.inkThreshold};
    const int left = code % kGrid * cellWidth;
    const std::string prefix = "code " + to_string(code) + ": ";
    const Box ink = InkBox(strip, left, cellWidth, cellHeight, isInk);
    Box box = ink;
    if (!recorded && reading.cellAdvance) {
        box.width = cellWidth - ink.x;
        if (ink.IsEmpty()) box = {0, 0, cellWidth, 0};
    }
    if (recorded) {
        const Box kept{recorded->screenX, recorded->screenY, recorded->width, recorded->height};
        box = kept.United(ink);
        if (!kept.Contains(ink) && notes)
            notes->adjustments.push_back(prefix + "ink outside its box; the box grew to hold it");
    }
    const std::pair<const char*, int> values[] = {
        {"Screen X", box.x}, {"Screen Y", box.y}, {"Width", box.width}, {"Height", box.height}};
    for (const auto& [name, value] : values)
        if (value > fontfile::kMaxValue)
            return Result<Glyph>::Fail(prefix + name + " " + to_string(value) +
                                       ", and the font file holds only 0 to 255");
    Glyph glyph;
    glyph.Width = std::int16_t(box.width);
    glyph.Height = std::int16_t(box.height);
    glyph.ScreenX = std::int16_t(box.x);
    glyph.ScreenY = std::int16_t(box.y);
    glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
    if (glyph.IsEmpty()) return glyph;
    for (int y = 0; y < box.height; ++y) {
        const int cellY = box.y + y;
        if (cellY >= cellHeight) break;
        const auto* row = reinterpret_cast<const QRgb*>(strip.constScanLine(cellY)) + left;
        for (int x = 0; x < box.width && box.x + x < cellWidth; ++x)
            if (isInk(row[box.x + x])) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    }
    return glyph;
}

// The CRC-32 of PNG chunks (ISO 3309, zlib's), over a chunk's type and data.
std::uint32_t ChunkCrc(std::span<const std::uint8_t> bytes) {
    return std::uint32_t(crc32_z(crc32_z(0, nullptr, 0), bytes.data(), bytes.size()));
}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// Walks the PNG's chunks up to its end chunk, so that a cut or garbled file is refused with
// a message of our own before the image library reads it (and prints its own complaint).
Status CheckPngChunks(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto damaged = [](const std::string& why) {
        return Status::Fail(ErrorKind::BadData,
                            "the PNG image is damaged and cannot be read: " + why);
    };
    if (bytes.size() < sizeof kSignature ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return Status::Fail(ErrorKind::BadData, "not a PNG image, or a damaged one");
    std::size_t at = sizeof kSignature;
    while (true) {
        if (bytes.size() - at < 12) return damaged("it ends before its last chunk");
        const std::uint32_t length = BigEndian32(bytes.subspan(at, 4));
        if (length > bytes.size() - at - 12) return damaged("it ends inside a chunk");
        const auto typeAndData = bytes.subspan(at + 4, 4 + std::size_t(length));
        if (ChunkCrc(typeAndData) != BigEndian32(bytes.subspan(at + 8 + length, 4)))
            return damaged("a chunk's checksum does not match its content");
        if (std::equal(typeAndData.begin(), typeAndData.begin() + 4, "IEND")) return {};
        at += 12 + std::size_t(length);
    }
}

}  // namespace

Result<GlyphTable> DecodePngSheet(std::span<const std::uint8_t> bytes, int cellWidth,
                                  int cellHeight, FontReadNotes* notes) {
    PngSheetReading reading;
    reading.cellWidth = cellWidth;
    reading.cellHeight = cellHeight;
    return DecodePngSheet(bytes, reading, notes);
}

Result<GlyphTable> DecodePngSheet(std::span<const std::uint8_t> bytes,
                                  const PngSheetReading& reading, FontReadNotes* notes) {
    int cellWidth = reading.cellWidth;
    int cellHeight = reading.cellHeight;
    const SheetInk isInk{reading.inkThreshold};
    if (Status chunks = CheckPngChunks(bytes); !chunks) return chunks.failure();
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    // The size check below is the limit; the library's own, lower one would refuse our own
    // largest sheets as damaged.
    reader.setAllocationLimit(int(kLargestImageBytes >> 20) + 1);
    const QSize size = reader.size();
    if (!size.isValid()) return Result<GlyphTable>::Fail("not a PNG image, or a damaged one");
    if (size.width() > kLargestSide || size.height() > kLargestSide)
        return Result<GlyphTable>::Fail("the image is " + to_string(size.width()) + " x " +
                                        to_string(size.height()) + " pixels; a sheet is at most " +
                                        to_string(kLargestSide) + " pixels on each side");
    // Decoded, a pixel takes at least 32 bits, and 64 for images of 16 bits a channel.
    const int bits = std::max<int>(QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel(), 32);
    const qint64 decodedBytes = qint64(size.width()) * size.height() * bits / 8;
    if (decodedBytes > kLargestImageBytes)
        return Result<GlyphTable>::Fail(
            "the image is too large to read: " + to_string(size.width()) + " x " +
            to_string(size.height()) + " pixels take " + to_string(decodedBytes >> 20) +
            " MiB decoded, and a sheet may take at most " + to_string(kLargestImageBytes >> 20) +
            " MiB");
    QImage image = reader.read();
    if (image.isNull())
        return Result<GlyphTable>::Fail("the PNG image is damaged and cannot be read");

    FontReadNotes found;
    std::optional<Metrics> metrics;
    if (const QString text = image.text(kMetricsKey); !text.isEmpty()) {
        Result<Metrics> parsed = ParseMetrics(text);
        if (!parsed) return parsed.failure();
        metrics = parsed.value();
        // The sheet's own cells win over a size asked for, which can only be a mistake.
        if ((cellWidth > 0 && cellWidth != metrics->cellWidth) ||
            (cellHeight > 0 && cellHeight != metrics->cellHeight))
            found.adjustments.push_back(
                "the sheet's metrics give cells of " + to_string(metrics->cellWidth) + " x " +
                to_string(metrics->cellHeight) + "; the cell size asked for is not used");
        cellWidth = metrics->cellWidth;
        cellHeight = metrics->cellHeight;
    }
    if (metrics && reading.cellAdvance)
        found.adjustments.push_back(
            "the sheet's metrics give every glyph's advance; the cells' widths are not used");
    if (cellWidth <= 0) cellWidth = image.width() / kGrid;
    if (cellHeight <= 0) cellHeight = image.height() / kGrid;
    if (cellWidth < 1 || cellHeight < 1 || std::int64_t(cellWidth) * kGrid > image.width() ||
        std::int64_t(cellHeight) * kGrid > image.height())
        return Result<GlyphTable>::Fail("the image is " + to_string(image.width()) + " x " +
                                        to_string(image.height()) +
                                        " pixels, too small for 16 x 16 cells of " +
                                        to_string(cellWidth) + " x " + to_string(cellHeight));
    QImage strip;
    GlyphTable table;
    bool ourCells = !metrics;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        std::optional<Recorded> recorded;
        if (metrics) recorded = metrics->glyphs[std::size_t(code)];
        if (code % kGrid == 0)
            strip = image.copy(0, code / kGrid * cellHeight, kGrid * cellWidth, cellHeight)
                        .convertToFormat(QImage::Format_ARGB32);
        if (strip.isNull()) return Result<GlyphTable>::Fail("the PNG image is too large");
        ourCells = ourCells && HasOurCellShade(strip, code, cellWidth, cellHeight, isInk);
        Result<Glyph> glyph =
            GlyphInCell(strip, code, cellWidth, cellHeight, recorded, reading, &found);
        if (!glyph) return glyph.failure();
        table[code] = std::move(glyph).value();
    }
    if (Status fits = CheckFontFits(table); !fits) return fits.failure();
    // Our own sheets may hold only empty glyphs; an image from elsewhere without any ink in
    // its cells holds no font.
    bool anyInk = false;
    for (int code = 0; code < GlyphTable::kGlyphCount && !anyInk; ++code)
        anyInk = !table[code].IsEmpty();
    if (!metrics && !anyInk)
        return Result<GlyphTable>::Fail(ErrorKind::BadData,
                                        "no glyph found: no cell of the image holds ink");
    const int gridWidth = kGrid * cellWidth, gridHeight = kGrid * cellHeight;
    if (AnyInk(image, QRect(gridWidth, 0, image.width() - gridWidth, image.height()), isInk) ||
        AnyInk(image, QRect(0, gridHeight, gridWidth, image.height() - gridHeight), isInk))
        found.adjustments.push_back("ink right of or below the 16 x 16 cells of " +
                                    to_string(cellWidth) + " x " + to_string(cellHeight) +
                                    " was not read");
    // Our cells without our metrics: an image program saved the sheet and dropped the text
    // chunk, and with it every advance and every glyph's box beyond its ink.
    if (ourCells)
        found.adjustments.insert(
            found.adjustments.begin(),
            "the sheet has our cells but not the \"" + kMetricsKey.toStdString() +
                "\" text chunk (an image program may have dropped it): the exact metrics are "
                "lost, and each glyph was measured as " +
                (reading.cellAdvance ? "its ink's rows, as wide as the rest of its cell"
                                     : "the bounding box of its ink") +
                " in cells of " + to_string(cellWidth) + " x " + to_string(cellHeight));
    if (notes) *notes = std::move(found);
    return table;
}

Result<std::vector<std::uint8_t>> EncodePngSheet(const GlyphTable& table) {
    if (Status fits = CheckFontFits(table); !fits) return fits.failure();
    Metrics metrics;
    metrics.cellWidth = metrics.cellHeight = 1;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        metrics.glyphs[std::size_t(code)] = {glyph.Width, glyph.Height, glyph.ScreenX,
                                             glyph.ScreenY};
        if (glyph.IsEmpty()) continue;
        metrics.cellWidth = std::max(metrics.cellWidth, glyph.ScreenX + glyph.Width);
        metrics.cellHeight = std::max(metrics.cellHeight, glyph.ScreenY + glyph.Height);
    }
    // White and a light grey in turn show the cells; neither is dark, so neither is ink.
    enum : uint { kWhite, kGrey, kInk };
    QImage image(kGrid * metrics.cellWidth, kGrid * metrics.cellHeight, QImage::Format_Indexed8);
    if (image.isNull()) return Result<std::vector<std::uint8_t>>::Fail("the sheet is too large");
    image.setColorTable({qRgb(255, 255, 255), qRgb(232, 232, 232), qRgb(0, 0, 0)});
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const int left = code % kGrid * metrics.cellWidth;
        const int top = code / kGrid * metrics.cellHeight;
        const uint shade = (code % kGrid + code / kGrid) % 2 == 0 ? kWhite : kGrey;
        for (int y = 0; y < metrics.cellHeight; ++y) {
            uchar* row = image.scanLine(top + y) + left;
            std::fill(row, row + metrics.cellWidth, uchar(shade));
            if (glyph.IsEmpty() || y < glyph.ScreenY || y >= glyph.ScreenY + glyph.Height) continue;
            for (int x = 0; x < glyph.Width; ++x)
                if (glyph.Pixels.IsInk(x, y - glyph.ScreenY)) row[glyph.ScreenX + x] = kInk;
        }
    }
    image.setText(kMetricsKey, QString::fromStdString(MetricsText(metrics)));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return Result<std::vector<std::uint8_t>>::Fail("the PNG image cannot be made: " +
                                                       writer.errorString().toStdString());
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

}  // namespace orvex
