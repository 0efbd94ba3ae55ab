#include "formats/BmFont.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ByteSource.h"
#include "base/SaveFile.h"
#include "font/FontFile.h"
#include "formats/PngImage.h"
#include "formats/SheetInk.h"
#include "formats/TextLines.h"

namespace orvex {

namespace {

using Bytes = std::vector<std::uint8_t>;
using std::to_string;

constexpr int kGap = 1;  // transparent pixels between glyphs on the page
// Any value beyond this lies far outside a font the font file can hold.
constexpr std::int64_t kLargestValue = 1 << 20;
// A page larger than this is no font's; a decoded page takes 4 bytes a pixel.
constexpr int kLargestPageSide = 16384;
constexpr std::int64_t kLargestPageBytes = std::int64_t(256) << 20;
constexpr std::size_t kLargestDescription = std::size_t(64) << 20;
// Unicode has about as many characters; more char lines can only be built to stall us.
constexpr std::size_t kMostChars = 0x110000;
// The glyphs' images of a font of every Unicode character at 8 x 8 pixels, and more.
constexpr std::int64_t kMostPixels = std::int64_t(1) << 27;

// ---- Writing ----

struct Spot {
    int x = 0, y = 0;
};

// Places the glyphs' boxes on a page in rows, in the order of the codes, on a page as wide
// as a power of two that holds the widest glyph.
std::array<Spot, GlyphTable::kGlyphCount> LayOutPage(const GlyphTable& table, int& width,
                                                     int& height) {
    width = 256;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
        while (!table[code].IsEmpty() && width < table[code].Width + kGap) width *= 2;
    std::array<Spot, GlyphTable::kGlyphCount> spots{};
    int x = 0, y = 0, rowHeight = 0;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        if (glyph.IsEmpty()) continue;
        if (x + glyph.Width > width) x = 0, y += rowHeight + kGap, rowHeight = 0;
        spots[std::size_t(code)] = {x, y};
        x += glyph.Width + kGap;
        rowHeight = std::max<int>(rowHeight, glyph.Height);
    }
    height = 1;
    while (height < y + rowHeight) height *= 2;
    return spots;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' || c == '\n' || c == '\r' ? '_' : c;
    return quoted + "\"";
}

// ---- Reading ----

// One line of a description: its tag and its key=value pairs, quotes taken off, as views
// into the description, which outlives every tag. A key given twice keeps its first value.
struct Tag {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> values;

    std::optional<std::string_view> Find(std::string_view key) const {
        for (const auto& [k, value] : values)
            if (k == key) return value;
        return std::nullopt;
    }
};

Tag ParseTag(std::string_view line) {
    Tag tag;
    std::size_t at = 0;
    const auto skipSpace = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    };
    skipSpace();
    const std::size_t nameStart = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    tag.name = line.substr(nameStart, at - nameStart);
    for (;;) {
        skipSpace();
        if (at >= line.size()) break;
        const std::size_t keyStart = at;
        while (at < line.size() && line[at] != '=' && line[at] != ' ' && line[at] != '\t') ++at;
        const std::string_view key = line.substr(keyStart, at - keyStart);
        std::string_view value;
        if (at < line.size() && line[at] == '=') {
            ++at;
            if (at < line.size() && line[at] == '"') {
                const std::size_t end = line.find('"', at + 1);
                const std::size_t stop = end == std::string_view::npos ? line.size() : end;
                value = line.substr(at + 1, stop - at - 1);
                at = stop == line.size() ? stop : stop + 1;
            } else {
                const std::size_t valueStart = at;
                while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
                value = line.substr(valueStart, at - valueStart);
            }
        }
        tag.values.emplace_back(key, value);
    }
    return tag;
}

