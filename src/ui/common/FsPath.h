#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <string_view>

#include "base/DisplayName.h"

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
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Char c = FirstUtf8Char(bytes.substr(at));
        if (c.length == 0) {
            name.append(QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[at]))));
            ++at;
            continue;
        }
        if (c.value < 0xD800 || (c.value >= 0xE000 && c.value <= 0xFFFF)) {
            name.append(QChar(char16_t(c.value)));
        } else {
            const char32_t one[] = {c.value};
            name.append(QString::fromUcs4(one, 1));
        }
        at += c.length;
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
        // Most names are ASCII and the rest mostly other characters of the first plane:
        // encoded here, as QString::toUtf8 would encode them, without a string for each.
        const char16_t code = unit.unicode();
        if (code < 0x80) {
            bytes.push_back(char(code));
            continue;
        }
        if (!unit.isSurrogate()) {
            if (code < 0x800) {
                bytes.push_back(char(0xC0 | code >> 6));
            } else {
                bytes.push_back(char(0xE0 | code >> 12));
                bytes.push_back(char(0x80 | (code >> 6 & 0x3F)));
            }
            bytes.push_back(char(0x80 | (code & 0x3F)));
            continue;
        }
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

// A file name as a message of the window shows it: as every message of the program does
// (DisplayName), so that an odd name reads the same in the window and at a terminal.
inline QString ShownName(const QString& path) {
    return FsName(std::string_view(DisplayName(FsPath(path))));
}

}  // namespace orvex
