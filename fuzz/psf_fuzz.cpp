// Reads arbitrary bytes as a console font and places it at codes.
// There is no writer to read back with, so the promise is the reader's own: a message, or
// glyphs whose rasters cover their cells, placed into a font that the font file can hold.
#include "FuzzSupport.h"
#include "font/FontFile.h"
#include "formats/PsfFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvex::Result<orvex::LabelledFont> font = orvex::DecodePsf({data, size});
    if (!font.ok()) {
        ORVEX_PROMISE(!font.error().empty());
        return 0;
    }
    for (const orvex::LabelledGlyph& labelled : font.value().glyphs) {
        const orvex::BaselineGlyph& glyph = labelled.glyph;
        ORVEX_PROMISE(glyph.raster.Columns() == glyph.width && glyph.raster.Rows() == glyph.height);
        ORVEX_PROMISE(glyph.bottom + glyph.height == font.value().ascent.value());
    }
    const auto table = orvex::PlaceLabelledGlyphs(font.value(), nullptr);
    ORVEX_PROMISE(table.ok() ? orvex::CheckFontFits(table.value()).ok() : !table.error().empty());
    return 0;
}
