/*
 * Records an edit of the glyph table as whole glyphs before and after, for the changed codes only.
 * Since collects them by comparing two tables, and undo and redo write one side or the other back.
 */
#include "ui/main/FontChange.h"

namespace orvex {

namespace {

std::size_t BytesOf(const PixelGrid& grid) {
    // Widened before multiplying, so the product is not computed in int: 2 words by 10 rows is 160
    // bytes.
    return std::size_t(grid.WordsPerRow()) * std::size_t(grid.Rows()) * sizeof(std::uint64_t);
}

}  // namespace

FontChange::FontChange(GlyphTable& table, const QString& name) : table_(table) {
    setText(name);
}

std::unique_ptr<FontChange> FontChange::Since(GlyphTable& table, const GlyphTable& before,
                                              const QString& name) {
    auto change = std::make_unique<FontChange>(table, name);
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        if (!(before[code] == table[code])) change->Add(code, before[code], table[code]);
    // Null tells the caller that nothing changed and there is no step to record.
    if (change->IsEmpty()) return nullptr;
    return change;
}

void FontChange::Add(int code, Glyph before, Glyph after) {
    glyphs_.push_back(Changed{code, std::move(before), std::move(after)});
}

std::vector<int> FontChange::ChangedCodes() const {
    std::vector<int> codes;
    for (const Changed& glyph : glyphs_) codes.push_back(glyph.code);
    return codes;
}

std::size_t FontChange::GridBytes() const {
    std::size_t bytes = 0;
    for (const Changed& glyph : glyphs_)
        bytes += BytesOf(glyph.before.Pixels) + BytesOf(glyph.after.Pixels);
    return bytes;
}

void FontChange::undo() {
    for (const Changed& glyph : glyphs_) table_[glyph.code] = glyph.before;
}

void FontChange::redo() {
    // Complete glyphs are written, so running this when the table already holds them changes
    // nothing.
    for (const Changed& glyph : glyphs_) table_[glyph.code] = glyph.after;
}

}  // namespace orvex
