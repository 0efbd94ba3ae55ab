// info: what a font or an archive holds, as text or JSON.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

#include "archive/ArchiveLayout.h"
#include "base/ByteSource.h"
#include "cli/ArchiveTable.h"
#include "cli/Commands.h"
#include "cli/FontFiles.h"
#include "cli/Tool.h"
#include "formats/FontFormats.h"

namespace orvex::tool {

namespace {

// Prints a listing of a font's glyphs or of an archive's slots, as text or JSON. The command's
// callback picks ArchiveInfo or FontInfo by the file's name and --from. Each builds its whole
// listing in a string stream, with text and JSON made in the same loop from the same values, and
// prints it at the end. A file that cannot be opened or read therefore fails before any listing
// appears, while an archive with damaged entries is still listed in full and then reported as a
// failure.
struct InfoOptions {
    std::filesystem::path file;
    FontReading reading;
    bool json = false;
};

// A right-aligned column `width` wide that keeps a space before its number however long the
// number is.
struct Column {
    explicit Column(int width) : width(width) {}
    int width;
    // setw holds only for the next value written, so a Column must come directly before its
    // number. Column(6) prints 12 as a space and "   12", six characters; 123456 takes seven,
    // still with its space.
    friend std::ostream& operator<<(std::ostream& out, Column column) {
        return out << ' ' << std::setw(column.width - 1);
    }
};

// Counts only inside the Width by Height box, so a glyph with either at 0 has no ink.
int InkPixels(const Glyph& glyph) {
    int ink = 0;
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x) ink += glyph.Pixels.IsInk(x, y) ? 1 : 0;
    return ink;
}

int FontInfo(const InfoOptions& options) {
    Result<GlyphTable> font = ReadFont(options.file, options.reading);
    if (!font) return Fail(options.file, font.error());
    const GlyphTable& table = font.value();
    // shown counts the glyphs listed and notEmpty those with a picture. A space of Width 4 and
    // Height 0 adds to shown only.
    int shown = 0, notEmpty = 0, totalInk = 0, widest = 0, tallest = 0;
    std::ostringstream lines;
    if (options.json)
        lines << "{\"glyphs\": [";
    else
        lines << "code width height screenx screeny advance ink\n";
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        // Every glyph with any metric is listed, an empty one of Width or Height 0 (a space)
        // too; a glyph left out is all zeros.
        if (glyph.Width == 0 && glyph.Height == 0 && glyph.ScreenX == 0 && glyph.ScreenY == 0)
            continue;
        const int ink = InkPixels(glyph);
        // ScreenX counts towards the advance: ScreenX 1 and Width 7 give 8.
        const int advance = glyph.ScreenX + glyph.Width;
        // The comma depends on shown, not on code, because leading codes may have been skipped;
        // shown is still 0 at the first glyph listed.
        if (options.json)
            lines << (shown ? ",\n  " : "\n  ") << "{\"code\": " << code
                  << ", \"width\": " << glyph.Width << ", \"height\": " << glyph.Height
                  << ", \"screenX\": " << glyph.ScreenX << ", \"screenY\": " << glyph.ScreenY
                  << ", \"advance\": " << advance << ", \"ink\": " << ink << '}';
        else
            lines << std::setw(4) << code << Column(6) << glyph.Width << Column(7) << glyph.Height
                  << Column(8) << glyph.ScreenX << Column(8) << glyph.ScreenY << Column(8)
                  << advance << Column(5) << ink << '\n';
        ++shown;
        notEmpty += glyph.IsEmpty() ? 0 : 1;
        totalInk += ink;
        // Empty glyphs are left out of the extremes, so a wide space does not set the widest.
        if (glyph.IsEmpty()) continue;
        widest = std::max<int>(widest, glyph.Width);
        tallest = std::max<int>(tallest, glyph.Height);
    }
    // In the JSON summary "listed" is the length of the array, while "glyphs" leaves out the empty
    // ones and can be smaller.
    if (options.json)
        lines << "\n],\n \"summary\": {\"glyphs\": " << notEmpty << ", \"listed\": " << shown
              << ", \"ink\": " << totalInk << ", \"widest\": " << widest
              << ", \"tallest\": " << tallest << "}}\n";
    else
        lines << notEmpty << " of 256 glyphs are not empty; " << totalInk << " ink pixels; widest "
              << widest << ", tallest " << tallest << '\n';
    std::cout << lines.str();
    return kExitOk;
}

// Every byte other than 0 and 1 is named scheme 2.
std::string CompressionName(std::uint8_t compressionByte) {
    switch (compressionByte) {
        case 0:
            return "stored";
        case 1:
            return "scheme 1";
        default:
            return "scheme 2";
    }
}

