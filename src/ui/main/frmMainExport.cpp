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
#include "ui/main/ReadNotes.h"
#include "ui/main/frmMain.h"

namespace orvex {

namespace {

QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The formats of other tools that the window writes (Export) or reads (Import From File).
std::vector<const FontFormatEntry*> ForeignFormats(bool written) {
    std::vector<const FontFormatEntry*> formats;
    for (const FontFormatEntry& entry : FontFormats())
        if (entry.foreign && (written ? entry.write != nullptr : entry.read != nullptr))
            formats.push_back(&entry);
    return formats;
}

// "A", "A or B", "A, B or C".
QString Listed(const QStringList& items, const QString& lastJoin) {
    if (items.size() < 2) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + u' ' + lastJoin + u' ' +
           items.back();
}

QStringList Extensions(const std::vector<const FontFormatEntry*>& formats) {
    QStringList extensions;
    for (const FontFormatEntry* entry : formats)
        for (std::string_view extension : entry->extensions) extensions << FromStd(extension);
    return extensions;
}

// "*.bdf;*.yaff": a filter's patterns for the formats' extensions.
QString Patterns(const std::vector<const FontFormatEntry*>& formats) {
    QStringList patterns;
    for (const QString& extension : Extensions(formats)) patterns << u'*' + extension;
    return patterns.join(u';');
}

// One description and its patterns per format; the dialog adds the patterns to each
// description.
QStringList FormatFilters(const std::vector<const FontFormatEntry*>& formats) {
    QStringList filters;
    for (const FontFormatEntry* entry : formats)
        filters << FromStd(entry->label) << Patterns({entry});
    return filters;
}

QString ExportFilter() {
    return FormatFilters(ForeignFormats(true)).join(u'|');
}

// All the formats read first, then each on its own, then any file.
QString ImportFilter() {
    const std::vector<const FontFormatEntry*> formats = ForeignFormats(false);
    QStringList titles;
    for (const FontFormatEntry* entry : formats) titles << FromStd(entry->title);
    QStringList filters;
    if (formats.size() > 1)
        filters << frmMain::tr("%1 fonts").arg(Listed(titles, frmMain::tr("and")))
                << Patterns(formats);
    filters << FormatFilters(formats) << frmMain::tr("All Files") << QStringLiteral("*.*");
    return filters.join(u'|');
}

// ".bdf, .yaff or .png"
QString ExtensionList(bool written) {
    return Listed(Extensions(ForeignFormats(written)), frmMain::tr("or"));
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
