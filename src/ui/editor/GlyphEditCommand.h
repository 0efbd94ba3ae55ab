#pragma once

#include <QSize>
#include <QUndoCommand>
#include <functional>

#include "font/Glyph.h"
#include "ui/editor/EditSelection.h"

namespace orvex {

// What one editing step changes in the glyph editor: the code of the glyph, the working
// glyph, the columns and rows its surface was sized for (which an unappliable Update leaves
// as they were, so they cannot be recomputed) and the selection.
struct EditState {
    int code = 0;
    Glyph glyph;
    QSize surfaceCells;
    EditSelection selection;
    bool operator==(const EditState&) const = default;
};

// One undoable editing step: a stroke, an Update, a tool or an edit of the selection. It keeps the
// state before and after and hands the one to show to the editor, which redraws only what differs.
class GlyphEditCommand : public QUndoCommand {
public:
    using Show = std::function<void(const EditState&)>;

    GlyphEditCommand(const QString& text, EditState before, EditState after, Show show);

    void undo() override;
    void redo() override;

private:
    EditState before_;
    EditState after_;
    Show show_;
};

}  // namespace orvex