// A whole number within kLargestValue, from a key of a tag; fallback when the key is absent.
Result<std::int64_t> Number(const Tag& tag, std::string_view key,
                            std::optional<std::int64_t> fallback, const std::string& where) {
    const std::optional<std::string_view> found = tag.Find(key);
    if (!found) {
        if (fallback) return *fallback;
        return Result<std::int64_t>::Fail(ErrorKind::BadData,
                                          where + "it has no " + std::string(key));
    }
    const std::string_view text = *found;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < -kLargestValue ||
        value > kLargestValue)
        return Result<std::int64_t>::Fail(
            ErrorKind::BadData,
            where + std::string(key) + "=" + std::string(text) + " is not a number in range");
    return value;
}

// The numbers of a char line, kept instead of its text while the description is read.
struct CharLine {
    std::int64_t id = 0;
    std::array<std::int64_t, 8> values{};  // x, y, width, height, xoffset, yoffset, xadvance, page
};

Result<CharLine> CharLineOf(const Tag& tag) {
    Result<std::int64_t> id = Number(tag, "id", std::nullopt, "a char line: ");
    if (!id) return id.failure();
    CharLine line{id.value(), {}};
    const std::string where = "char " + to_string(line.id) + ": ";
    if (line.id < 0) return Result<CharLine>::Fail(ErrorKind::BadData, where + "a negative id");
    const std::pair<const char*, std::optional<std::int64_t>> keys[] = {
        {"x", std::nullopt},        {"y", std::nullopt}, {"width", std::nullopt},
        {"height", std::nullopt},   {"xoffset", 0},      {"yoffset", 0},
        {"xadvance", std::nullopt}, {"page", 0}};
    for (std::size_t k = 0; k < line.values.size(); ++k) {
        Result<std::int64_t> value = Number(tag, keys[k].first, keys[k].second, where);
        if (!value) return value.failure();
        line.values[k] = value.value();
    }
    return line;
}

struct Page {
    RgbaImage image;
    bool alphaIsGlyph;  // the common line says the glyph is in the alpha channel
};

// The page's pixels, and whether it has an alpha channel.
Result<std::pair<RgbaImage, bool>> DecodePage(const Bytes& bytes, const std::string& file) {
    using Decoded = std::pair<RgbaImage, bool>;
    const std::string where = "page \"" + file + "\": ";
    Result<PngReader> reader = PngReader::Open(bytes);
    if (!reader)
        return Result<Decoded>::Fail(ErrorKind::BadData,
                                     where + "not a PNG image, or a damaged one");
    const int width = reader->Width(), height = reader->Height();
    if (width > kLargestPageSide || height > kLargestPageSide ||
        std::int64_t(width) * height * 4 > kLargestPageBytes)
        return Result<Decoded>::Fail(ErrorKind::BadData,
                                     where + "the image is " + to_string(width) + " x " +
                                         to_string(height) +
                                         " pixels, more than a font's page ever needs");
    const bool hasAlpha = reader->HasAlpha();
    Result<RgbaImage> image = reader->Read();
    if (!image)
        return Result<Decoded>::Fail(ErrorKind::BadData,
                                     where + "the image is damaged and cannot be read");
    return Decoded(std::move(image).value(), hasAlpha);
}

bool IsPageInk(const Page& page, int x, int y) {
    const Rgba pixel = page.image.At(x, y);
    return page.alphaIsGlyph ? IsSheetInk({0, 0, 0, pixel.alpha}) : IsSheetInk(pixel);
}

Result<LabelledFont> Refused(const std::string& why) {
    return Result<LabelledFont>::Fail(ErrorKind::BadData, why);
}

// A page name kept inside the description's folder: relative, never climbing out.
bool IsSafePageName(const std::string& file) {
    if (file.empty() || file.find('\0') != std::string::npos) return false;
    std::string path = file;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::filesystem::path name(path);
    if (name.is_absolute() || name.has_root_name() || path.front() == '/') return false;
    for (const auto& part : name)
        if (part == "..") return false;
    return true;
}

