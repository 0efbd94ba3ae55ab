// File > Merge From File...: the glyphs of some codes taken from a font file of any format
// read, in one undoable step; a font labelled by characters gives the codes its characters
// have in the chosen script.
#include <QStringList>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "formats/FontFormats.h"
#include "formats/ScriptGlyphs.h"
#include "ops/MergeGlyphs.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/main/FormatFilters.h"
#include "ui/main/ReadNotes.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmMerge.h"

namespace orvex {

namespace {

// The formats read, the game's own font file among them.
FormatList ReadFormats() {
    FormatList formats;
    for (const FontFormatEntry& entry : FontFormats())
        if (IsRead(entry.format)) formats.push_back(&entry);
    return formats;
}

}  // namespace

const QString frmMain::kMergeFilter = OpenFilter(ReadFormats());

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
                      .arg(ShownName(path), Listed(FormatExtensions(ReadFormats()), tr("or"))));
        return;
    }
    frmMerge choice(path, sampleScript_, this);
    if (choice.exec() != QDialog::Accepted) return;
    FontReadOptions options;
    if (!AskSheetLayout(path, options.sheet)) return;

    // The source is read and the merge made whole before the table is touched, so a bad file
    // or a glyph the font file cannot hold changes nothing.
    FontReadNotes notes;
    Result<GlyphTable> source = ReadFontFileAs(
        *format, FsPath(path), ReadingThroughScript(choice.ChosenScript(), options), &notes);
    std::vector<unsigned char> kept;
    Result<GlyphTable> merged = source ? MergeGlyphs(document_.Table(), source.value(),
                                                     choice.Codes, &kept, {{}, notes.baseline})
                                       : source.failure();
    if (!merged) {
        ShowError(tr("Cannot merge from the font file \"%1\": %2.")
                      .arg(ShownName(path), FromStd(merged.error())));
        return;
    }
    document_.ReplaceFont(std::move(merged).value(), tr("Merge From File"));
    // The script the glyphs were taken for is the one to try them in, unless the user chose
    // a sample script already.
    if (SampleCharSet == kWesternCharSet) SetSampleScript(choice.ChosenScript());
    ShowMergeReport(path, choice.Codes, kept, notes);
}

void frmMain::ShowMergeReport(const QString& path, const std::vector<unsigned char>& codes,
                              const std::vector<unsigned char>& kept, const FontReadNotes& notes) {
    const std::set<unsigned char> chosen(codes.begin(), codes.end());
    const std::size_t merged = chosen.size() - std::set(kept.begin(), kept.end()).size();
    QStringList lines{merged == 1
                          ? tr("Merged 1 glyph from \"%1\".").arg(ShownName(path))
                          : tr("Merged %1 glyphs from \"%2\".").arg(merged).arg(ShownName(path))};
    // Only what concerns the codes taken is worth a word: the font keeps every other glyph.
    if (const QString read = ReadNotesText(NotesAbout(notes, codes)); !read.isEmpty())
        lines << read;
    if (!kept.empty())
        lines << tr("%n of the codes chosen have no glyph in the file; the font keeps its own.",
                    nullptr, int(kept.size()));
    platform_.messages.Show(
        this, MessageRequest{windowTitle(), lines.join(u'\n'), QMessageBox::Information,
                             QMessageBox::Ok, QMessageBox::Ok});
}

}  // namespace orvex
