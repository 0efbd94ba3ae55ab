#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

#include "font/Glyph.h"

class QMimeData;

namespace orvex {

// A glyph on the clipboard. Our own type carries the whole glyph, metrics and grid, so a
// paste into another code or another running editor gives the same glyph; the image beside
// it (ink black on white) lets any pixel editor take it.
namespace glyphclipboard {

inline const QString kMimeType = QStringLiteral("application/x-orvexfont-glyph");
// A pasted image keeps at most this many columns and rows, what the font file can store.
constexpr int kMaxImageExtent = 255;

QByteArray Encode(const Glyph& glyph);
// Nothing when the bytes are not a whole glyph of our own type.
std::optional<Glyph> Decode(const QByteArray& bytes);

// The glyph's Width x Height cells, ink black and the rest white; a null image for an empty
// glyph.
QImage ToImage(const Glyph& glyph);
// A glyph of the image's dark opaque pixels, the image's size held to kMaxImageExtent,
// placed at (0, 0).
Glyph FromImage(const QImage& image);

// What a copy puts on the clipboard.
std::unique_ptr<QMimeData> ToMimeData(const Glyph& glyph);
// The glyph the clipboard offers: our own type first, then any image; nothing otherwise.
std::optional<Glyph> FromMimeData(const QMimeData& data);

}  // namespace glyphclipboard

}  // namespace orvex
