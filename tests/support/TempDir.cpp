#include "support/TempDir.h"

#include <QDir>
#include <QFile>

namespace orvex::testing {

QString TestTempRoot() {
    const QString root = qEnvironmentVariable("ORVEX_TEST_TMP", QDir::tempPath());
    QDir().mkpath(root);
    return root + QStringLiteral("/XXXXXX");
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace orvex::testing
