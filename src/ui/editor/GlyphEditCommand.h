#pragma once

#include <QSize>
#include <QUndoCommand>
#include <functional>

#include "font/Glyph.h"

namespace orvex {

// What one editing step changes in the glyph editor: the code of the glyph, the working
// glyph and the size its surface had (which an unappliable Update leaves as it was, so it
// cannot be recomputed).
struct EditState {
    int code = 0;
    Glyph glyph;
    QSize surface;
    bool operator==(const EditState&) const = default;
};

// One undoable editing step: a stroke, an Update or a tool. It keeps the state before and
// after and hands the one to show to the editor, which redraws only what differs.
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
