/*
 * Holds the font's table and turns edits into steps on an undo stack, whose signals are passed on
 * as the document's own. Edits reach the table in two ways: Store leaves the writing to the pushed
 * step, while ReplaceFont and RecordChange compare a table already changed with its earlier copy.
 * The stack's clean mark stands for the stored font, so it is set only after the step it belongs
 * to.
 */
#include "ui/common/FontDocument.h"

#include <QUndoStack>
#include <utility>

#include "ui/common/FontChange.h"

namespace orvex {

FontDocument::FontDocument(GlyphTable font, QObject* parent)
    : QObject(parent), table_(std::move(font)), history_(new QUndoStack(this)) {
    history_->setObjectName(QStringLiteral("undoStack"));
    // Qt takes a limit only while the stack is empty, so it is set before any step.
    history_->setUndoLimit(kUndoLimit);
    connect(history_, &QUndoStack::indexChanged, this, &FontDocument::FontChanged);
    connect(history_, &QUndoStack::cleanChanged, this, &FontDocument::CleanChanged);
}

FontDocument::~FontDocument() {
    // The history is deleted with the document's children, after the document is gone; its
    // clearing must not call back into it.
    disconnect(history_, nullptr, this, nullptr);
}

bool FontDocument::HasUnsavedChanges() const {
    return !history_->isClean();
}

void FontDocument::ReplaceFont(GlyphTable font, const QString& step) {
    // The old table is kept for the comparison; an equal font yields no step and so no
    // FontChanged.
    const GlyphTable before = std::exchange(table_, std::move(font));
    RecordChange(before, step);
}

template <class Glyphs>
void FontDocument::Store(const Glyphs& glyphs, const QString& step) {
    auto change = std::make_unique<FontChange>(table_, step);
    // Given codes 65 and 66 where 65 already matches, only 66 enters the step.
    for (const auto& [code, glyph] : glyphs)
        if (!(table_[code] == glyph)) change->Add(code, table_[code], glyph);
    if (change->IsEmpty()) return;
    history_->push(change.release());  // the history stores the glyphs as it takes the step
}

void FontDocument::StoreGlyphs(const std::map<int, Glyph>& glyphs, const QString& step) {
    Store(glyphs, step);
}

void FontDocument::StoreGlyphs(const GlyphChanges& glyphs, const QString& step) {
    Store(glyphs, step);
}

void FontDocument::StoreGlyph(int code, const Glyph& glyph, const QString& step) {
    StoreGlyphs(std::map<int, Glyph>{{code, glyph}}, step);
}

void FontDocument::RecordChange(const GlyphTable& before, const QString& step) {
    if (auto change = FontChange::Since(table_, before, step)) history_->push(change.release());
}

void FontDocument::PutAlike(GlyphTable font) {
    table_ = std::move(font);
    Q_EMIT FontChanged();
}

void FontDocument::Open(GlyphTable font, FontSource source, const QString& step) {
    ReplaceFont(std::move(font), step);
    SetSource(std::move(source), SourceUse::Read);
    // Marks the position after the new step; marked before it, the font just read would count as
    // unsaved.
    history_->setClean();
}

void FontDocument::ImportFont(GlyphTable font, FontSource source, const QString& step) {
    ReplaceFont(std::move(font), step);
    SetSource(std::move(source), SourceUse::Read);
}

void FontDocument::MarkSaved(FontSource source) {
    SetSource(std::move(source), SourceUse::Saved);
    history_->setClean();
}

void FontDocument::Load(GlyphTable font, FontSource source, bool saved) {
    // Old steps hold glyphs of the former font, so they go before the table is replaced. Clearing
    // may signal while the old table still stands, or not at all when the history is empty, hence
    // the FontChanged at the end.
    history_->clear();
    table_ = std::move(font);
    SetSource(std::move(source), SourceUse::Read);
    if (saved)
        history_->setClean();
    else
        history_->resetClean();
    Q_EMIT FontChanged();
}

void FontDocument::MarkUnsaved() {
    history_->resetClean();
}

void FontDocument::DropSource() {
    SetSource({}, SourceUse::Read);
}

void FontDocument::KeepSourceIdentity(const FileIdentity& identity) {
    source_.identity = identity;
}

void FontDocument::SetSource(FontSource source, SourceUse use) {
    // An equal source is no change, so saving again to the same one sends no SourceChanged.
    if (source == source_) return;
    source_ = std::move(source);
    Q_EMIT SourceChanged(use);
}

}  // namespace orvex
