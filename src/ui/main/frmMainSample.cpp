// The sample text line: the typed text set with the font.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

#include "charset/Scripts.h"
#include "font/SampleLine.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/main/DrawGlyph.h"
#include "ui/main/frmGlyphTable.h"
#include "ui/main/frmMain.h"

namespace orvex {

void frmMain::RepaintSampleText() {
    picTest->Clear();
    // Characters without a code in the chosen script's code page have no glyph and draw
    // nothing.
    const std::basic_string<unsigned char> codes =
        ScriptCodes(ScriptWithCharSet(SampleCharSet), txtTest->text().toStdU32String());
    for (const GlyphPlacement& placed :
         LayOutSampleLine(document_.Table(), codes, ArabicMode).glyphs)
        DrawGlyph(*picTest, placed.x, placed.y, document_.Table()[placed.code]);
}

void frmMain::picTest_Paint() {
    RepaintSampleText();
}

void frmMain::txtTest_Change() {
    RepaintSampleText();
}

void frmMain::Check1_Click() {
    ArabicMode = !ArabicMode;
    RepaintSampleText();
}

void frmMain::mnuEditSampleScript_Click(int charSet) {
    SetSampleScript(ScriptWithCharSet(charSet));
}

void frmMain::SetSampleScript(const Script& script) {
    SampleCharSet = script.charSet;
    for (QAction* item : mnuEditSampleScriptItems)
        if (item->data().toInt() == script.charSet) item->setChecked(true);
    RepaintSampleText();
    ShowCodeTitle();
    if (GlyphTableWindow) GlyphTableWindow->SetSampleScript(script);
    if (!sampleScriptKey_.isEmpty())
        platform_.settings.SetValue(sampleScriptKey_, QString::fromLatin1(script.caption));
}

namespace {

// One key per font file or archive, by its path with links followed, so that every name of
// the file finds it; the path's bytes are escaped, as a key's own separators may stand in a
// file name. A font of no file, or of another tool's format, has none.
QString SampleScriptKey(const FontSource& source) {
    if (source.kind != FontSource::Kind::FontFile && source.kind != FontSource::Kind::ArchiveEntry)
        return {};
    const QFileInfo file(FsName(source.path));
    const QString canonical = file.canonicalFilePath();
    const std::string bytes = FsPath(canonical.isEmpty() ? file.absoluteFilePath() : canonical);
    return QStringLiteral("SampleScript/") +
           QString::fromLatin1(QByteArray::fromStdString(bytes).toPercentEncoding());
}

}  // namespace

void frmMain::FollowSampleScriptOfSource(FontDocument::SourceUse use) {
    const QString key = SampleScriptKey(document_.Source());
    if (key == sampleScriptKey_) return;
    sampleScriptKey_ = key;
    if (sampleScriptKey_.isEmpty()) return;
    // A font saved to a file leaves the script on show remembered for it; one read from a
    // file takes the script remembered for it, if any.
    if (use == FontDocument::SourceUse::Saved) {
        SetSampleScript(ScriptWithCharSet(SampleCharSet));
        return;
    }
    const QString remembered = platform_.settings.Value(sampleScriptKey_);
    if (const Script* script = ScriptNamed(remembered.toStdString())) SetSampleScript(*script);
}

}  // namespace orvex
