#include "render/ScriptFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <cmath>

#include "charset/CodePage.h"
#include "charset/Scripts.h"
#include "charset/SymbolChart.h"

namespace orvex {

namespace {

bool IsSymbolEncoded(const QFont& font) {
    return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Symbol);
}

// The character's cell starts here, one pixel in from the canvas's corner.
constexpr QPoint kCellOrigin(1, 1);

}  // namespace

QFont CaptureFont(QFont font) {
    font.setStyleStrategy(
        QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias | QFont::NoFontMerging));
    return font;
}

ScriptFont::ScriptFont(const QFont& font, const Script& script)
    : font_(font),
      script_(&script),
      codePage_(CodePageOf(script)),
      raw_(QRawFont::fromFont(font)),
      ascent_(QFontMetrics(font).ascent()),
      symbolFont_(IsSymbolEncoded(font)) {}

std::optional<char32_t> ScriptFont::CharacterFor(unsigned char code) const {
    if (codePage_ != nullptr) {
        std::optional<char32_t> character = codePage_->Decode(code);
        if (character && Has(*character)) return character;
        return std::nullopt;
    }
    // The symbol character set. A symbol font is asked for its own code, in the private-use
    // form or as the code itself (which is how a symbol font without a symbol map shows its
    // codes); any other font draws the chart's character for the code.
    if (symbolFont_) {
        if (Has(kSymbolMapBase + code)) return kSymbolMapBase + code;
        if (Has(code)) return char32_t(code);
        return std::nullopt;
    }
    std::optional<char32_t> character = SymbolChartCharacter(code);
    if (character && Has(*character)) return character;
    return std::nullopt;
}

std::vector<unsigned char> ScriptFont::CodesOf(const QString& text) const {
    const std::basic_string<unsigned char> codes = ScriptCodes(*script_, text.toStdU32String());
    return {codes.begin(), codes.end()};
}

void ScriptFont::DrawCode(QImage& canvas, unsigned char code) const {
    canvas.fill(Qt::white);
    const std::optional<char32_t> character = CharacterFor(code);
    if (!character) return;
    // The glyph is drawn as the font's own picture of the character, with no text layout in
    // between, so that each code gives exactly its one glyph.
    const QList<quint32> glyphs = raw_.glyphIndexesForString(QString::fromUcs4(&*character, 1));
    if (glyphs.size() != 1 || glyphs.front() == 0) return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions({QPointF(0, 0)});
    run.setUnderline(font_.underline());
    run.setStrikeOut(font_.strikeOut());
    const qreal advance = raw_.advancesForGlyphIndexes(glyphs).front().x();
    run.setBoundingRect(QRectF(0, -raw_.ascent(), advance, raw_.ascent() + raw_.descent()));

    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Black whatever the desktop's colours: a light text colour would capture as nothing.
    painter.setPen(Qt::black);
    // A character that reaches left of its cell (the hook of a J) moves right by that much,
    // so that its ink stays off the column the capture skips.
    const qreal overhang = -raw_.boundingRect(glyphs.front()).left();
    const int shift = overhang > 0 ? int(std::ceil(overhang)) : 0;
    painter.drawGlyphRun(QPointF(kCellOrigin.x() + shift, kCellOrigin.y() + ascent_), run);
}

}  // namespace orvex
