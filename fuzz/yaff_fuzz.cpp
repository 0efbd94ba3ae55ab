// Reads arbitrary bytes as a yaff font, as converting one from elsewhere does.
#include "ReadsBackTheSame.h"
#include "formats/YaffFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a script, as the table reads with no script given: U+0000 to U+00FF at codes.
    const auto decode = [](std::span<const std::uint8_t> bytes) {
        return orvex::DecodeYaffThrough(bytes, orvex::UnicodeCodes{});
    };
    const auto encode = [](const orvex::GlyphTable& table) { return orvex::EncodeYaff(table); };
    orvex::fuzzing::CheckReadsBackTheSame(decode({data, size}), decode, encode);
    // The same input read through a script, written labelled by its characters.
    const auto decodeThrough = [](std::span<const std::uint8_t> bytes) {
        return orvex::DecodeYaffThrough(bytes, orvex::fuzzing::FuzzScript());
    };
    const auto encodeThrough = [](const orvex::GlyphTable& table) {
        return orvex::EncodeYaff(table, orvex::fuzzing::FuzzCharacterOf);
    };
    orvex::fuzzing::CheckReadsBackTheSame(decodeThrough({data, size}), decodeThrough,
                                          encodeThrough);
    return 0;
}
