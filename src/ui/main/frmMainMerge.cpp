// File > Merge From File...: the glyphs of some codes taken from a font file of any format
// read, in one undoable step; a font labelled by characters gives the codes its characters
// have in the chosen script.
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

#include "font/MergeGlyphs.h"
#include "formats/FontFormats.h"
#include "render/ScriptGlyphs.h"
#include "ui/common/FsPath.h"
#include "ui/main/ReadNotes.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmMerge.h"

namespace orvex {

namespace {

QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The formats read, the game's own font file among them.
std::vector<const FontFormatEntry*> ReadFormats() {
    std::vector<const FontFormatEntry*> formats;
    for (const FontFormatEntry& entry : FontFormats())
        if (IsRead(entry.format)) formats.push_back(&entry);
    return formats;
}

QStringList Extensions(const std::vector<const FontFormatEntry*>& formats) {
    QStringList extensions;
    for (const FontFormatEntry* entry : formats)
        for (std::string_view extension : entry->extensions) extensions << FromStd(extension);
    return extensions;
}

// "*.psf;*.psf.gz": a filter's patterns for the formats' extensions.
QString Patterns(const std::vector<const FontFormatEntry*>& formats) {
    QStringList patterns;
    for (const QString& extension : Extensions(formats)) patterns << u'*' + extension;
    return patterns.join(u';');
}

// Every format read first, then each on its own, then any file.
QString MergeFilter() {
    const std::vector<const FontFormatEntry*> formats = ReadFormats();
    QStringList filters{frmMain::tr("Font files"), Patterns(formats)};
    for (const FontFormatEntry* entry : formats)
        filters << FromStd(entry->label) << Patterns({entry});
    filters << frmMain::tr("All Files") << QStringLiteral("*.*");
    return filters.join(u'|');
}

// ".ldc, .bdf, ... or .fnt"
QString ExtensionList() {
    QStringList extensions = Extensions(ReadFormats());
    const QString last = extensions.takeLast();
    return extensions.join(QStringLiteral(", ")) + u' ' + frmMain::tr("or") + u' ' + last;
}

}  // namespace

const QString frmMain::kMergeFilter = MergeFilter();

void frmMain::mnuFileMergeFromFile_Click() {
    if (fileCommandRunning_) return;
    FormatDialog.Filter = kMergeFilter;
    FormatDialog.DialogTitle = tr("Merge From File");
    if (!FormatDialog.ShowOpen(this)) return;
    const QString path = FormatDialog.FileName;
    const std::optional<FontFormat> format = FontFormatOf(FsPath(path));
    if (!format || !IsRead(*format)) {
        ShowError(tr("Cannot merge from the font file \"%1\": its name does not end in %2, so its "
                     "format is unknown.")
                      .arg(path, ExtensionList()));
        return;
    }
    frmMerge choice(path, ScriptWithCharSet(SampleCharSet), this);
    if (choice.exec() != QDialog::Accepted) return;

    // The source is read and the merge made whole before the table is touched, so a bad file
    // or a glyph the font file cannot hold changes nothing.
    FontReadNotes notes;
    Result<GlyphTable> source =
        ReadFontFileAs(*format, FsPath(path), ReadingThroughScript(choice.ChosenScript()), &notes);
    std::vector<unsigned char> kept;
    Result<GlyphTable> merged =
        source ? MergeGlyphs(table_, source.value(), choice.Codes, &kept) : source.failure();
    if (!merged) {
        ShowError(
            tr("Cannot merge from the font file \"%1\": %2.").arg(path, FromStd(merged.error())));
        return;
    }
    ReplaceFont(std::move(merged).value(), tr("Merge From File"));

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
