#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

#include "font/Glyph.h"

namespace orvex {

// The rectangle of cells chosen in the glyph editor, and the picture it carries once it has
// been moved or pasted. A carried picture floats over the glyph: the glyph beneath it is kept
// apart, so that moving the picture across other ink leaves that ink as it was, and ink
// carried past the glyph's edge comes back when it is moved back. The picture's transparent
// cells let the glyph beneath show. Dropping the selection leaves the glyph as it shows.
struct EditSelection {
    QRect cells;  // empty: nothing is selected
    // While the picture floats: the glyph without it, and the picture, of the cells' size.
    std::optional<Glyph> beneath;
    PixelGrid picture;

    bool IsEmpty() const { return cells.isEmpty(); }
    bool Floats() const { return beneath.has_value(); }
    bool operator==(const EditSelection&) const = default;
};

// A glyph and its selection, as an edit of the selection leaves them.
struct SelectionEdit {
    Glyph glyph;
    EditSelection selection;
};

// The glyph's cells: Width x Height from (0, 0), none for a negative size.
QRect GlyphCells(const Glyph& glyph);

// The cells between two corner cells, both included, cut to the glyph.
QRect CellsBetween(QPoint corner, QPoint oppositeCorner, const Glyph& glyph);

// The picture of the selection: the floating one, or the cells it covers in the glyph.
PixelGrid SelectedPicture(const Glyph& glyph, const EditSelection& selection);

// Moves the selection by `by` cells with its picture, which floats from then on. The move is
// held so that some of the selection stays on the glyph, where it can be taken again.
SelectionEdit MoveSelection(const Glyph& glyph, const EditSelection& selection, QPoint by);

// The glyph without the selection's picture; the selection stays, empty and no more floating.
SelectionEdit CutSelection(const Glyph& glyph, const EditSelection& selection);

// A picture floating over the glyph with its top-left cell at `at`: the glyph as the paste
// leaves it, and the selection around the picture. The glyph's size is not changed.
SelectionEdit PasteSelection(const Glyph& glyph, const PixelGrid& picture, QPoint at);

// The glyph grown to the right and down so that its size holds the cells, its picture
// anchored at the top-left corner; the same glyph when they lie inside already.
Glyph GrownToHold(const Glyph& glyph, const QRect& cells);

}  // namespace orvex
