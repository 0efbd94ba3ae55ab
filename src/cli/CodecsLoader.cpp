// The tool's stand-ins for the formats' PNG and gzip coders (formats/PngImage, formats/Gzip):
// each passes its call on to the codecs plugin, loaded at the first call. Linked into the
// tool as its own object, they are the definitions the formats' calls find first, so the
// formats' own coders, and libpng and zlib with them, never become part of the tool; a coder
// function missing here would bring them back and clash at link time.
#include <dlfcn.h>

#include "cli/CodecsPlugin.h"
#include "formats/Gzip.h"
#include "formats/PngImage.h"

namespace orvex {

namespace {

using tool::CodecsEntryPoints;
using Bytes = std::vector<std::uint8_t>;

// The plugin's entry points, or why it cannot be had; looked for once.
const Result<const CodecsEntryPoints*>& Codecs() {
    static const Result<const CodecsEntryPoints*> codecs =
        []() -> Result<const CodecsEntryPoints*> {
        const auto unusable = [](const std::string& why) {
            return Result<const CodecsEntryPoints*>::Fail(
                "PNG images and gzip files cannot be read or written: " + why);
        };
        Result<void*> plugin = tool::LoadToolPluginOfBuild(
            tool::kCodecsPluginFile, tool::kCodecsVersionName, tool::CodecsInterfaceVersion());
        if (!plugin) return unusable(plugin.error());
        const auto entryPoints =
            reinterpret_cast<tool::CodecsFunction>(::dlsym(plugin.value(), tool::kCodecsName));
        if (entryPoints == nullptr)
            return unusable(std::string(tool::kCodecsPluginFile) + " is no codecs plugin");
        return entryPoints();
    }();
    return codecs;
}

}  // namespace

Result<Bytes> Gunzip(std::span<const std::uint8_t> packed, std::size_t largest) {
    if (!Codecs()) return Codecs().failure();
    return Codecs().value()->gunzip(packed, largest);
}

Result<Bytes> Gzip(std::span<const std::uint8_t> bytes) {
    if (!Codecs()) return Codecs().failure();
    return Codecs().value()->gzip(bytes);
}

Status CheckPngChunks(std::span<const std::uint8_t> bytes) {
    if (!Codecs()) return Codecs().failure();
    return Codecs().value()->checkPngChunks(bytes);
}

Result<Bytes> EncodePng(const IndexedImage& image, std::span<const PngText> texts) {
    if (!Codecs()) return Codecs().failure();
    return Codecs().value()->encodePng(image, texts);
}

// The plugin's reader, closed with the tool's.
struct PngReader::State {
    const CodecsEntryPoints* codecs = nullptr;
    void* reader = nullptr;

    ~State() { codecs->closePng(reader); }
};

PngReader::PngReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
PngReader::PngReader(PngReader&&) noexcept = default;
PngReader& PngReader::operator=(PngReader&&) noexcept = default;
PngReader::~PngReader() = default;

Result<PngReader> PngReader::Open(std::span<const std::uint8_t> bytes) {
    if (!Codecs()) return Codecs().failure();
    auto state = std::make_unique<State>();
    state->codecs = Codecs().value();
    Result<void*> reader = state->codecs->openPng(bytes);
    if (!reader) return reader.failure();
    state->reader = reader.value();
    return PngReader(std::move(state));
}

int PngReader::Width() const {
    return state_->codecs->pngWidth(state_->reader);
}

int PngReader::Height() const {
    return state_->codecs->pngHeight(state_->reader);
}

bool PngReader::HasAlpha() const {
    return state_->codecs->pngHasAlpha(state_->reader);
}

Result<RgbaImage> PngReader::Read() {
    return state_->codecs->readPng(state_->reader);
}

std::optional<std::string> PngReader::Text(std::string_view key) const {
    return state_->codecs->pngText(state_->reader, key);
}

}  // namespace orvex
