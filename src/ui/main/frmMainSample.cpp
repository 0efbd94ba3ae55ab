// The sample text line: the typed text set with the font.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

#include "charset/CodeTable.h"
#include "charset/Scripts.h"
#include "font/SampleLine.h"
#include "ui/common/DrawingSurface.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/main/DrawGlyph.h"
#include "ui/main/FormatFilters.h"
#include "ui/main/frmGlyphTable.h"
#include "ui/main/frmMain.h"

namespace orvex {

const QString frmMain::kCodeTableSetting = QStringLiteral("CodeTable:");

void frmMain::RepaintSampleText() {
    picTest->Clear();
    // Characters without a code in the chosen script's code page have no glyph and draw
    // nothing.
    const std::basic_string<unsigned char> codes =
        ScriptCodes(sampleScript_, txtTest->text().toStdU32String());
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

void frmMain::mnuEditSampleScriptFromFile_Click() {
    FileRequest request;
    request.title = tr("Sample Script From File");
    request.filters = {tr("Code tables (*.txt *.TXT)"), tr("All files (*)")};
    const std::optional<FileChoice> chosen = platform_.files.ChooseFile(this, request);
    if (!chosen) {
        CheckSampleScriptItem();
        return;
    }
    Result<Script> table = ReadCodeTableFile(FsPath(chosen->path));
    if (!table) {
        CheckSampleScriptItem();
        ShowError(tr("Cannot read the code table \"%1\": %2.")
                      .arg(ShownName(chosen->path), FromStd(table.error())));
        return;
    }
    codeTablePath_ = QFileInfo(chosen->path).absoluteFilePath();
    SetSampleScript(table.value());
}

void frmMain::CheckSampleScriptItem() {
    if (sampleScript_.charSet == kCodeTableCharSet) {
        mnuEditSampleScriptFromFile->setChecked(true);
        return;
    }
    for (QAction* item : mnuEditSampleScriptItems)
        if (item->data().toInt() == sampleScript_.charSet) item->setChecked(true);
}

void frmMain::SetSampleScript(const Script& script) {
    sampleScript_ = script;
    SampleCharSet = script.charSet;
    CheckSampleScriptItem();
    mnuEditSampleScriptFromFile->setToolTip(
        script.charSet == kCodeTableCharSet ? ShownName(codeTablePath_) : QString());
    RepaintSampleText();
    ShowCodeTitle();
    if (GlyphTableWindow) GlyphTableWindow->SetSampleScript(script);
    if (!sampleScriptKey_.isEmpty())
        platform_.settings.SetValue(sampleScriptKey_, script.charSet == kCodeTableCharSet
                                                          ? kCodeTableSetting + codeTablePath_
                                                          : QString::fromStdString(script.caption));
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
        SetSampleScript(sampleScript_);
        return;
    }
    const QString remembered = platform_.settings.Value(sampleScriptKey_);
    if (remembered.startsWith(kCodeTableSetting)) {
        // A code table that can no longer be read leaves the script on show.
        const QString path = remembered.mid(kCodeTableSetting.size());
        if (Result<Script> table = ReadCodeTableFile(FsPath(path))) {
            codeTablePath_ = path;
            SetSampleScript(table.value());
        }
    } else if (const Script* script = ScriptNamed(remembered.toStdString())) {
        SetSampleScript(*script);
    }
}

}  // namespace orvex
