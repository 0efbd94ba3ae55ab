// Opens the font entry of an arbitrary archive file, as File > Open From Archive does. The
// archive is only read, never changed; the temporary file is gone afterwards whatever
// happened; a refusal says why; and the font read is the one that the entry's bytes, located
// and unpacked in memory, decode to (the same refusal when they do not).
// The archive is a file in memory: nothing can be made beside it, so an open that tried to
// would fail where the reading in memory does not, and break the promise.
#include <array>
#include <cstdint>

#include "FuzzSupport.h"
#include "archive/ArchiveLayout.h"
#include "archive/ExtractEntry.h"
#include "archive/FontEntry.h"

namespace {

orvex::Result<orvex::GlyphTable> OpenInMemory(std::span<const std::uint8_t> archive) {
    orvex::MemorySource source(archive);
    auto entry = orvex::LocateEntry(source, orvex::FontEntryIndex);
    if (!entry) return entry.failure();
    orvex::MemorySink sink;
    if (orvex::Status extracted = orvex::ExtractEntry(
            source, sink, entry->Offset, entry->Header.StoredSize, entry->Header.CompressionByte());
        !extracted)
        return extracted.failure();
    return orvex::DecodeFont(sink.Bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    static orvex::fuzzing::MemoryFile archive("ress.hqr");
    static const std::array<std::filesystem::path, 1> temps{
        orvex::fuzzing::ScratchSubfolder("temp")};
    archive.Write(bytes);

    int events = 0;
    auto font = orvex::LoadFontFromArchive(archive.path(), temps, [&] { ++events; });
    ORVEX_PROMISE(orvex::testing::FileNames(temps[0]).empty());
    ORVEX_PROMISE(archive.Read() == orvex::fuzzing::Bytes(bytes.begin(), bytes.end()));

    auto expected = OpenInMemory(bytes);
    ORVEX_PROMISE(font.ok() == expected.ok());
    if (!font.ok()) {
        ORVEX_PROMISE(!font.error().empty());
        return 0;
    }
    ORVEX_PROMISE(font.value() == expected.value());
    ORVEX_PROMISE(events > 0);  // the window stays responsive while the entry is read
    return 0;
}
