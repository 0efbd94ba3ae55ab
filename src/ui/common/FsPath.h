#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <string_view>

namespace orvex {

// File names are bytes on this platform, mostly UTF-8 but not always. A window holds them as
// QString; the two functions below carry every name across unchanged, also one that is not
// valid UTF-8: each byte that is no part of a UTF-8 character stands in the QString as the
// lone surrogate U+DC00 + byte (as other toolkits escape such bytes), and goes back to that
// byte. Names that are valid UTF-8 read as the text they spell.

// The file name a window shows and passes on, from the platform's bytes.
inline QString FsName(std::string_view bytes) {
    QString name;
    name.reserve(qsizetype(bytes.size()));
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
        bool valid = length > 0 && at + length <= bytes.size();
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[at + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and codes past U+10FFFF are no UTF-8 characters.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            name.append(QChar(char16_t(0xDC00 + lead)));
            ++at;
            continue;
        }
        const char32_t one[] = {code};
        name.append(QString::fromUcs4(one, 1));
        at += length;
    }
    return name;
}

inline QString FsName(const std::filesystem::path& path) {
    return FsName(std::string_view(path.native()));
}

// A path chosen in a window, as the core's file functions take it: the platform's bytes.
inline std::filesystem::path FsPath(const QString& path) {
    std::string bytes;
    bytes.reserve(std::size_t(path.size()));
    for (qsizetype at = 0; at < path.size(); ++at) {
        const QChar unit = path[at];
        if (unit.isLowSurrogate() && unit.unicode() >= 0xDC80 && unit.unicode() <= 0xDCFF &&
            !(at > 0 && path[at - 1].isHighSurrogate())) {
            bytes.push_back(char(unit.unicode() - 0xDC00));
            continue;
        }
        const qsizetype length =
            unit.isHighSurrogate() && at + 1 < path.size() && path[at + 1].isLowSurrogate() ? 2 : 1;
        bytes += path.mid(at, length).toUtf8().toStdString();
        at += length - 1;
    }
    return std::filesystem::path(std::move(bytes));
}

// The local file a file: address names, from the bytes its escapes stand for (QUrl itself
// would read them as UTF-8 and lose any other byte).
inline QString FsNameOfUrl(const QUrl& url) {
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return FsName(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace orvex
