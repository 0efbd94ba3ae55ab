/*
 * Turns a text table of one-byte codes and their Unicode characters into a Script that holds a
 * CodePage made from them. ReadCodeTableFile checks the size, loads the whole file and passes its
 * bytes to ReadCodeTable, which goes through them line by line, splitting with Fields and reading
 * numbers with HexNumber. A line that fails a check ends the reading with a Failure carrying its
 * line number, so no partly filled page is returned.
 */
#include "charset/CodeTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/ByteSource.h"
#include "charset/CodePage.h"

namespace orvex {

namespace {

using std::to_string;

// A table of 256 lines with long comments is a few kilobytes; a larger file is no table.
constexpr std::int64_t kLargestTable = 1 << 20;

// Counting '\r' lets files with CRLF line ends read the same, as lines are split at '\n' alone.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The fields are views into the caller's text and are valid only as long as it is.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSpace(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsSpace(line[at])) ++at;
        // Spaces at the end of a line leave an empty field here, which is dropped.
        if (at > start) fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

// "0x41" as 0x41; nothing for anything else.
std::optional<long> HexNumber(std::string_view text) {
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 2, end, value, 16);
    // The digits must reach the end of the text: "0x4G" stops at the G and gives nothing.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

Failure AtLine(std::size_t line, const std::string& what) {
    return Failure(ErrorKind::BadData, "line " + to_string(line) + ": " + what);
}

}  // namespace

Result<Script> ReadCodeTable(std::span<const std::uint8_t> bytes, const std::string& name) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CodePage::Characters characters;
    // Lines count from 1, so 0 means the code was not given yet.
    std::array<std::size_t, 256> givenOn{};  // the line each code was given on
    bool any = false;
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without '\n' ends at the text's size; at then passes it and the loop stops.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.empty()) continue;
        const std::optional<long> code = HexNumber(fields[0]);
        if (!code)
            return AtLine(number, "\"" + std::string(fields[0]) +
                                      "\" is no code: a line gives a code and its character "
                                      "as 0xNN 0xUUUU");
        if (*code > 0xFF)
            return AtLine(number, "the code " + std::string(fields[0]) +
                                      " is above 0xFF; the game's codes are 0x00 to 0xFF");
        // Notes need a '#': "0x41 0x0041 LATIN" has three fields and is refused.
        if (fields.size() > 2)
            return AtLine(number, "more than a code and its character (0xNN 0xUUUU)");
        std::size_t& first = givenOn[std::size_t(*code)];
        if (first != 0)
            return AtLine(number, "the code " + std::string(fields[0]) +
                                      " is given a second time (first on line " + to_string(first) +
                                      ")");
        // Set before the character is looked at, so a code listed without one also counts as
        // given.
        first = number;
        if (fields.size() == 1) continue;  // a code that stands for no character
        const std::optional<long> character = HexNumber(fields[1]);
        if (!character || *character > 0x10FFFF || (*character >= 0xD800 && *character <= 0xDFFF))
            return AtLine(number, "\"" + std::string(fields[1]) +
                                      "\" is no Unicode character such as 0x0416");
        // Two codes may share a character; CodePage then encodes it to the lower code.
        characters[std::size_t(*code)] = char32_t(*character);
        any = true;
    }
    if (!any) return Result<Script>::Fail(ErrorKind::BadData, "the code table maps no code");
    return Script{name, kCodeTableCharSet, nullptr, std::make_shared<const CodePage>(characters)};
}

Result<Script> ReadCodeTableFile(const std::filesystem::path& path) {
    Result<FileSource> source = FileSource::Open(path);
    if (!source) return source.failure();
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (source->Size() > kLargestTable)
        return Result<Script>::Fail(ErrorKind::BadData, "it is larger than any code table (1 MiB)");
    std::vector<std::uint8_t> bytes(std::size_t(source->Size()));
    if (!source->Read(0, bytes))
        return Result<Script>::Fail(ErrorKind::Io, "the file could not be read to its end");
    return ReadCodeTable(bytes, path.filename().string());
}

}  // namespace orvex
