// Reads a text font description made from arbitrary bytes, with a page. The bytes up to the
// first NUL are the description; what follows is the page: a PNG file as it is, or else the
// pixels of a 64 x 64 page, a byte each (its value the grey level and the opacity), drawn and
// saved first so that the fuzzer reaches the description's rules rather than stalling on the
// image format's checksums. Every page the description names is that one page.
#include <algorithm>
#include <optional>

#include "ReadsBackTheSame.h"
#include "formats/BmFont.h"
#include "formats/PngImage.h"

namespace {

using orvex::fuzzing::Bytes;

// Drawn with our own PNG writer rather than the image library's, which allocates hundreds of
// times for each image it saves.
Bytes PageFrom(const std::uint8_t* pixels, std::size_t count) {
    constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    if (count >= 4 && std::equal(kPng, kPng + 4, pixels)) return Bytes(pixels, pixels + count);
    std::vector<orvex::Rgba> greys;
    for (int v = 0; v < 256; ++v) {
        const auto grey = std::uint8_t(v);
        greys.push_back({grey, grey, grey, std::uint8_t(v % 2 ? 255 : v)});
    }
    orvex::IndexedImage image(64, 64, std::move(greys));
    for (std::size_t i = 0; i < count; ++i) image.indices[i * 7 % image.indices.size()] = pixels[i];
    auto png = orvex::EncodePng(image);
    ORVEX_PROMISE(png.ok());
    return std::move(png).value();
}

// Our own files in the same form: the description, a NUL, the page. The fonts read from a
// page of fuzzed bytes are small enough to fit on one page.
orvex::Result<Bytes> Encode(const orvex::GlyphTable& table) {
    auto files =
        orvex::EncodeBmFont(table, "fuzz", [](int page) { return std::to_string(page) + ".png"; });
    if (!files.ok()) return files.failure();
    ORVEX_PROMISE(files->pages.size() == 1);
    Bytes joined = std::move(files->description);
    joined.push_back(0);
    joined.insert(joined.end(), files->pages.front().begin(), files->pages.front().end());
    return joined;
}

orvex::Result<orvex::GlyphTable> Decode(std::span<const std::uint8_t> bytes) {
    const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t(0));
    const std::size_t textSize = std::size_t(nul - bytes.begin());
    const std::size_t pageAt = std::min(bytes.size(), textSize + 1);
    // Made when the reader first asks for it, so that an input refused before costs no image.
    std::optional<Bytes> page;
    const auto readPage = [&](const std::string&) -> orvex::Result<Bytes> {
        if (!page) page = PageFrom(bytes.data() + pageAt, bytes.size() - pageAt);
        return *page;
    };
    auto font = orvex::DecodeBmFontGlyphs(bytes.first(textSize), readPage);
    if (!font) return font.failure();
    return orvex::PlaceLabelledGlyphs(font.value(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvex::fuzzing::CheckReadsBackTheSame(Decode({data, size}), Decode, Encode);
    return 0;
}