Result<Bytes> ReadFileBytes(const std::filesystem::path& path, std::size_t largest) {
    Result<FileSource> source = FileSource::Open(path);
    if (!source) return source.failure();
    if (std::uintmax_t(source->Size()) > largest)
        return Result<Bytes>::Fail(ErrorKind::BadData, "it is larger than any font file (" +
                                                           to_string(largest >> 20) + " MiB)");
    Bytes bytes(std::size_t(source->Size()));
    if (!source->Read(0, bytes))
        return Result<Bytes>::Fail("the file could not be read to its end");
    return bytes;
}

// Places a font read at its codes: ids as codes, Unicode ids below U+0100 as the same codes.
Result<GlyphTable> PlacedAtCodes(const Result<LabelledFont>& font, FontReadNotes* notes) {
    if (!font) return font.failure();
    return PlaceLabelledGlyphs(font.value(), notes);
}

}  // namespace

Result<BmFontFiles> EncodeBmFont(const GlyphTable& table, const std::string& face,
                                 const std::string& pageFile, const CharacterOfCode& characterOf) {
    if (Status fits = CheckFontFits(table); !fits) return fits.failure();
    int width = 0, height = 0;
    const std::array<Spot, GlyphTable::kGlyphCount> spots = LayOutPage(table, width, height);
    enum : std::uint8_t { kPaper, kInk };
    IndexedImage image(width, height, {{255, 255, 255, 0}, {255, 255, 255, 255}}, kPaper);
    BmFontFiles files;
    std::string chars;
    int count = 0;
    std::set<char32_t> written;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        long id = code;
        if (characterOf) {
            const std::optional<char32_t> character = characterOf(code);
            if (!character || !written.insert(*character).second) {
                files.codesLeftOut.push_back(code);
                continue;
            }
            id = long(*character);
        }
        const Spot spot = glyph.IsEmpty() ? Spot{} : spots[std::size_t(code)];
        for (int y = 0; y < glyph.Height && !glyph.IsEmpty(); ++y) {
            std::uint8_t* row = image.Row(spot.y + y) + spot.x;
            for (int x = 0; x < glyph.Width; ++x)
                if (glyph.Pixels.IsInk(x, y)) row[x] = kInk;
        }
        chars += "char id=" + to_string(id) + " x=" + to_string(spot.x) +
                 " y=" + to_string(spot.y) + " width=" + to_string(glyph.Width) +
                 " height=" + to_string(glyph.Height) + " xoffset=" + to_string(glyph.ScreenX) +
                 " yoffset=" + to_string(glyph.ScreenY) +
                 " xadvance=" + to_string(glyph.ScreenX + glyph.Width) + " page=0 chnl=15\n";
        ++count;
    }
    const std::string text =
        "info face=" + Quoted(face) + " size=" + to_string(kLineHeight) +
        " bold=0 italic=0 charset=\"\" unicode=" + (characterOf ? "1" : "0") +
        " stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=" + to_string(kGap) + "," +
        to_string(kGap) + " outline=0\n" + "common lineHeight=" + to_string(kLineHeight) +
        " base=" + to_string(kLineHeight) + " scaleW=" + to_string(width) +
        " scaleH=" + to_string(height) +
        " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n" +
        "page id=0 file=" + Quoted(pageFile) + "\n" + "chars count=" + to_string(count) + "\n" +
        chars;
    files.description.assign(text.begin(), text.end());
    Result<Bytes> page = EncodePng(image);
    if (!page) return page.failure();
    files.page = std::move(page).value();
    return files;
}

