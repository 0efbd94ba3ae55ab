/*
 * Holds what the commands share: checks on option values, messages about files, and the exit
 * status. Messages from Fail and Warn pass through TellAbout to standard error, which leaves
 * standard output to results. Report turns a Status into an exit status by way of Fail, and
 * FinishStandardOutput has to come after the last print, since it may replace that status with a
 * failure.
 */
#include "cli/Tool.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

#include "base/DisplayName.h"

namespace orvex::tool {

const CLI::Validator& NonEmpty() {
    static const CLI::Validator kNonEmpty(
        [](const std::string& value) {
            // A validator accepts by returning an empty string; other text is the error shown.
            return value.empty() ? std::string("an empty value is not allowed") : std::string();
        },
        "", "NON-EMPTY");
    return kNonEmpty;
}

namespace {

// A whole number without decimals, any other as C++ writes it shortest.
std::string Number(double value) {
    // Bounds read as people write them: 500.0 gives "500", where to_string on the double would
    // give "500.000000"; 0.5 differs from its truncated 0 and goes to the stream.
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
            // The whole text must be used up, so "4x" is refused. strtod also accepts "nan", which
            // would pass both range comparisons below, and NaN is the one value unequal to itself.
            if (text.empty() || end != text.c_str() + text.size() || !(value == value))
                return "\"" + text + "\" is not a number";
            if (value < low || value > high) return text + " is not in " + range;
            return std::string();
        },
        "NUMBER in [" + Number(low) + " - " + Number(high) + "]", "RANGE");
}

std::string ParserMessage(std::string message) {
    // Both letters are tested, so "OUTPUT" stays as it is, and so does a one-letter first word
    // such as "A", which is followed by a space.
    if (message.size() > 1 && message[0] >= 'A' && message[0] <= 'Z' && message[1] >= 'a' &&
        message[1] <= 'z')
        message[0] = char(message[0] - 'A' + 'a');
    return message;
}

int FinishStandardOutput(int exitStatus) {
    std::cout.flush();
    // Cleared so that a stale value from earlier work is not reported as the reason. A write that
    // failed before this point still shows in the stream states tested next, though the message
    // may then carry no reason.
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout) return exitStatus;
    const std::string why = errno ? std::string(": ") + std::strerror(errno) : std::string();
    std::cerr << kToolName << ": standard output could not be written" << why << '\n';
    return kExitFailed;
}

namespace {

// A message about a file as one line, written at once: standard error writes each piece as
// it comes, and a line in pieces can interleave with another program's.
void TellAbout(const std::filesystem::path& file, const std::string& kind,
               const std::string& what) {
    std::cerr << std::string(kToolName) + ": " + DisplayName(file) + ": " + kind +
                     TerminalSafe(what) + '\n';
}

}  // namespace

int Fail(const std::filesystem::path& file, const std::string& what) {
    TellAbout(file, "", what);
    return kExitFailed;
}

int Report(const std::filesystem::path& file, const Status& status) {
    return status ? kExitOk : Fail(file, status.error());
}

int Report(const std::filesystem::path& file, const Status& status, const SaveNotes& notes) {
    // Notes are told first and whatever the status, so a failed save keeps its warnings and the
    // error comes last.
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
    TellAbout(file, "warning: ", what);
}

std::string JsonQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        // Quotes and backslashes take the short escape. The cast in the next test matters where
        // char is signed: bytes from 0x80 up would be negative there and be escaped as control
        // characters, breaking up UTF-8 text.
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

}  // namespace orvex::tool
