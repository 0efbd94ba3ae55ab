// The lists of formats written by hand, in the README and the package's description, name
// every format of the one table, so that a format added there is not forgotten here.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "formats/FontFormats.h"

namespace orvex {
namespace {

std::string SourceFile(const std::string& name) {
    std::ifstream in(std::string(ORVEX_SOURCE_DIR) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The paragraph that begins with `start`, up to the next blank line, its lines joined.
std::string Paragraph(const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return {};
    std::string paragraph = text.substr(at, text.find("\n\n", at) - at);
    for (char& c : paragraph)
        if (c == '\n') c = ' ';
    std::string joined;
    for (char c : paragraph)
        if (!(c == ' ' && !joined.empty() && joined.back() == ' ')) joined += c;
    return joined;
}

TEST(FormatLists, NameEveryFormatOfTheTable) {
    const std::string readme = SourceFile("README.md");
    const std::string cmake = SourceFile("CMakeLists.txt");
    ASSERT_FALSE(readme.empty());
    ASSERT_FALSE(cmake.empty());
    const std::pair<const char*, std::string> lists[] = {
        {"README's list of features", Paragraph(readme, "- Export the font as")},
        {"README's tool", Paragraph(readme, "`orvexfont-tool` (built beside the editor")},
        {"package description", Paragraph(cmake, "CPACK_PACKAGE_DESCRIPTION\n")},
    };
    for (const auto& [where, text] : lists) {
        ASSERT_FALSE(text.empty()) << where;
        for (const FontFormatEntry& entry : FontFormats()) {
            if (!entry.foreign) continue;
            EXPECT_NE(text.find(entry.title), std::string::npos)
                << where << " does not name " << entry.title << ": " << text;
        }
    }
}

}  // namespace
}  // namespace orvex