Result<LabelledFont> DecodeBmFontGlyphs(std::span<const std::uint8_t> description,
                                        const PageReader& readPage, FontReadNotes* notes) {
    const std::string_view text(reinterpret_cast<const char*>(description.data()),
                                description.size());
    if (text.starts_with("BMF"))
        return Refused(
            "a binary BMFont description; only the text form (info, common, char "
            "lines) is read");
    const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string_view::npos && text[first] == '<')
        return Refused(
            "an XML BMFont description; only the text form (info, common, char "
            "lines) is read");

    LabelledFont font;
    font.unicode = false;
    std::optional<Tag> common;
    std::map<std::int64_t, std::string> pageFiles;
    std::vector<CharLine> chars;
    bool sawInfo = false;
    for (LineCursor cursor(description); !cursor.AtEnd(); cursor.Advance()) {
        Tag tag = ParseTag(cursor.Line());
        if (tag.name == "info") {
            sawInfo = true;
            const std::optional<std::string_view> unicode = tag.Find("unicode");
            font.unicode = unicode && *unicode == "1";
        } else if (tag.name == "common") {
            common = std::move(tag);
        } else if (tag.name == "page") {
            Result<std::int64_t> id = Number(tag, "id", std::nullopt, "a page line: ");
            if (!id) return id.failure();
            const std::optional<std::string_view> file = tag.Find("file");
            if (!file || file->empty())
                return Refused("page " + to_string(id.value()) + ": it names no file");
            pageFiles[id.value()] = std::string(*file);
        } else if (tag.name == "char") {
            if (chars.size() >= kMostChars)
                return Refused("more than " + to_string(kMostChars) + " char lines");
            Result<CharLine> line = CharLineOf(tag);
            if (!line) return line.failure();
            chars.push_back(line.value());
        }
    }
    if (!sawInfo && !common)
        return Refused("not a BMFont text description: it has no info or common line");
    if (!common) return Refused("the description has no common line");
    Result<std::int64_t> base = Number(*common, "base", std::nullopt, "the common line: ");
    if (!base) return base.failure();
    Result<std::int64_t> packed = Number(*common, "packed", 0, "the common line: ");
    if (!packed) return packed.failure();
    if (packed.value() != 0)
        return Refused("its glyphs are packed into the pages' colour channels, which is not read");
    Result<std::int64_t> alphaChannel = Number(*common, "alphaChnl", -1, "the common line: ");
    if (!alphaChannel) return alphaChannel.failure();
    font.ascent = int(base.value());

    std::map<std::int64_t, Page> pages;
    std::set<std::int64_t> seen;
    FontReadNotes found;
    std::int64_t area = 0;  // of the glyphs' images read so far
    int repeats = 0;
    for (const CharLine& line : chars) {
        const std::string where = "char " + to_string(line.id) + ": ";
        const auto [x, y, width, height, xoffset, yoffset, xadvance, page] = line.values;
        // A code outside the font, or a repeat of an earlier id, is skipped unread.
        if (!font.unicode && !GlyphTable::IsCode(int(line.id))) {
            ++found.skippedCodes;
            continue;
        }
        if (!seen.insert(line.id).second) {
            ++repeats;
            continue;
        }
        if (width < 0 || height < 0 || width > fontfile::kMaxValue || height > fontfile::kMaxValue)
            return Refused(where + "its image is " + to_string(width) + " x " + to_string(height) +
                           ", and the font file holds 0 to 255 a side");
        area += width * height;
        if (area > kMostPixels)
            return Refused(where + "the glyphs' images add up to more than " +
                           to_string(kMostPixels) + " pixels, more than any font's");
        LabelledGlyph labelled;
        labelled.labels.push_back(char32_t(line.id));
        BaselineGlyph& glyph = labelled.glyph;
        glyph.width = int(width);
        glyph.height = int(height);
        glyph.left = int(xoffset);
        glyph.bottom = int(base.value() - yoffset - height);
        glyph.advance = int(xadvance);
        glyph.raster = PixelGrid(glyph.width, glyph.height);
        if (width > 0 && height > 0) {
            auto at = pages.find(page);
            if (at == pages.end()) {
                const auto file = pageFiles.find(page);
                if (file == pageFiles.end())
                    return Refused(where + "its page " + to_string(page) + " has no page line");
                Result<Bytes> bytes = readPage(file->second);
                if (!bytes)
                    return Result<LabelledFont>::Fail(
                        bytes.kind(), "page \"" + file->second + "\": " + bytes.error());
                Result<std::pair<RgbaImage, bool>> decoded =
                    DecodePage(bytes.value(), file->second);
                if (!decoded) return decoded.failure();
                const bool alphaIsGlyph = alphaChannel.value() == 0 && decoded->second;
                at = pages.emplace(page, Page{std::move(decoded->first), alphaIsGlyph}).first;
            }
            const RgbaImage& image = at->second.image;
            if (x < 0 || y < 0 || x + width > image.width || y + height > image.height)
                return Refused(where + "its image at " + to_string(x) + ", " + to_string(y) +
                               " of " + to_string(width) + " x " + to_string(height) +
                               " lies outside its page of " + to_string(image.width) + " x " +
                               to_string(image.height));
            for (int row = 0; row < glyph.height; ++row)
                for (int column = 0; column < glyph.width; ++column)
                    if (IsPageInk(at->second, int(x) + column, int(y) + row))
                        glyph.raster.Set(column, row, PixelGrid::kInk);
        }
        font.glyphs.push_back(std::move(labelled));
    }
    if (repeats > 0)
        found.adjustments.push_back(to_string(repeats) +
                                    " char lines repeat the id of an earlier "
                                    "one; the first of each was kept");
    if (notes) {
        notes->skippedCodes += found.skippedCodes;
        notes->adjustments.insert(notes->adjustments.end(), found.adjustments.begin(),
                                  found.adjustments.end());
    }
    return font;
}

