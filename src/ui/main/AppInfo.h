#pragma once

#include <QString>

namespace orvex {

// The program's identity: its title, version and web site, kept in this one place.
struct AppInfo {
    static constexpr int kMajor = ORVEX_VERSION_MAJOR;
    static constexpr int kMinor = ORVEX_VERSION_MINOR;
    static constexpr int kRevision = ORVEX_VERSION_REVISION;

    static QString Title() { return QStringLiteral("OrvexFont"); }
    static QString SiteAddress() { return QStringLiteral("https://orvexfont.example.org"); }
    // "2.7.5"
    static QString DottedVersion() {
        return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision);
    }
};

}  // namespace orvex
