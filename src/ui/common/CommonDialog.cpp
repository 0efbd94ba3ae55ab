#include "ui/common/CommonDialog.h"

namespace orvex {

namespace {
QString QtPatterns(const QString& patterns) {
    QStringList result;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        if (pattern == QStringLiteral("*.*")) {
            result << QStringLiteral("*");
            continue;
        }
        for (const QString& form : {pattern, pattern.toLower(), pattern.toUpper()})
            if (!result.contains(form)) result << form;
    }
    return result.join(u' ');
}
}  // namespace

QStringList CommonDialogControl::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QtPatterns(parts[i + 1]));
    return filters;
}

QString CommonDialogControl::FilterExtension() const {
    const QStringList parts = Filter.split(u'|');
    const qsizetype patterns = 2 * qsizetype(FilterIndex) + 1;
    if (FilterIndex < 0 || patterns >= parts.size()) return {};
    const QString first = parts[patterns].section(u';', 0, 0);
    const QString extension = first.startsWith(QStringLiteral("*.")) ? first.mid(1) : QString();
    if (extension.size() < 2 || extension.contains(u'*') || extension.contains(u'?')) return {};
    return extension;
}

bool CommonDialogControl::ShowOpen(QWidget* parent) {
    return ShowFile(parent, FileRequest::Kind::Open);
}

bool CommonDialogControl::ShowSave(QWidget* parent) {
    return ShowFile(parent, FileRequest::Kind::Save);
}

bool CommonDialogControl::ShowFile(QWidget* parent, FileRequest::Kind kind) {
    const std::optional<FileChoice> chosen =
        files_.ChooseFile(parent, FileRequest{kind, FileName, NameFilters(Filter), DialogTitle});
    if (!chosen) return false;
    FileName = chosen->path;
    FilterIndex = chosen->filter;
    return true;
}

bool CommonDialogControl::ShowFont(QWidget* parent) {
    const std::optional<QFont> chosen = fonts_.ChooseFont(parent);
    if (!chosen) return false;
    Font = *chosen;
    return true;
}

}  // namespace orvex
