/*
 * Builds message lines for an unknown character set, for left-out codes and for up to eight
 * adjustments, and joins them with line breaks.
 */
#include "ui/main/ReadNotes.h"

#include <QCoreApplication>
#include <QStringList>

namespace orvex {

QString ReadNotesText(const FontReadNotes& notes) {
    constexpr std::size_t kShown = 8;
    QStringList lines;
    if (!notes.unknownCharset.empty())
        lines << QCoreApplication::translate("frmMain",
                                             "Its character set %1 is not known here, so its "
                                             "codes were taken as the font's codes.")
                     .arg(QString::fromStdString(notes.unknownCharset));
    // One and many are separate strings, since the singular has no number to fill in.
    if (notes.skippedCodes > 0)
        lines << (notes.skippedCodes == 1
                      ? QCoreApplication::translate(
                            "frmMain", "1 character outside the codes 0 to 255 was left out.")
                      : QCoreApplication::translate(
                            "frmMain", "%1 characters outside the codes 0 to 255 were left out.")
                            .arg(notes.skippedCodes));
    for (std::size_t i = 0; i < notes.adjustments.size() && i < kShown; ++i)
        lines << QString::fromStdString(notes.adjustments[i]);
    // Ten adjustments give eight lines and then "... and 2 more."; exactly eight give no such
    // line.
    if (notes.adjustments.size() > kShown)
        lines << QCoreApplication::translate("frmMain", "... and %1 more.")
                     .arg(notes.adjustments.size() - kShown);
    return lines.join(u'\n');
}

}  // namespace orvex
