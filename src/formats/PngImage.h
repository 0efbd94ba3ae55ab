#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "formats/UnsetBuffer.h"

namespace orvex {

// A pixel of 8 bits a channel, its alpha straight (not multiplied into the colour).
struct Rgba {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A picture of Rgba pixels, row after row from the top. Sizing `pixels` leaves them unset:
// whoever sizes it writes every pixel.
struct RgbaImage {
    int width = 0, height = 0;
    UnsetBuffer<Rgba> pixels;

    Rgba& At(int x, int y) { return pixels[Index(x, y)]; }
    const Rgba& At(int x, int y) const { return pixels[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(width) + x; }
};

// A picture of at most 256 colours: a palette and one index into it for each pixel, row after
// row from the top.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<Rgba> palette;
    UnsetBuffer<std::uint8_t> indices;

    IndexedImage() = default;
    // Every pixel the colour of index `fill`.
    IndexedImage(int width, int height, std::vector<Rgba> palette, std::uint8_t fill = 0)
        : width(width), height(height), palette(std::move(palette)) {
        indices.resize(std::size_t(width) * std::size_t(height));
        std::fill(indices.begin(), indices.end(), fill);
    }
    std::uint8_t* Row(int y) { return indices.data() + std::size_t(y) * std::size_t(width); }
};

// A text chunk of a PNG file: its keyword and its text, in Latin-1 (or UTF-8 for an
// international one).
struct PngText {
    std::string key;
    std::string text;
};

// Walks a PNG file's chunks up to its end chunk, so that a cut or garbled file is refused
// with a message of our own before the image library reads it (and prints its own
// complaint).
Status CheckPngChunks(std::span<const std::uint8_t> bytes);

// Reads a PNG file held in memory in two steps, so that a caller can refuse an image by its
// size before its pixels take any memory: Open reads what comes before the image data, Read
// the pixels and the rest. libpng reads it; its errors become failures and its warnings are
// dropped, so nothing reaches standard error.
class PngReader {
public:
    // Fails for a file that is no PNG image or whose header is damaged.
    static Result<PngReader> Open(std::span<const std::uint8_t> bytes);
    PngReader(PngReader&&) noexcept;
    PngReader& operator=(PngReader&&) noexcept;
    ~PngReader();

    int Width() const;
    int Height() const;
    // Whether the file can give a pixel less than opaque: an alpha channel, or transparency
    // given to some of its colours.
    bool HasAlpha() const;

    // Every pixel as 8-bit RGBA, whatever the file stores (a palette, grey levels, 16 bits a
    // channel, interlacing). Called once; fails for damaged image data.
    Result<RgbaImage> Read();
    // A text chunk's text by its keyword (tEXt, zTXt or iTXt, the first one of that keyword),
    // from the chunks read so far: those before the image data, and after Read all of them.
    std::optional<std::string> Text(std::string_view key) const;

private:
    struct State;
    explicit PngReader(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// The bytes of a PNG file of the image, with its palette (and the transparency of its
// colours where any is less than opaque) in as few bits a pixel as the palette needs, and the
// text chunks (compressed when long). The palette holds 1 to 256 colours.
Result<std::vector<std::uint8_t>> EncodePng(const IndexedImage& image,
                                            std::span<const PngText> texts = {});

}  // namespace orvex
