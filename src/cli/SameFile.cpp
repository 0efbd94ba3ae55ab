/*
 * Compares an output with a command's inputs by file identity rather than by spelling, so links
 * and shell redirections are caught too. RefuseOutputOverInput wraps plain paths as NamedFiles and
 * hands them to RefuseOutputOverInputs, which tests written files against read ones and stops at
 * the first match. The checks have to run before the output is written.
 */
#include "cli/SameFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "base/FileIdentity.h"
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
    // fstat looks at the open descriptor, which has no name to compare. Requiring a regular file
    // lets terminals and pipes through, and a failed stat counts as no match.
    return !IsStandardStream(input) && fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode) &&
           stat(input.c_str(), &in) == 0 && SameFile(out, in);
}

}  // namespace

int RefuseOutputOverInput(const std::filesystem::path& output,
                          std::initializer_list<std::filesystem::path> inputs) {
    std::vector<NamedFiles> named;
    for (const std::filesystem::path& input : inputs) named.push_back({input, {input}});
    return RefuseOutputOverInputs({output, {output}}, named);
}

int RefuseOutputOverInputs(const NamedFiles& output, const std::vector<NamedFiles>& inputs) {
    const auto described = [](const std::filesystem::path& read, const NamedFiles& input) {
        // Spelling decides the wording: a path other than the one typed is presented as something
        // the input reads, such as a page.
        return read == input.name
                   ? "the input " + DisplayName(input.name)
                   : DisplayName(read) + ", which the input " + DisplayName(input.name) + " reads";
    };
    // Without a match, a "-" output goes on to the general loop, where IsSameFile gives false for
    // it.
    if (IsStandardStream(output.name))
        for (const NamedFiles& input : inputs)
            for (const std::filesystem::path& read : input.files)
                if (StandardOutputIs(read))
                    return Fail(output.name, "standard output is " + described(read, input) +
                                                 "; nothing was written (give another output)");
    for (const std::filesystem::path& written : output.files)
        for (const NamedFiles& input : inputs)
            for (const std::filesystem::path& read : input.files) {
                if (!IsSameFile(written, read)) continue;
                // A companion file such as a page differs from the name typed, so the second
                // message has to say which file clashes.
                if (written == output.name)
                    return Fail(output.name, "is the same file as " + described(read, input) +
                                                 "; nothing was written (give another output)");
                return Fail(output.name, "would write " + DisplayName(written) +
                                             ", the same file as " + described(read, input) +
                                             "; nothing was written (give another output)");
            }
    return kExitOk;
}

}  // namespace orvex::tool
