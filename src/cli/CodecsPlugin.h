#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "cli/ToolPlugin.h"
#include "formats/PngImage.h"

// The formats' PNG and gzip coders stand on libpng and zlib, and libpng on the maths library.
// Loading those three took as long as the whole work of a short command, at every start, so
// the tool keeps the coders in a plugin of their own, loaded at the first PNG or gzip file it
// meets. In the tool, stand-ins of the coders' functions (CodecsLoader.cpp) take the place of
// the formats' own at link time and pass each call on to the plugin.

namespace orvex::tool {

// The coders' entry points, as the plugin gives them. A reader of a PNG file is the plugin's
// own object, which the tool holds by its address.
struct CodecsEntryPoints {
    Result<std::vector<std::uint8_t>> (*gunzip)(std::span<const std::uint8_t> packed,
                                                std::size_t largest);
    Result<std::vector<std::uint8_t>> (*gzip)(std::span<const std::uint8_t> bytes);
    Status (*checkPngChunks)(std::span<const std::uint8_t> bytes);
    Result<std::vector<std::uint8_t>> (*encodePng)(const IndexedImage& image,
                                                   std::span<const PngText> texts);
    Result<void*> (*openPng)(std::span<const std::uint8_t> bytes);
    int (*pngWidth)(const void* reader);
    int (*pngHeight)(const void* reader);
    bool (*pngHasAlpha)(const void* reader);
    Result<RgbaImage> (*readPng)(void* reader);
    std::optional<std::string> (*pngText)(const void* reader, std::string_view key);
    void (*closePng)(void* reader);
};

using CodecsFunction = const CodecsEntryPoints* (*)();
inline constexpr const char* kCodecsName = "orvexfont_tool_codecs";
inline constexpr const char* kCodecsVersionName = "orvexfont_tool_codecs_version";
inline constexpr const char* kCodecsPluginFile = "orvexfont-tool-codecs.so";

inline std::string CodecsInterfaceVersion() {
    return PluginInterfaceVersion({sizeof(CodecsEntryPoints), sizeof(Result<RgbaImage>),
                                   sizeof(IndexedImage), sizeof(PngText)});
}

}  // namespace orvex::tool
