/*
 * Asks fontconfig for the fonts of a family and collects the path of each one's file. A failure on
 * the way gives an empty list, not an error, so a caller cannot tell it from an unknown family.
 */
#include "cli/FamilyFiles.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace orvex::tool {

std::vector<std::filesystem::path> FamilyFiles(const std::string& family) {
    std::vector<std::filesystem::path> files;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return files;
    // The owners are destroyed in reverse order, so the configuration outlives the pattern, object
    // set and font set made after it.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configOwner(config,
                                                                            FcConfigDestroy);
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FILE, nullptr), FcObjectSetDestroy);
    if (!pattern || !objects ||
        !FcPatternAddString(pattern.get(), FC_FAMILY,
                            reinterpret_cast<const FcChar8*>(family.c_str())))
        return files;
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(config, pattern.get(), objects.get()), FcFontSetDestroy);
    if (!fonts) return files;
    for (int i = 0; i < fonts->nfont; ++i) {
        // The string stays owned by the font's pattern; the path built from it is a copy that
        // outlives the set.
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.emplace_back(reinterpret_cast<const char*>(file));
    }
    return files;
}

}  // namespace orvex::tool
