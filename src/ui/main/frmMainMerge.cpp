// File > Merge From File...: the glyphs of some codes taken from a font file of any format
// read, in one undoable step; a font labelled by characters gives the codes its characters
// have in the chosen script.
#include <QStringList>

#include "font/MergeGlyphs.h"
#include "render/GlyphSource.h"
#include "ui/common/FsPath.h"
#include "ui/main/ReadNotes.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmMerge.h"

namespace orvex {

namespace {

QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// "*.psf;*.psf.gz": a filter's patterns for the ways the format's file names end.
QString Patterns(std::span<const GlyphSourceFormat> formats) {
    QStringList patterns;
    for (const GlyphSourceFormat& format : formats)
        for (std::string_view ending : format.endings) patterns << u'*' + FromStd(ending);
    return patterns.join(u';');
}

// Every format glyphs are taken from first, then each on its own, then any file.
QString MergeFilter() {
    QStringList filters{frmMain::tr("Font files"), Patterns(GlyphSourceFormats())};
    for (const GlyphSourceFormat& format : GlyphSourceFormats())
        filters << FromStd(format.label) << Patterns({&format, 1});
    filters << frmMain::tr("All Files") << QStringLiteral("*.*");
    return filters.join(u'|');
}

// ".ldc, .bdf, ... or .fnt"
QString EndingList() {
    QStringList endings;
    for (const GlyphSourceFormat& format : GlyphSourceFormats())
        for (std::string_view ending : format.endings) endings << FromStd(ending);
    const QString last = endings.takeLast();
    return endings.join(QStringLiteral(", ")) + u' ' + frmMain::tr("or") + u' ' + last;
}

}  // namespace

const QString frmMain::kMergeFilter = MergeFilter();

void frmMain::mnuFileMergeFromFile_Click() {
    if (fileCommandRunning_) return;
    FormatDialog.Filter = kMergeFilter;
    FormatDialog.DialogTitle = tr("Merge From File");
    if (!FormatDialog.ShowOpen(this)) return;
    const QString path = FormatDialog.FileName;
    const GlyphSourceFormat* format = GlyphSourceFormatOf(FsPath(path));
    if (!format) {
        ShowError(tr("Cannot merge from the font file \"%1\": its name does not end in %2, so its "
                     "format is unknown.")
                      .arg(path, EndingList()));
        return;
    }
    frmMerge choice(path, ScriptWithCharSet(SampleCharSet), this);
    if (choice.exec() != QDialog::Accepted) return;

    // The source is read and the merge made whole before the table is touched, so a bad file
    // or a glyph the font file cannot hold changes nothing.
    FontReadNotes notes;
    Result<GlyphTable> source =
        ReadGlyphSource(*format, FsPath(path), choice.ChosenScript(), &notes);
    std::vector<unsigned char> kept;
    Result<GlyphTable> merged =
        source ? MergeGlyphs(table_, source.value(), choice.Codes, &kept) : source.failure();
    if (!merged) {
        ShowError(
            tr("Cannot merge from the font file \"%1\": %2.").arg(path, FromStd(merged.error())));
        return;
    }
    ReplaceFont(std::move(merged).value(), tr("Merge From File"));

    // The glyphs the source has at no code concern none of the codes chosen.
    notes.skippedCodes = 0;
    QStringList changes;
    if (const QString read = ReadNotesText(notes); !read.isEmpty()) changes << read;
    if (!kept.empty())
        changes << tr("%n of the codes chosen have no glyph in the file; the font keeps its own.",
                      nullptr, int(kept.size()));
    if (!changes.isEmpty())
        platform_.messages.Show(
            this,
            MessageRequest{
                windowTitle(),
                tr("Merged from \"%1\" with these changes:\n%2").arg(path, changes.join(u'\n')),
                QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

}  // namespace orvex
