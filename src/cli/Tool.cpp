#include "cli/Tool.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace orvex::tool {

int Fail(const std::filesystem::path& file, const std::string& what) {
    std::cerr << kToolName << ": " << file.string() << ": " << what << '\n';
    return kExitFailed;
}

int Report(const std::filesystem::path& file, const Status& status) {
    return status ? kExitOk : Fail(file, status.error());
}

CLI::Option* AddFileOption(CLI::App& app, const std::string& name, std::filesystem::path& file,
                           const std::string& help) {
    return app.add_option(name, file, help)->type_name("FILE")->required();
}

void Warn(const std::filesystem::path& file, const std::string& what) {
    std::cerr << kToolName << ": " << file.string() << ": warning: " << what << '\n';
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
