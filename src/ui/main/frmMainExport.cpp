// The File menu's Export and Import From File: the font written and read as BDF, YAFF or a
// PNG sheet, the format chosen by the file's extension.
#include <QFileInfo>
#include <QStringList>
#include <optional>

#include "formats/FontFormats.h"
#include "ui/common/FsPath.h"
#include "ui/main/frmMain.h"

namespace orvex {

// The dialog adds each filter's patterns to its description.
const QString frmMain::kExportFilter =
    QStringLiteral("BDF fonts|*.bdf|yaff fonts|*.yaff|PNG font sheets|*.png");
const QString frmMain::kImportFilter = QStringLiteral(
    "BDF, yaff and PNG fonts|*.bdf;*.yaff;*.png|BDF fonts|*.bdf|yaff fonts|*.yaff|"
    "PNG font sheets|*.png|All Files|*.*");

namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// What a reader changed to make a font from elsewhere fit, as lines for a message; the first
// few adjustments stand for the rest.
QString NotesText(const FontReadNotes& notes) {
    constexpr std::size_t kShown = 8;
    QStringList lines;
    if (notes.skippedCodes > 0)
        lines << (notes.skippedCodes == 1
                      ? frmMain::tr("1 character outside the codes 0 to 255 was left out.")
                      : frmMain::tr("%1 characters outside the codes 0 to 255 were left out.")
                            .arg(notes.skippedCodes));
    for (std::size_t i = 0; i < notes.adjustments.size() && i < kShown; ++i)
        lines << FromStd(notes.adjustments[i]);
    if (notes.adjustments.size() > kShown)
        lines << frmMain::tr("... and %1 more.").arg(notes.adjustments.size() - kShown);
    return lines.join(u'\n');
}

}  // namespace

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
    if (!format) {
        ShowError(tr("Cannot export the font to \"%1\": end its name in .bdf, .yaff or .png to "
                     "choose the format.")
                      .arg(path));
        return;
    }
    if (!MayReplace(path)) return;
    if (Status written = WriteFontFileAs(*format, FsPath(path), table_); !written)
        ShowError(tr("Cannot export the font to \"%1\": %2.").arg(path, FromStd(written.error())));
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
    if (!format) {
        ShowError(tr("Cannot import the font file \"%1\": its name does not end in .bdf, .yaff "
                     "or .png, so its format is unknown.")
                      .arg(path));
        return;
    }
    // The whole font is read before the table is touched, so a bad file changes nothing.
    FontReadNotes notes;
    Result<GlyphTable> font = ReadFontFileAs(*format, FsPath(path), {}, &notes);
    if (!font) {
        ShowError(tr("Cannot import the font file \"%1\": %2.").arg(path, FromStd(font.error())));
        return;
    }
    ReplaceFont(std::move(font).value(), tr("Import From File"));
    if (const QString changes = NotesText(notes); !changes.isEmpty())
        platform_.messages.Show(
            this, MessageRequest{windowTitle(),
                                 tr("Imported \"%1\" with these changes:\n%2").arg(path, changes),
                                 QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

}  // namespace orvex
