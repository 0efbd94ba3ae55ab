/*
 * Keeps changed glyphs by code and writes one side or the other back into the referenced table,
 * which must outlive the change.
 */
#include "ui/common/FontChange.h"

namespace orvex {

FontChange::FontChange(GlyphTable& table, const QString& name) : table_(table) {
    setText(name);
}

std::unique_ptr<FontChange> FontChange::Since(GlyphTable& table, const GlyphTable& before,
                                              const QString& name) {
    // Compares code by code; if only glyph 65 differs, one entry is kept. Pushing the result runs
    // redo, which harmlessly stores the same glyphs again.
    auto change = std::make_unique<FontChange>(table, name);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        if (!(before[code] == table[code])) change->Add(code, before[code], table[code]);
    if (change->IsEmpty()) return nullptr;
    return change;
}

void FontChange::Add(int code, Glyph before, Glyph after) {
    glyphs_.push_back(Changed{code, std::move(before), std::move(after)});
}

void FontChange::undo() {
    for (const Changed& glyph : glyphs_) table_[glyph.code] = glyph.before;
}

void FontChange::redo() {
    for (const Changed& glyph : glyphs_) table_[glyph.code] = glyph.after;
}

}  // namespace orvex
