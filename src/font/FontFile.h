#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/ByteSource.h"
#include "base/Result.h"
#include "base/SaveFile.h"
#include "font/GlyphTable.h"

namespace orvex {

// The font file (.ldc): a table of 256 block offsets and an end offset, then one block per
// glyph: Width, Height, ScreenX, ScreenY as bytes, then Height rows, each a run count N and
// N run lengths that alternate transparent, ink, transparent... from the left.
namespace fontfile {
constexpr int kBlockTableSize = 4 * GlyphTable::kGlyphCount;  // 1024
constexpr int kHeaderSize = kBlockTableSize + 4;              // 1028, with the end entry
constexpr int kMaxValue = 255;                                // every stored value is a byte
}  // namespace fontfile

// Receives the writer's progress: once per glyph the range 0 .. Height-1 of its rows,
// the row being encoded, and 0 again when the glyph is done.
class FontWriteProgress {
public:
    virtual ~FontWriteProgress() = default;
    virtual void SetMin(float value) = 0;
    virtual void SetMax(float value) = 0;
    virtual void SetValue(float value) = 0;
};

// Reads a whole font. Fails, with no table, on an offset that is negative or points past
// the end, on a row that runs past the end, and on a row whose runs pass the glyph's Width.
Result<GlyphTable> DecodeFont(ByteSource& source);
Result<GlyphTable> DecodeFont(std::span<const std::uint8_t> bytes);

// A glyph's size and placement as plain integers, for a result to be checked before it is
// made: a transform may reach values that a Glyph's 16-bit fields could not even hold.
struct GlyphBox {
    int width = 0;
    int height = 0;
    int screenX = 0;
    int screenY = 0;
};

// Checks that a glyph fits the format: all four values 0 to 255 and at most 255 runs in
// each row. The message names the glyph by its code and says why it does not fit.
Status CheckGlyphFits(const Glyph& glyph, int code);
// The first half of CheckGlyphFits: the four values alone, with the same messages.
Status CheckBoxFits(const GlyphBox& box, int code);

// Checks that every glyph fits the format. The message names the first glyph that does not
// fit and why.
Status CheckFontFits(const GlyphTable& table);

// The font file's bytes; fails, with nothing encoded, when CheckFontFits fails.
Result<std::vector<std::uint8_t>> EncodeFont(const GlyphTable& table,
                                             FontWriteProgress* progress = nullptr);

// The runs of row y of a glyph, as the file stores them: count, then the run lengths.
void EncodeRow(const Glyph& glyph, int y, std::vector<std::uint8_t>& out);

Result<GlyphTable> LoadFontFile(const std::filesystem::path& path);

// Writes the font through a SaveFile: a refused or failed save leaves any former file as it
// was, and a save through a link writes the file the link points to. After a save, notes gets
// what it could not keep of the former file (SaveNotes), and savedBytes the bytes the file
// now holds, as reading them back would give them.
Status SaveFontFile(const std::filesystem::path& path, const GlyphTable& table,
                    FontWriteProgress* progress = nullptr, SaveNotes* notes = nullptr,
                    std::vector<std::uint8_t>* savedBytes = nullptr);

}  // namespace orvex
