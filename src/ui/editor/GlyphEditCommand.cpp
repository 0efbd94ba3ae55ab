/*
 * Undo and redo each pass a whole stored state to the callback; QUndoStack::push calls redo, so
 * pushing also shows after_.
 */
#include "ui/editor/GlyphEditCommand.h"

namespace orvex {

GlyphEditCommand::GlyphEditCommand(const QString& text, EditState before, EditState after,
                                   Show show)
    : QUndoCommand(text),
      before_(std::move(before)),
      after_(std::move(after)),
      show_(std::move(show)) {}

void GlyphEditCommand::undo() {
    show_(before_);
}

void GlyphEditCommand::redo() {
    show_(after_);
}

}  // namespace orvex
