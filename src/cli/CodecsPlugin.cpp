// orvexfont-tool-codecs.so: the formats' PNG and gzip coders, with libpng and zlib, for the
// tool to load when it first meets a PNG or gzip file.
#include "cli/CodecsPlugin.h"

#include <exception>
#include <new>
#include <type_traits>

#include "formats/Gzip.h"

namespace orvex::tool {

namespace {

// Nothing is thrown back into the tool, which has a runtime of its own: running out of memory
// becomes a failure.
template <class Value, class Call>
Value Guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return Value::Fail("out of memory");
    }
}

PngReader& ReaderAt(void* reader) {
    return *static_cast<PngReader*>(reader);
}

const PngReader& ReaderAt(const void* reader) {
    return *static_cast<const PngReader*>(reader);
}

using Bytes = std::vector<std::uint8_t>;

const CodecsEntryPoints kEntryPoints{
    .gunzip =
        [](std::span<const std::uint8_t> packed, std::size_t largest) {
            return Guarded<Result<Bytes>>([&] { return Gunzip(packed, largest); });
        },
    .gzip =
        [](std::span<const std::uint8_t> bytes) {
            return Guarded<Result<Bytes>>([&] { return Gzip(bytes); });
        },
    .checkPngChunks =
        [](std::span<const std::uint8_t> bytes) {
            return Guarded<Status>([&] { return CheckPngChunks(bytes); });
        },
    .encodePng =
        [](const IndexedImage& image, std::span<const PngText> texts) {
            return Guarded<Result<Bytes>>([&] { return EncodePng(image, texts); });
        },
    .openPng =
        [](std::span<const std::uint8_t> bytes) {
            return Guarded<Result<void*>>([&]() -> Result<void*> {
                Result<PngReader> reader = PngReader::Open(bytes);
                if (!reader) return reader.failure();
                return static_cast<void*>(new PngReader(std::move(reader.value())));
            });
        },
    .pngWidth = [](const void* reader) { return ReaderAt(reader).Width(); },
    .pngHeight = [](const void* reader) { return ReaderAt(reader).Height(); },
    .pngHasAlpha = [](const void* reader) { return ReaderAt(reader).HasAlpha(); },
    .readPng =
        [](void* reader) {
            return Guarded<Result<RgbaImage>>([&] { return ReaderAt(reader).Read(); });
        },
    .pngText = [](const void* reader, std::string_view key) { return ReaderAt(reader).Text(key); },
    .closePng = [](void* reader) { delete static_cast<PngReader*>(reader); },
};

}  // namespace

}  // namespace orvex::tool

// The entry points the tool looks up; nothing else of the plugin is exported.
extern "C" __attribute__((visibility("default"))) const char* orvexfont_tool_codecs_version() {
    static const std::string version = orvex::tool::CodecsInterfaceVersion();
    return version.c_str();
}

extern "C" __attribute__((visibility("default"))) const orvex::tool::CodecsEntryPoints*
orvexfont_tool_codecs() {
    return &orvex::tool::kEntryPoints;
}

static_assert(std::is_same_v<decltype(&orvexfont_tool_codecs), orvex::tool::CodecsFunction>);
