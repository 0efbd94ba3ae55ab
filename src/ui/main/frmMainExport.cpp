// The File menu's Export and Import From File: the font written and read in the formats of
// other tools, the format chosen by the file's extension; the dialogs' filters and the
// messages list the formats of the one table (formats/FontFormats.h).
#include <QFile>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

#include "archive/SourceIdentity.h"
#include "formats/FontFormats.h"
#include "formats/ScriptGlyphs.h"
#include "ui/common/FontDocument.h"
#include "ui/common/FsPath.h"
#include "ui/main/FormatFilters.h"
#include "ui/main/ReadNotes.h"
#include "ui/main/frmGrid.h"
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

std::vector<const FontFormatEntry*> UnicodeFormats(bool written) {
    std::vector<const FontFormatEntry*> formats;
    for (const FontFormatEntry* entry : ForeignFormats(written))
        if (entry->unicodeLabels) formats.push_back(entry);
    return formats;
}

// Each format, then each format that can label its glyphs by characters once more for
// that: the file type chosen in the dialog says which. The characters are those the codes
// stand for in the sample line's script (Edit > Sample Script).
QString ExportFilter() {
    QStringList filters = FormatFilters(ForeignFormats(true));
    for (const FontFormatEntry* entry : UnicodeFormats(true))
        filters << frmMain::tr("%1 by characters of the sample script").arg(FromStd(entry->label))
                << FormatPatterns({entry});
    return filters.join(u'|');
}

// The export filters that label glyphs by characters: those after the formats' own.
bool IsUnicodeExportFilter(int index) {
    return index >= int(ForeignFormats(true).size());
}

// The filter of every font file, then the fonts of characters placed through the sample
// line's script (any other filter places them through the Western script), then any file.
QString ImportFilter() {
    QStringList parts = OpenFilter(ForeignFormats(false)).split(u'|');
    parts.insert(parts.size() - 2, FormatPatterns(UnicodeFormats(false)));
    parts.insert(parts.size() - 3,
                 frmMain::tr("Fonts of characters, at the sample script's codes"));
    return parts.join(u'|');
}

// The one before any file, the last.
bool IsUnicodeImportFilter(int index) {
    return index == int(ImportFilter().count(u'|') + 1) / 2 - 2;
}

// ".bdf, .yaff or .png"
QString ExtensionList(bool written) {
    return Listed(FormatExtensions(ForeignFormats(written)), frmMain::tr("or"));
}

// The format of an export filter, in the order ExportFilter makes them; nothing past them.
const FontFormatEntry* ExportFilterFormat(int index) {
    const std::vector<const FontFormatEntry*> formats = ForeignFormats(true);
    const std::vector<const FontFormatEntry*> unicode = UnicodeFormats(true);
    if (index >= 0 && index < int(formats.size())) return formats[std::size_t(index)];
    index -= int(formats.size());
    if (index >= 0 && index < int(unicode.size())) return unicode[std::size_t(index)];
    return nullptr;
}

struct ExportTarget {
    QString path;
    FontFormat format;
};

// Where Export writes a name chosen with a file type, or a message saying why it cannot. A
// name that ends as a format written is written so; any other name ("my.font", "ress.hqr")
// takes the chosen type and its extension, as the type is what the user chose.
Result<ExportTarget> ExportTargetOf(const QString& name, int filter) {
    if (const std::optional<FontFormat> named = FontFormatOf(FsPath(name))) {
        if (IsWritten(*named)) return ExportTarget{name, *named};
        return Failure(
            ErrorKind::Generic,
            frmMain::tr("Cannot export the font to \"%1\": %2 files are read, never "
                        "written. End its name in %3, or give none of these "
                        "endings to take the chosen file type's.")
                .arg(ShownName(name), FromStd(FontFormatInfo(*named).title), ExtensionList(true))
                .toStdString());
    }
    const FontFormatEntry* chosen = ExportFilterFormat(filter);
    if (!chosen)
        return Failure(ErrorKind::Generic,
                       frmMain::tr("Cannot export the font to \"%1\": end its name in %2 to "
                                   "choose the format.")
                           .arg(ShownName(name), ExtensionList(true))
                           .toStdString());
    return ExportTarget{name + FromStd(chosen->extensions.front()), chosen->format};
}

}  // namespace

const QString frmMain::kExportFilter = ExportFilter();
const QString frmMain::kImportFilter = ImportFilter();

