#include "cli/SameFile.h"

#include "cli/FontFiles.h"
#include "cli/Tool.h"

namespace orvex::tool {

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (IsStandardStream(a) || IsStandardStream(b)) return false;
    // Compares device and inode after following links; fails, giving false, when either
    // name does not exist.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

int RefuseOutputOverInput(const std::filesystem::path& output,
                          std::initializer_list<std::filesystem::path> inputs) {
    for (const std::filesystem::path& input : inputs)
        if (IsSameFile(output, input))
            return Fail(output, "is the same file as the input " + DisplayName(input) +
                                    "; nothing was written (give another output)");
    return kExitOk;
}

}  // namespace orvex::tool
