#pragma once

// The fuzzers' seeds, made with the formats' own writers and the tests' small compressor:
// valid fonts, archives and compressed entries of both schemes, and broken copies of them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "font/FontFile.h"
#include "support/ArchiveBuilder.h"
#include "support/TestCompressor.h"

namespace orvex::fuzzing {

using testing::BuildArchive;
using testing::Bytes;
using testing::TestEntry;

inline GlyphTable SeedFont(int variant) {
    GlyphTable table;
    for (int c = 0; c < 256; c += 1 + variant) {
        Glyph& glyph = table[c];
        glyph.Width = std::int16_t((c * 7 + variant) % 12);
        glyph.Height = std::int16_t((c * 3 + variant) % 10);
        glyph.ScreenX = std::int16_t(c % 3);
        glyph.ScreenY = std::int16_t(c % 5);
        glyph.Pixels = PixelGrid(glyph.Width, glyph.Height);
        for (int y = 0; y < glyph.Height; ++y)
            for (int x = 0; x < glyph.Width; ++x)
                glyph.Pixels.Set(x, y, ((x * 5 + y * 3 + c) % 4) == 0 ? -1 : 0);
    }
    return table;
}

inline Bytes FontBytes(const GlyphTable& table) {
    return EncodeFont(table).value();
}

// Font files: empty, sparse and dense fonts, and broken copies of them.
inline std::vector<Bytes> FontSeeds() {
    std::vector<Bytes> seeds{FontBytes(GlyphTable()), FontBytes(SeedFont(0)),
                             FontBytes(SeedFont(3))};
    Bytes truncated = seeds[1];
    truncated.resize(truncated.size() / 2);
    Bytes negative = seeds[2];
    negative[4 * 9 + 3] = 0x80;
    Bytes longRow = seeds[1];
    longRow[1028 + 4 + 1] = 0xFF;
    seeds.insert(seeds.end(), {truncated, negative, longRow, Bytes(1000, 0)});
    return seeds;
}

// Compressed data of both schemes (the scheme is the decoder's choice, so each seed serves
// both), with references cut off or reaching before the output.
inline std::vector<Bytes> DecompressSeeds() {
    const Bytes plain = testing::SampleBytes(600, 7);
    const Bytes font = FontBytes(SeedFont(5));
    std::vector<Bytes> seeds{testing::Compress(plain, 1), testing::Compress(plain, 2),
                             testing::Compress(font, 1), testing::Compress(font, 2)};
    Bytes cutOff = seeds[0];
    cutOff.resize(cutOff.size() - 1);
    seeds.push_back(cutOff);
    seeds.push_back({0x01, 'A', 0xF0, 0xFF});  // a reference 4096 bytes back
    seeds.push_back({0x03, 'A', 'B', 0x14, 0x00});
    seeds.push_back({0x00});
    seeds.push_back(testing::EndlessRun(200));  // a run that expands without end
    return seeds;
}

// Archives in the game's layout with the font entry stored and compressed, and broken ones.
inline std::vector<Bytes> ArchiveSeeds() {
    const Bytes font = FontBytes(SeedFont(4));
    const Bytes other = testing::SampleBytes(200, 3);
    auto game = [&](TestEntry fontEntry) {
        return BuildArchive({TestEntry{other}, fontEntry, std::nullopt, TestEntry{other, 2}});
    };
    std::vector<Bytes> seeds{
        game(TestEntry{font}),
        game(TestEntry{testing::Compress(font, 1), 1, std::int32_t(font.size())}),
        game(TestEntry{testing::Compress(font, 2), 2, std::int32_t(font.size())}),
        BuildArchive({std::nullopt, TestEntry{FontBytes(GlyphTable())}}),
    };
    Bytes noFont = seeds[0];
    testing::PutSlot(noFont, 1, 0);
    Bytes headerPastEnd = seeds[0];
    testing::PutSlot(headerPastEnd, 1, std::int32_t(headerPastEnd.size()) - 4);
    Bytes badPacking = seeds[1];
    badPacking[testing::SlotOf(badPacking, 1) + 10] = 0;  // the first token turns a reference
    seeds.insert(seeds.end(), {noFont, headerPastEnd, badPacking, Bytes{1, 2, 3, 4, 5}});
    // A font entry that expands without end, a table of empty slots and one whose every slot
    // names the same entry.
    Bytes endless = BuildArchive({std::nullopt, TestEntry{testing::EndlessRun(200), 2}});
    seeds.insert(seeds.end(),
                 {endless, testing::ManySlots(900, false), testing::ManySlots(900, true)});
    return seeds;
}

// Rebuild inputs: the entry to replace and the new contents' length, then an archive in the
// game's layout or one that breaks it (no end slot, overlapping or out-of-order entries).
inline std::vector<Bytes> RebuildSeeds() {
    auto input = [](std::uint8_t entry, std::uint16_t length, const Bytes& archive) {
        Bytes bytes{entry, std::uint8_t(length & 0xFF), std::uint8_t(length >> 8)};
        bytes.insert(bytes.end(), archive.begin(), archive.end());
        return bytes;
    };
    const std::vector<Bytes> archives = ArchiveSeeds();
    std::vector<Bytes> seeds{input(1, 2100, archives[0]), input(1, 40, archives[1]),
                             input(0, 0, archives[2]), input(3, 300, archives[0])};
    Bytes swapped = archives[0];  // entries 0 and 3 named in the other order
    const std::int32_t first = testing::SlotOf(swapped, 0);
    testing::PutSlot(swapped, 0, testing::SlotOf(swapped, 3));
    testing::PutSlot(swapped, 3, first);
    Bytes shared = archives[0];
    testing::PutSlot(shared, 2, testing::SlotOf(shared, 3));
    Bytes noEnd = archives[0];
    testing::PutSlot(noEnd, 4, 0);
    Bytes overlap = archives[0];
    testing::PutSlot(overlap, 3, testing::SlotOf(overlap, 1) + 12);
    seeds.insert(seeds.end(), {input(1, 10, swapped), input(1, 10, shared), input(1, 10, noEnd),
                               input(1, 10, overlap)});
    return seeds;
}

// Transform inputs: each transform (the first byte) with small parameters over a range of
// codes, then a font.
inline std::vector<Bytes> TransformSeeds() {
    std::vector<Bytes> seeds;
    const Bytes font = FontBytes(SeedFont(1));
    for (std::uint8_t transform = 0; transform < 13; ++transform) {
        Bytes seed{transform, 2, 1, 1, 3, 0x20, 0x7F};
        seed.insert(seed.end(), font.begin(), font.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

// Every target's seeds, by target name.
inline std::map<std::string, std::vector<Bytes>> AllSeeds() {
    return {{"font_file_fuzz", FontSeeds()},
            {"decompress_fuzz", DecompressSeeds()},
            {"archive_open_fuzz", ArchiveSeeds()},
            {"archive_rebuild_fuzz", RebuildSeeds()},
            {"transform_fuzz", TransformSeeds()}};
}

}  // namespace orvex::fuzzing