void frmMain::mnuFileExport_Click() {
    if (fileCommandRunning_) return;
    FormatDialog.Filter = kExportFilter;
    FormatDialog.DialogTitle = tr("Export Font");
    // A name that cannot be written as asked sends the user back to the dialog, which opens
    // with that name, and every Export opens with the file type chosen last.
    std::optional<ExportTarget> target;
    while (!target) {
        if (!FormatDialog.ShowSave(this, exportFilter_)) return;
        exportFilter_ = FormatDialog.FilterIndex;
        Result<ExportTarget> named = ExportTargetOf(FormatDialog.FileName, exportFilter_);
        if (named)
            target = std::move(named).value();
        else
            ShowError(FromStd(named.error()));
    }
    const QString path = FormatDialog.FileName = target->path;
    if (!MayWriteOver(path, target->format)) return;
    const FontWriteOptions options = IsUnicodeExportFilter(FormatDialog.FilterIndex)
                                         ? WritingThroughScript(sampleScript_)
                                         : FontWriteOptions{};
    SaveNotes notes;
    if (Status written =
            WriteFontFileAs(target->format, FsPath(path), document_.Table(), &notes, options);
        !written) {
        ShowError(tr("Cannot export the font to \"%1\": %2.")
                      .arg(ShownName(path), FromStd(written.error())));
    } else if (IsSource(path, FontSource::Kind::OtherFormat)) {
        // The font's own file now holds what this window wrote, which is no other program's
        // change.
        if (Result<FileIdentity> identity =
                ReadIdentity(FontSource::Kind::OtherFormat, document_.Source().path))
            document_.KeepSourceIdentity(identity.value());
    }
    ShowSaveNotes(notes);
}

void frmMain::mnuFileImportFromFile_Click() {
    if (fileCommandRunning_) return;
    FormatDialog.Filter = kImportFilter;
    FormatDialog.DialogTitle = tr("Import Font From File");
    if (!FormatDialog.ShowOpen(this)) return;
    const QString path = FormatDialog.FileName;
    const Script& script =
        IsUnicodeImportFilter(FormatDialog.FilterIndex) ? sampleScript_ : WesternScript();
    PngSheetReading sheet;
    if (!AskSheetLayout(path, sheet)) return;
    ImportFontFile(path, script, sheet);
}

bool frmMain::AskSheetLayout(const QString& path, PngSheetReading& sheet) {
    if (FontFormatOf(FsPath(path)) != FontFormat::PngSheet) return true;
    // A sheet is at most a few megabytes; anything larger is left for the reader to refuse.
    QFile file(path);
    if (file.size() > (64 << 20) || !file.open(QIODevice::ReadOnly)) return true;
    const QByteArray bytes = file.readAll();
    if (!IsSheetFromElsewhere(
            {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())}))
        return true;
    frmGrid layout(path, this);
    if (layout.exec() != QDialog::Accepted) return false;
    sheet = layout.Reading;
    return true;
}

void frmMain::ImportFontFile(const QString& path) {
    ImportFontFile(path, WesternScript());
}

void frmMain::ImportFontFile(const QString& path, const Script& script,
                             const PngSheetReading& sheet) {
    FormatDialog.FileName = path;
    const std::optional<FontFormat> format = FontFormatOf(FsPath(path));
    if (!format || !IsRead(*format)) {
        ShowError(tr("Cannot import the font file \"%1\": its name does not end in %2, so its "
                     "format is unknown.")
                      .arg(ShownName(path), ExtensionList(false)));
        return;
    }
    // The whole font is read before the document is touched, so a bad file changes nothing.
    const std::filesystem::path file = std::filesystem::absolute(FsPath(path));
    Result<FileIdentity> identity = ReadIdentity(FontSource::Kind::OtherFormat, file);
    FontReadNotes notes;
    FontReadOptions options;
    options.sheet = sheet;
    Result<GlyphTable> font =
        ReadFontFileAs(*format, file, ReadingThroughScript(script, options), &notes);
    if (!font) {
        ShowError(tr("Cannot import the font file \"%1\": %2.")
                      .arg(ShownName(path), FromStd(font.error())));
        return;
    }
    // A font from nowhere now comes from this file (and one reloaded from it, anew); one
    // bound to another file stays bound to it, so that its saves still see what other
    // programs did there.
    if (document_.Source().HasFile() && !IsSource(path, FontSource::Kind::OtherFormat)) {
        document_.ReplaceFont(std::move(font).value(), tr("Import From File"));
    } else {
        document_.ImportFont(
            std::move(font).value(),
            FontSource{FontSource::Kind::OtherFormat, file,
                       script.charSet == WesternScript().charSet ? std::string()
                                                                 : std::string(script.caption),
                       identity ? identity.value() : FileIdentity{}},
            tr("Import From File"));
    }
    if (const QString changes = ReadNotesText(notes); !changes.isEmpty())
        platform_.messages.Show(
            this, MessageRequest{
                      windowTitle(),
                      tr("Imported \"%1\" with these changes:\n%2").arg(ShownName(path), changes),
                      QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok});
}

}  // namespace orvex
