#include "charset/Utf8Text.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace orvex {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// UTF-32 in the machine's own byte order, so that iconv's output is char32_t as it stands.
constexpr const char* kUtf32 = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";

// Every iconv has these two; a failure here is a broken system, not a text's fault.
iconv_t Open(const char* to, const char* from) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1)) {
        std::fprintf(stderr, "iconv cannot convert %s to %s\n", from, to);
        std::abort();
    }
    return converter;
}

}  // namespace

Utf8Decoder::Utf8Decoder() : converter_(Open(kUtf32, "UTF-8")) {}

Utf8Decoder::~Utf8Decoder() {
    iconv_close(iconv_t(converter_));
}

bool Utf8Decoder::Decode(std::string_view bytes, std::u32string& out, std::size_t* used) {
    // A character cut at the end of the last piece is completed a byte at a time from the
    // start of this one: it is at most 4 bytes long.
    while (!pending_.empty() && !bytes.empty()) {
        std::string cut = std::exchange(pending_, {}) + bytes.front();
        bytes.remove_prefix(1);
        if (!Decode(cut, out)) {
            if (used) *used = 0;
            return false;
        }
    }
    char32_t buffer[1024];
    char* in = const_cast<char*>(bytes.data());  // iconv only reads it
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* to = reinterpret_cast<char*>(buffer);
        std::size_t toLeft = sizeof buffer;
        const std::size_t done = iconv(iconv_t(converter_), &in, &inLeft, &to, &toLeft);
        const int error = errno;
        out.append(buffer, (sizeof buffer - toLeft) / sizeof(char32_t));
        if (done != std::size_t(-1) || error == E2BIG) continue;
        if (error == EINVAL) {  // the piece ends inside a character
            pending_.assign(in, inLeft);
            return true;
        }
        if (used) *used = bytes.size() - inLeft;
        return false;
    }
    return true;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    Utf8Decoder decoder;
    std::size_t used = 0;
    while (!decoder.Decode(text, characters, &used)) {
        characters += kReplacement;
        text.remove_prefix(used + 1);
    }
    if (decoder.InsideCharacter()) characters += kReplacement;
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    const iconv_t converter = Open("UTF-8", kUtf32);
    std::string text;
    char* in = reinterpret_cast<char*>(const_cast<char32_t*>(characters.data()));
    std::size_t inLeft = characters.size() * sizeof(char32_t);
    while (inLeft > 0) {
        char buffer[4096];
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        const std::size_t done = iconv(converter, &in, &inLeft, &to, &toLeft);
        const int error = errno;
        text.append(buffer, sizeof buffer - toLeft);
        if (done != std::size_t(-1) || error == E2BIG) continue;
        // A value that is no character (a surrogate, past U+10FFFF) stands as the replacement.
        text += "\xEF\xBF\xBD";
        in += sizeof(char32_t);
        inLeft -= sizeof(char32_t);
    }
    iconv_close(converter);
    return text;
}

std::string CodePointName(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(character));
    return name;
}

}  // namespace orvex
