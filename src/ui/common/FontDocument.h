#pragma once

#include <QObject>
#include <QString>
#include <map>

#include "base/FileIdentity.h"
#include "font/FontSource.h"
#include "font/GlyphTable.h"
#include "ops/GlyphChanges.h"

class QUndoStack;

namespace orvex {

// The font a window shows and edits: the glyph table, the history of changes to it with the
// state that matches what is stored, and where the font came from. Every change goes through
// here as a step of the history, and the document says when the font, its clean state or its
// source changed, so that every window on it follows.
class FontDocument : public QObject {
    Q_OBJECT

public:
    // The history keeps the last this many steps.
    static constexpr int kUndoLimit = 100;

    explicit FontDocument(GlyphTable font = {}, QObject* parent = nullptr);
    ~FontDocument() override;

    const GlyphTable& Table() const { return table_; }
    // The table itself, for a dialog that writes glyphs into it as it goes (the import);
    // RecordChange then makes what it changed one step.
    GlyphTable& WritableTable() { return table_; }
    QUndoStack& History() { return *history_; }
    const FontSource& Source() const { return source_; }
    // Whether the font differs from what was last opened or saved (the history's clean state).
    bool HasUnsavedChanges() const;

    // Puts a whole new font in as one step named `step`.
    void ReplaceFont(GlyphTable font, const QString& step);
    // Stores glyphs by code as one step; glyphs equal to those in the font are left out, and a
    // step with none is not taken.
    void StoreGlyphs(const std::map<int, Glyph>& glyphs, const QString& step);
    void StoreGlyphs(const GlyphChanges& glyphs, const QString& step);
    void StoreGlyph(int code, const Glyph& glyph, const QString& step);
    // Makes what changed in the table since `before` one step.
    void RecordChange(const GlyphTable& before, const QString& step);

    // Puts in a font that shows and saves as the one there (the blank font for the table at
    // start, whose glyphs have no grids yet): no step is taken, and the history and its clean
    // state stay as they are.
    void PutAlike(GlyphTable font);
    // A font read from its source, as a step: the font then matches what is stored there.
    void Open(GlyphTable font, FontSource source, const QString& step);
    // A font read from a file of another tool's format, as a step: the file becomes its
    // source, and the font stays unsaved, as no font file holds it yet.
    void ImportFont(GlyphTable font, FontSource source, const QString& step);
    // The font was written to `source`, and now matches it.
    void MarkSaved(FontSource source);
    // A font put in with no history: as read from its source (saved), or as recovered from
    // a window that closed without saving it (unsaved).
    void Load(GlyphTable font, FontSource source = {}, bool saved = true);
    // The font no longer matches what is stored: another program changed its file, and the
    // user kept the font on show.
    void MarkUnsaved();
    // The font no longer belongs to its file (a new font was made in its place); the history
    // and its clean state stay as they are.
    void DropSource();
    // The source file stands anew with the same font's bytes in it (another entry of the
    // archive changed, or it was written again unchanged): its new identity is kept.
    void KeepSourceIdentity(const FileIdentity& identity);

    // How the font came to have its present source.
    enum class SourceUse {
        Read,   // the font was read from it (or imported, recovered, or left with none)
        Saved,  // the font was written to it
    };

Q_SIGNALS:
    // After every step taken, undone or redone, and every Load.
    void FontChanged();
    void CleanChanged(bool clean);
    void SourceChanged(FontDocument::SourceUse use);

private:
    void SetSource(FontSource source, SourceUse use);
    template <class Glyphs>
    void Store(const Glyphs& glyphs, const QString& step);

    GlyphTable table_;
    QUndoStack* history_;
    FontSource source_;
};

}  // namespace orvex
