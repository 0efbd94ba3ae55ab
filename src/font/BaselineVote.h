#pragma once

#include <algorithm>
#include <map>
#include <optional>

namespace orvex {

// Fonts that store no baseline show it in their ink: the capitals and digits stand on it.
// Each such glyph votes for the row below its lowest ink, and the row most of them share wins.

inline bool IsCapitalOrDigit(char32_t character) {
    return (character >= U'0' && character <= U'9') || (character >= U'A' && character <= U'Z');
}

class BaselineVote {
public:
    void Add(int row) { ++votes_[row]; }
    // The row with the most votes (the topmost of those tied); nothing without votes.
    std::optional<int> Winner() const {
        if (votes_.empty()) return std::nullopt;
        return std::max_element(votes_.begin(), votes_.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }

private:
    std::map<int, int> votes_;  // row -> glyphs standing on it
};

}  // namespace orvex
