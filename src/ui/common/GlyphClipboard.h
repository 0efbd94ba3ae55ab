#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "font/Glyph.h"

class QMimeData;

namespace orvex {

// A glyph on the clipboard. Our own type carries the whole glyph, metrics and grid, so a
// paste into another code or another running editor gives the same glyph; the image beside
// it (ink black on white) lets any pixel editor take it. Glyphs of several codes go as a
// range, each with its distance from the first code, under a type of their own; the first
// glyph goes beside them as a glyph alone, for a paste that takes one glyph.
namespace glyphclipboard {

inline const QString kMimeType = QStringLiteral("application/x-orvexfont-glyph");
inline const QString kRangeMimeType = QStringLiteral("application/x-orvexfont-glyphs");
// The most columns and rows a pasted image may have: what the font file can store.
constexpr int kMaxImageExtent = 255;

QByteArray Encode(const Glyph& glyph);
// Nothing when the bytes are not a whole glyph of our own type.
std::optional<Glyph> Decode(const QByteArray& bytes);

// The glyph's Width x Height cells, ink black and the rest white; a null image for an empty
// glyph.
QImage ToImage(const Glyph& glyph);
// A glyph of the image's dark opaque pixels, placed at (0, 0). An image wider or taller than
// kMaxImageExtent is refused, with a message giving its size and the limit: cutting it would
// lose what the user pasted without a word.
Result<Glyph> FromImage(const QImage& image);

// What a copy puts on the clipboard.
std::unique_ptr<QMimeData> ToMimeData(const Glyph& glyph);
// The glyph the clipboard offers (our own type first, then any image), or a message saying
// why there is none to paste. A picture too large even to decode is refused with its size,
// as FromImage refuses one, read from its file header.
Result<Glyph> FromMimeData(const QMimeData* data);

// One glyph of a range: its code's distance from the range's first code, and the glyph.
struct RangeGlyph {
    int offset = 0;
    Glyph glyph;
    bool operator==(const RangeGlyph&) const = default;
};
// Glyphs of ascending codes, the first at distance 0.
using GlyphRange = std::vector<RangeGlyph>;

QByteArray EncodeRange(const GlyphRange& range);
// Nothing when the bytes are not a whole range of our own type: 1 to 256 glyphs at distances
// that ascend from 0 and stay within the 256 codes.
std::optional<GlyphRange> DecodeRange(const QByteArray& bytes);

// What a copy of several glyphs puts on the clipboard; a range of one glyph is that glyph
// alone, as ToMimeData(glyph) gives it.
std::unique_ptr<QMimeData> ToMimeData(const GlyphRange& range);
// The glyphs the clipboard offers: a range of our own type, or else the one glyph that
// FromMimeData finds, at distance 0; or a message saying why there is none.
Result<GlyphRange> RangeFromMimeData(const QMimeData* data);

}  // namespace glyphclipboard

}  // namespace orvex
