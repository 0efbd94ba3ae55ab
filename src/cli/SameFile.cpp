#include "cli/SameFile.h"

#include "cli/Tool.h"

namespace orvex::tool {

namespace {

bool IsStandardStream(const std::filesystem::path& path) {
    return path == "-";
}

}  // namespace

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