Result<GlyphTable> DecodeBmFont(std::span<const std::uint8_t> description,
                                const PageReader& readPage, FontReadNotes* notes) {
    if (notes) *notes = {};
    return PlacedAtCodes(DecodeBmFontGlyphs(description, readPage, notes), notes);
}

std::string BmFontPageFile(const std::filesystem::path& description) {
    return description.stem().string() + "_0.png";
}

Status WriteBmFontFiles(const std::filesystem::path& description, const GlyphTable& table,
                        const CharacterOfCode& characterOf, std::vector<int>* codesLeftOut,
                        SaveNotes* notes) {
    const std::string pageFile = BmFontPageFile(description);
    if (pageFile.find_first_of("\"\r\n") != std::string::npos)
        return Status::Fail("a BMFont file's name cannot hold a double quote or a line break");
    Result<BmFontFiles> files =
        EncodeBmFont(table, description.stem().string(), pageFile, characterOf);
    if (!files) return files.failure();
    const std::filesystem::path pagePath = FolderOf(description) / pageFile;
    Result<SaveFile> text = SaveFile::Create(description);
    if (!text) return text.failure();
    Result<SaveFile> page = SaveFile::Create(pagePath);
    if (!page) return page.failure();
    if (Status written = text->Write(files->description); !written) return written;
    if (Status written = page->Write(files->page); !written) return written;
    // The page goes into place right before the description, once the description is on the
    // disk: a failure before then leaves both former files.
    if (Status committed = text->Commit([&] { return page->Commit(); }); !committed)
        return committed;
    if (codesLeftOut) *codesLeftOut = files->codesLeftOut;
    if (notes)
        for (const SaveFile* file : {&text.value(), &page.value()})
            notes->insert(notes->end(), file->notes().begin(), file->notes().end());
    return {};
}

Result<LabelledFont> ReadBmFontGlyphs(const std::filesystem::path& description,
                                      FontReadNotes* notes) {
    Result<Bytes> text = ReadFileBytes(description, kLargestDescription);
    if (!text) return text.failure();
    const std::filesystem::path folder = FolderOf(description);
    const auto readPage = [&folder](const std::string& file) -> Result<Bytes> {
        if (!IsSafePageName(file))
            return Result<Bytes>::Fail(ErrorKind::BadData,
                                       "a page must lie in the description's own folder");
        std::string path = file;
        std::replace(path.begin(), path.end(), '\\', '/');
        return ReadFileBytes(folder / path, std::size_t(kLargestPageBytes));
    };
    return DecodeBmFontGlyphs(text.value(), readPage, notes);
}

Result<GlyphTable> ReadBmFontFile(const std::filesystem::path& description, FontReadNotes* notes) {
    if (notes) *notes = {};
    return PlacedAtCodes(ReadBmFontGlyphs(description, notes), notes);
}

}  // namespace orvex
