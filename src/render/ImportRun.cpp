/*
 * Carries out the planned steps one by one, reusing a single canvas for drawing and capture.
 */
#include "render/ImportRun.h"

#include "render/ScriptFont.h"

namespace orvex {

QImage NewImportCanvas() {
    QImage canvas(kImportCanvasSize, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

bool RunImport(GlyphTable& table, const ScriptFont& font, Placement placement,
               std::span<const ImportStep> steps, QImage& canvas, const AfterGlyph& afterGlyph) {
    for (const ImportStep& step : steps) {
        font.DrawCode(canvas, step.code);
        table[step.target] = CaptureCanvasGlyph(canvas, placement);
        // The glyph is already in the table when the callback runs, so stopping keeps this step
        // and those before it.
        if (afterGlyph && !afterGlyph(step)) return false;
    }
    return true;
}

}  // namespace orvex
