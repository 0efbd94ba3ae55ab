#include "formats/PngSheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ByteOrder.h"
#include "font/FontFile.h"
#include "formats/AppendNumber.h"
#include "formats/PngImage.h"
#include "formats/SheetInkMap.h"

namespace orvex {

namespace {

using std::to_string;

constexpr int kGrid = 16;
// Room for a glyph 255 wide placed 255 to the right, in every cell of the grid.
constexpr int kLargestSide = kGrid * 2 * (fontfile::kMaxValue + 1);
// The memory a decoded image may take: what our largest sheet takes (8160 x 8160 pixels) once
// decoded as 32-bit pixels, as the image library may decode even a sheet of few colours; a
// sheet is read a row of cells at a time beside it.
constexpr std::int64_t kLargestImageBytes = std::int64_t(256) << 20;
// Our sheets' two cell shades, white and light grey in turn, and their ink.
constexpr Rgba kCellShades[2] = {{255, 255, 255, 255}, {232, 232, 232, 255}};
constexpr Rgba kInkColour{0, 0, 0, 255};
constexpr std::string_view kMetricsKey = "OrvexFont metrics";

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

// The bounding box of the ink in an area of the image, relative to the area.
Box InkBox(const SheetInkMap& ink, const Box& area) {
    if (area.IsEmpty()) return {};
    const std::size_t width = std::size_t(area.width);
    int minX = area.width, minY = -1, maxX = -1, maxY = -1;
    for (int y = 0; y < area.height; ++y) {
        const std::uint8_t* row = ink.Row(area.y + y) + area.x;
        const void* first = std::memchr(row, 1, width);
        if (!first) continue;
        const void* last = memrchr(row, 1, width);
        if (minY < 0) minY = y;
        maxY = y;
        minX = std::min(minX, int(static_cast<const std::uint8_t*>(first) - row));
        maxX = std::max(maxX, int(static_cast<const std::uint8_t*>(last) - row));
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The cell of a code in a sheet of cells of that size.
Box CellOf(int code, int cellWidth, int cellHeight) {
    return {code % kGrid * cellWidth, code / kGrid * cellHeight, cellWidth, cellHeight};
}

// The cells of a sheet from elsewhere: columns x rows of them, spacing apart inside a margin,
// the first one holding firstCode.
struct Grid {
    int columns = kGrid, rows = kGrid;
    int cellWidth = 0, cellHeight = 0;
    int spacingX = 0, spacingY = 0, marginX = 0, marginY = 0;
    int firstCode = 0;

    Box Cell(int index) const {
        return {marginX + index % columns * (cellWidth + spacingX),
                marginY + index / columns * (cellHeight + spacingY), cellWidth, cellHeight};
    }
    std::int64_t Right() const {
        return marginX + std::int64_t(columns) * cellWidth + std::int64_t(columns - 1) * spacingX;
    }
    std::int64_t Bottom() const {
        return marginY + std::int64_t(rows) * cellHeight + std::int64_t(rows - 1) * spacingY;
    }
    bool IsOurs() const {
        return columns == kGrid && rows == kGrid && spacingX == 0 && spacingY == 0 &&
               marginX == 0 && marginY == 0 && firstCode == 0;
    }
};

// The cells' side that shares an image's side among `count` cells spacing apart inside a
// margin on both ends.
int SharedSide(int side, int count, int spacing, int margin) {
    return int((std::int64_t(side) - 2 * std::int64_t(margin) + spacing) / count - spacing);
}

// An image enlarged by whole times back at its first size: each block of scaleX x scaleY
// pixels becomes the pixel at its centre, which smoothing at the edges leaves alone.
RgbaImage Reduced(const RgbaImage& image, int scaleX, int scaleY) {
    RgbaImage reduced;
    reduced.width = image.width / scaleX;
    reduced.height = image.height / scaleY;
    reduced.pixels.resize(std::size_t(reduced.width) * std::size_t(reduced.height));
    for (int y = 0; y < reduced.height; ++y)
        for (int x = 0; x < reduced.width; ++x)
            reduced.At(x, y) = image.At(x * scaleX + scaleX / 2, y * scaleY + scaleY / 2);
    return reduced;
}

// The text chunk: "cell W H", then one line "code Width Height ScreenX ScreenY" per code.
std::string MetricsText(const Metrics& metrics) {
    std::string text = "cell ";
    const auto line = [&text](std::initializer_list<int> numbers) {
        for (int number : numbers) AppendNumber(text, number) += ' ';
        text.back() = '\n';
    };
    line({metrics.cellWidth, metrics.cellHeight});
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Recorded& g = metrics.glyphs[std::size_t(code)];
        line({code, g.width, g.height, g.screenX, g.screenY});
    }
    return text;
}

// The parts of a text between separators, empty parts left out, into `parts`, whose storage
// is reused from one line to the next.
void Split(std::string_view text, char separator, std::vector<std::string_view>& parts) {
    parts.clear();
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

Result<Metrics> ParseMetrics(std::string_view text) {
    const auto fail = [](const std::string& why) {
        return Result<Metrics>::Fail("the sheet's metrics are damaged: " + why);
    };
    std::vector<std::string_view> lines;
    lines.reserve(1 + GlyphTable::kGlyphCount);
    Split(text, '\n', lines);
    if (lines.size() != 1 + GlyphTable::kGlyphCount) return fail("not one line per code");
    std::vector<std::string_view> words;
    const auto numbers = [&words](std::string_view line, int count, std::string_view first,
                                  std::array<int, 5>& out) {
        Split(line, ' ', words);
        if (words.size() != std::size_t(count) + 1 || words[0] != first) return false;
        for (int i = 0; i < count; ++i) {
            const std::string_view word = words[std::size_t(i) + 1];
            int& value = out[std::size_t(i)];
            const auto [end, error] =
                std::from_chars(word.data(), word.data() + word.size(), value);
            if (error != std::errc() || end != word.data() + word.size() || value < 0) return false;
        }
        return true;
    };
    Metrics metrics;
    std::array<int, 5> values{};
    if (!numbers(lines[0], 2, "cell", values) || values[0] < 1 || values[1] < 1)
        return fail("no cell size");
    metrics.cellWidth = values[0];
    metrics.cellHeight = values[1];
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        char digits[4];
        const std::string_view name(
            digits, std::size_t(std::to_chars(digits, digits + 4, code).ptr - digits));
        if (!numbers(lines[std::size_t(code) + 1], 4, name, values))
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
bool HasOurCellShade(const RgbaImage& image, const SheetInkMap& ink, int code, int cellWidth,
                     int cellHeight) {
    const Rgba shade = kCellShades[(code % kGrid + code / kGrid) % 2];
    const Box cell = CellOf(code, cellWidth, cellHeight);
    for (int y = 0; y < cell.height; ++y) {
        const Rgba* row = &image.At(cell.x, cell.y + y);
        const std::uint8_t* inkRow = ink.Row(cell.y + y) + cell.x;
        for (int x = 0; x < cell.width; ++x) {
            const Rgba pixel{row[x].red, row[x].green, row[x].blue, 255};
            if (pixel != shade && !inkRow[x]) return false;
        }
    }
    return true;
}

// Inks the runs of ink of a row of the map, `count` pixels from `ink` on, in row y of the
// grid.
void FillInkRuns(const std::uint8_t* ink, int count, PixelGrid& pixels, int y) {
    const std::uint8_t* end = ink + count;
    for (const std::uint8_t* at = ink; at < end;) {
        const auto* from =
            static_cast<const std::uint8_t*>(std::memchr(at, 1, std::size_t(end - at)));
        if (!from) break;
        const auto* to =
            static_cast<const std::uint8_t*>(std::memchr(from, 0, std::size_t(end - from)));
        if (!to) to = end;
        pixels.FillInk(int(from - ink), y, int(to - from));
        at = to;
    }
}

// The glyph in its cell of the sheet. Without recorded metrics the glyph is the ink's box, or
// with cellAdvance the ink's rows from its left edge to the cell's right edge, so that the
// advance is the cell's width.
Result<Glyph> GlyphInCell(const SheetInkMap& inkMap, int code, const Box& cell,
                          const std::optional<Recorded>& recorded, bool cellAdvance,
                          FontReadNotes* notes) {
    const int cellWidth = cell.width, cellHeight = cell.height;
    const auto prefix = [code] { return "code " + to_string(code) + ": "; };
    const Box ink = InkBox(inkMap, cell);
    Box box = ink;
    if (!recorded && cellAdvance) {
        box.width = cellWidth - ink.x;
        if (ink.IsEmpty()) box = {0, 0, cellWidth, 0};
    }
    if (recorded) {
        const Box kept{recorded->screenX, recorded->screenY, recorded->width, recorded->height};
        box = kept.United(ink);
        if (!kept.Contains(ink) && notes)
            notes->adjustments.push_back(prefix() + "ink outside its box; the box grew to hold it");
    }
    const std::pair<const char*, int> values[] = {
        {"Screen X", box.x}, {"Screen Y", box.y}, {"Width", box.width}, {"Height", box.height}};
    for (const auto& [name, value] : values)
        if (value > fontfile::kMaxValue)
            return Result<Glyph>::Fail(prefix() + name + " " + to_string(value) +
                                       ", and the font file holds only 0 to 255");
    Glyph glyph;
    glyph.Width = std::int16_t(box.width);
    glyph.Height = std::int16_t(box.height);
    glyph.ScreenX = std::int16_t(box.x);
    glyph.ScreenY = std::int16_t(box.y);
    glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
    if (glyph.IsEmpty()) return glyph;
    // The box may reach past the cell, where nothing is read.
    const int columns = std::min(box.width, cellWidth - box.x);
    for (int y = 0; y < box.height && box.y + y < cellHeight && columns > 0; ++y)
        FillInkRuns(inkMap.Row(cell.y + box.y + y) + cell.x + box.x, columns, glyph.Pixels, y);
    return glyph;
}

// Our sheet's image as its metrics give it: 16 x 16 cells of the recorded size, every glyph's
// box inside its cell. An image program that enlarged the sheet by whole times (keeping the
// text chunk) gives it back at that size; any other size cannot be read by the metrics.
Result<RgbaImage> FitToMetrics(RgbaImage image, const Metrics& metrics, FontReadNotes& notes) {
    const auto damaged = [](const std::string& why) {
        return Result<RgbaImage>::Fail(ErrorKind::BadData,
                                       "the sheet's metrics cannot be true: " + why);
    };
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Recorded& g = metrics.glyphs[std::size_t(code)];
        if (g.width > 0 && g.height > 0 &&
            (g.screenX + g.width > metrics.cellWidth || g.screenY + g.height > metrics.cellHeight))
            return damaged("code " + to_string(code) + "'s box of " + to_string(g.width) + " x " +
                           to_string(g.height) + " at " + to_string(g.screenX) + ", " +
                           to_string(g.screenY) + " lies outside its cell of " +
                           to_string(metrics.cellWidth) + " x " + to_string(metrics.cellHeight));
    }
    const std::int64_t sheetWidth = std::int64_t(kGrid) * metrics.cellWidth;
    const std::int64_t sheetHeight = std::int64_t(kGrid) * metrics.cellHeight;
    if (image.width == sheetWidth && image.height == sheetHeight) return image;
    const std::string sizes =
        "the image is " + to_string(image.width) + " x " + to_string(image.height) +
        " pixels, and its metrics give 16 x 16 "
        "cells of " +
        to_string(metrics.cellWidth) + " x " + to_string(metrics.cellHeight) + ", a sheet of " +
        to_string(sheetWidth) + " x " + to_string(sheetHeight);
    if (image.width < sheetWidth || image.height < sheetHeight)
        return damaged(sizes + ": the cells lie outside the image");
    if (image.width % sheetWidth != 0 || image.height % sheetHeight != 0)
        return Result<RgbaImage>::Fail(
            ErrorKind::BadData,
            sizes +
                ": an image program changed its size, and the metrics no longer fit it "
                "(resize it back, or remove its \"" +
                std::string(kMetricsKey) + "\" text chunk to read it by its ink)");
    const int scaleX = int(image.width / sheetWidth), scaleY = int(image.height / sheetHeight);
    notes.adjustments.push_back(sizes + ": an image program enlarged it " +
                                (scaleX == scaleY ? to_string(scaleX) + " times"
                                                  : to_string(scaleX) + " times across and " +
                                                        to_string(scaleY) + " times down") +
                                ", and it was read at its metrics' size");
    return Reduced(image, scaleX, scaleY);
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
    if (Status chunks = CheckPngChunks(bytes); !chunks) return chunks.failure();
    Result<PngReader> reader = PngReader::Open(bytes);
    if (!reader) return reader.failure();
    const int width = reader->Width(), height = reader->Height();
    if (width > kLargestSide || height > kLargestSide)
        return Result<GlyphTable>::Fail("the image is " + to_string(width) + " x " +
                                        to_string(height) + " pixels; a sheet is at most " +
                                        to_string(kLargestSide) + " pixels on each side");
    // Decoded, a pixel takes 32 bits, whatever the file stores.
    const std::int64_t decodedBytes = std::int64_t(width) * height * 4;
    if (decodedBytes > kLargestImageBytes)
        return Result<GlyphTable>::Fail("the image is too large to read: " + to_string(width) +
                                        " x " + to_string(height) + " pixels take " +
                                        to_string(decodedBytes >> 20) +
                                        " MiB decoded, and a sheet may take at most " +
                                        to_string(kLargestImageBytes >> 20) + " MiB");
    Result<RgbaImage> decoded = reader->Read();
    if (!decoded) return decoded.failure();
    RgbaImage image = std::move(decoded).value();

    FontReadNotes found;
    std::optional<Metrics> metrics;
    if (const std::optional<std::string> text = reader->Text(kMetricsKey); text && !text->empty()) {
        Result<Metrics> parsed = ParseMetrics(*text);
        if (!parsed) return parsed.failure();
        metrics = parsed.value();
        Result<RgbaImage> fitted = FitToMetrics(std::move(image), *metrics, found);
        if (!fitted) return fitted.failure();
        image = std::move(fitted).value();
    }
    Grid grid;
    if (metrics) {
        // The sheet's own cells win over a layout asked for, which can only be a mistake.
        const PngSheetReading plain;
        if ((reading.cellWidth > 0 && reading.cellWidth != metrics->cellWidth) ||
            (reading.cellHeight > 0 && reading.cellHeight != metrics->cellHeight) ||
            reading.columns != plain.columns || reading.rows != plain.rows ||
            reading.firstCode != plain.firstCode || reading.spacingX != plain.spacingX ||
            reading.spacingY != plain.spacingY || reading.marginX != plain.marginX ||
            reading.marginY != plain.marginY)
            found.adjustments.push_back(
                "the sheet's metrics give 16 x 16 cells of " + to_string(metrics->cellWidth) +
                " x " + to_string(metrics->cellHeight) + "; the layout asked for is not used");
        if (reading.cellAdvance)
            found.adjustments.push_back(
                "the sheet's metrics give every glyph's advance; the cells' widths are not used");
        grid.cellWidth = metrics->cellWidth;
        grid.cellHeight = metrics->cellHeight;
    } else {
        grid.columns = reading.columns;
        grid.rows = reading.rows;
        grid.spacingX = reading.spacingX;
        grid.spacingY = reading.spacingY;
        grid.marginX = reading.marginX;
        grid.marginY = reading.marginY;
        grid.firstCode = reading.firstCode;
        grid.cellWidth = reading.cellWidth > 0
                             ? reading.cellWidth
                             : SharedSide(width, grid.columns, grid.spacingX, grid.marginX);
        grid.cellHeight = reading.cellHeight > 0
                              ? reading.cellHeight
                              : SharedSide(height, grid.rows, grid.spacingY, grid.marginY);
    }
    const std::string cells = to_string(grid.columns) + " x " + to_string(grid.rows) +
                              " cells of " + to_string(grid.cellWidth) + " x " +
                              to_string(grid.cellHeight);
    if (grid.columns < 1 || grid.rows < 1 || grid.cellWidth < 1 || grid.cellHeight < 1 ||
        grid.Right() > image.width || grid.Bottom() > image.height)
        return Result<GlyphTable>::Fail(
            "the image is " + to_string(width) + " x " + to_string(height) +
            " pixels, too small for " + cells +
            (grid.IsOurs() ? ""
                           : " (" + to_string(grid.spacingX) + "," + to_string(grid.spacingY) +
                                 " apart, in a margin of " + to_string(grid.marginX) + "," +
                                 to_string(grid.marginY) + ")"));
    std::optional<SheetInkMap::PaperArea> paperArea;
    if (!metrics) paperArea = {int(grid.Right()), int(grid.Bottom())};
    Result<SheetInkMap> mapped = SheetInkMap::Of(image, reading.inkThreshold, paperArea);
    if (!mapped) return mapped.failure();
    const SheetInkMap& ink = mapped.value();

    GlyphTable table;
    bool ourCells = !metrics && grid.IsOurs();
    bool anyInk = false;
    const int cellCount = grid.columns * grid.rows;
    for (int index = 0; index < cellCount; ++index) {
        const int code = grid.firstCode + index;
        if (!GlyphTable::IsCode(code)) {
            // A cell past the last code is left out, counted when it holds a glyph.
            found.skippedCodes += !InkBox(ink, grid.Cell(index)).IsEmpty();
            continue;
        }
        std::optional<Recorded> recorded;
        if (metrics) recorded = metrics->glyphs[std::size_t(code)];
        ourCells = ourCells && HasOurCellShade(image, ink, code, grid.cellWidth, grid.cellHeight);
        Result<Glyph> glyph = GlyphInCell(ink, code, grid.Cell(index), recorded,
                                          reading.cellAdvance && !metrics, &found);
        if (!glyph) return glyph.failure();
        table[code] = std::move(glyph).value();
        anyInk = anyInk || !table[code].IsEmpty();
    }
    if (Status fits = CheckFontFits(table); !fits) return fits.failure();
    // Our own sheets may hold only empty glyphs; an image from elsewhere without any ink in
    // its cells holds no font.
    if (!metrics && !anyInk)
        return Result<GlyphTable>::Fail(ErrorKind::BadData,
                                        "no glyph found: no cell of the image holds ink");
    const int right = int(grid.Right()), bottom = int(grid.Bottom());
    if (!InkBox(ink, {right, 0, image.width - right, image.height}).IsEmpty() ||
        !InkBox(ink, {0, bottom, right, image.height - bottom}).IsEmpty())
        found.adjustments.push_back("ink right of or below the " + cells + " was not read");
    // Our cells without our metrics: an image program saved the sheet and dropped the text
    // chunk, and with it every advance and every glyph's box beyond its ink.
    if (ourCells)
        found.adjustments.insert(
            found.adjustments.begin(),
            "the sheet has our cells but not the \"" + std::string(kMetricsKey) +
                "\" text chunk (an image program may have dropped it): the exact metrics are "
                "lost, and each glyph was measured as " +
                (reading.cellAdvance ? "its ink's rows, as wide as the rest of its cell"
                                     : "the bounding box of its ink") +
                " in cells of " + to_string(grid.cellWidth) + " x " + to_string(grid.cellHeight));
    if (notes) *notes = std::move(found);
    return table;
}

bool ReadSheetPair(std::string_view text, const SheetPairField& field, PngSheetReading& reading) {
    const std::size_t at = text.find(field.separator);
    if (at == std::string_view::npos) return false;
    const auto number = [&field](std::string_view word) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
            value < field.least || value > field.most)
            return std::nullopt;
        return value;
    };
    const std::optional<int> first = number(text.substr(0, at));
    const std::optional<int> second = number(text.substr(at + 1));
    if (!first || !second) return false;
    reading.*field.first = *first;
    reading.*field.second = *second;
    return true;
}

bool IsSheetFromElsewhere(std::span<const std::uint8_t> bytes) {
    if (!CheckPngChunks(bytes)) return false;
    // A text chunk of any kind begins with its keyword and a NUL, before or after the image
    // data (an image program may move it there).
    const std::string keyword = std::string(kMetricsKey) + '\0';
    for (std::size_t at = 8; bytes.size() - at >= 12;) {
        const std::uint32_t length = BigEndian32(bytes.subspan(at).first<4>());
        const auto type = bytes.subspan(at + 4, 4);
        const auto data = bytes.subspan(at + 8, length);
        const bool text = std::equal(type.begin(), type.end(), "tEXt") ||
                          std::equal(type.begin(), type.end(), "zTXt") ||
                          std::equal(type.begin(), type.end(), "iTXt");
        if (text && data.size() > keyword.size() &&
            std::equal(keyword.begin(), keyword.end(), data.begin()))
            return false;
        if (std::equal(type.begin(), type.end(), "IEND")) break;
        at += 12 + std::size_t(length);
    }
    return true;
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
    enum : std::uint8_t { kWhite, kGrey, kInk };
    IndexedImage image(kGrid * metrics.cellWidth, kGrid * metrics.cellHeight,
                       {kCellShades[0], kCellShades[1], kInkColour});
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        const Box cell = CellOf(code, metrics.cellWidth, metrics.cellHeight);
        const std::uint8_t shade = (code % kGrid + code / kGrid) % 2 == 0 ? kWhite : kGrey;
        for (int y = 0; y < cell.height; ++y) {
            std::uint8_t* row = image.Row(cell.y + y) + cell.x;
            std::fill(row, row + cell.width, shade);
            if (glyph.IsEmpty() || y < glyph.ScreenY || y >= glyph.ScreenY + glyph.Height) continue;
            for (int x = 0; x < glyph.Width; ++x)
                if (glyph.Pixels.IsInk(x, y - glyph.ScreenY)) row[glyph.ScreenX + x] = kInk;
        }
    }
    const PngText metricsText{std::string(kMetricsKey), MetricsText(metrics)};
    return EncodePng(image, {&metricsText, 1});
}

}  // namespace orvex
