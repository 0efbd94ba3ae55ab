#include "ui/editor/ReferenceGlyph.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>

#include "render/GlyphCapture.h"
#include "render/ScriptFont.h"

namespace orvex {

namespace {

// A canvas as large as the largest glyph the font file holds, with room for the column and
// the row the capture skips: enough for any letter a model is wanted for.
constexpr int kCanvasExtent = 257;

}  // namespace

Glyph InstalledFontGlyph(const QFont& font, const Script& script, int code,
                         std::optional<int> baseline) {
    const QFont drawn = CaptureFont(font);
    const QFontMetrics metrics(drawn);
    QImage canvas(std::min(kCanvasExtent, 2 + 2 * std::max(metrics.maxWidth(), 1)),
                  std::min(kCanvasExtent, 2 + metrics.height()), QImage::Format_RGB32);
    if (code < 0 || code > 255) {
        canvas.fill(Qt::white);
    } else {
        ScriptFont(drawn, script).DrawCode(canvas, static_cast<unsigned char>(code));
    }
    Glyph glyph = CaptureCanvasGlyph(canvas, Placement::Professional);
    // The capture counts rows from the character's cell top, whose baseline lies `ascent`
    // rows down.
    if (baseline) glyph.ScreenY = std::int16_t(glyph.ScreenY + *baseline - metrics.ascent());
    return glyph;
}

}  // namespace orvex
