/*
 * Turns what the import dialog holds into an ordered list of steps, each with a source code, a
 * target entry and a progress figure; nothing is drawn here. PlanImport picks one planner by mode,
 * and BoxValue reads the typed numbers for the range and symbol planners. Those two check their
 * bounds before building any step, so the narrowing casts to unsigned char never wrap.
 */
#include "render/ImportPlan.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

constexpr int kLastCode = 255;

// The whole part of done / total x 100, worked out in double precision in that order: 29 of
// 100 gives 28, as 29 / 100 is a little less than 0.29. A range of one code shows 100.
int Percent(int done, int total) {
    // Without this, 0 / 0 would give NaN, which has no defined conversion to int.
    if (total == 0) return 100;
    return int(std::floor(double(done) / double(total) * 100.0));
}

std::optional<ImportPlan> PlanEverything(unsigned char initChar) {
    ImportPlan plan;
    plan.initChar = initChar;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code <= kLastCode; ++code)
        plan.steps.push_back({static_cast<unsigned char>(code), static_cast<unsigned char>(code),
                              Percent(code, kLastCode)});
    return plan;
}

std::optional<ImportPlan> PlanRange(const ImportInput& input) {
    // BoxValue reads an empty box as 0, so blank boxes have to be refused before it is asked.
    if (input.rangeFirst.trimmed().isEmpty() || input.rangeLast.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> first = BoxValue(input.rangeFirst);
    const std::optional<int> last = BoxValue(input.rangeLast);
    if (!first || !last || *first > kLastCode || *last > kLastCode || *first > *last)
        return std::nullopt;
    const std::optional<int> start =
        input.rangeStart.trimmed().isEmpty() ? first : BoxValue(input.rangeStart);
    // Since last is not below first, this also keeps the start itself within 255. Codes 65 to 90
    // from 230 end at 255 and pass; from 240 they would end at 265 and are refused.
    if (!start || *start + (*last - *first) > kLastCode) return std::nullopt;

    ImportPlan plan;
    plan.initChar = static_cast<unsigned char>(*start);
    // Codes 65 to 90 with start 97 go to 97 to 122. Progress counts from the first code, so it
    // runs from 0 to 100.
    for (int code = *first; code <= *last; ++code)
        plan.steps.push_back({static_cast<unsigned char>(code),
                              static_cast<unsigned char>(code - *first + *start),
                              Percent(code - *first, *last - *first)});
    return plan;
}

std::optional<ImportPlan> PlanSymbols(const ImportInput& input, unsigned char initChar,
                                      QString* refusal) {
    // This refusal leaves the refusal text untouched; only a bad start code writes one.
    if (input.symbolCodes.empty()) return std::nullopt;
    const int count = int(input.symbolCodes.size());
    std::optional<int> start;
    if (!input.symbolStart.trimmed().isEmpty()) {
        start = BoxValue(input.symbolStart);
        const auto refuse = [refusal](const QString& why) {
            if (refusal) *refusal = why;
            return std::nullopt;
        };
        if (!start || *start > kLastCode)
            return refuse(QCoreApplication::translate(
                              "ImportPlan",
                              "The symbols cannot start at code \"%1\": give a whole number "
                              "from 0 to 255.")
                              .arg(input.symbolStart));
        // Ten symbols from 246 end exactly at 255; from 250 the last would need 259.
        if (*start + count - 1 > kLastCode)
            return refuse(QCoreApplication::translate(
                              "ImportPlan",
                              "The %1 symbols cannot start at code %2: the last would go to "
                              "code %3, past 255.")
                              .arg(count)
                              .arg(*start)
                              .arg(*start + count - 1));
    }

    ImportPlan plan;
    plan.initChar = start ? static_cast<unsigned char>(*start) : initChar;
    for (int k = 0; k < count; ++k) {
        const unsigned char code = input.symbolCodes[std::size_t(k)];
        // Shifted symbols take consecutive entries, even when a code occurs twice; unshifted, a
        // repeated code writes the same entry again.
        const unsigned char target = start ? static_cast<unsigned char>(*start + k) : code;
        plan.steps.push_back({code, target, Percent(k + 1, count)});
    }
    return plan;
}

}  // namespace

std::optional<int> BoxValue(const QString& text) {
    const QString digits = text.trimmed();
    int value = 0;
    for (QChar character : digits) {
        if (character < u'0' || character > u'9') return std::nullopt;
        // Capping at every digit keeps the int from overflowing however long the text is, while
        // the loop still goes on to refuse a later character that is no digit.
        value = std::min(value * 10 + (character.unicode() - u'0'), kTooLarge);
    }
    return value;
}

std::optional<ImportPlan> PlanImport(const ImportInput& input, unsigned char initChar,
                                     QString* refusal) {
    switch (input.mode) {
        case ImportMode::Everything:
            return PlanEverything(initChar);
        case ImportMode::Range:
            return PlanRange(input);
        case ImportMode::Symbols:
            return PlanSymbols(input, initChar, refusal);
    }
    return std::nullopt;
}

}  // namespace orvex
