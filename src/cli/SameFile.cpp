#include "cli/SameFile.h"

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// Whether standard output is the file of input: a shell's "> f" or ">> f" onto it.
bool StandardOutputIs(const std::filesystem::path& input) {
    struct stat out {
    }, in{};
    return !IsStandardStream(input) && fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode) &&
           stat(input.c_str(), &in) == 0 && out.st_dev == in.st_dev && out.st_ino == in.st_ino;
}

}  // namespace

int RefuseOutputOverInput(const std::filesystem::path& output,
                          std::initializer_list<std::filesystem::path> inputs) {
    if (IsStandardStream(output))
        for (const std::filesystem::path& input : inputs)
            if (StandardOutputIs(input))
                return Fail(output, "standard output is the input " + DisplayName(input) +
                                        "; nothing was written (give another output)");
    for (const std::filesystem::path& input : inputs)
        if (IsSameFile(output, input))
            return Fail(output, "is the same file as the input " + DisplayName(input) +
                                    "; nothing was written (give another output)");
    return kExitOk;
}

}  // namespace orvex::tool
