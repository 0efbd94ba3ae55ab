#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvex {

// Pieces shared by the readers of text font formats.

// The lines of a text, without their endings (LF, CR LF or CR), views into bytes.
std::vector<std::string_view> SplitLines(std::span<const std::uint8_t> bytes);

bool IsBlank(char c);  // a space or a tab
std::string_view Trimmed(std::string_view text);
// The words of a line, split at spaces and tabs.
std::vector<std::string_view> Words(std::string_view line);
// A whole word as a decimal integer with an optional sign; nullopt for anything else,
// a value outside int included.
std::optional<int> ParseInt(std::string_view word);

}  // namespace orvex
