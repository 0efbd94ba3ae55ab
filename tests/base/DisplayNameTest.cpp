// How every message names a file, and what a message's text becomes before a terminal shows it.
#include "base/DisplayName.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(DisplayName, PrintableNamesStayAndOthersAreQuotedWithEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"font.ldc", "font.ldc"},
        {"Größe.ldc", "Größe.ldc"},
        {"a b's.ldc", "a b's.ldc"},
        {"odd\nname.ldc", "$'odd\\nname.ldc'"},
        {"ro\377.ldc", "$'ro\\xff.ldc'"},
        {"\x1b[2Jclear", "$'\\x1b[2Jclear'"},
        {"csi\xc2\x9b"
         "2J",
         "$'csi\\xc2\\x9b2J'"},  // a C1 control, well-formed UTF-8
        {"it's\t\\\x7f", "$'it\\'s\\t\\\\\\x7f'"},
        {"cut\xe2\x82", "$'cut\\xe2\\x82'"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(DisplayName(name), shown) << shown;
}

// A message's body holds names already escaped, and text from elsewhere (a user's name, a
// file's contents) that is escaped here; a name escaped once passes unchanged.
TEST(TerminalSafe, EscapesControlsAndStrayBytesOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"cannot write font.ldc: No space left", "cannot write font.ldc: No space left"},
        {"owner a\nb could not be kept", "owner a\\nb could not be kept"},
        {"cannot write ro\377.ldc", "cannot write ro\\xff.ldc"},
        {"sticky \x1b[2J folder \x1b[2J", "sticky \\x1b[2J folder \\x1b[2J"},
        {DisplayName("odd\nname"), "$'odd\\nname'"},
        {"Größe 'ok'", "Größe 'ok'"},
    };
    for (const auto& [text, safe] : cases) EXPECT_EQ(TerminalSafe(text), safe) << safe;
}

}  // namespace
}  // namespace orvex
