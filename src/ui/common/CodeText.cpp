#include "ui/common/CodeText.h"

#include <QList>
#include <algorithm>

#include "charset/Scripts.h"

namespace orvex {

namespace {

constexpr int kLastCode = 255;

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsHexDigit(QChar c) {
    return IsDigit(c) || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
}

// The number the digits spell in the base, when it is a code.
std::optional<int> CodeOfDigits(const QString& digits, int base, bool (*isDigit)(QChar)) {
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    bool ok = false;
    const int value = digits.toInt(&ok, base);
    if (!ok || value > kLastCode) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ReadCodeText(const QString& text, const Script& script) {
    const QString typed = text.trimmed();
    if (typed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return CodeOfDigits(typed.mid(2), 16, IsHexDigit);
    // A digit alone is a number too, never the digit's character.
    if (!typed.isEmpty() && IsDigit(typed[0])) return CodeOfDigits(typed, 10, IsDigit);
    const QList<uint> characters = typed.toUcs4();
    if (characters.size() != 1) return std::nullopt;
    if (const std::optional<unsigned char> code = ScriptCodeOf(script, char32_t(characters[0])))
        return *code;
    return std::nullopt;
}

}  // namespace orvex
