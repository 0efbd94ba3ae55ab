/*
 * Converts between Qt's strings and byte arrays and the standard types of the plain file helpers,
 * copying the bytes, and gives tests the name pattern for their temporary folders.
 */
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include "support/Files.h"

namespace orvex::testing {

QString TestTempRoot() {
    const QString root = qEnvironmentVariable("ORVEX_TEST_TMP", QDir::tempPath());
    // QTemporaryDir makes only the last folder of its template, so the root has to exist first.
    QDir().mkpath(root);
    return root + QStringLiteral("/XXXXXX");
}

QByteArray QBytes(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray ReadAll(const QString& path) {
    return QBytes(ReadFile(QFile::encodeName(path).toStdString()));
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    WriteFile(QFile::encodeName(path).toStdString(),
              std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        std::size_t(bytes.size())));
}

}  // namespace orvex::testing
