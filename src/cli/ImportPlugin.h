#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "cli/ToolPlugin.h"
#include "font/GlyphTable.h"

// The import command draws with the fonts installed on the machine, which takes Qt. That
// part lives in a plugin the tool loads only when import runs, so that every other command
// starts without loading Qt. The tool keeps the command line, reads and writes the fonts; the
// plugin finds the font and captures its glyphs.

namespace orvex::tool {

// The font as the command line names it, and the codes to capture.
struct ImportRequest {
    std::string family;  // a family name, or a font file
    std::string style;   // empty: the family's regular style
    std::optional<double> points;
    std::optional<int> pixels;
    std::string script;  // the script's caption
    bool professional = false;
    std::vector<unsigned char> codes;
};

// The captures land in the table; a failure (the font cannot be had) leaves it as it was.
// Warnings are for the tool to print, about the family.
struct ImportOutcome {
    Status status;
    std::vector<std::string> warnings;
};

// The plugin's entry points, found by these names. The plugin and the tool pass the types above
// between them, so a plugin is used only by the tool of its own build, which its version
// tells. The family's files come from the system's font configuration, which the plugin
// loads too: its libraries would otherwise slow the start of every command.
using ImportGlyphsFunction = void (*)(const ImportRequest& request, int& argc, char** argv,
                                      GlyphTable& table, ImportOutcome& outcome);
using ImportFamilyFilesFunction = void (*)(const std::string& family,
                                           std::vector<std::filesystem::path>& files);
using ImportVersionFunction = const char* (*)();
inline constexpr const char* kImportGlyphsName = "orvexfont_tool_import_glyphs";
inline constexpr const char* kImportFamilyFilesName = "orvexfont_tool_import_family_files";
inline constexpr const char* kImportVersionName = "orvexfont_tool_import_version";
inline constexpr const char* kImportPluginFile = "orvexfont-tool-import.so";

inline std::string ImportInterfaceVersion() {
    return PluginInterfaceVersion(
        {sizeof(ImportRequest), sizeof(ImportOutcome), sizeof(GlyphTable)});
}

}  // namespace orvex::tool
