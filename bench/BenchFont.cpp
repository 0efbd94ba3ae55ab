#include "BenchFont.h"

#include <cstdlib>

namespace orvex::bench {

std::string BenchFontFile() {
    const char* chosen = std::getenv("ORVEX_BENCH_FONT");
    return chosen && *chosen ? chosen : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::vector<std::string> Otf2bdfCommand(const std::string& out) {
    return {
        "otf2bdf", "-p",           std::to_string(kBenchPoints), "-r", "96", "-l", "0_255", "-o",
        out,       BenchFontFile()};
}

}  // namespace orvex::bench
