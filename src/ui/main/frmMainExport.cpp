// The File menu's Export and Import From File: the font written and read in the formats of
// other tools, the format chosen by the file's extension; the dialogs' filters and the
// messages list the formats of the one table (formats/FontFormats.h).
#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/FontFormats.h"
#include "render/ScriptGlyphs.h"
#include "ui/common/FsPath.h"
#include "ui/main/FormatFilters.h"
#include "ui/main/ReadNotes.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

// The formats of other tools that the window writes (Export) or reads (Import From File).
std::vector<const FontFormatEntry*> ForeignFormats(bool written) {
    std::vector<const FontFormatEntry*> formats;
    for (const FontFormatEntry& entry : FontFormats())
        if (entry.foreign && (written ? IsWritten(entry.format) : IsRead(entry.format)))
            formats.push_back(&entry);
    return formats;
}

QString ExportFilter() {
    return FormatFilters(ForeignFormats(true)).join(u'|');
}

QString ImportFilter() {
    return OpenFilter(ForeignFormats(false));
}

// ".bdf, .yaff or .png"
QString ExtensionList(bool written) {
    return Listed(FormatExtensions(ForeignFormats(written)), frmMain::tr("or"));
}

}  // namespace

const QString frmMain::kExportFilter = ExportFilter();
const QString frmMain::kImportFilter = ImportFilter();

void frmMain::mnuFileExport_Click() {
    if (fileCommandRunning_) return;
    FormatDialog.Filter = kExportFilter;
    FormatDialog.DialogTitle = tr("Export Font");
    if (!FormatDialog.ShowSave(this)) return;
    // As file dialogs do, a name without an extension takes that of the chosen file type.
    if (QFileInfo(FormatDialog.FileName).suffix().isEmpty())
        FormatDialog.FileName += FormatDialog.FilterExtension();
    const QString path = FormatDialog.FileName;
    const std::optional<FontFormat> format = FontFormatOf(FsPath(path));
    if (!format || !IsWritten(*format)) {
        ShowError(tr("Cannot export the font to \"%1\": end its name in %2 to choose the format.")
                      .arg(path, ExtensionList(true)));
        return;
    }
    if (!MayReplace(path)) return;
    SaveNotes notes;
    if (Status written = WriteFontFileAs(*format, FsPath(path), table_, &notes); !written)
        ShowError(tr("Cannot export the font to \"%1\": %2.").arg(path, FromStd(written.error())));
    ShowSaveNotes(notes);
}

void frmMain::mnuFileImportFromFile_Click() {
    if (fileCommandRunning_) return;
    FormatDialog.Filter = kImportFilter;
    FormatDialog.DialogTitle = tr("Import Font From File");
    if (!FormatDialog.ShowOpen(this)) return;
    ImportFontFile(FormatDialog.FileName);
}

void frmMain::ImportFontFile(const QString& path) {
    FormatDialog.FileName = path;
    const std::optional<FontFormat> format = FontFormatOf(FsPath(path));
    if (!format || !IsRead(*format)) {
        ShowError(tr("Cannot import the font file \"%1\": its name does not end in %2, so its "
                     "format is unknown.")
                      .arg(path, ExtensionList(false)));
        return;
    }
    // The whole font is read before the table is touched, so a bad file changes nothing.
    FontReadNotes notes;
    Result<GlyphTable> font =
        ReadFontFileAs(*format, FsPath(path), ReadingThroughScript(WesternScript()), &notes);
    if (!font) {
        ShowError(tr("Cannot import the font file \"%1\": %2.").arg(path, FromStd(font.error())));
        return;
    }
    ReplaceFont(std::move(font).value(), tr("Import From File"));
    if (const QString changes = ReadNotesText(notes); !changes.isEmpty())
        platform_.messages.Show(
            this, MessageRequest{windowTitle(),
                                 tr("Imported \"%1\" with these changes:\n%2").arg(path, changes),
                                 QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

}  // namespace orvex
