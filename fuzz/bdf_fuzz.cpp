// Reads arbitrary bytes as a BDF font, as converting one from elsewhere does.
#include "ReadsBackTheSame.h"
#include "formats/BdfFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decode = [](std::span<const std::uint8_t> bytes) { return orvex::DecodeBdf(bytes); };
    orvex::fuzzing::CheckReadsBackTheSame(decode({data, size}), decode, orvex::EncodeBdf);
    return 0;
}
