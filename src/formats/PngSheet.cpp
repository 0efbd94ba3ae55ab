#include "formats/PngSheet.h"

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
// The memory a decoded image may take: what our largest sheet takes, with room to spare;
// a sheet is read a row of cells at a time beside it.
constexpr qint64 kLargestImageBytes = qint64(128) << 20;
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

bool IsInk(QRgb pixel) {
    return IsSheetInk(pixel);
}

// The bounding box of the ink in the cell at column left of a strip, relative to the cell.
Box InkBox(const QImage& strip, int left, int width, int height) {
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(strip.constScanLine(y)) + left;
        for (int x = 0; x < width; ++x) {
            if (!IsInk(row[x])) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Whether any ink lies in an area of the image, read a band of rows at a time.
bool AnyInk(const QImage& image, const QRect& area) {
    constexpr int kBand = 256;
    if (area.isEmpty()) return false;
    for (int top = area.top(); top <= area.bottom(); top += kBand) {
        const QImage band =
            image.copy(area.left(), top, area.width(), std::min(kBand, area.bottom() + 1 - top))
                .convertToFormat(QImage::Format_ARGB32);
        if (!InkBox(band, 0, band.width(), band.height()).IsEmpty()) return true;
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

// The glyph in its cell of a strip of the sheet holding one row of cells, as 32-bit pixels.
Result<Glyph> GlyphInCell(const QImage& strip, int code, int cellWidth, int cellHeight,
                          const std::optional<Recorded>& recorded, FontReadNotes* notes) {
    const int left = code % kGrid * cellWidth;
    const std::string prefix = "code " + to_string(code) + ": ";
    const Box ink = InkBox(strip, left, cellWidth, cellHeight);
    Box box = ink;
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
            if (IsInk(row[box.x + x])) glyph.Pixels.Set(x, y, PixelGrid::kInk);
    }
    return glyph;
}

}  // namespace

Result<GlyphTable> DecodePngSheet(std::span<const std::uint8_t> bytes, int cellWidth,
                                  int cellHeight, FontReadNotes* notes) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid()) return Result<GlyphTable>::Fail("not a PNG image, or a damaged one");
    if (size.width() > kLargestSide || size.height() > kLargestSide)
        return Result<GlyphTable>::Fail("the image is " + to_string(size.width()) + " x " +
                                        to_string(size.height()) + " pixels; a sheet is at most " +
                                        to_string(kLargestSide) + " pixels on each side");
    const int bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    if (qint64(size.width()) * size.height() * (bits > 0 ? bits : 64) / 8 > kLargestImageBytes)
        return Result<GlyphTable>::Fail("the image is " + to_string(size.width()) + " x " +
                                        to_string(size.height()) + " pixels of " + to_string(bits) +
                                        " bits, more than a font sheet ever needs");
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
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        std::optional<Recorded> recorded;
        if (metrics) recorded = metrics->glyphs[std::size_t(code)];
        if (code % kGrid == 0)
            strip = image.copy(0, code / kGrid * cellHeight, kGrid * cellWidth, cellHeight)
                        .convertToFormat(QImage::Format_ARGB32);
        if (strip.isNull()) return Result<GlyphTable>::Fail("the PNG image is too large");
        Result<Glyph> glyph = GlyphInCell(strip, code, cellWidth, cellHeight, recorded, &found);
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
    if (AnyInk(image, QRect(gridWidth, 0, image.width() - gridWidth, image.height())) ||
        AnyInk(image, QRect(0, gridHeight, gridWidth, image.height() - gridHeight)))
        found.adjustments.push_back("ink right of or below the 16 x 16 cells of " +
                                    to_string(cellWidth) + " x " + to_string(cellHeight) +
                                    " was not read");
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
