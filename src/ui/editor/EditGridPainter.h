#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

#include "font/Glyph.h"
#include "ui/editor/EditGrid.h"

namespace orvex {

inline constexpr QRgb kEditGridLineColor = 0x909090;
inline constexpr QRgb kEditInkColor = 0x000000;
// The guides stand apart from the grey grid: the line's top and bottom in green, the font's
// baseline in red. The selection's outline is blue around pale amber cells, and a reference
// glyph's cells show in a pale blue that no ink or grid line takes.
inline constexpr QRgb kEditLineGuideColor = 0x1E9E4A;
inline constexpr QRgb kEditBaselineGuideColor = 0xD8402A;
inline constexpr QRgb kEditSelectionColor = 0x2468E0;
inline constexpr QRgb kEditSelectedCellColor = 0xFBE7B0;
inline constexpr QRgb kEditReferenceColor = 0xC9D8EE;

// A horizontal grid line drawn in a colour of its own: the line between rows gridLine - 1
// and gridLine of the glyph, 0 to Height.
struct EditGuide {
    int gridLine = 0;
    QRgb color = kEditLineGuideColor;
};

// Everything besides the glyph that the editing canvas shows, at what zoom, and which part
// of the surface the canvas holds.
struct EditGridLook {
    int zoom = kDefaultEditZoom;
    // The surface pixel that the canvas's pixel (0, 0) shows: a canvas may hold only a window
    // on a large surface (DrawingSurface::CanvasOrigin).
    QPoint canvasOrigin;
    QRgb background = 0xFFFFFF;
    // Later guides on the same grid line are drawn over earlier ones.
    std::vector<EditGuide> guides;
    // A glyph shown faintly in the cells without ink: its cell (x, y) lies in the edited
    // glyph's cell (x, y) + referenceOffset. None when null.
    const Glyph* reference = nullptr;
    QPoint referenceOffset;
    // Cells of the glyph shown as selected, their outline drawn on the grid lines around them;
    // none when empty.
    QRect selection;
};

// Paints the whole editing canvas for glyph: the background, a black (z - 1) x (z - 1)
// square inside each ink cell within Width x Height, grey vertical lines at x = zi for
// i = 0..Width across the canvas's full height and grey horizontal lines at y = zj for
// j = 0..Height across its full width; then the look's reference cells, selected cells,
// guides and selection outline. Whatever the metrics, only pixels of the canvas are touched; a
// negative Width or Height has no columns or rows and so no lines in that direction.
void PaintEditGrid(QImage& canvas, const Glyph& glyph, const EditGridLook& look);
// At the default zoom with nothing but the glyph.
void PaintEditGrid(QImage& canvas, const Glyph& glyph, QRgb background);

// Paints only the pixels of area (in surface pixels, cut to the canvas), each exactly as
// PaintEditGrid paints it, so that a changed cell can be redrawn without the rest.
void PaintEditGridArea(QImage& canvas, const Glyph& glyph, const EditGridLook& look,
                       const QRect& area);
void PaintEditGridArea(QImage& canvas, const Glyph& glyph, QRgb background, const QRect& area);

// The square of cell (x, y) at a zoom: its top and left grid lines and its inside.
QRect EditCellSquare(int x, int y, int zoom = kDefaultEditZoom);
// The pixels of a rectangle of cells with the grid lines all around it.
QRect EditCellsArea(const QRect& cells, int zoom);

}  // namespace orvex
