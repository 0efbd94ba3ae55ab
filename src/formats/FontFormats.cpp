/*
 * Holds the table of font formats and the functions that look it up, so that reading and writing
 * by format come down to a call through an entry's function pointers. Small adapters give each
 * format's own reader or writer the common signature; ReadWhole also loads and unpacks the source
 * first. DecodeFontAs and EncodeFontAs work on bytes in memory, ReadFontFileAs and WriteFontFileAs
 * on paths. A format of several files has only path functions, so the two that work on bytes
 * refuse it. The table is constant, and lookup relies on its order matching the enum's.
 */
#include "formats/FontFormats.h"

#include <array>

#include "base/SaveFile.h"
#include "font/FontFile.h"
#include "formats/BdfFont.h"
#include "formats/BmFont.h"
#include "formats/Gzip.h"
#include "formats/HexFont.h"
#include "formats/LabelledGlyphs.h"
#include "formats/PcfFont.h"
#include "formats/PngSheet.h"
#include "formats/PsfFont.h"
#include "formats/YaffFont.h"

namespace orvex {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Font files in the formats read whole are small; a larger one is refused before it is read.
constexpr std::int64_t kLargestFile = 64 << 20;

// The whole source, for the readers that parse their format in one piece, unpacked when it
// is packed with gzip (fonts are shipped so: ".pcf.gz", ".psf.gz"). The messages leave naming
// the file to the caller.
Result<Bytes> WholeSource(ByteSource& source) {
    // Checked before the buffer is allocated, so the size of a huge file is never asked of memory.
    // A file of exactly 64 MiB still passes.
    if (source.Size() > kLargestFile)
        return Result<Bytes>::Fail("it is larger than any font file (64 MiB)");
    Bytes bytes(std::size_t(source.Size()));
    if (!source.Read(0, bytes)) return Result<Bytes>::Fail("the file could not be read to its end");
    if (!IsGzip(bytes)) return bytes;
    // The unpacked size has the same limit as the file, since a small packed file can unpack to a
    // very large one.
    Result<Bytes> unpacked = Gunzip(bytes, kLargestFile);
    // Gunzip's messages are worded to follow this opening: "it is compressed, and the compressed
    // data ends early".
    if (!unpacked)
        return Result<Bytes>::Fail(ErrorKind::BadData, "it is compressed, and " + unpacked.error());
    return unpacked;
}

// A reader of whole bytes as a FontReader.
template <Result<GlyphTable> (*decode)(std::span<const std::uint8_t>, const FontReadOptions&,
                                       FontReadNotes*)>
Result<GlyphTable> ReadWhole(ByteSource& source, const FontReadOptions& options,
                             FontReadNotes* notes) {
    // The decoder is a template argument rather than a captured value, so each instance is a plain
    // function whose address fits FontReader and can stand in the constant table.
    Result<Bytes> bytes = WholeSource(source);
    if (!bytes) return bytes.failure();
    // The decoder sees a span over this local buffer, which is gone once the call returns.
    return decode(bytes.value(), options, notes);
}

// The font file is read in place: it tells its own size as it goes.
Result<GlyphTable> ReadLdc(ByteSource& source, const FontReadOptions&, FontReadNotes*) {
    // This path does not go through WholeSource, so a font file packed with gzip is not unpacked
    // here; FontFormatOf accordingly tells no format for ".ldc.gz".
    return DecodeFont(source);
}

Result<Bytes> WriteLdc(const GlyphTable& table, const FontWriteOptions&) {
    return EncodeFont(table);
}

// The options' script as the text readers take it.
UnicodeCodes UnicodeCodesOf(const FontReadOptions& options) {
    return {options.codeOf, options.scriptTitle};
}

Result<GlyphTable> DecodeBdfWith(std::span<const std::uint8_t> bytes,
                                 const FontReadOptions& options, FontReadNotes* notes) {
    return DecodeBdfThrough(bytes, UnicodeCodesOf(options), notes);
}

Result<Bytes> EncodeBdfWith(const GlyphTable& table, const FontWriteOptions& options) {
    return EncodeBdf(table, options.characterOf);
}

Result<GlyphTable> DecodeYaffWith(std::span<const std::uint8_t> bytes,
                                  const FontReadOptions& options, FontReadNotes* notes) {
    return DecodeYaffThrough(bytes, UnicodeCodesOf(options), notes);
}

Result<Bytes> EncodeYaffWith(const GlyphTable& table, const FontWriteOptions& options) {
    return EncodeYaff(table, options.characterOf);
}

Result<Bytes> EncodePngSheetWith(const GlyphTable& table, const FontWriteOptions&) {
    return EncodePngSheet(table);
}

Result<GlyphTable> DecodePngSheetWith(std::span<const std::uint8_t> bytes,
                                      const FontReadOptions& options, FontReadNotes* notes) {
    return DecodePngSheet(bytes, options.sheet, notes);
}

// A font labelled by Unicode at the codes of the options' script.
Result<GlyphTable> PlaceLabelled(const Result<LabelledFont>& font, const FontReadOptions& options,
                                 FontReadNotes* notes) {
    // Taking the Result itself lets callers pass a decoder's outcome straight in; its failure is
    // handed on unchanged.
    if (!font) return font.failure();
    const UnicodeCodes unicode = UnicodeCodesOf(options);
    // The lambda holds unicode by reference, which is sound only while the call runs, so it must
    // not be kept beyond it.
    return PlaceLabelledGlyphs(
        font.value(), [&unicode](char32_t c) { return unicode.CodeOf(c); }, unicode.PageName(),
        notes);
}

Result<GlyphTable> DecodePcfWith(std::span<const std::uint8_t> bytes,
                                 const FontReadOptions& options, FontReadNotes* notes) {
    return DecodePcf(bytes, UnicodeCodesOf(options), notes);
}

Result<GlyphTable> DecodeHexWith(std::span<const std::uint8_t> bytes,
                                 const FontReadOptions& options, FontReadNotes* notes) {
    return DecodeHex(bytes, UnicodeCodesOf(options), notes);
}

Result<GlyphTable> DecodePsfWith(std::span<const std::uint8_t> bytes,
                                 const FontReadOptions& options, FontReadNotes* notes) {
    return PlaceLabelled(DecodePsf(bytes), options, notes);
}

Result<GlyphTable> ReadBmFontWith(const std::filesystem::path& path, const FontReadOptions& options,
                                  FontReadNotes* notes) {
    // The glyphs are read before they are placed, and both steps get the same notes, so placing
    // must not clear what reading has noted.
    return PlaceLabelled(ReadBmFontGlyphs(path, notes), options, notes);
}

Status WriteBmFontWith(const std::filesystem::path& path, const GlyphTable& table,
                       const FontWriteOptions& options, SaveNotes* notes) {
    // Of the writers in the table, this is the one that is handed codesLeftOut; the others take
    // characterOf or no options.
    return WriteBmFontFiles(path, table, options.characterOf, options.codesLeftOut, notes);
}

// The table's entries hold spans over these arrays, so they must last as long as the table does.
// Extensions are written in lower case, because FontFormatOf lowers the file name but not these.
constexpr std::array<std::string_view, 1> kLdcExtensions{".ldc"};
constexpr std::array<std::string_view, 1> kBdfExtensions{".bdf"};
constexpr std::array<std::string_view, 1> kYaffExtensions{".yaff"};
constexpr std::array<std::string_view, 1> kPngExtensions{".png"};
// Debian ships its console fonts compressed; one with a Unicode table is often ".psfu".
constexpr std::array<std::string_view, 4> kPsfExtensions{".psf", ".psf.gz", ".psfu", ".psfu.gz"};
constexpr std::array<std::string_view, 1> kBmFontExtensions{".fnt"};
// X11 installs its fonts compressed.
constexpr std::array<std::string_view, 2> kPcfExtensions{".pcf", ".pcf.gz"};
constexpr std::array<std::string_view, 1> kHexExtensions{".hex"};

// Any format read whole is read packed with gzip too, named with ".gz" after its extension.
constexpr std::string_view kGzipExtension = ".gz";

// A null function is how an entry says what it cannot do: PSF, PCF and hex have no write and so
// are only read. BMFont leaves both read and write null and sets readFile and writeFile, which
// callers must look at too. The array takes its length from the entries listed.
constexpr std::array kFormats{
    FontFormatEntry{.format = FontFormat::Ldc,
                    .name = "ldc",
                    .title = "Orvex font file",
                    .label = "Orvex font files",
                    .extensions = kLdcExtensions,
                    .read = ReadLdc,
                    .write = WriteLdc,
                    .foreign = false},
    FontFormatEntry{.format = FontFormat::Bdf,
                    .name = "bdf",
                    .title = "BDF",
                    .label = "BDF fonts",
                    .extensions = kBdfExtensions,
                    .read = ReadWhole<DecodeBdfWith>,
                    .write = EncodeBdfWith,
                    .unicodeLabels = true},
    FontFormatEntry{.format = FontFormat::Yaff,
                    .name = "yaff",
                    .title = "yaff",
                    .label = "yaff fonts",
                    .extensions = kYaffExtensions,
                    .read = ReadWhole<DecodeYaffWith>,
                    .write = EncodeYaffWith,
                    .unicodeLabels = true},
    FontFormatEntry{.format = FontFormat::PngSheet,
                    .name = "png",
                    .title = "PNG",
                    .label = "PNG font sheets",
                    .extensions = kPngExtensions,
                    .read = ReadWhole<DecodePngSheetWith>,
                    .write = EncodePngSheetWith},
    FontFormatEntry{.format = FontFormat::Psf,
                    .name = "psf",
                    .title = "PSF",
                    .label = "Console fonts",
                    .extensions = kPsfExtensions,
                    .read = ReadWhole<DecodePsfWith>,
                    .unicodeLabels = true},
    FontFormatEntry{.format = FontFormat::BmFont,
                    .name = "fnt",
                    .title = "BMFont",
                    .label = "BMFont fonts",
                    .extensions = kBmFontExtensions,
                    .readFile = ReadBmFontWith,
                    .writeFile = WriteBmFontWith,
                    .filesRead = BmFontFilesRead,
                    .filesWritten = BmFontFilesWritten,
                    .unicodeLabels = true},
    FontFormatEntry{.format = FontFormat::Pcf,
                    .name = "pcf",
                    .title = "PCF",
                    .label = "X11 PCF fonts",
                    .extensions = kPcfExtensions,
                    .read = ReadWhole<DecodePcfWith>,
                    .unicodeLabels = true},
    FontFormatEntry{.format = FontFormat::Hex,
                    .name = "hex",
                    .title = "Unifont hex",
                    .label = "Unifont hex fonts",
                    .extensions = kHexExtensions,
                    .read = ReadWhole<DecodeHexWith>,
                    .unicodeLabels = true},
};

// The table is looked up by the enum's value.
constexpr bool InEnumOrder() {
    // With PCF (enum value 6) listed before BMFont (5), index 5 would hold the value 6 and the
    // build would stop at the assertion below.
    for (std::size_t i = 0; i < kFormats.size(); ++i)
        if (std::size_t(kFormats[i].format) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "the formats' table lists them in the enum's order");

// ASCII letters only, so that names compare alike in every locale.
std::string LowerAscii(std::string_view text) {
    std::string lowered(text);
    // Bytes outside A to Z pass unchanged, so the bytes of a UTF-8 name beyond ASCII are kept.
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lowered;
}

Result<GlyphTable> NotRead(FontFormat format) {
    return Result<GlyphTable>::Fail("fonts are not read as " +
                                    std::string(FontFormatInfo(format).title));
}

// A font of several files is read and written only by path.
Failure SeveralFiles(FontFormat format) {
    return Failure(ErrorKind::Generic, "a " + std::string(FontFormatInfo(format).title) +
                                           " font is read and written as files, with its pages");
}

}  // namespace

std::span<const FontFormatEntry> FontFormats() {
    return kFormats;
}

const FontFormatEntry& FontFormatInfo(FontFormat format) {
    // The enum's value is the index, which the assertion on the order makes right. A value with no
    // entry makes at() throw std::out_of_range instead of reading past the table.
    return kFormats.at(std::size_t(format));
}

std::optional<FontFormat> FontFormatNamed(std::string_view name) {
    // Only the argument is lowered, so the names in the table must be in lower case. The whole
    // name has to match: "BDF" finds bdf, "bd" finds nothing.
    const std::string lowered = LowerAscii(name);
    for (const FontFormatEntry& entry : kFormats)
        if (lowered == entry.name) return entry.format;
    return std::nullopt;
}

std::optional<FontFormat> FontFormatOf(const std::filesystem::path& path) {
    // The name's ending, so that an extension of two parts (".psf.gz") is told too.
    std::string name = LowerAscii(path.filename().string());
    // The first pass tries the name as it is, the second without its ".gz". "Font.BDF.GZ" is
    // lowered to "font.bdf.gz", matches nothing, is cut to "font.bdf" and is told as BDF;
    // "a.psf.gz" already matches in the first pass.
    for (bool packed : {false, true}) {
        // A name that is nothing but an extension, such as ".bdf", does not count. In the second
        // pass an entry must have read and be foreign, which rules out BMFont, read by path, and
        // the font file, read in place.
        for (const FontFormatEntry& entry : kFormats)
            for (std::string_view known : entry.extensions)
                if (name.size() > known.size() && name.ends_with(known) &&
                    (!packed || (entry.read && entry.foreign)))
                    return entry.format;
        // Without ".gz" there is nothing to cut, and a second pass would only repeat the first.
        if (!name.ends_with(kGzipExtension)) break;
        name.resize(name.size() - kGzipExtension.size());
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> FilesReadAs(FontFormat format,
                                               const std::filesystem::path& path) {
    const FontFormatEntry& entry = FontFormatInfo(format);
    // A format without a list function of its own touches just the path given.
    return entry.filesRead ? entry.filesRead(path) : std::vector<std::filesystem::path>{path};
}

std::vector<std::filesystem::path> FilesWrittenAs(FontFormat format,
                                                  const std::filesystem::path& path) {
    const FontFormatEntry& entry = FontFormatInfo(format);
    return entry.filesWritten ? entry.filesWritten(path) : std::vector<std::filesystem::path>{path};
}

bool IsArchiveName(const std::filesystem::path& path) {
    // A file named only ".hqr" is no archive by this test, since std::filesystem takes such a name
    // as a stem without extension.
    return LowerAscii(path.extension().string()) == ".hqr";
}

Result<GlyphTable> DecodeFontAs(FontFormat format, std::span<const std::uint8_t> bytes,
                                const FontReadOptions& options, FontReadNotes* notes) {
    // Cleared before anything can fail, so notes from an earlier read never outlast this call.
    if (notes) *notes = {};
    const FontFormatEntry& entry = FontFormatInfo(format);
    // Asked before the plain test for read, so that BMFont gets the message about its several
    // files rather than one saying it is not read.
    if (!entry.read && entry.readFile) return SeveralFiles(format);
    if (!entry.read) return NotRead(format);
    // Wrapping the bytes as a source lets memory and disk share one reader.
    MemorySource source(bytes);
    return entry.read(source, options, notes);
}

Result<Bytes> EncodeFontAs(FontFormat format, const GlyphTable& table,
                           const FontWriteOptions& options) {
    const FontFormatEntry& entry = FontFormatInfo(format);
    if (!entry.write && entry.writeFile) return SeveralFiles(format);
    // For PSF this reads "fonts are not written as PSF".
    if (!entry.write)
        return Result<Bytes>::Fail("fonts are not written as " + std::string(entry.title));
    return entry.write(table, options);
}

Result<GlyphTable> ReadFontFileAs(FontFormat format, const std::filesystem::path& path,
                                  const FontReadOptions& options, FontReadNotes* notes) {
    if (notes) *notes = {};
    const FontFormatEntry& entry = FontFormatInfo(format);
    // Must come before the test of read, which is null for a format read by path.
    if (entry.readFile) return entry.readFile(path, options, notes);
    if (!entry.read) return NotRead(format);
    // Opened as the font file reader opens one: a folder, a pipe or a device is refused
    // rather than waited on.
    Result<FileSource> source = FileSource::Open(path);
    if (!source) return source.failure();
    return entry.read(source.value(), options, notes);
}

Status WriteFontFileAs(FontFormat format, const std::filesystem::path& path,
                       const GlyphTable& table, SaveNotes* notes, const FontWriteOptions& options) {
    // A format of several files does its own saving, so neither the packing nor SaveBytes below
    // applies to it.
    if (const FontFormatEntry& entry = FontFormatInfo(format); entry.writeFile)
        return entry.writeFile(path, table, options, notes);
    Result<Bytes> bytes = EncodeFontAs(format, table, options);
    if (!bytes) return bytes.failure();
    // The name alone decides on packing. The packed bytes are complete before they replace the
    // plain ones they were made from.
    if (LowerAscii(path.filename().string()).ends_with(kGzipExtension)) bytes = Gzip(bytes.value());
    // Checked again because bytes may now hold the outcome of Gzip. The disk is not touched until
    // both checks have passed.
    if (!bytes) return bytes.failure();
    return SaveBytes(path, bytes.value(), notes);
}

}  // namespace orvex
