#pragma once

#include <filesystem>
#include <initializer_list>
#include <vector>

namespace orvex::tool {

// Whether two names lead to one file on disk: another spelling of its path, a symbolic link
// to it or a hard link to it. A name that does not exist yet is no other file.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Before a command writes output: fails with a message naming both files when output is
// one of the command's inputs, since writing it would destroy what the command reads.
// Gives kExitOk when output is none of them. "-" as the output is standard output, refused
// when it is an input's file; "-" as an input (standard input) is no file.
int RefuseOutputOverInput(const std::filesystem::path& output,
                          std::initializer_list<std::filesystem::path> inputs);

// A file named on the command line with every file on disk that reading or writing it
// touches (FontFilesRead, FontFilesWritten): a BMFont's pages, an installed family's fonts.
struct NamedFiles {
    std::filesystem::path name;
    std::vector<std::filesystem::path> files;
};

// The same for outputs and inputs of several files: fails, naming the files, when any file
// the output writes is any file an input reads.
int RefuseOutputOverInputs(const NamedFiles& output, const std::vector<NamedFiles>& inputs);

}  // namespace orvex::tool
