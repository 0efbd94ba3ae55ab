#pragma once

#include <QString>

#include "formats/FontReadNotes.h"

namespace orvex {

// What a reader changed to make a font from elsewhere fit, as lines for a message; the first
// few adjustments stand for the rest. Empty when it changed nothing.
QString ReadNotesText(const FontReadNotes& notes);

}  // namespace orvex
