/*
 * Keeps the state of the file and font dialogs and passes the actual choosing to the two services.
 * ShowOpen and ShowSave differ only in the kind they hand to ShowFile, which builds the request
 * from the public fields and writes the answer back to them.
 */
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
        // Both cases are listed beside the pattern as given, without repeats: "*.LDC" becomes
        // "*.LDC *.ldc".
        for (const QString& form : {pattern, pattern.toLower(), pattern.toUpper()})
            if (!result.contains(form)) result << form;
    }
    return result.join(u' ');
}
}  // namespace

QStringList CommonDialogControl::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs, so a last description without a pattern is dropped and an empty
    // filter gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QtPatterns(parts[i + 1]));
    return filters;
}

bool CommonDialogControl::ShowOpen(QWidget* parent, int initialFilter) {
    return ShowFile(parent, FileRequest::Kind::Open, initialFilter);
}

bool CommonDialogControl::ShowSave(QWidget* parent, int initialFilter) {
    return ShowFile(parent, FileRequest::Kind::Save, initialFilter);
}

bool CommonDialogControl::ShowFile(QWidget* parent, FileRequest::Kind kind, int initialFilter) {
    // The request starts from initialFilter, not from the FilterIndex the last dialog left.
    const std::optional<FileChoice> chosen = files_.ChooseFile(
        parent, FileRequest{kind, FileName, NameFilters(Filter), DialogTitle, initialFilter});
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
