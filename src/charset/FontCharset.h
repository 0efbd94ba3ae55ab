#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// The character set a font file states for its codes: an X11 registry and encoding
// ("ISO8859-5", "KOI8-R", "Microsoft-CP1251", "ISO10646-1") or a yaff encoding ("koi8-r",
// "windows-1251", "unicode"). It tells the Unicode character each of the file's codes stands
// for, through the C library's iconv for every set iconv knows.
class FontCharset {
public:
    enum class Kind {
        Unicode,    // the codes are Unicode characters
        GameCodes,  // the codes are the game's own (the files this program writes)
        Converted,  // a set iconv knows: each code is converted to its character
        Unknown,    // a set iconv does not know: the codes can only be taken as they are
    };

    // The set a name stands for, in any case and with any separators; an empty name, one of
    // a set iconv does not know and one that is no plain name are Unknown.
    static FontCharset Named(std::string_view name);
    // An X11 registry and its encoding, as a BDF's CHARSET_REGISTRY and CHARSET_ENCODING or
    // the last two fields of its FONT name give them.
    static FontCharset OfRegistry(std::string_view registry, std::string_view encoding);

    Kind kind() const { return kind_; }
    // The name as the file gives it.
    const std::string& name() const { return name_; }

    // The character a code stands for: the code itself in a Unicode set, its conversion in a
    // set iconv knows; nothing for a code that is no character of the set, and for every
    // code of the game's or of an unknown set.
    std::optional<char32_t> CharacterOf(long code) const;

private:
    struct Converter;
    FontCharset(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

    Kind kind_;
    std::string name_;
    std::shared_ptr<Converter> converter_;
};

}  // namespace orvex
