#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace orvex {

enum class ImportMode { Everything, Symbols, Range };

// What the import dialog's boxes hold when Import is pressed.
struct ImportInput {
    ImportMode mode = ImportMode::Everything;
    QString rangeFirst;  // first code of the range
    QString rangeLast;   // last code of the range
    QString rangeStart;  // first target code of the range; empty: the range's own codes
    std::vector<unsigned char> symbolCodes;  // the symbols' codes, in order
    QString symbolStart;  // first target code of the symbols; empty: each symbol's own code
};

// One glyph of an import: the code drawn, the entry it goes to and the progress after it.
struct ImportStep {
    unsigned char code;
    unsigned char target;
    int percent;
};

struct ImportPlan {
    unsigned char initChar = 0;  // the first target code of a range or of shifted symbols
    std::vector<ImportStep> steps;
};

// The glyphs to import, or nothing when the input is refused: a range box that is empty or no
// whole number, a code above 255, a range whose last code comes before its first, targets
// that would run past 255, or no symbol to import. The range's boxes take only digits, so
// their refusals need no words; the symbols' start code takes any text, so where that is
// what is refused, `refusal` gets a sentence saying why.
std::optional<ImportPlan> PlanImport(const ImportInput& input, unsigned char initChar,
                                     QString* refusal = nullptr);

// A box's text as a code-sized number: empty reads as 0; nothing for anything but digits.
// Numbers too large for any code read as kTooLarge.
std::optional<int> BoxValue(const QString& text);
constexpr int kTooLarge = 1 << 20;

}  // namespace orvex
