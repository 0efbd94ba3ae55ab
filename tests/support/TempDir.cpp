#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include "support/Files.h"

namespace orvex::testing {

QString TestTempRoot() {
    const QString root = qEnvironmentVariable("ORVEX_TEST_TMP", QDir::tempPath());
    QDir().mkpath(root);
    return root + QStringLiteral("/XXXXXX");
}

QByteArray ReadAll(const QString& path) {
    const Bytes bytes = ReadFile(QFile::encodeName(path).toStdString());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    WriteFile(QFile::encodeName(path).toStdString(),
              std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        std::size_t(bytes.size())));
}

}  // namespace orvex::testing
