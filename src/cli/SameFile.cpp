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

int RefuseOutputOverInputs(const NamedFiles& output, const std::vector<NamedFiles>& inputs) {
    for (const std::filesystem::path& written : output.files)
        for (const NamedFiles& input : inputs)
            for (const std::filesystem::path& read : input.files) {
                if (!IsSameFile(written, read)) continue;
                const std::string what = read == input.name
                                             ? "the input " + DisplayName(input.name)
                                             : DisplayName(read) + ", which the input " +
                                                   DisplayName(input.name) + " reads";
                if (written == output.name)
                    return Fail(output.name, "is the same file as " + what +
                                                 "; nothing was written (give another output)");
                return Fail(output.name, "would write " + DisplayName(written) +
                                             ", the same file as " + what +
                                             "; nothing was written (give another output)");
            }
    return kExitOk;
}

}  // namespace orvex::tool
