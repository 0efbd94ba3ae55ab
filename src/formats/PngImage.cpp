#include "formats/PngImage.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/ByteOrder.h"

namespace orvex {

// libpng reports an error by jumping back (longjmp) to the setjmp of the call under way. Each
// function below that arms that jump holds only plain values and calls libpng directly, so
// that the jump skips no object with a destructor; memory is allocated before them, and the
// libpng structures are freed by the owner outside them.

namespace {

constexpr std::size_t kMessageSize = 200;

// What the handlers reach through libpng's error and I/O pointers.
struct Report {
    char message[kMessageSize] = "";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* report = static_cast<Report*>(png_get_error_ptr(png));
    std::snprintf(report->message, kMessageSize, "%s", message);
    png_longjmp(png, 1);
}

// A damaged ancillary chunk, an odd profile: nothing the caller can act on.
void OnWarning(png_structp, png_const_charp) {}

struct MemoryInput {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, std::size_t length) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > input->size - input->at) png_error(png, "the file ends inside its data");
    std::memcpy(out, input->data + input->at, length);
    input->at += length;
}

void WriteToMemory(png_structp png, png_bytep data, std::size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

bool ReadInfo(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    return true;
}

// Asks for 8-bit RGBA whatever the file holds, then reads every row and the chunks after them.
bool ReadRows(png_structp png, png_infop info, png_bytep* rows, std::size_t rowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int colorType = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "an unexpected pixel layout");
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

struct WriteRequest {
    const IndexedImage* image;
    int bitDepth;
    png_color palette[256];
    png_byte alphas[256];
    int alphaCount;
    png_textp texts;
    int textCount;
    png_bytep* rows;
};

bool WriteAll(png_structp png, png_infop info, WriteRequest* request) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, png_uint_32(request->image->width), png_uint_32(request->image->height),
                 request->bitDepth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, request->palette, int(request->image->palette.size()));
    if (request->alphaCount > 0)
        png_set_tRNS(png, info, request->alphas, request->alphaCount, nullptr);
    if (request->textCount > 0) png_set_text(png, info, request->texts, request->textCount);
    png_write_info(png, info);
    // One index a byte in memory, packed into fewer bits in the file.
    if (request->bitDepth < 8) png_set_packing(png);
    png_write_image(png, request->rows);
    png_write_end(png, info);
    return true;
}

// Whether the file can give a pixel less than opaque.
bool AnyTransparency(png_structp png, png_infop info) {
    if (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) return true;
    png_bytep alphas = nullptr;
    int count = 0;
    if (!png_get_tRNS(png, info, &alphas, &count, nullptr)) return false;
    // A palette's transparency lists an alpha per colour, which may all be opaque; in a file
    // of grey levels or colours without a palette it names one transparent colour.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) return true;
    for (int i = 0; i < count; ++i)
        if (alphas[i] != 255) return true;
    return false;
}

std::string Damaged(const Report& report) {
    return std::string("the PNG image is damaged and cannot be read") +
           (report.message[0] ? std::string(" (") + report.message + ")" : std::string());
}

// The CRC-32 of PNG chunks (ISO 3309, zlib's), over a chunk's type and data.
std::uint32_t ChunkCrc(std::span<const std::uint8_t> bytes) {
    return std::uint32_t(crc32_z(crc32_z(0, nullptr, 0), bytes.data(), bytes.size()));
}

}  // namespace

