// Reads arbitrary bytes as an X11 PCF font, as converting one does, without a script and
// through one. There is no PCF writer, so what was read is written as BDF, which must read
// back to the same glyphs and the same bytes.
#include "ReadsBackTheSame.h"
#include "formats/BdfFont.h"
#include "formats/PcfFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decodeBdf = [](std::span<const std::uint8_t> bytes) {
        return orvex::DecodeBdfThrough(bytes, orvex::UnicodeCodes{});
    };
    const auto encodeBdf = [](const orvex::GlyphTable& table) { return orvex::EncodeBdf(table); };
    for (const orvex::UnicodeCodes& unicode : {orvex::UnicodeCodes{}, orvex::fuzzing::FuzzScript()})
        orvex::fuzzing::CheckReadsBackTheSame(orvex::DecodePcf({data, size}, unicode), decodeBdf,
                                              encodeBdf);
    return 0;
}
