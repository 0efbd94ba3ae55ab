// The import plugin: finds an installed font (or a font file) and captures its characters into
// glyphs, as the import dialog's Everything does, without a window.
#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>

#include "charset/Scripts.h"
#include "cli/FamilyFiles.h"
#include "cli/ImportPlugin.h"
#include "cli/Tool.h"
#include "render/ImportRun.h"
#include "render/ScriptFont.h"

namespace orvex::tool {

namespace {

// Qt's own notes (a missing runtime folder, the offscreen platform's limits) say nothing the
// command's own message does not; only its errors reach the user, in the tool's style.
void QtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", kToolName, qPrintable(message));
}

// The family's font in the request's style and size, made fit for capture.
Result<QFont> StyledFont(const ImportRequest& request, const QString& family) {
    QFont font(family);
    if (!request.style.empty()) {
        const QStringList styles = QFontDatabase::styles(family);
        const QString style = QString::fromLocal8Bit(request.style);
        const auto chosen = std::find_if(styles.begin(), styles.end(), [&](const QString& name) {
            return name.compare(style, Qt::CaseInsensitive) == 0;
        });
        if (chosen == styles.end())
            return Result<QFont>::Fail("no style \"" + request.style + "\"; its styles are " +
                                       styles.join(u", ").toStdString());
        font = QFontDatabase::font(family, *chosen, 12);
    }
    if (request.pixels)
        font.setPixelSize(*request.pixels);
    else
        font.setPointSizeF(request.points.value_or(12.0));
    return CaptureFont(font);
}

// The installed font the request names, as the font chooser would give it.
Result<QFont> ChosenFont(const ImportRequest& request) {
    QString family = QString::fromLocal8Bit(request.family);
    // A font file stands for its own family, installed or not.
    if (std::filesystem::is_regular_file(request.family)) {
        const QStringList inFile =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(family));
        if (inFile.isEmpty()) return Result<QFont>::Fail("not a font file that can be read");
        return StyledFont(request, inFile.front());
    }
    const QStringList families = QFontDatabase::families();
    const auto found = std::find_if(families.begin(), families.end(), [&](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0;
    });
    if (found == families.end())
        return Result<QFont>::Fail("no installed font family has this name (fc-list lists them)");
    return StyledFont(request, *found);
}

void ImportGlyphs(const ImportRequest& request, int& argc, char** argv, GlyphTable& table,
                  ImportOutcome& outcome) {
    qInstallMessageHandler(QtErrorsOnly);
    // Fonts need a running application; it draws offscreen unless told otherwise, so the
    // import runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const Result<QFont> font = ChosenFont(request);
    if (!font) {
        outcome.status = font.status();
        return;
    }
    const Script* script = ScriptNamed(request.script);
    if (script == nullptr) {
        outcome.status = Status::Fail("no script \"" + request.script + "\"");
        return;
    }
    std::vector<ImportStep> steps;
    for (unsigned char code : request.codes) steps.push_back(ImportStep{code, code, 0});
    QImage canvas = NewImportCanvas();
    int cutOff = 0;
    RunImport(table, ScriptFont(font.value(), *script),
              request.professional ? Placement::Professional : Placement::Standard, steps, canvas,
              [&](const ImportStep& step) {
                  const Glyph& glyph = table[step.target];
                  cutOff +=
                      glyph.Width >= canvas.width() - 1 || glyph.Height >= canvas.height() - 1;
                  return true;
              });
    if (cutOff > 0)
        outcome.warnings.push_back(
            std::to_string(cutOff) + " characters reach the edge of the " +
            std::to_string(canvas.width() - 1) + " x " + std::to_string(canvas.height() - 1) +
            " capture and are cut off there; a smaller size keeps them whole");
}

}  // namespace

}  // namespace orvex::tool

// The entry points the tool looks up; nothing else of the plugin is exported.
extern "C" __attribute__((visibility("default"))) const char* orvexfont_tool_import_version() {
    static const std::string version = orvex::tool::ImportInterfaceVersion();
    return version.c_str();
}

extern "C" __attribute__((visibility("default"))) void orvexfont_tool_import_glyphs(
    const orvex::tool::ImportRequest& request, int& argc, char** argv, orvex::GlyphTable& table,
    orvex::tool::ImportOutcome& outcome) {
    // Nothing is thrown back into the tool, which has a runtime of its own.
    try {
        orvex::tool::ImportGlyphs(request, argc, argv, table, outcome);
    } catch (const std::bad_alloc&) {
        outcome.status = orvex::Status::Fail("out of memory");
    }
}

extern "C" __attribute__((visibility("default"))) void orvexfont_tool_import_family_files(
    const std::string& family, std::vector<std::filesystem::path>& files) {
    files = orvex::tool::FamilyFiles(family);
}

// The entry points keep the types the tool calls them through.
static_assert(
    std::is_same_v<decltype(&orvexfont_tool_import_glyphs), orvex::tool::ImportGlyphsFunction>);
static_assert(std::is_same_v<decltype(&orvexfont_tool_import_family_files),
                             orvex::tool::ImportFamilyFilesFunction>);
static_assert(
    std::is_same_v<decltype(&orvexfont_tool_import_version), orvex::tool::ImportVersionFunction>);
