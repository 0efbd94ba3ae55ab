#pragma once

#include <QFont>
#include <QPoint>
#include <optional>

#include "charset/Scripts.h"
#include "font/Glyph.h"

namespace orvex {

// The model letter shown beside the glyph being edited and faintly under its grid.

// The character that `code` stands for in the script, drawn in an installed font at its size
// and taken pixel by pixel as the import takes it, set on the line so that the font's
// baseline falls on `baseline` (the line's row the edited font's capitals stand on); without
// one, the font's top stands on the line's top. A glyph without ink when the font lacks the
// character or the script has none for the code.
Glyph InstalledFontGlyph(const QFont& font, const Script& script, int code,
                         std::optional<int> baseline);

// Where the reference's cell (0, 0) lies among the edited glyph's cells when both stand on
// the line as the game sets them, from the same pen position.
inline QPoint ReferenceOffset(const Glyph& reference, const Glyph& edited) {
    return QPoint(reference.ScreenX - edited.ScreenX, reference.ScreenY - edited.ScreenY);
}

}  // namespace orvex