Status CheckPngChunks(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto damaged = [](const std::string& why) {
        return Status::Fail(ErrorKind::BadData,
                            "the PNG image is damaged and cannot be read: " + why);
    };
    if (bytes.size() < sizeof kSignature ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return Status::Fail(ErrorKind::BadData, "not a PNG image, or a damaged one");
    std::size_t at = sizeof kSignature;
    while (true) {
        if (bytes.size() - at < 12) return damaged("it ends before its last chunk");
        const std::uint32_t length = BigEndian32(bytes.subspan(at).first<4>());
        if (length > bytes.size() - at - 12) return damaged("it ends inside a chunk");
        const auto typeAndData = bytes.subspan(at + 4, 4 + std::size_t(length));
        if (ChunkCrc(typeAndData) != BigEndian32(bytes.subspan(at + 8 + length).first<4>()))
            return damaged("a chunk's checksum does not match its content");
        if (std::equal(typeAndData.begin(), typeAndData.begin() + 4, "IEND")) return {};
        at += 12 + std::size_t(length);
    }
}

struct PngReader::State {
    Report report;
    MemoryInput input;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // As the file gives them; Read changes what libpng's structures report.
    int width = 0, height = 0;
    bool hasAlpha = false;
    bool read = false;

    ~State() { png_destroy_read_struct(&png, &info, nullptr); }
};

PngReader::PngReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
PngReader::PngReader(PngReader&&) noexcept = default;
PngReader& PngReader::operator=(PngReader&&) noexcept = default;
PngReader::~PngReader() = default;

Result<PngReader> PngReader::Open(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return Result<PngReader>::Fail(ErrorKind::BadData, "not a PNG image, or a damaged one");
    auto state = std::make_unique<State>();
    state->input = {bytes.data(), bytes.size(), 0};
    state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->report, OnError, OnWarning);
    if (state->png) state->info = png_create_info_struct(state->png);
    if (!state->info) return Result<PngReader>::Fail("out of memory for the PNG image");
    png_set_read_fn(state->png, &state->input, ReadFromMemory);
    // The callers set the limits of their own, with messages of their own; libpng's lower
    // ones would call a large image damaged.
    png_set_user_limits(state->png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    if (!ReadInfo(state->png, state->info))
        return Result<PngReader>::Fail(ErrorKind::BadData, Damaged(state->report));
    state->width = int(png_get_image_width(state->png, state->info));
    state->height = int(png_get_image_height(state->png, state->info));
    state->hasAlpha = AnyTransparency(state->png, state->info);
    return PngReader(std::move(state));
}

int PngReader::Width() const {
    return state_->width;
}

int PngReader::Height() const {
    return state_->height;
}

bool PngReader::HasAlpha() const {
    return state_->hasAlpha;
}

Result<RgbaImage> PngReader::Read() {
    if (state_->read) StopOnMisuse("PngReader::Read called twice");
    state_->read = true;
    RgbaImage image;
    image.width = Width();
    image.height = Height();
    std::vector<png_bytep> rows(std::size_t(image.height));
    try {
        image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    } catch (const std::bad_alloc&) {
        return Result<RgbaImage>::Fail("the PNG image is too large for the memory at hand");
    }
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] = reinterpret_cast<png_bytep>(&image.At(0, y));
    static_assert(sizeof(Rgba) == 4, "a pixel is its four bytes, as libpng writes them");
    if (!ReadRows(state_->png, state_->info, rows.data(), std::size_t(image.width) * 4))
        return Result<RgbaImage>::Fail(ErrorKind::BadData, Damaged(state_->report));
    return image;
}

std::optional<std::string> PngReader::Text(std::string_view key) const {
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(state_->png, state_->info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        if (texts[i].key == nullptr || key != texts[i].key) continue;
        const std::size_t length =
            texts[i].compression > 0 ? texts[i].itxt_length : texts[i].text_length;
        return std::string(texts[i].text ? texts[i].text : "", texts[i].text ? length : 0);
    }
    return std::nullopt;
}

Result<std::vector<std::uint8_t>> EncodePng(const IndexedImage& image,
                                            std::span<const PngText> texts) {
    using Bytes = std::vector<std::uint8_t>;
    if (image.width < 1 || image.height < 1 || image.palette.empty() ||
        image.palette.size() > 256 ||
        image.indices.size() != std::size_t(image.width) * std::size_t(image.height))
        StopOnMisuse("EncodePng of an image without pixels or palette");
    auto request = std::make_unique<WriteRequest>();
    request->image = &image;
    const std::size_t colours = image.palette.size();
    request->bitDepth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    request->alphaCount = 0;
    for (std::size_t i = 0; i < colours; ++i) {
        const Rgba& colour = image.palette[i];
        request->palette[i] = {colour.red, colour.green, colour.blue};
        request->alphas[i] = colour.alpha;
        // The transparency chunk ends at the last colour that is not opaque.
        if (colour.alpha != 255) request->alphaCount = int(i) + 1;
    }
    // Text that zlib can shorten goes compressed, as image programs write it.
    constexpr std::size_t kLongText = 40;
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        chunks[i] = {};
        chunks[i].compression = texts[i].text.size() > kLongText ? PNG_TEXT_COMPRESSION_zTXt
                                                                 : PNG_TEXT_COMPRESSION_NONE;
        chunks[i].key = const_cast<char*>(texts[i].key.c_str());
        chunks[i].text = const_cast<char*>(texts[i].text.c_str());
        chunks[i].text_length = texts[i].text.size();
    }
    request->texts = chunks.data();
    request->textCount = int(chunks.size());
    std::vector<png_bytep> rows(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[std::size_t(y)] =
            const_cast<png_bytep>(image.indices.data() + std::size_t(y) * std::size_t(image.width));
    request->rows = rows.data();

    Report report;
    Bytes bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &report, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &bytes, WriteToMemory, FlushNothing);
        written = WriteAll(png, info, request.get());
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        return Result<Bytes>::Fail("the PNG image cannot be made" +
                                   (report.message[0] ? ": " + std::string(report.message)
                                                      : std::string(": out of memory")));
    return bytes;
}

}  // namespace orvex
