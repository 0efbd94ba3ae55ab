#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QStaticText>
#include <optional>
#include <vector>

#include "font/GlyphTable.h"
#include "ops/CodeSet.h"

namespace orvex {

// Where the Glyph Table draws each code: a 16 x 16 grid of cells between one-pixel lines, each
// cell its code in hexadecimal over its glyph. The glyphs are drawn at their placement in one
// line box that every cell shares, so glyphs standing on one baseline stand on it alike; the
// box reaches from the least to the most that any glyph's placement and size reach, rounded up
// to a step of 8 pixels and held to what a cell can show (a glyph past it is cut off at the
// cell's edge). Coordinates are pixels
// of the whole grid, (0, 0) at its top left.
class GlyphTableLayout {
public:
    static constexpr int kColumns = 16;
    // The smallest and the largest line box, in pixels on show: a grid of the largest stays
    // within the largest drawing surface.
    static constexpr int kLeastBox = 8;
    static constexpr int kMostBox = 480;

    GlyphTableLayout() = default;
    // The layout for the table's glyphs at `scale` (1 or 2) pixels a glyph pixel, with labels
    // of `label`'s size.
    GlyphTableLayout(const GlyphTable& table, int scale, QSize label);

    int Scale() const { return scale_; }
    QSize Size() const;
    // From one cell's grid line to the next one's.
    QSize Pitch() const { return pitch_; }
    // A code's cell, inside its grid lines.
    QRect Cell(int code) const;
    QRect Label(int code) const;
    // Where a code's glyph may be drawn.
    QRect Box(int code) const;
    // The pixel on which a glyph at placement (0, 0) has its top-left pixel.
    QPoint GlyphOrigin(int code) const;
    // The code whose cell or grid line holds the point; nothing outside the grid.
    std::optional<int> CodeAt(QPoint point) const;

    bool operator==(const GlyphTableLayout&) const = default;

private:
    int scale_ = 1;
    QPoint lineCorner_;  // the placement the box's top-left pixel shows
    QSize box_{kLeastBox, kLeastBox};
    QSize label_;
    QSize pitch_{1, 1};
};

// What the table shows besides the font: the codes chosen and the current one.
struct GlyphTableLook {
    CodeSet chosen;
    int current = 0;
};

// The codes' labels, two hexadecimal digits each, laid out once in their font: a table draws
// many of them at every step.
class GlyphTableLabels {
public:
    explicit GlyphTableLabels(const QFont& font);
    const QFont& Font() const { return font_; }
    // The room the widest label takes.
    QSize Size() const { return size_; }
    const QStaticText& Of(int code) const { return texts_[std::size_t(code)]; }

private:
    QFont font_;
    QSize size_;
    std::vector<QStaticText> texts_;
};

// Draws the grid lines into the canvas, which holds the part of the grid from `canvasOrigin`
// on.
void PaintGlyphTableLines(QImage& canvas, QPoint canvasOrigin, const GlyphTableLayout& layout);
// Draws the cells of `codes` into the canvas; cells off the canvas are skipped.
void PaintGlyphTableCells(QImage& canvas, QPoint canvasOrigin, const GlyphTable& table,
                          const GlyphTableLayout& layout, const GlyphTableLook& look,
                          const GlyphTableLabels& labels, const CodeSet& codes);

}  // namespace orvex
