// Runs a transform, chosen by the first bytes, on a range of codes of the font file that the
// rest of the bytes hold, as the tool and the window run them. A transform either refuses
// with a reason or gives a new glyph for exactly the chosen codes, each one the font file
// holds; a flip or an inversion done twice gives back the font.
#include <cstdint>
#include <utility>

#include "FuzzSupport.h"
#include "font/FontFile.h"
#include "ops/Transforms.h"

namespace {

using namespace orvex;

constexpr std::size_t kChoiceSize = 7;  // transform, four parameters, first and last code

Result<GlyphChanges> Run(const std::uint8_t* choice, const GlyphTable& table,
                         const CodeSet& codes) {
    const auto small = [&](int i, int count) { return choice[i] % count; };
    switch (choice[0] % 13) {
        case 0:
            return MoveGlyphs(table, codes, std::int8_t(choice[1]), std::int8_t(choice[2]));
        case 1:
            return AlignToBaseline(table, codes);
        case 2:
            return BoldGlyphs(table, codes);
        case 3:
            return ItalicGlyphs(table, codes, 1 + small(1, 8));
        case 4:
            return ScaleGlyphs(table, codes, 1 + small(1, 4));
        case 5:
            return HalveGlyphs(table, codes);
        case 6:
            return CropGlyphs(table, codes);
        case 7:
            return ExpandGlyphs(table, codes,
                                {small(1, 16), small(2, 16), small(3, 16), small(4, 16)});
        case 8:
            return FlipGlyphs(table, codes,
                              choice[1] % 2 ? FlipAxis::Horizontal : FlipAxis::Vertical);
        case 9:
            return InvertGlyphs(table, codes);
        case 10:
            return ClearGlyphs(table, codes);
        case 11:
            return SetGlyphWidth(table, codes, choice[1]);
        default:
            return MoveGlyphs(table, codes, 0, 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kChoiceSize) return 0;
    auto read = DecodeFont(std::span(data + kChoiceSize, size - kChoiceSize));
    if (!read.ok()) return 0;
    const GlyphTable table = std::move(read).value();
    CodeSet codes;
    for (int code = std::min(data[5], data[6]); code <= std::max(data[5], data[6]); ++code)
        codes.Add(std::uint8_t(code));

    const Result<GlyphChanges> changes = Run(data, table, codes);
    if (!changes.ok()) {
        ORVEX_PROMISE(!changes.error().empty());
        return 0;
    }
    std::vector<unsigned char> changed;
    for (const GlyphChange& change : changes.value()) {
        changed.push_back(change.code);
        ORVEX_PROMISE(CheckGlyphFits(change.glyph, change.code).ok());
        if (!change.glyph.IsEmpty())
            ORVEX_PROMISE(change.glyph.Pixels.Columns() >= change.glyph.Width &&
                          change.glyph.Pixels.Rows() >= change.glyph.Height);
    }
    ORVEX_PROMISE(changed == codes.Codes());
    GlyphTable transformed = table;
    ApplyChanges(transformed, changes.value());
    const auto written = EncodeFont(transformed);
    ORVEX_PROMISE(written.ok());

    const int transform = data[0] % 13;
    if (transform == 8 || transform == 9) {
        const Result<GlyphChanges> back = Run(data, transformed, codes);
        ORVEX_PROMISE(back.ok());
        ApplyChanges(transformed, back.value());
        ORVEX_PROMISE(EncodeFont(transformed).value() == EncodeFont(table).value());
    }
    return 0;
}
