#include "formats/BmFont.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "base/ByteSource.h"
#include "base/SaveFile.h"
#include "font/FontFile.h"
#include "formats/BaselineGlyphs.h"
#include "formats/BmFontDescription.h"
#include "formats/PngImage.h"
#include "formats/SheetInk.h"
#include "formats/TextLines.h"

namespace orvex {

namespace {

using Bytes = std::vector<std::uint8_t>;
using std::to_string;

constexpr int kGap = 1;  // transparent pixels between glyphs on a page
// The side of the largest page written; game engines take textures of this size everywhere.
constexpr int kLargestWrittenPage = 2048;
// A page larger than this is no font's; a decoded page takes 4 bytes a pixel.
constexpr int kLargestPageSide = 16384;
constexpr std::int64_t kLargestPageBytes = std::int64_t(256) << 20;
// All the pages a font's glyphs lie on, decoded one after another.
constexpr std::int64_t kLargestPagesBytes = std::int64_t(1) << 30;
// The glyphs' images of a font of every Unicode character at 8 x 8 pixels, and more.
constexpr std::int64_t kMostPixels = std::int64_t(1) << 27;

// ---- Writing ----

struct Spot {
    int page = 0, x = 0, y = 0;
};

struct PageLayout {
    int width = 0, height = 0, pages = 1;
    std::array<Spot, GlyphTable::kGlyphCount> spots{};
};

int PowerOfTwoAtLeast(int value) {
    int power = 1;
    while (power < value) power *= 2;
    return power;
}

// The glyphs' boxes in rows, in the order of the codes, on pages `width` pixels square; a
// glyph that does not fit below the last row starts the next page.
PageLayout LayOutPages(const GlyphTable& table, int width) {
    PageLayout layout;
    layout.width = width;
    int x = 0, y = 0, rowHeight = 0, used = 1;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        const Glyph& glyph = table[code];
        if (glyph.IsEmpty()) continue;
        if (x + glyph.Width > width) x = 0, y += rowHeight + kGap, rowHeight = 0;
        if (y + glyph.Height > width) x = 0, y = 0, rowHeight = 0, ++layout.pages;
        layout.spots[std::size_t(code)] = {layout.pages - 1, x, y};
        x += glyph.Width + kGap;
        rowHeight = std::max<int>(rowHeight, glyph.Height);
        used = std::max(used, y + rowHeight);
    }
    layout.height = layout.pages > 1 ? width : PowerOfTwoAtLeast(used);
    return layout;
}

// One page as wide as a power of two from 256 up that holds every glyph, or several of the
// largest size for a font that does not fit on one (256 glyphs of 255 x 255 need four).
PageLayout LayOutFont(const GlyphTable& table) {
    for (int width = 256;; width *= 2) {
        PageLayout layout = LayOutPages(table, width);
        if (layout.pages == 1 || width == kLargestWrittenPage) return layout;
    }
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' || c == '\n' || c == '\r' ? '_' : c;
    return quoted + "\"";
}

// ---- Reading ----

struct Page {
    RgbaImage image;
    bool hasAlpha = false;
    // Mostly dark: on a page without an alpha channel, the grey levels of an 8-bit page,
    // which holds the alpha channel alone (white glyphs on black).
    bool darkPaper = false;
};

// Where a page holds its glyphs, from the channel fields of the common line.
class PageInk {
public:
    explicit PageInk(const BmFontDescription& description) {
        const char* keys[] = {"alphaChnl", "redChnl", "greenChnl", "blueChnl"};
        for (std::size_t c = 0; c < 4; ++c) {
            const std::optional<BmFontChannel> channel = description.channels[c];
            // Glyph and outline: the glyph is the upper half of the values, the outline the
            // lower one.
            if (channel == BmFontChannel::Glyph) least_[c] = 128;
            if (channel == BmFontChannel::GlyphAndOutline) least_[c] = 192;
            if (channel)
                fields_ += (fields_.empty() ? "" : " ") + std::string(keys[c]) + "=" +
                           to_string(int(*channel));
        }
    }

