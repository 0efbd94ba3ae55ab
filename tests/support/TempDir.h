#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "support/Bytes.h"

namespace orvex::testing {

// A fresh folder for one test, below the build's test folder when the build names one.
QString TestTempRoot();

// The same bytes in Qt's array.
QByteArray QBytes(const Bytes& bytes);

// The Qt face of ReadFile and WriteFile (support/Files.h).
QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

}  // namespace orvex::testing
