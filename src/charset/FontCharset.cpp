#include "charset/FontCharset.h"

#include "charset/IconvCharacter.h"
#include "charset/Scripts.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvex {

namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// iconv reads options from its names ("//TRANSLIT", "//IGNORE"); a name from a file reaches
// it only when it is a plain name of letters, digits and separators.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
               c == ':';
    });
}

// How a set's codes become the bytes iconv converts.
enum class Form {
    Bytes,  // a code below 256 is one byte, a larger one two, high byte first
    // The two-byte sets of 94 x 94 characters (JIS X 0208, GB 2312, KS C 5601), whose codes
    // X11 fonts give with both bytes in 0x21 to 0x7E: their EUC form sets the top bit of each.
    Euc94,
};

struct Known {
    std::string_view prefix;  // of the folded name
    const char* iconvName;
    Form form = Form::Bytes;
};

// The names that fonts give and iconv spells otherwise; any other name goes to iconv as it is.
constexpr std::array kKnown{
    Known{"iso6461991irv", "ASCII"},
    Known{"iso646irv", "ASCII"},
    Known{"jisx0201", "SHIFT_JIS"},  // its single bytes are JIS X 0201, yen sign and all
    Known{"jisx0208", "EUC-JP", Form::Euc94},
    Known{"gb2312", "GB2312", Form::Euc94},
    Known{"ksc5601", "EUC-KR", Form::Euc94},
    Known{"ksx1001", "EUC-KR", Form::Euc94},
    Known{"big5", "BIG5"},
    Known{"tis620", "TIS-620"},
    Known{"paratypept154", "PT154"},
    Known{"paratype154", "PT154"},
    Known{"macroman", "MACINTOSH"},
};

// The iconv name of a folded name that fonts spell with a vendor or a number of their own:
// "microsoftcp1251", "windows1251", "oem437", "ibm437", "iso88595", "latin1".
std::optional<std::string> NumberedName(const std::string& folded) {
    for (std::string_view vendor :
         {"microsoftcp", "microsoftwin", "windows", "ibmcp", "ibm", "oem", "cp", "mswin"})
        if (folded.starts_with(vendor) && IsDigits(std::string_view(folded).substr(vendor.size())))
            return "CP" + folded.substr(vendor.size());
    if (folded.starts_with("iso8859") && IsDigits(std::string_view(folded).substr(7)))
        return "ISO-8859-" + folded.substr(7);
    if (folded.starts_with("latin") && IsDigits(std::string_view(folded).substr(5)))
        return "LATIN" + folded.substr(5);
    return std::nullopt;
}

}  // namespace

struct FontCharset::Converter {
    iconv_t cd;
    Form form;
    Converter(iconv_t cd, Form form) : cd(cd), form(form) {}
    ~Converter() { iconv_close(cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
};

FontCharset FontCharset::Named(std::string_view name) {
    const std::string folded = Folded(name);
    FontCharset charset(Kind::Unknown, std::string(name));
    if (folded.starts_with("iso10646") || folded == "unicode" || folded == "ucs")
        charset.kind_ = Kind::Unicode;
    else if (folded == "orvexfontgame")
        charset.kind_ = Kind::GameCodes;
    if (charset.kind_ != Kind::Unknown || folded.empty()) return charset;

    std::string iconvName = IsPlainName(name) ? std::string(name) : "";
    Form form = Form::Bytes;
    for (const Known& known : kKnown)
        if (folded.starts_with(known.prefix)) {
            iconvName = known.iconvName;
            form = known.form;
            break;
        }
    if (std::optional<std::string> numbered = NumberedName(folded)) iconvName = *numbered;
    if (iconvName.empty()) return charset;
    const iconv_t cd = iconv_open(kIconvCharacters, iconvName.c_str());
    if (cd == iconv_t(-1)) return charset;
    charset.kind_ = Kind::Converted;
    charset.converter_ = std::make_shared<Converter>(cd, form);
    return charset;
}

FontCharset FontCharset::OfRegistry(std::string_view registry, std::string_view encoding) {
    return Named(std::string(registry) + "-" + std::string(encoding));
}

std::optional<char32_t> FontCharset::CharacterOf(long code) const {
    if (code < 0) return std::nullopt;
    if (kind_ == Kind::Unicode)
        return code <= 0x10FFFF ? std::optional<char32_t>(char32_t(code)) : std::nullopt;
    if (kind_ != Kind::Converted || code > 0xFFFF) return std::nullopt;
    char in[2];
    std::size_t inLeft = 0;
    if (code < 0x100) {
        in[inLeft++] = char(code);
    } else {
        int high = int(code >> 8), low = int(code & 0xFF);
        if (converter_->form == Form::Euc94) {
            if (high < 0x21 || high > 0x7E || low < 0x21 || low > 0x7E) return std::nullopt;
            high |= 0x80, low |= 0x80;
        }
        in[inLeft++] = char(high);
        in[inLeft++] = char(low);
    }
    return IconvCharacter(converter_->cd, std::span<const char>(in, inLeft));
}

}  // namespace orvex
