#pragma once

#include <string>

namespace orvex {

// The program's identity: its title, version and web site, kept in this one place for the
// editor and the command-line tool alike.
struct AppInfo {
    static constexpr int kMajor = ORVEX_VERSION_MAJOR;
    static constexpr int kMinor = ORVEX_VERSION_MINOR;
    static constexpr int kRevision = ORVEX_VERSION_REVISION;

    static std::string Title() { return "OrvexFont"; }
    static std::string SiteAddress() { return "https://orvexfont.example.org"; }
    // "2.7.5"
    static std::string DottedVersion() {
        return std::to_string(kMajor) + "." + std::to_string(kMinor) + "." +
               std::to_string(kRevision);
    }
};

}  // namespace orvex
