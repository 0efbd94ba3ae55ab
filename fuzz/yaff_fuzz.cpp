// Reads arbitrary bytes as a yaff font, as converting one from elsewhere does.
#include "ReadsBackTheSame.h"
#include "formats/YaffFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decode = [](std::span<const std::uint8_t> bytes) {
        return orvex::DecodeYaff(bytes);
    };
    orvex::fuzzing::CheckReadsBackTheSame(decode({data, size}), decode, orvex::EncodeYaff);
    return 0;
}
