/*
 * Lists the font formats that glyphs can be taken from, finds one by name or by file ending, and
 * reads a file through it. The list is built on first use and not changed afterwards, so the
 * look-ups can return pointers into it. Reading takes one of two ways: a table format yields a
 * glyph table directly, while a labelled font is decoded first and then placed through the script.
 */
#include "render/GlyphSource.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/ByteSource.h"
#include "formats/BmFont.h"
#include "formats/PsfFont.h"
#include "render/ScriptGlyphs.h"

namespace orvex {

namespace {

// Console fonts are small; a larger file is refused before it is read.
constexpr std::int64_t kLargestConsoleFont = 16 << 20;

// Only A to Z change, whatever the locale. Just the searched text is lowered, so the names and
// endings in the list must be in lower case to match.
std::string LowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lowered;
}

Result<LabelledFont> ReadPsfFile(const std::filesystem::path& path, FontReadNotes*) {
    Result<FileSource> source = FileSource::Open(path);
    if (!source) return source.failure();
    if (source->Size() > kLargestConsoleFont)
        return Result<LabelledFont>::Fail("it is larger than any console font (16 MiB)");
    std::vector<std::uint8_t> bytes(std::size_t(source->Size()));
    if (!source->Read(0, bytes))
        return Result<LabelledFont>::Fail("the file could not be read to its end");
    return DecodePsf(bytes);
}

// The formats keep only spans over these arrays, so the arrays must live as long as the list does.
constexpr std::array<std::string_view, 4> kPsfEndings{".psf", ".psfu", ".psf.gz", ".psfu.gz"};
constexpr std::array<std::string_view, 1> kBmFontEndings{".fnt"};

std::vector<GlyphSourceFormat> MakeFormats() {
    std::vector<GlyphSourceFormat> formats;
    // Formats without a reader are left out. For the others readLabelled stays null, and
    // ReadGlyphSource relies on tableFormat being set instead.
    for (const FontFormatEntry& entry : FontFormats())
        if (entry.read)
            formats.push_back(
                {entry.name, entry.title, entry.label, entry.extensions, entry.format});
    formats.push_back({"psf", "PSF", "Console fonts", kPsfEndings, std::nullopt, ReadPsfFile});
    formats.push_back(
        {"fnt", "BMFont", "Game-engine fonts", kBmFontEndings, std::nullopt, ReadBmFontGlyphs});
    return formats;
}

}  // namespace

std::span<const GlyphSourceFormat> GlyphSourceFormats() {
    static const std::vector<GlyphSourceFormat> formats = MakeFormats();
    return formats;
}

const GlyphSourceFormat* GlyphSourceFormatNamed(std::string_view name) {
    const std::string lowered = LowerAscii(name);
    for (const GlyphSourceFormat& format : GlyphSourceFormats())
        if (lowered == format.name) return &format;
    return nullptr;
}

const GlyphSourceFormat* GlyphSourceFormatOf(const std::filesystem::path& path) {
    const std::string name = LowerAscii(path.filename().string());
    const GlyphSourceFormat* found = nullptr;
    // A longer ending replaces a shorter one whatever the order of the list; between endings of
    // equal length the earlier format stays.
    std::size_t longest = 0;
    for (const GlyphSourceFormat& format : GlyphSourceFormats())
        for (std::string_view ending : format.endings)
            // The name must hold more than its ending: ".bdf" alone is a hidden file's name.
            if (name.size() > ending.size() && name.ends_with(ending) && ending.size() > longest) {
                found = &format;
                longest = ending.size();
            }
    return found;
}

Result<GlyphTable> ReadGlyphSource(const GlyphSourceFormat& format,
                                   const std::filesystem::path& path, const Script& script,
                                   FontReadNotes* notes) {
    // Cleared first, so that notes from an earlier read do not remain when this one fails.
    if (notes) *notes = {};
    // The script plays no part here; it is used only for labelled fonts.
    if (format.tableFormat) return ReadFontFileAs(*format.tableFormat, path, {}, notes);
    Result<LabelledFont> font = format.readLabelled(path, notes);
    if (!font) return font.failure();
    return PlaceThroughScript(font.value(), &script, notes);
}

}  // namespace orvex
