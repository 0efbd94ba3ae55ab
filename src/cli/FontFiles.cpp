#include "cli/FontFiles.h"

#include <algorithm>
#include <cctype>

#include "cli/Tool.h"
#include "font/FontFile.h"

namespace orvex::tool {

namespace {

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Extension(const std::filesystem::path& path) {
    std::string extension = Lowercase(path.extension().string());
    if (!extension.empty()) extension.erase(0, 1);
    return extension;
}

// The format's name: the one given, else the file's extension.
std::string FormatFor(const std::filesystem::path& path, const std::string& given) {
    const std::string name = given.empty() ? Extension(path) : Lowercase(given);
    if (name == "ldc") return name;
    if (given.empty())
        throw UsageError(path.string() + ": cannot tell the font format from the name; give it " +
                         "with --from or --to (" + FontFormatList() + ")");
    throw UsageError("unknown font format \"" + given + "\" (choose " + FontFormatList() + ")");
}

}  // namespace

std::string FontFormatList() {
    return "ldc";
}

Result<GlyphTable> ReadFont(const std::filesystem::path& path, const FontReading& reading) {
    FormatFor(path, reading.format);
    return LoadFontFile(path);
}

Status WriteFont(const std::filesystem::path& path, const std::string& format,
                 const GlyphTable& table) {
    FormatFor(path, format);
    Result<std::vector<std::uint8_t>> bytes = EncodeFont(table);
    if (!bytes) return bytes.status();
    return WriteOutputFile(path, bytes.value());
}

bool IsArchiveName(const std::filesystem::path& path) {
    return Extension(path) == "hqr";
}

}  // namespace orvex::tool
