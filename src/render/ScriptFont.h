#pragma once

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QString>
#include <optional>
#include <vector>

namespace orvex {

class CodePage;
struct Script;

// The chosen font made fit for capture: glyphs come out as crisp one-bit pixels, and only
// this font draws, a character it lacks is never taken from another font.
QFont CaptureFont(QFont font);

// The chosen font in the chosen character set: which character each one-byte code draws,
// and the drawing of one code. Only this font ever draws; a character it lacks draws nothing,
// never a stand-in from another font.
class ScriptFont {
public:
    ScriptFont(const QFont& font, const Script& script);

    // The character that `code` draws, or nothing when the code is no character of the set
    // (an unassigned position, a lead byte of a two-byte set) or the font lacks it.
    std::optional<char32_t> CharacterFor(unsigned char code) const;
    // The codes of a text's characters, in order; characters without a code are skipped.
    std::vector<unsigned char> CodesOf(const QString& text) const;

    // Clears the canvas to white and draws the character of `code` in black, without edge
    // smoothing, with its cell's top-left corner at the canvas's (1, 1): the capture never
    // reads column 0 or row 0, so nothing of the character is lost there.
    void DrawCode(QImage& canvas, unsigned char code) const;

private:
    bool Has(char32_t character) const { return raw_.supportsCharacter(character); }

    QFont font_;
    const Script* script_;
    const CodePage* codePage_;
    QRawFont raw_;
    int ascent_;
    // A symbol font keeps its glyphs at its own one-byte codes instead of at the characters
    // of the symbol chart.
    bool symbolFont_;
};

}  // namespace orvex
