/*
 * Converts between a font code and the text a user types or reads for it. ReadCodeText tries
 * hexadecimal, then decimal, then a single character, and CodeOfDigits applies the same 255 limit
 * to both number forms. CodeWithCharacter builds on CodeName and adds the script's character.
 */
#include "ui/common/CodeText.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>

#include "charset/Scripts.h"
#include "charset/SymbolChart.h"
#include "formats/ScriptGlyphs.h"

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
    // The digits are checked first because toInt would also take a sign, as in "+5". The empty
    // test is needed since all_of is true for an empty text.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    bool ok = false;
    const int value = digits.toInt(&ok, base);
    // A number too long for an int, such as 99999999999, clears ok and is refused as well.
    if (!ok || value > kLastCode) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ReadCodeText(const QString& text, const Script& script) {
    const QString typed = text.trimmed();
    // Has to come before the decimal test: "0x41" begins with a digit and would be refused there.
    if (typed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return CodeOfDigits(typed.mid(2), 16, IsHexDigit);
    // A digit alone is a number too, never the digit's character.
    if (!typed.isEmpty() && IsDigit(typed[0])) return CodeOfDigits(typed, 10, IsDigit);
    // Counted in UCS-4, a character stored as a surrogate pair is still one. Blank text gives none
    // and is refused.
    const QList<uint> characters = typed.toUcs4();
    if (characters.size() != 1) return std::nullopt;
    if (const std::optional<unsigned char> code = ScriptCodeOf(script, char32_t(characters[0])))
        return *code;
    return std::nullopt;
}

QString CodeName(int code) {
    // Only the digits are put in upper case, so the x stays small: 10 gives "10 (0x0A)".
    return QStringLiteral("%1 (0x%2)")
        .arg(code)
        .arg(QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
}

QString CodeWithCharacter(int code, const Script& script) {
    // The symbol set's codes stand for the characters of its chart, which ReadCodeText takes.
    const std::optional<char32_t> character =
        script.charSet == kSymbolCharSet ? SymbolChartCharacter(static_cast<unsigned char>(code))
                                         : CharacterInScript(script, code);
    if (!character)
        return QCoreApplication::translate("CodeText", "%1: no character in the %2 script")
            .arg(CodeName(code), QString::fromLatin1(script.caption));
    // At least four digits, padded with zeros: 65 gives U+0041.
    const QString number =
        QStringLiteral("U+%1").arg(uint(*character), 4, 16, QLatin1Char('0')).toUpper();
    const QString text = QString::fromUcs4(&*character, 1);
    if (!QChar::isPrint(*character)) return CodeName(code) + QStringLiteral(": ") + number;
    return CodeName(code) + QStringLiteral(": ") + text + QStringLiteral(", ") + number;
}

}  // namespace orvex
