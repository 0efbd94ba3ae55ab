#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <span>

#include "font/GlyphTable.h"
#include "render/GlyphCapture.h"
#include "render/ImportPlan.h"

namespace orvex {

class ScriptFont;

// The canvas every character of an import is drawn on: the interior of the import dialog's
// preview, so a capture without the window gives the same glyphs as one with it.
constexpr QSize kImportCanvasSize(167, 79);
QImage NewImportCanvas();

// Runs after each glyph with the step just done; false stops the import there.
using AfterGlyph = std::function<bool(const ImportStep& step)>;

// Draws each step's code on the canvas in the font and captures the drawing into the step's
// target entry, in order. Once afterGlyph has stopped it, neither the canvas nor the table is
// touched again. True when every step ran.
bool RunImport(GlyphTable& table, const ScriptFont& font, Placement placement,
               std::span<const ImportStep> steps, QImage& canvas,
               const AfterGlyph& afterGlyph = {});

}  // namespace orvex
