#pragma once

// Seeds for the readers of console fonts and of text font descriptions: small files of both
// console font versions, and our own description with its page, with broken copies.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "corpus/Seeds.h"
#ifdef ORVEX_FUZZ_PNG_SHEET
#include "corpus/FormatSeeds.h"
#include "formats/BmFont.h"
#endif

namespace orvex::fuzzing {

inline std::vector<Bytes> PsfSeeds() {
    Bytes version1 = {0x36, 0x04, 0x02, 4};
    for (int n = 0; n < 256 * 4; ++n) version1.push_back(std::uint8_t(n * 37));
    for (int n = 0; n < 256; ++n) {
        version1.insert(version1.end(), {std::uint8_t(n), 0});
        if (n % 5 == 0) version1.insert(version1.end(), {0xFE, 0xFF, 0x41, 0x00});
        version1.insert(version1.end(), {0xFF, 0xFF});
    }
    Bytes version2 = {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1,  0, 0, 0,
                      3,    0,    0,    0,    6, 0, 0, 0, 3,  0, 0, 0, 10, 0, 0, 0};
    for (int n = 0; n < 18; ++n) version2.push_back(std::uint8_t(0xA5 + n));
    for (std::uint8_t b : {0x41, 0xD0, 0x96, 0xFF, 0xC3, 0xA9, 0xFE, 0x65, 0xCC, 0x81, 0xFF, 0xFF})
        version2.push_back(b);
    Bytes half = version2;
    half.resize(half.size() / 2);
    return {version1, version2, half};
}

#ifdef ORVEX_FUZZ_PNG_SHEET
// The description, a NUL, then its page, as the target takes them. Our descriptions hold a
// char line for every code, more than the target's inputs hold: the seeds keep the lines
// up to the first `chars` chars, which show every kind of line, and the whole page.
inline std::vector<Bytes> BmFontSeeds() {
    const auto joined = [](const GlyphTable& table, int chars) {
        BmFontFiles files = EncodeBmFont(table, "seed", [](int page) {
                                return std::to_string(page) + ".png";
                            }).value();
        const std::string text(files.description.begin(), files.description.end());
        std::size_t end = text.find("\nchar ");
        for (int kept = 0; kept < chars && end != std::string::npos; ++kept)
            end = text.find("\nchar ", end + 1);
        Bytes bytes(text.begin(), text.begin() + std::ptrdiff_t(std::min(end, text.size())));
        bytes.insert(bytes.end(), {'\n', 0});
        bytes.insert(bytes.end(), files.pages.front().begin(), files.pages.front().end());
        return bytes;
    };
    const std::string foreign =
        "info face=\"Some Face\" size=-8 unicode=1 padding=0,0,0,0 spacing=1,1\n"
        "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1 packed=0 alphaChnl=0\n"
        "page id=0 file=\"page.png\"\nchars count=2\n"
        "char id=65 x=0 y=0 width=5 height=7 xoffset=0 yoffset=1 xadvance=6 page=0 chnl=15\n"
        "char id=233 x=6 y=0 width=5 height=8 xoffset=-1 yoffset=0 xadvance=5 page=0 chnl=15\n"
        "kernings count=1\nkerning first=65 second=233 amount=-1\n";
    Bytes text(foreign.begin(), foreign.end());
    text.push_back(0);
    for (int n = 0; n < 300; ++n) text.push_back(std::uint8_t(n * 91));
    // The XML form of the same, as generators and monobit write it.
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<font><info face=\"Some &amp; Face\" unicode=\"True\"/>"
        "<common base=\"8\" packed=\"False\" alphaChnl=\"0\" redChnl=\"0\" greenChnl=\"0\" "
        "blueChnl=\"0\"/><pages><page id=\"0\" file=\"page.png\"/></pages><chars count=\"1\">"
        "<char id=\"65\" x=\"0\" y=\"0\" width=\"5\" height=\"7\" xoffset=\"0\" "
        "yoffset=\"1\" xadvance=\"6\" page=\"0\" chnl=\"15\"/></chars></font>";
    Bytes markup(xml.begin(), xml.end());
    markup.push_back(0);
    for (int n = 0; n < 300; ++n) markup.push_back(std::uint8_t(n * 37));
    // Glyphs without ink: images of no width that their advances widen into blank boxes.
    const std::string blank =
        "info face=\"Blank\" unicode=0\ncommon lineHeight=8 base=6 alphaChnl=0\n"
        "page id=0 file=\"page.png\"\n"
        "char id=11 x=0 y=0 width=0 height=3 xoffset=0 yoffset=2 xadvance=4\n"
        "char id=12 x=0 y=0 width=0 height=5 xoffset=1 yoffset=0 xadvance=2\n";
    Bytes boxes(blank.begin(), blank.end());
    boxes.push_back(0);
    const Bytes ours = joined(SeedFont(3), 24);
    // Ours without its page: the chars lie outside the page drawn from nothing; and cut
    // inside its last char line, which lacks its fields.
    Bytes alone = joined(SeedFont(3), 48);
    alone.resize(std::size_t(std::find(alone.begin(), alone.end(), 0) - alone.begin()));
    const Bytes cut(alone.begin(), alone.end() - 40);
    return {joined(GlyphTable(), 4), ours, alone, cut, Truncated(ours), text, markup, boxes};
}
#endif

inline std::map<std::string, std::vector<Bytes>> ExchangeSeeds() {
    return {
        {"psf_fuzz", PsfSeeds()},
#ifdef ORVEX_FUZZ_PNG_SHEET
        {"bmfont_fuzz", BmFontSeeds()},
#endif
    };
}

}  // namespace orvex::fuzzing