// One slot of the offset table, as read.
struct SlotInfo {
    int index = 0;
    std::int32_t offset = 0;
    // Starts as a failure, which stays for a slot whose offset is not positive, since no entry is
    // looked up for it.
    Result<EntryLocation> entry = Result<EntryLocation>::Fail("no entry");
};

int ArchiveInfo(const InfoOptions& options) {
    Result<ArchiveFile> archive = OpenArchiveFile(options.file);
    if (!archive) return Fail(options.file, archive.error());
    const std::int64_t size = archive->file->Size();

    const std::vector<std::int32_t>& table = archive->slots;
    std::vector<SlotInfo> slots;
    for (int index = 0; index < int(table.size()); ++index) {
        SlotInfo slot{index, table[index]};
        // Only a positive offset is followed. A failed lookup is kept in the slot rather than
        // returned, so one damaged entry does not end the listing.
        if (slot.offset > 0) slot.entry = LocateEntry(*archive->file, index);
        slots.push_back(std::move(slot));
    }

    int damaged = 0;
    std::ostringstream lines;
    if (options.json)
        lines << "{\"size\": " << size << ", \"slots\": [";
    else
        lines << "slot   offset   stored unpacked compression\n";
    for (const SlotInfo& slot : slots) {
        const bool font = slot.index == FontEntryIndex;
        // Offset 0 marks an unused slot, which is no damage. Any other offset without an entry is:
        // a negative one is never looked up and so is listed as damaged with the initial "no
        // entry" message.
        const bool bad = slot.offset != 0 && !slot.entry;
        damaged += bad ? 1 : 0;
        if (options.json) {
            // No slot is skipped, so index 0 is the first element and the only one without a
            // comma.
            lines << (slot.index ? ",\n  " : "\n  ") << "{\"index\": " << slot.index
                  << ", \"offset\": " << slot.offset;
            // An unused slot gets neither sizes nor an error, so readers of the JSON must expect
            // both to be absent.
            if (slot.entry)
                lines << ", \"stored\": " << slot.entry->Header.StoredSize
                      << ", \"unpacked\": " << slot.entry->Header.UnpackedSize
                      << ", \"compression\": "
                      << JsonQuoted(CompressionName(slot.entry->Header.CompressionByte()));
            else if (bad)
                lines << ", \"error\": " << JsonQuoted(slot.entry.error());
            lines << ", \"font\": " << (font ? "true" : "false") << '}';
            continue;
        }
        lines << std::setw(4) << slot.index << Column(9) << slot.offset;
        if (slot.entry)
            lines << Column(9) << slot.entry->Header.StoredSize << Column(9)
                  << slot.entry->Header.UnpackedSize << ' '
                  << CompressionName(slot.entry->Header.CompressionByte());
        else
            lines << (bad ? "  damaged: " + slot.entry.error() : "  (no entry)");
        lines << (font ? "  <- font" : "") << '\n';
    }
    if (options.json)
        lines << "\n]}\n";
    else
        lines << slots.size() << " slots, " << size << " bytes\n";
    // The listing goes out before the damage is reported, so the sound entries can still be seen;
    // the exit code then tells scripts that something was wrong.
    std::cout << lines.str();
    if (damaged) return Fail(options.file, std::to_string(damaged) + " damaged entries");
    return kExitOk;
}

}  // namespace

// The parser writes into the shared options, and the callback's copy of the pointer keeps them
// alive until the command runs.
Command AddInfoCommand(CLI::App& tool) {
    auto options = std::make_shared<InfoOptions>();
    CLI::App* app = tool.add_subcommand(
        "info", "Lists the glyphs of a font, or the entries of an archive (*.hqr).");
    AddFileOption(*app, "FILE", options->file,
                  "a font (" + FontFormatList(FormatUse::Read) + ") or an archive");
    app->add_flag("--json", options->json, "print the same as JSON");
    AddReadingOptions(*app, options->reading, "the font's");
    app->footer(
        "Examples:\n  orvexfont-tool info ress.hqr\n  orvexfont-tool info --json font.yaff");
    // An archive's name leads to the slot listing unless --from names a format, which has the file
    // read as a font. Of the reading options only --from does this; with --grid alone an archive
    // is still listed as one.
    return {app, [options] {
                return IsArchiveName(options->file) && options->reading.format.empty()
                           ? ArchiveInfo(*options)
                           : FontInfo(*options);
            }};
}

}  // namespace orvex::tool