    // A pixel is ink where every channel of the page that is said to hold the glyph is bright.
    // A page without an alpha channel gives its grey level for alpha when it is mostly dark
    // (an 8-bit page); on light paper it has no alpha to read. Where no channel the page has
    // is said to hold the glyph, the PNG sheet's rule decides: dark and opaque.
    bool IsInk(const Page& page, Rgba pixel) const {
        const bool alphaRead = page.hasAlpha || page.darkPaper;
        const int values[] = {page.hasAlpha ? pixel.alpha : SheetLuminance(pixel), pixel.red,
                              pixel.green, pixel.blue};
        bool stated = false;
        for (std::size_t c = 0; c < 4; ++c) {
            if (least_[c] == 0 || (c == 0 && !alphaRead)) continue;
            stated = true;
            if (values[c] < least_[c]) return false;
        }
        return stated || IsSheetInk(pixel);
    }

    // Why a font's pages showed no ink, for its refusal.
    std::string NoInkCause() const {
        if (fields_.empty())
            return "the glyphs' images hold no dark, opaque pixel, and the description does not "
                   "say which channels of its pages hold the glyphs";
        return "the glyphs' images show none in the channels the description says hold the "
               "glyphs (" +
               fields_ +
               "); the pages may have been drawn in other colours than the description says";
    }

private:
    std::array<int, 4> least_{};  // the value from which a channel holds the glyph; 0: not
    std::string fields_;
};

// Whether the glyphs' images hold nothing at all: every pixel the same fully transparent
// one, as our writer leaves glyphs without ink. Images without ink that hold anything else
// were most likely read by the wrong channels; images with nothing drawn are blank glyphs.
class BlankImages {
public:
    void Take(const Page& page, Rgba pixel) {
        if (!page.hasAlpha || pixel.alpha != 0 || (paper_ && *paper_ != pixel)) drawn_ = true;
        paper_ = pixel;
    }
    bool Blank() const { return !drawn_; }

private:
    std::optional<Rgba> paper_;
    bool drawn_ = false;
};

Result<Page> DecodePage(const Bytes& bytes, const std::string& file) {
    const std::string where = "page \"" + file + "\": ";
    Result<PngReader> reader = PngReader::Open(bytes);
    if (!reader) return Failure(ErrorKind::BadData, where + "not a PNG image, or a damaged one");
    const int width = reader->Width(), height = reader->Height();
    if (width > kLargestPageSide || height > kLargestPageSide ||
        std::int64_t(width) * height * 4 > kLargestPageBytes)
        return Failure(ErrorKind::BadData, where + "the image is " + to_string(width) + " x " +
                                               to_string(height) +
                                               " pixels, more than a font's page ever needs");
    Page page;
    page.hasAlpha = reader->HasAlpha();
    Result<RgbaImage> image = reader->Read();
    if (!image)
        return Failure(ErrorKind::BadData, where + "the image is damaged and cannot be read");
    page.image = std::move(image).value();
    if (!page.hasAlpha) {
        std::int64_t dark = 0;
        for (const Rgba& pixel : page.image.pixels) dark += SheetLuminance(pixel) < 128;
        page.darkPaper = dark * 2 > std::int64_t(page.image.pixels.size());
    }
    return page;
}

// Which chars repeat the id of an earlier char, found with one sort rather than a set of the
// ids seen, which would allocate for each.
std::vector<bool> RepeatedIds(const std::vector<BmFontChar>& chars) {
    std::vector<std::pair<std::int64_t, std::size_t>> byId(chars.size());
    for (std::size_t index = 0; index < chars.size(); ++index)
        byId[index] = {chars[index].id, index};
    std::sort(byId.begin(), byId.end());
    std::vector<bool> repeated(chars.size());
    for (std::size_t at = 1; at < byId.size(); ++at)
        if (byId[at].first == byId[at - 1].first) repeated[byId[at].second] = true;
    return repeated;
}

// Whether the base says where the letters stand. Our files of before put it at the bottom of
// the game's line for every font, whatever its letters stood on, and there the ink tells the
// baseline, as it did when they were written. Today's put it on the letters' baseline, which
// is the line's bottom only where the ink says so too.
bool StatesItsBaseline(const BmFontDescription& description) {
    return description.base != kLineHeight || description.lineHeight != kLineHeight;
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

// A safe page name as a path in the description's folder.
std::filesystem::path PagePath(const std::filesystem::path& folder, const std::string& file) {
    std::string path = file;
    std::replace(path.begin(), path.end(), '\\', '/');
    return folder / path;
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

// The description at path, when there is one that reads.
std::optional<BmFontDescription> DescriptionAt(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    Result<Bytes> bytes = ReadFileBytes(path, kLargestBmFontDescription);
    if (!bytes) return std::nullopt;
    Result<BmFontDescription> description = ParseBmFontDescription(bytes.value());
    if (!description) return std::nullopt;
    return std::move(description).value();
}

// Our page names for a description named stem.fnt: "stem_N.png" and, in turn with those,
// "stem_Nb.png".
std::string PageName(const std::string& stem, int page, bool second) {
    return stem + "_" + to_string(page) + (second ? "b" : "") + ".png";
}

// Whether a page name is one of ours for the stem; of the second set, when given.
bool IsOurPageName(std::string_view name, const std::string& stem, bool* second = nullptr) {
    if (!name.starts_with(stem + "_") || !name.ends_with(".png")) return false;
    std::string_view number = name.substr(stem.size() + 1);
    number.remove_suffix(4);
    const bool b = number.ends_with('b');
    if (b) number.remove_suffix(1);
    if (number.empty() || number.size() > 4 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (second) *second = b;
    return true;
}

}  // namespace

Result<BmFontFiles> EncodeBmFont(const GlyphTable& table, const std::string& face,
                                 const PageNamer& pageFile, const CharacterOfCode& characterOf) {
    if (Status fits = CheckFontFits(table); !fits) return fits.failure();
    const PageLayout layout = LayOutFont(table);
    BmFontFiles files;
    // The codes written and each one's id, first, as the chars line counts them.
    std::vector<std::pair<int, long>> ids;
    ids.reserve(GlyphTable::kGlyphCount);
    std::set<char32_t> written;
    for (int code = 0; code < GlyphTable::kGlyphCount; ++code) {
        if (!characterOf) {
            ids.emplace_back(code, code);
            continue;
        }
        const std::optional<char32_t> character = characterOf(code);
        if (!character || !written.insert(*character).second)
            files.codesLeftOut.push_back(code);
        else
            ids.emplace_back(code, long(*character));
    }

    // One buffer for the whole text, large enough for the longest char lines.
    TextWriter text(512 + std::size_t(layout.pages) * 64 + ids.size() * 112);
    text << "info face=" << Quoted(face) << " size=" << kLineHeight
         << " bold=0 italic=0 charset=\"\" unicode=" << (characterOf ? "1" : "0")
         << " stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=" << kGap << ',' << kGap
         << " outline=0\ncommon lineHeight=" << kLineHeight << " base=" << WrittenBaseline(table)
         << " scaleW=" << layout.width << " scaleH=" << layout.height << " pages=" << layout.pages
         << " packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
    for (int page = 0; page < layout.pages; ++page)
        text << "page id=" << page << " file=" << Quoted(pageFile(page)) << '\n';
    text << "chars count=" << ids.size() << '\n';

    enum : std::uint8_t { kPaper, kInk };
    std::vector<IndexedImage> images(
        std::size_t(layout.pages),
        IndexedImage(layout.width, layout.height, {{255, 255, 255, 0}, {255, 255, 255, 255}},
                     kPaper));
    for (const auto& [code, id] : ids) {
        const Glyph& glyph = table[code];
        const Spot spot = glyph.IsEmpty() ? Spot{} : layout.spots[std::size_t(code)];
        IndexedImage& image = images[std::size_t(spot.page)];
        for (int y = 0; y < glyph.Height && !glyph.IsEmpty(); ++y) {
            std::uint8_t* row = image.Row(spot.y + y) + spot.x;
            for (int x = 0; x < glyph.Width; ++x)
                if (glyph.Pixels.IsInk(x, y)) row[x] = kInk;
        }
        text << "char id=" << id << " x=" << spot.x << " y=" << spot.y << " width=" << glyph.Width
             << " height=" << glyph.Height << " xoffset=" << glyph.ScreenX
             << " yoffset=" << glyph.ScreenY << " xadvance=" << glyph.ScreenX + glyph.Width
             << " page=" << spot.page << " chnl=15\n";
    }
    files.description = text.Take();
    for (const IndexedImage& image : images) {
        Result<Bytes> page = EncodePng(image);
        if (!page) return page.failure();
        files.pages.push_back(std::move(page).value());
    }
    return files;
}

Result<LabelledFont> DecodeBmFontGlyphs(std::span<const std::uint8_t> bytes,
                                        const PageReader& readPage, FontReadNotes* notes) {
    Result<BmFontDescription> parsed = ParseBmFontDescription(bytes);
    if (!parsed) return parsed.failure();
    const BmFontDescription& description = parsed.value();
    if (description.packed)
        return Refused("its glyphs are packed into the pages' colour channels, which is not read");

    LabelledFont font;
    font.unicode = description.unicode;
    font.ascent = int(description.base);
    font.baselineStated = StatesItsBaseline(description);
    // The glyphs with an image, by page, so that one page at a time is decoded.
    std::map<std::int64_t, std::vector<std::pair<std::size_t, const BmFontChar*>>> byPage;
    const std::vector<bool> repeated = RepeatedIds(description.chars);
    FontReadNotes found;
    std::int64_t area = 0;  // of the glyphs' images
    int repeats = 0;
    font.glyphs.reserve(description.chars.size());
    for (std::size_t index = 0; index < description.chars.size(); ++index) {
        const BmFontChar& line = description.chars[index];
        const auto where = [&line] { return "char " + to_string(line.id) + ": "; };
        // A code outside the font, or a repeat of an earlier id, is skipped unread.
        if (!font.unicode && !GlyphTable::IsCode(int(line.id))) {
            ++found.skippedCodes;
            continue;
        }
        if (repeated[index]) {
            ++repeats;
            continue;
        }
        if (line.width < 0 || line.height < 0 || line.width > fontfile::kMaxValue ||
            line.height > fontfile::kMaxValue)
            return Refused(where() + "its image is " + to_string(line.width) + " x " +
                           to_string(line.height) + ", and the font file holds 0 to 255 a side");
        area += line.width * line.height;
        if (area > kMostPixels)
            return Refused(where() + "the glyphs' images add up to more than " +
                           to_string(kMostPixels) + " pixels, more than any font's");
        LabelledGlyph labelled;
        labelled.labels.push_back(char32_t(line.id));
        BaselineGlyph& glyph = labelled.glyph;
        glyph.width = int(line.width);
        glyph.height = int(line.height);
        glyph.left = int(line.xoffset);
        glyph.bottom = int(description.base - line.yoffset - line.height);
        glyph.advance = int(line.xadvance);
        glyph.raster = PixelGrid(glyph.width, glyph.height);
        if (line.width > 0 && line.height > 0)
            byPage[line.page].emplace_back(font.glyphs.size(), &line);
        font.glyphs.push_back(std::move(labelled));
    }

    const PageInk ink(description);
    std::int64_t decoded = 0;
    bool anyInk = false;
    BlankImages blank;
    for (const auto& [id, glyphs] : byPage) {
        const auto file = description.pages.find(id);
        if (file == description.pages.end())
            return Refused("char " + to_string(glyphs.front().second->id) + ": its page " +
                           to_string(id) + " has no page line");
        Result<Bytes> pageBytes = readPage(file->second);
        if (!pageBytes)
            return Result<LabelledFont>::Fail(
                pageBytes.kind(), "page \"" + file->second + "\": " + pageBytes.error());
        Result<Page> page = DecodePage(pageBytes.value(), file->second);
        if (!page) return page.failure();
        const RgbaImage& image = page->image;
        decoded += std::int64_t(image.width) * image.height * 4;
        if (decoded > kLargestPagesBytes)
            return Refused("page \"" + file->second + "\": the pages add up to more than " +
                           to_string(kLargestPagesBytes >> 20) +
                           " MiB decoded, more than any "
                           "font's");
        for (const auto& [index, line] : glyphs) {
            if (line->x < 0 || line->y < 0 || line->x + line->width > image.width ||
                line->y + line->height > image.height)
                return Refused("char " + to_string(line->id) + ": its image at " +
                               to_string(line->x) + ", " + to_string(line->y) + " of " +
                               to_string(line->width) + " x " + to_string(line->height) +
                               " lies outside its page of " + to_string(image.width) + " x " +
                               to_string(image.height));
            BaselineGlyph& glyph = font.glyphs[index].glyph;
            for (int row = 0; row < glyph.height; ++row)
                for (int column = 0; column < glyph.width; ++column) {
                    const Rgba pixel = image.At(int(line->x) + column, int(line->y) + row);
                    if (ink.IsInk(page.value(), pixel)) {
                        glyph.raster.Set(column, row, PixelGrid::kInk);
                        anyInk = true;
                    }
                    blank.Take(page.value(), pixel);
                }
        }
    }
    if (!anyInk && !blank.Blank()) return Refused("no glyph has ink: " + ink.NoInkCause());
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

Status WriteBmFontFiles(const std::filesystem::path& description, const GlyphTable& table,
                        const CharacterOfCode& characterOf, std::vector<int>* codesLeftOut,
                        SaveNotes* notes) {
    const std::string stem = description.stem().string();
    if (stem.find_first_of("\"\r\n") != std::string::npos)
        return Status::Fail("a BMFont file's name cannot hold a double quote or a line break");
    const std::filesystem::path folder = FolderOf(description);
    // The former description's pages, and the set of our names it does not use.
    std::set<std::string> former;
    bool formerSecond = false;
    if (const std::optional<BmFontDescription> old = DescriptionAt(description))
        for (const auto& [id, file] : old->pages) {
            former.insert(file);
            bool second = false;
            if (IsOurPageName(file, stem, &second) && !second) formerSecond = true;
        }
    const bool second = formerSecond;
    Result<BmFontFiles> files = EncodeBmFont(
        table, stem, [&](int page) { return PageName(stem, page, second); }, characterOf);
    if (!files) return files.failure();

    std::vector<SaveFile> pages;
    for (std::size_t page = 0; page < files->pages.size(); ++page) {
        Result<SaveFile> file = SaveFile::Create(folder / PageName(stem, int(page), second));
        if (!file) return file.failure();
        if (Status written = file->Write(files->pages[page]); !written) return written;
        pages.push_back(std::move(file).value());
    }
    Result<SaveFile> text = SaveFile::Create(description);
    if (!text) return text.failure();
    if (Status written = text->Write(files->description); !written) return written;
    // The new pages first, under names the former description does not use, then the
    // description that names them: whenever a crash comes, the description on the disk finds
    // its own pages. Pages put in place for a description that then failed are taken back.
    std::size_t committed = 0;
    Status status;
    for (SaveFile& page : pages) {
        if (status = page.Commit(); !status) break;
        ++committed;
    }
    if (status) status = text->Commit();
    if (!status) {
        for (std::size_t page = 0; page < committed; ++page) {
            std::error_code ignored;
            std::filesystem::remove(pages[page].destination(), ignored);
        }
        return status;
    }
    // The former pages of ours that only the former description named.
    SaveNotes kept;
    for (const std::string& file : former) {
        if (!IsOurPageName(file, stem)) continue;
        bool named = false;
        for (int page = 0; page < int(files->pages.size()); ++page)
            named = named || file == PageName(stem, page, second);
        std::error_code error;
        if (!named && !std::filesystem::remove(folder / file, error) && error)
            kept.push_back("the former page \"" + file +
                           "\" could not be removed: " + error.message());
    }
    if (codesLeftOut) *codesLeftOut = files->codesLeftOut;
    if (notes) {
        for (const SaveFile& page : pages)
            notes->insert(notes->end(), page.notes().begin(), page.notes().end());
        notes->insert(notes->end(), text->notes().begin(), text->notes().end());
        notes->insert(notes->end(), kept.begin(), kept.end());
    }
    return {};
}

Result<LabelledFont> ReadBmFontGlyphs(const std::filesystem::path& description,
                                      FontReadNotes* notes) {
    Result<Bytes> text = ReadFileBytes(description, kLargestBmFontDescription);
    if (!text) return text.failure();
    const std::filesystem::path folder = FolderOf(description);
    const auto readPage = [&folder](const std::string& file) -> Result<Bytes> {
        if (!IsSafePageName(file))
            return Result<Bytes>::Fail(ErrorKind::BadData,
                                       "a page must lie in the description's own folder");
        return ReadFileBytes(PagePath(folder, file), std::size_t(kLargestPageBytes));
    };
    return DecodeBmFontGlyphs(text.value(), readPage, notes);
}

std::vector<std::filesystem::path> BmFontFilesRead(const std::filesystem::path& description) {
    std::vector<std::filesystem::path> files{description};
    if (const std::optional<BmFontDescription> read = DescriptionAt(description))
        for (const auto& [id, file] : read->pages)
            if (IsSafePageName(file)) files.push_back(PagePath(description.parent_path(), file));
    return files;
}

std::vector<std::filesystem::path> BmFontFilesWritten(const std::filesystem::path& description) {
    std::vector<std::filesystem::path> files{description};
    const std::string stem = description.stem().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(FolderOf(description), error), end;
         !error && entry != end; entry.increment(error))
        if (IsOurPageName(entry->path().filename().string(), stem))
            files.push_back(description.parent_path() / entry->path().filename());
    return files;
}

}  // namespace orvex
