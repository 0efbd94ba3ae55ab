#include "BenchFont.h"

#include <cstdlib>

#include "ChildProcess.h"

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

void RunOtf2bdf(benchmark::State& state, const std::filesystem::path& out) {
    for (auto _ : state) {
        // otf2bdf's exit status is no guide (it ends with 8 after a good run): the font it
        // wrote tells.
        std::filesystem::remove(out);
        const ChildRun run = RunProgram(Otf2bdfCommand(out.string()));
        if (!run.exited || !std::filesystem::exists(out) || std::filesystem::file_size(out) == 0)
            return state.SkipWithError("otf2bdf failed; is Debian's otf2bdf installed?");
    }
}

}  // namespace orvex::bench
