#include "ui/common/AccessKeys.h"

#include <optional>

namespace orvex {

namespace {

// Where the caption's access key goes: a word's first free letter, else any free letter.
std::optional<qsizetype> FreeLetter(const QString& caption, const QString& taken) {
    const auto isFree = [&](qsizetype i) {
        return caption[i].isLetterOrNumber() && !taken.contains(caption[i].toUpper());
    };
    for (qsizetype i = 0; i < caption.size(); ++i)
        if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && isFree(i)) return i;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (isFree(i)) return i;
    return std::nullopt;
}

}  // namespace

QStringList WithAccessKeys(const QStringList& captions, const QString& taken) {
    QString used = taken.toUpper();
    QStringList keyed;
    for (const QString& caption : captions) {
        const std::optional<qsizetype> at = FreeLetter(caption, used);
        QString text = caption;
        text.replace(u'&', QStringLiteral("&&"));
        if (at) {
            used += caption[*at].toUpper();
            // The ampersands doubled before the letter move it on by one each.
            text.insert(*at + caption.left(*at).count(u'&'), u'&');
        }
        keyed << text;
    }
    return keyed;
}

}  // namespace orvex
