#include "cli/Tool.h"

#include <iostream>

#include "archive/ArchiveFiles.h"
#include "font/FileTransaction.h"

namespace orvex::tool {

int Fail(const std::filesystem::path& file, const std::string& what) {
    std::cerr << kToolName << ": " << file.string() << ": " << what << '\n';
    return kExitFailed;
}

void Warn(const std::filesystem::path& file, const std::string& what) {
    std::cerr << kToolName << ": " << file.string() << ": warning: " << what << '\n';
}

Status WriteOutputFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // The new file's name does not grow with the target's, so a long name still saves.
    Result<NewFile> file = NewFile::Create(FolderOf(path), ".orvexfont-", 8, ".tmp");
    if (!file) return file.status();
    if (Status written = file->Write(bytes); !written) return written;
    return file->CommitAs(path);
}

std::string JsonQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += kHex[(c >> 4) & 0xF];
            quoted += kHex[c & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::vector<std::filesystem::path> TempFolders() {
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) temp = ".";
    return {temp};
}

}  // namespace orvex::tool
