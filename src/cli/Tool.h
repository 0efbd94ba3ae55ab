#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/DisplayName.h"
#include "base/Result.h"
#include "base/SaveFile.h"

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace orvex::tool {

constexpr const char* kToolName = "orvexfont-tool";

// Exit statuses, as Unix tools give them.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the work failed: a file is missing, damaged or refused
constexpr int kExitUsage = 2;   // the command line itself is wrong

// A command line that is wrong in a way the parser cannot see (an unknown format or script).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Says on standard error what is wrong with a file ("orvexfont-tool: FILE: what") and gives
// kExitFailed for the command to return.
int Fail(const std::filesystem::path& file, const std::string& what);
// A warning in the same form; the command goes on.
void Warn(const std::filesystem::path& file, const std::string& what);
// kExitOk when the work on the file succeeded, else Fail with its error.
int Report(const std::filesystem::path& file, const Status& status);
// The same for a save, with a warning first for each thing it could not keep of the former
// file.
int Report(const std::filesystem::path& file, const Status& status, const SaveNotes& notes);

// What a command exits with once standard output has taken all it printed: kExitFailed, with
// a message, when it could not (a full disk, a closed pipe), whatever the command gave.
int FinishStandardOutput(int exitStatus);

// A file the command line must give, as an argument ("FONT") or an option ("-o,--output").
CLI::Option* AddFileOption(CLI::App& app, const std::string& name, std::filesystem::path& file,
                           const std::string& help);

// Refuses an empty value ("--codes \"\""), which would otherwise read as the option not
// given and so widen what the command changes.
const CLI::Validator& NonEmpty();

// Refuses a value that is no number from low to high, naming the range as people write it:
// "600 is not in 1 to 500".
CLI::Validator InRange(double low, double high);

// A message of the argument parser in the tool's own style: its first word in lower case, as
// every message of the tool begins ("the following argument was not expected"), unless the
// word is a name in capitals ("OUTPUT is required").
std::string ParserMessage(std::string message);

// A text as a JSON string, quoted and escaped.
std::string JsonQuoted(std::string_view text);

}  // namespace orvex::tool
