#pragma once

#include <QFile>
#include <QString>
#include <filesystem>

namespace orvex {

// A path chosen in a window, as the core's file functions take it: in the file system's own
// encoding, so that any name the dialog can show opens.
inline std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace orvex
