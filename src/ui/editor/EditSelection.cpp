/*
 * Edits take a glyph with its selection and return new values of both, leaving the arguments
 * unchanged. The first move copies the covered cells into the picture and clears them in beneath;
 * a paste floats at once over the glyph as given. While a picture floats, the glyph returned is
 * beneath with the picture stamped on it, so glyph and selection must be kept and passed on
 * together.
 */
#include "ui/editor/EditSelection.h"

#include <algorithm>

#include "ops/GlyphPicture.h"

namespace orvex {

namespace {

CellArea AreaOf(const QRect& cells) {
    return {cells.left(), cells.top(), cells.width(), cells.height()};
}

}  // namespace

QRect GlyphCells(const Glyph& glyph) {
    return QRect(0, 0, std::max<int>(glyph.Width, 0), std::max<int>(glyph.Height, 0));
}

QRect CellsBetween(QPoint corner, QPoint oppositeCorner, const Glyph& glyph) {
    const QRect cells(
        QPoint(std::min(corner.x(), oppositeCorner.x()), std::min(corner.y(), oppositeCorner.y())),
        QPoint(std::max(corner.x(), oppositeCorner.x()), std::max(corner.y(), oppositeCorner.y())));
    return cells & GlyphCells(glyph);
}

PixelGrid SelectedPicture(const Glyph& glyph, const EditSelection& selection) {
    if (selection.Floats()) return selection.picture;
    return CopyPictureArea(glyph, AreaOf(selection.cells));
}

SelectionEdit MoveSelection(const Glyph& glyph, const EditSelection& selection, QPoint by) {
    const QRect glyphCells = GlyphCells(glyph);
    // With no cells right() is -1, and a selection one column wide would give clamp a lower bound
    // of 0 above it, which is undefined.
    if (selection.IsEmpty() || glyphCells.isEmpty()) return {glyph, selection};
    EditSelection moved = selection;
    if (!moved.Floats()) {
        moved.picture = CopyPictureArea(glyph, AreaOf(selection.cells));
        moved.beneath = ClearPictureArea(glyph, AreaOf(selection.cells));
    }
    // At least one column and one row stay on the glyph.
    const QPoint to(
        std::clamp(selection.cells.left() + by.x(), glyphCells.left() - selection.cells.width() + 1,
                   glyphCells.right()),
        std::clamp(selection.cells.top() + by.y(), glyphCells.top() - selection.cells.height() + 1,
                   glyphCells.bottom()));
    // A selection 3 columns wide on a glyph 8 wide can have its left edge from -2 to 7.
    moved.cells.moveTopLeft(to);
    // Stamped on beneath, not on glyph, which still shows the picture at its old place and would
    // keep a second copy.
    return {StampPicture(*moved.beneath, moved.picture, to.x(), to.y()), moved};
}

SelectionEdit CutSelection(const Glyph& glyph, const EditSelection& selection) {
    if (selection.IsEmpty()) return {glyph, selection};
    EditSelection left;
    left.cells = selection.cells;
    // Beneath already lacks the picture; clearing the cells instead would also erase the ink it
    // floats over.
    if (selection.Floats()) return {*selection.beneath, left};
    return {ClearPictureArea(glyph, AreaOf(selection.cells)), left};
}

SelectionEdit PasteSelection(const Glyph& glyph, const PixelGrid& picture, QPoint at) {
    EditSelection pasted;
    pasted.cells = QRect(at, QSize(picture.Columns(), picture.Rows()));
    if (pasted.cells.isEmpty()) return {glyph, {}};
    pasted.beneath = glyph;
    pasted.picture = picture;
    return {StampPicture(glyph, picture, at.x(), at.y()), pasted};
}

Glyph GrownToHold(const Glyph& glyph, const QRect& cells) {
    // right() is the last column itself, so cells reaching column 9 need a width of 10.
    const int width = std::max<int>(glyph.Width, cells.right() + 1);
    const int height = std::max<int>(glyph.Height, cells.bottom() + 1);
    if (width == glyph.Width && height == glyph.Height) return glyph;
    Glyph grown = glyph;
    grown.Width = std::int16_t(width);
    grown.Height = std::int16_t(height);
    // Only the picture comes along: cells a grid holds beyond the old size are no part of the
    // glyph, and must not appear in the new columns and rows.
    grown.Pixels = CopyPictureArea(glyph, {0, 0, width, height});
    return grown;
}

}  // namespace orvex
