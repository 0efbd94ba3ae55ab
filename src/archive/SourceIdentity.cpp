/*
 * Pairs a source file's stamp with a SHA-256 hash of the font's bytes, so that a change to the
 * file can be told from a change to the font. The stamp is the cheap test: while it matches,
 * CurrentIdentity hands back the kept identity, and otherwise ReadIdentity opens the file and
 * hashes it again. Whole files and archive entries take separate paths, but both end in the hasher
 * of a HashingSink.
 */
#include "archive/SourceIdentity.h"

#include <array>

#include "archive/ArchiveLayout.h"
#include "archive/ExtractEntry.h"
#include "archive/FontEntry.h"
#include "base/ByteSink.h"
#include "base/ByteSource.h"

namespace orvex {

namespace {

// A font of another format is read whole, up to this size; a larger file holds none.
constexpr std::int64_t kLargestFontOfAnyFormat = 64 << 20;

// Hashes what an extraction unpacks, holding none of it.
class HashingSink final : public ByteSink {
public:
    Status Write(std::span<const std::uint8_t> bytes) override {
        hasher.Add(bytes);
        return {};
    }
    ContentHasher hasher;
};

Result<ContentHash> HashWholeFile(FileSource& file, std::int64_t largest) {
    if (file.Size() > largest)
        return Result<ContentHash>::Fail(ErrorKind::DoesNotFit, "it is larger than any font");
    HashingSink sink;
    std::array<std::uint8_t, 64 * 1024> block{};
    // The last block is cut to what is left: 150000 bytes go in as 65536, 65536 and 18928. An
    // empty file skips the loop and gets the hash of no bytes.
    for (std::int64_t at = 0; at < file.Size(); at += std::int64_t(block.size())) {
        const std::span<std::uint8_t> part(
            block.data(), std::size_t(std::min<std::int64_t>(file.Size() - at, block.size())));
        if (!file.Read(at, part))
            return Result<ContentHash>::Fail(ErrorKind::Io, "it could not be read to its end");
        sink.hasher.Add(part);
    }
    return sink.hasher.Finish();
}

Result<ContentHash> HashFontEntry(FileSource& archive) {
    Result<EntryLocation> entry = LocateEntry(archive, FontEntryIndex);
    if (!entry) return entry.failure();
    HashingSink sink;
    // The hash covers the unpacked bytes, so a font hashes the same whether its entry is stored
    // compressed or not.
    if (Status extracted = ExtractEntry(archive, sink, entry->Offset, entry->Header.StoredSize,
                                        entry->Header.CompressionByte(), {}, kLargestFontFile);
        !extracted)
        return extracted.failure();
    return sink.hasher.Finish();
}

}  // namespace

Result<FileIdentity> ReadIdentity(FontSource::Kind kind, const std::filesystem::path& path) {
    Result<FileSource> file = FileSource::Open(path);
    if (!file) return file.failure();
    struct stat status {};
    // Asks the open file, not the path, so that stamp and hash describe one file even when another
    // takes over its name meanwhile.
    if (!file->Status(status))
        return Result<FileIdentity>::Fail(ErrorKind::Io, "its status cannot be read");
    Result<ContentHash> hash = kind == FontSource::Kind::ArchiveEntry ? HashFontEntry(file.value())
                               : kind == FontSource::Kind::FontFile
                                   ? HashWholeFile(file.value(), kLargestFontFile)
                                   : HashWholeFile(file.value(), kLargestFontOfAnyFormat);
    if (!hash) return hash.failure();
    return FileIdentity{StampOf(status), hash.value()};
}

Result<FileIdentity> CurrentIdentity(const FontSource& source) {
    if (StampOfPath(source.path) == source.identity.stamp) return source.identity;
    return ReadIdentity(source.kind, source.path);
}

bool FontChangedAtSource(const FontSource& source) {
    const Result<FileIdentity> now = CurrentIdentity(source);
    // The failure test comes first, because now holds an identity only on success.
    return !now || now->fontHash != source.identity.fontHash;
}

}  // namespace orvex
