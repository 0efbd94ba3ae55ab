/*
 * Tells what kind of file a path leads to from its contents, and what a save over it would
 * replace. KindOfFile settles missing, irregular and empty files with stat, then tries the font
 * file reader, the archive layout, the signatures and last yaff, and the first that accepts wins.
 * OverwriteOf weighs the resulting FileKind against the format about to be written, and
 * Description words it for messages.
 */
#include "formats/FileKind.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "archive/ArchiveLayout.h"
#include "base/ByteSource.h"
#include "font/FontFile.h"

namespace orvex {

namespace {

// A yaff file, which has no signature, is read whole to tell; a larger one is taken for no
// yaff rather than read.
constexpr std::int64_t kLargestYaffLooked = 16 << 20;

bool StartsWith(ByteSource& file, std::string_view signature) {
    std::vector<std::uint8_t> start(signature.size());
    // Both sides are compared as unsigned bytes: where char is signed, the 0x89 of a PNG would be
    // -119 in the literal and 137 in the file, and never match.
    return file.Read(0, start) &&
           std::equal(start.begin(), start.end(), signature.begin(),
                      [](std::uint8_t a, char b) { return a == std::uint8_t(b); });
}

// The game's layout: an offset table that ends with a slot holding the file's length, and
// behind every slot that is not 0 a header whose data lies inside the file.
bool IsArchive(ByteSource& file) {
    Result<std::vector<std::int32_t>> slots = ReadOffsetTable(file);
    if (!slots || slots->empty()) return false;
    bool anyEntry = false;
    for (std::size_t index = 0; index < slots->size(); ++index) {
        if (slots.value()[index] == 0) continue;
        if (!LocateEntry(file, int(index))) return false;
        anyEntry = true;
    }
    // A table whose slots are all 0 passes the loop untested, so it is not taken for an archive.
    return anyEntry;
}

std::optional<FontFormat> SignatureFormat(ByteSource& file) {
    // A string_view made from a literal ends at its first zero byte, so a signature that holds one
    // would need its length given.
    if (StartsWith(file, "\x89PNG\r\n\x1A\n")) return FontFormat::PngSheet;
    if (StartsWith(file, "STARTFONT")) return FontFormat::Bdf;
    if (StartsWith(file, "\x36\x04") || StartsWith(file, "\x72\xB5\x4A\x86") ||
        StartsWith(file, "\x1F\x8B"))
        return FontFormat::Psf;
    if (StartsWith(file, "info ") || StartsWith(file, "BMF\x03")) return FontFormat::BmFont;
    return std::nullopt;
}

bool IsYaff(ByteSource& file) {
    if (file.Size() > kLargestYaffLooked) return false;
    std::vector<std::uint8_t> bytes(std::size_t(file.Size()));
    // Any failure to decode means no yaff; the reason is dropped.
    return file.Read(0, bytes) && DecodeFontAs(FontFormat::Yaff, bytes);
}

}  // namespace

std::string DescriptionOf(FontFormat format) {
    switch (format) {
        case FontFormat::Ldc:
            return "a font file";
        case FontFormat::PngSheet:
            return "a PNG image";
        case FontFormat::Psf:
            return "a console font";
        default:
            // The cases above are those whose title does not fit this pattern; yaff gives "a yaff
            // font".
            return "a " + std::string(FontFormatInfo(format).title) + " font";
    }
}

FileKind KindOfFile(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {FileKind::Kind::Missing, {}};
    // This must come before the file is opened, since opening a pipe could wait for a writer.
    if (!S_ISREG(status.st_mode)) return {FileKind::Kind::NotAFile, {}};
    if (status.st_size == 0) return {FileKind::Kind::Empty, {}};
    Result<FileSource> file = FileSource::Open(path);
    // A file that cannot be read is taken for one of another kind: it is not known to hold
    // nothing of worth.
    if (!file) return {FileKind::Kind::Other, {}};
    if (DecodeFont(file.value())) return {FileKind::Kind::FontFile, {}};
    if (IsArchive(file.value())) return {FileKind::Kind::Archive, {}};
    if (std::optional<FontFormat> format = SignatureFormat(file.value()))
        return {FileKind::Kind::Format, format};
    // Yaff comes last because it has no signature and costs a read and parse of the whole file.
    if (IsYaff(file.value())) return {FileKind::Kind::Format, FontFormat::Yaff};
    return {FileKind::Kind::Other, {}};
}

std::string FileKind::Description() const {
    switch (kind) {
        case Kind::Missing:
            return "no file";
        case Kind::Empty:
            return "an empty file";
        case Kind::NotAFile:
            return "not a regular file";
        case Kind::FontFile:
            return DescriptionOf(FontFormat::Ldc);
        case Kind::Archive:
            return "the game's archive";
        case Kind::Format:
            // Kind::Format must come with format set, as both such returns of KindOfFile do.
            return DescriptionOf(*format);
        case Kind::Other:
            break;
    }
    return "a file of another kind";
}

Overwrite OverwriteOf(const FileKind& existing, FontFormat format) {
    switch (existing.kind) {
        case FileKind::Kind::Missing:
            return Overwrite::None;
        case FileKind::Kind::Empty:
        case FileKind::Kind::NotAFile:
        case FileKind::Kind::FontFile:
            return Overwrite::Usual;
        case FileKind::Kind::Archive:
            return Overwrite::Archive;
        case FileKind::Kind::Format:
            // A BDF font over a BDF font is Usual; over a PNG image it is OtherKind.
            return existing.format == format ? Overwrite::Usual : Overwrite::OtherKind;
        case FileKind::Kind::Other:
            break;
    }
    return Overwrite::OtherKind;
}

}  // namespace orvex
