#include "cli/Tool.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace orvex::tool {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
std::size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || text.size() < length) return 0;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next >> 6 != 2) return 0;
        value = value << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not well-formed.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || (value >= 0xD800 && value < 0xE000) || value > 0x10FFFF)
        return 0;
    return length;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

std::string DisplayName(const std::filesystem::path& file) {
    const std::string& name = file.native();
    bool plain = true;
    for (std::size_t at = 0; at < name.size() && plain;) {
        const std::size_t length = Utf8Length(std::string_view(name).substr(at));
        plain = length > 0 && !IsControl(static_cast<unsigned char>(name[at]));
        at += length;
    }
    if (plain) return name;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "$'";
    for (std::size_t at = 0; at < name.size();) {
        const auto c = static_cast<unsigned char>(name[at]);
        const std::size_t length = Utf8Length(std::string_view(name).substr(at));
        if (c == '\\' || c == '\'') {
            quoted += '\\';
            quoted += char(c);
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (length == 0 || IsControl(c)) {
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 15];
        } else {
            quoted.append(name, at, length);
            at += length;
            continue;
        }
        ++at;
    }
    return quoted + "'";
}

const CLI::Validator& NonEmpty() {
    static const CLI::Validator kNonEmpty(
        [](const std::string& value) {
            return value.empty() ? std::string("an empty value is not allowed") : std::string();
        },
        "", "NON-EMPTY");
    return kNonEmpty;
}

namespace {

// A whole number without decimals, any other as C++ writes it shortest.
std::string Number(double value) {
    if (value == double(static_cast<long long>(value)))
        return std::to_string(static_cast<long long>(value));
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

CLI::Validator InRange(double low, double high) {
    const std::string range = Number(low) + " to " + Number(high);
    return CLI::Validator(
        [low, high, range](const std::string& text) {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !(value == value))
                return "\"" + text + "\" is not a number";
            if (value < low || value > high) return text + " is not in " + range;
            return std::string();
        },
        "NUMBER in [" + Number(low) + " - " + Number(high) + "]", "RANGE");
}

std::string ParserMessage(std::string message) {
    if (message.size() > 1 && message[0] >= 'A' && message[0] <= 'Z' && message[1] >= 'a' &&
        message[1] <= 'z')
        message[0] = char(message[0] - 'A' + 'a');
    return message;
}

int Fail(const std::filesystem::path& file, const std::string& what) {
    std::cerr << kToolName << ": " << DisplayName(file) << ": " << what << '\n';
    return kExitFailed;
}

int Report(const std::filesystem::path& file, const Status& status) {
    return status ? kExitOk : Fail(file, status.error());
}

int Report(const std::filesystem::path& file, const Status& status, const SaveNotes& notes) {
    for (const std::string& note : notes) Warn(file, note);
    return Report(file, status);
}

CLI::Option* AddFileOption(CLI::App& app, const std::string& name, std::filesystem::path& file,
                           const std::string& help) {
    // A positional named FILE needs no type beside its name in the help.
    return app.add_option(name, file, help)
        ->type_name(name == "FILE" ? "" : "FILE")
        ->required()
        ->check(NonEmpty());
}

void Warn(const std::filesystem::path& file, const std::string& what) {
    std::cerr << kToolName << ": " << DisplayName(file) << ": warning: " << what << '\n';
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
