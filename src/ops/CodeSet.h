#pragma once

#include <bitset>
#include <span>
#include <vector>

#include "font/GlyphTable.h"

namespace orvex {

// A set of character codes: the glyphs an operation works on. A code is in it or not, so a
// list that names a code twice still chooses it once.
class CodeSet {
public:
    CodeSet() = default;
    explicit CodeSet(std::span<const unsigned char> codes) {
        for (unsigned char code : codes) bits_.set(code);
    }
    static CodeSet All() {
        CodeSet all;
        all.bits_.set();
        return all;
    }

    void Add(unsigned char code) { bits_.set(code); }
    void Toggle(unsigned char code) { bits_.flip(code); }
    bool Contains(int code) const { return GlyphTable::IsCode(code) && bits_.test(code); }
    int Count() const { return int(bits_.count()); }
    bool IsEmpty() const { return bits_.none(); }
    // Every code that is not in this set.
    CodeSet Others() const {
        CodeSet others;
        others.bits_ = ~bits_;
        return others;
    }
    // The codes in ascending order.
    std::vector<unsigned char> Codes() const {
        std::vector<unsigned char> codes;
        for (int code = 0; code < GlyphTable::kGlyphCount; ++code)
            if (bits_.test(code)) codes.push_back(static_cast<unsigned char>(code));
        return codes;
    }

    // The codes in either set, in both, and in one of them only.
    CodeSet operator|(const CodeSet& other) const {
        CodeSet either;
        either.bits_ = bits_ | other.bits_;
        return either;
    }
    CodeSet operator&(const CodeSet& other) const {
        CodeSet both;
        both.bits_ = bits_ & other.bits_;
        return both;
    }
    CodeSet operator^(const CodeSet& other) const {
        CodeSet one;
        one.bits_ = bits_ ^ other.bits_;
        return one;
    }

    bool operator==(const CodeSet&) const = default;

private:
    std::bitset<GlyphTable::kGlyphCount> bits_;
};

}  // namespace orvex
