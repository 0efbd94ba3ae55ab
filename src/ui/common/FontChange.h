#pragma once

#include <QUndoCommand>
#include <vector>

#include "font/GlyphTable.h"

namespace orvex {

// One undoable change to the font: the glyphs it changed, each as it was before and after.
// It keeps nothing of the glyphs it left alone, so a one-glyph edit costs one glyph twice
// however large the font, and even a whole new font costs no more than two tables.
class FontChange : public QUndoCommand {
public:
    FontChange(GlyphTable& table, const QString& name);

    // The change that turned `before` into what the table holds now, or nothing when they
    // are the same.
    static std::unique_ptr<FontChange> Since(GlyphTable& table, const GlyphTable& before,
                                             const QString& name);

    void Add(int code, Glyph before, Glyph after);
    bool IsEmpty() const { return glyphs_.empty(); }

    void undo() override;
    void redo() override;

private:
    struct Changed {
        int code;
        Glyph before;
        Glyph after;
    };

    GlyphTable& table_;
    std::vector<Changed> glyphs_;
};

}  // namespace orvex
