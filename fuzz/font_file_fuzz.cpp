// Reads arbitrary bytes as a font file. A refused file must leave the table as it was; a
// file that reads must write back and read again to the same glyphs.
#include <cstdint>
#include <cstdlib>

#include "font/FontFile.h"

namespace {
void Check(bool promise) {
    if (!promise) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvex::GlyphTable table;
    table[7].Width = 3;  // something for a refused read to keep
    const orvex::GlyphTable before = table;

    auto read = orvex::DecodeFont(std::span(data, size));
    if (!read.ok()) {
        Check(!read.error().empty());
        Check(table == before);
        return 0;
    }
    table = read.value();
    auto written = orvex::EncodeFont(table);
    Check(written.ok());
    auto again = orvex::DecodeFont(written.value());
    Check(again.ok() && again.value() == table);
    return 0;
}
