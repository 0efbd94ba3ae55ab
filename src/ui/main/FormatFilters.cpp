/*
 * Turns format entries into the text of file dialog filters and into readable lists. The filter
 * functions build on one another, from extensions to patterns to description and pattern pairs,
 * which OpenFilter joins with bars.
 */
#include "ui/main/FormatFilters.h"

#include <QCoreApplication>

namespace orvex {

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("frmMain", text);
}

}  // namespace

QString FromStd(std::string_view text) {
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Listed(const QStringList& items, const QString& lastJoin) {
    // No items give an empty string and one item gives itself; A, B, C with "or" gives "A, B" + "
    // or " + "C".
    if (items.size() < 2) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + u' ' + lastJoin + u' ' +
           items.back();
}

QStringList FormatExtensions(const FormatList& formats) {
    QStringList extensions;
    for (const FontFormatEntry* entry : formats)
        for (std::string_view extension : entry->extensions) extensions << FromStd(extension);
    return extensions;
}

QString FormatPatterns(const FormatList& formats) {
    QStringList patterns;
    for (const QString& extension : FormatExtensions(formats)) patterns << u'*' + extension;
    return patterns.join(u';');
}

QStringList FormatFilters(const FormatList& formats) {
    QStringList filters;
    for (const FontFormatEntry* entry : formats)
        filters << FromStd(entry->label) << FormatPatterns({entry});
    return filters;
}

QString OpenFilter(const FormatList& formats) {
    QStringList titles;
    for (const FontFormatEntry* entry : formats) titles << FromStd(entry->title);
    QStringList filters;
    // With a single format this pair would only repeat the format's own entry.
    if (formats.size() > 1)
        filters << Tr("%1 fonts").arg(Listed(titles, Tr("and"))) << FormatPatterns(formats);
    filters << FormatFilters(formats) << Tr("All Files") << QStringLiteral("*.*");
    return filters.join(u'|');
}

}  // namespace orvex
