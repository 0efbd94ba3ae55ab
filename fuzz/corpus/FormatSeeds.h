#pragma once

// Seeds for the readers of fonts from elsewhere: our own files, small files written the way
// other tools write them, and broken copies.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ReadsBackTheSame.h"
#include "corpus/Seeds.h"
#include "formats/BdfFont.h"
#include "formats/YaffFont.h"
#include "support/PcfBuilder.h"
#ifdef ORVEX_FUZZ_PNG_SHEET
#include <QBuffer>
#include <QImage>

#include "formats/PngSheet.h"
#endif

namespace orvex::fuzzing {

inline Bytes TextBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes Truncated(Bytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A file our writer wrote with only some of its glyphs: its header, the blocks that begin with
// `start` and hold one of `kept` (each block runs to the next start), and its ending from
// `end` on. Our writers write all 256 glyphs; a seed of a few keeps every line they write
// while each input stays small, which keeps the fuzzer's runs short.
inline Bytes WithGlyphsOf(const Bytes& file, const std::string& start,
                          const std::vector<std::string>& kept, const std::string& end = "") {
    const std::string text(file.begin(), file.end());
    const std::size_t tail = end.empty() ? text.size() : text.rfind(end);
    std::size_t at = text.find(start);
    std::string out = text.substr(0, at);
    while (at < tail) {
        const std::size_t next = std::min(text.find(start, at + start.size()), tail);
        const std::string block = text.substr(at, next - at);
        for (const std::string& mark : kept)
            if (block.find(mark) != std::string::npos) {
                out += block;
                break;
            }
        at = next;
    }
    return TextBytes(out + text.substr(tail));
}

inline std::vector<Bytes> BdfSeeds() {
    const std::string foreign =
        "STARTFONT 2.1\nCOMMENT from elsewhere\nFONT "
        "-x-t-medium-r-normal--8-80-75-75-p-50-iso10646-1\n"
        "SIZE 8 75 75\nFONTBOUNDINGBOX 8 9 -1 -2\nSTARTPROPERTIES 2\nFONT_ASCENT 6\n"
        "FONT_DESCENT 2\nENDPROPERTIES\nCHARS 4\n"
        "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 5 0\nBBX 4 6 0 0\nBITMAP\n"
        "60\n90\n90\nF0\n90\n90\nENDCHAR\n"
        "STARTCHAR j\nENCODING 106\nDWIDTH 3 0\nBBX 3 8 -1 -2\nBITMAP\n20\n00\n20\n20\n20\n"
        "20\n20\nC0\nENDCHAR\n"
        "STARTCHAR far\nENCODING 8364\nDWIDTH 4 0\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n"
        "STARTCHAR none\nENCODING -1 200\nDWIDTH 9 0\nBBX 9 2 0 7\nBITMAP\nFF80\n8080\nENDCHAR\n"

        "ENDFONT\n";
    // Our own files with a few glyphs: empty ones, the odd widths and heights of the seed
    // font (a gap between them), code 255, and in Unicode those without a character.
    const auto ours = [](const GlyphTable& table, const CharacterOfCode& characterOf,
                         const std::vector<std::string>& kept) {
        return WithGlyphsOf(EncodeBdf(table, characterOf).value(), "STARTCHAR ", kept, "ENDFONT");
    };
    const std::vector<std::string> some = {"code0\n", "code8\n", "code16\n", "code48\n",
                                           "code255\n"};
    return {ours(GlyphTable(), {}, {"code0\n", "code255\n"}), ours(SeedFont(7), {}, some),
            ours(SeedFont(7), FuzzCharacterOf, {"code64\n", "code136\n", "code200\n"}),
            TextBytes(foreign), Truncated(TextBytes(foreign)),
            // A row of more than 64 columns, at code 255.
            TextBytes("STARTFONT 2.1\nSTARTPROPERTIES 1\nFONT_ASCENT 1\nENDPROPERTIES\n"
                      "STARTCHAR wide\nENCODING 255\nDWIDTH 70 0\nBBX 65 1 0 0\nBITMAP\n"
                      "A5A5A5A5A5A5A5A580\nENDCHAR\nENDFONT\n")};
}

inline std::vector<Bytes> YaffSeeds() {
    const std::string foreign =
        "# from elsewhere\nname: Test\nnotice:\n    two lines\n    of text\nascent: 6\n"
        "shift-up: -2\n\nu+0041:\n'A':\n    .@@.\n    @..@\n    @@@@\n    @..@\n\n"
        "    right-bearing: 1\n\n0x6a:\nlatin_j:\n    ..@\n    ...\n    ..@\n    @@.\n\n"
        "    left-bearing: -1\n\n0x20:\n    -\n\n    right-bearing: 4\n\n1, 32:\n    @\n\n"
        "u+20ac:\n    @@\n    @.\n";
    // The label forms monobit writes: quoted characters (the colon and the quote among them),
    // names in double quotes, sequences, and a greyscale font's levels.
    const std::string labels =
        "\xEF\xBB\xBF"
        "ascent: 5\nshift-up: -1\n\n':':\n    .@.\n    ...\n    .@.\n\n''':\n    @\n\n"
        "u+0041:\n\"A\":\n    @@\n\n'ff':\n    @@\n\n',':\n    @\n\n    right-bearing: -2\n\n"
        ":\n    @\n";
    // Our own files with a few glyphs, as for BDF.
    const auto ours = [](const GlyphTable& table, const CharacterOfCode& characterOf,
                         const std::vector<std::string>& kept) {
        return WithGlyphsOf(EncodeYaff(table, characterOf).value(), "\n0x", kept);
    };
    return {ours(GlyphTable(), {}, {"\n0x00:", "\n0xff:"}),
            ours(SeedFont(7), {}, {"\n0x00:", "\n0x08:", "\n0x10:", "\n0x30:", "\n0xff:"}),
            ours(SeedFont(7), FuzzCharacterOf, {"\n0x40:", "\n0x88:", "\n0xc8:"}),
            TextBytes(foreign), Truncated(TextBytes(foreign)), TextBytes(labels),
            TextBytes("name: grey\nlevels: 16\n\n'!':\n    7\n    .\n"),
            // A row of more than 64 columns, at code 255.
            TextBytes("ascent: 1\n\n0xff:\n    "
                      "@.@..@.@@.@..@.@@.@..@.@@.@..@.@@.@..@.@@.@..@.@@.@..@.@@.@..@.@@\n")};
}

// PCF fonts in the layouts X11's compiler writes, of a set iconv knows and one it does not.
inline std::vector<Bytes> PcfSeeds() {
    using testing::PcfGlyph;
    testing::PcfBuilder koi8("KOI8", "R", 6);
    koi8.Add(PcfGlyph{0x41, 0, 4, 5, 6, 0, {".##.", "#..#", "#..#", "####", "#..#", "#..#"}})
        .Add(PcfGlyph{0xF6, -1, 3, 3, 4, 2, {"#.#", ".#.", "#.#", ".#.", "#.#", "..."}})
        .Add(PcfGlyph{0x20, 0, 0, 4, 0, 0, {}});
    testing::PcfBuilder unknown("FontSpecific", "0", 8);
    unknown.Add(PcfGlyph{0x2121, 0, 9, 10, 8, 1, std::vector<std::string>(9, "#.#.#.#.#")});
    const Bytes plain = koi8.Build();
    return {plain,
            koi8.Build({.msbFirstBytes = false,
                        .msbFirstBits = false,
                        .padBytes = 1,
                        .compressedMetrics = false}),
            koi8.Build({.msbFirstBytes = false, .padBytes = 4, .unitBytes = 4}), unknown.Build(),
            Truncated(plain)};
}

inline std::vector<Bytes> HexSeeds() {
    return {TextBytes("0041:0000000018242442427E424242420000\n"
                      "0416:0000000092499249924954385438543854389249924992499249000000000000\n"
                      "20AC:00000000001C2240F840F840221C0000\n"),
            TextBytes("0000:00000000000000000000000000000000\n0416:0000\n")};
}

#ifdef ORVEX_FUZZ_PNG_SHEET
// Each seed starts with the two bytes that give the cell size, 0 for the image's own.
inline std::vector<Bytes> PngSheetSeeds() {
    const auto withCells = [](int width, int height, const Bytes& png) {
        Bytes seed{std::uint8_t(width), std::uint8_t(height)};
        seed.insert(seed.end(), png.begin(), png.end());
        return seed;
    };
    QImage foreign(16 * 6, 16 * 8, QImage::Format_ARGB32);
    foreign.fill(Qt::white);
    for (int code = 0; code < 256; code += 3)
        for (int k = 0; k < 5; ++k)
            foreign.setPixel(code % 16 * 6 + (code + k) % 6, code / 16 * 8 + (code * k) % 8,
                             k % 2 ? qRgb(0, 0, 0) : qRgba(20, 20, 20, 100));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    foreign.save(&buffer, "PNG");
    const Bytes foreignPng(data.begin(), data.end());
    const Bytes ours = EncodePngSheet(SeedFont(3)).value();
    return {withCells(0, 0, EncodePngSheet(GlyphTable()).value()), withCells(0, 0, ours),
            withCells(0, 0, foreignPng), withCells(5, 7, foreignPng),
            withCells(0, 0, Truncated(ours))};
}
#endif

// The seeds of the format readers' targets, by target name.
inline std::map<std::string, std::vector<Bytes>> FormatSeeds() {
    return {
        {"bdf_fuzz", BdfSeeds()},
        {"yaff_fuzz", YaffSeeds()},
        {"pcf_fuzz", PcfSeeds()},
        {"hex_fuzz", HexSeeds()},
#ifdef ORVEX_FUZZ_PNG_SHEET
        {"png_sheet_fuzz", PngSheetSeeds()},
#endif
    };
}

}  // namespace orvex::fuzzing
