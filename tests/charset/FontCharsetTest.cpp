// The character sets font files state, and code tables read from files.
#include <gtest/gtest.h>

#include <string>

#include "charset/CodePage.h"
#include "charset/CodeTable.h"
#include "charset/FontCharset.h"
#include "support/Bytes.h"

namespace orvex {
namespace {

using testing::BytesOf;
using Kind = FontCharset::Kind;

// Registry and encoding come as separate strings, and their case does not matter. JISX0208, GB2312
// and KSC5601 take two-byte codes: 0x3021 is row byte 0x30 and cell byte 0x21.
TEST(FontCharset, NamesAsFontsGiveThemReachTheirCharacters) {
    struct Case {
        std::string registry, encoding;
        long code;
        std::optional<char32_t> character;
    };
    // The byte 0xC6 stands for Ц, ф or Ж depending on the set, so a wrongly chosen table shows up
    // as a wrong letter.
    const Case cases[] = {
        {"ISO8859", "5", 0xC6, U'Ц'},
        {"iso8859", "1", 0xE9, U'é'},
        {"ISO8859", "16", 0xA4, U'€'},
        {"KOI8", "R", 0xC6, U'ф'},
        {"KOI8", "U", 0xA4, U'є'},
        {"Microsoft", "CP1251", 0xC6, U'Ж'},
        {"microsoft", "cp1252", 0x80, U'€'},
        {"Paratype", "PT154", 0xC6, U'Ж'},
        {"ISO646.1991", "IRV", 0x41, U'A'},
        {"ISO646.1991", "IRV", 0xC6, std::nullopt},  // ASCII has no such byte
        {"JISX0201.1976", "0", 0xB1, U'ｱ'},
        {"JISX0208.1983", "0", 0x3021, U'亜'},
        {"GB2312.1980", "0", 0x3021, U'啊'},
        {"KSC5601.1987", "0", 0x3021, U'가'},
        {"JISX0208.1983", "0", 0x80FF, std::nullopt},  // outside the 94 x 94 rows
        {"ISO10646", "1", 0x416, U'Ж'},
        {"ISO10646", "1", 0x110000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registry + "-" + c.encoding + " " + std::to_string(c.code));
        const FontCharset charset = FontCharset::OfRegistry(c.registry, c.encoding);
        // Checked apart from the character, because an Unknown charset also answers nullopt and
        // would let the rows that expect nullopt pass.
        EXPECT_NE(charset.kind(), Kind::Unknown);
        EXPECT_EQ(charset.CharacterOf(c.code), c.character);
    }
}

TEST(FontCharset, YaffEncodingNamesAndTheUnknown) {
    const std::pair<const char*, Kind> cases[] = {
        {"unicode", Kind::Unicode},
        {"iso10646-1", Kind::Unicode},
        {"ucs", Kind::Unicode},
        {"windows-1251", Kind::Converted},
        {"latin-1", Kind::Converted},
        {"cp437", Kind::Converted},
        {"mac-roman", Kind::Converted},
        {"koi8-r", Kind::Converted},
        {"OrvexFont-Game", Kind::GameCodes},
        {"FontSpecific-0", Kind::Unknown},
        {"SunOLglyph-1", Kind::Unknown},
        {"", Kind::Unknown},
        // iconv takes options in its names; a font's name never reaches it with one.
        {"ISO8859-1//TRANSLIT", Kind::Unknown},
        {"KOI8-R//IGNORE", Kind::Unknown},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(FontCharset::Named(name).kind(), kind) << name;
    // Neither kind falls back to ASCII, even for 0x41, so here it is kind() that tells a GameCodes
    // charset from an Unknown one.
    EXPECT_EQ(FontCharset::Named("FontSpecific-0").CharacterOf(0x41), std::nullopt);
    EXPECT_EQ(FontCharset::Named("OrvexFont-Game").CharacterOf(0x41), std::nullopt);
}

TEST(CodeTable, ReadsTheMappingFormatWithItsComments) {
    // Fields may be parted by tabs or spaces, a line may be indented or end in CRLF, and a comment
    // may follow the fields. The 0x81 line has a code but no character, which leaves that code
    // unmapped and is no error.
    const std::string table =
        "# A fan release's Cyrillic layout\n"
        "#\n"
        "0x41\t0x0041\t# LATIN CAPITAL LETTER A\n"
        "0x80 0x0416 # ZHE where the Western page has the euro\n"
        "0x81\t\t#UNDEFINED\n"
        "   0xC0   0x0410\r\n";
    Result<Script> script = ReadCodeTable(BytesOf(table), "cyr.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    EXPECT_EQ(ScriptTitle(script.value()), "the code table cyr.txt");
    const CodePage* page = CodePageOf(script.value());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Decode(0x80), U'Ж');
    // The expected letter is the Cyrillic U+0410, not the Latin A that 0x41 maps to.
    EXPECT_EQ(page->Decode(0xC0), U'А');
    EXPECT_EQ(page->Decode(0x81), std::nullopt);
    EXPECT_EQ(page->Decode(0x42), std::nullopt);  // not listed
    EXPECT_EQ(ScriptCodeOf(script.value(), U'Ж'), 0x80);
    // A table stands alone: B is plain ASCII, yet it gets no code because the table does not list
    // 0x42.
    EXPECT_EQ(ScriptCodeOf(script.value(), U'B'), std::nullopt);
}

TEST(CodeTable, RefusesWhatIsNoTableWithTheLine) {
    // Errors name the offending line, and a repeated code also names its first one. A line with a
    // code alone is allowed, but a table made only of such lines and comments is refused like an
    // empty one, since it maps nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"0x41 0x41\n0x41 0x42\n",
         "line 2: the code 0x41 is given a second time (first on line 1)"},
        {"0x141 0x41\n", "line 1: the code 0x141 is above 0xFF"},
        {"A 0x41\n", "line 1: \"A\" is no code"},
        {"0x41 0xD800\n", "line 1: \"0xD800\" is no Unicode character"},
        {"0x41 0x41 0x42\n", "line 1: more than a code and its character"},
        {"# nothing\n0x81\n", "the code table maps no code"},
        {"", "the code table maps no code"},
    };
    for (const auto& [text, message] : cases) {
        Result<Script> script = ReadCodeTable(BytesOf(text), "t.txt");
        ASSERT_FALSE(script.ok()) << text;
        // Looks for the message inside the error, so other text may stand around it.
        EXPECT_NE(script.error().find(message), std::string::npos) << script.error();
    }
}

}  // namespace
}  // namespace orvex
