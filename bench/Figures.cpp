/*
 * Holds the table of comparisons the benchmarks are judged by: each row names a subject and a
 * reference benchmark, what is measured and the ratio aimed at. The two benchmark names form the
 * key under which PrintFigures finds the samples, so they must match the registered names letter
 * for letter; a row whose pair is not found is passed over in silence. Rows with the same two
 * names, such as 6a and 6b, read the same samples in different measures. The order of the rows is
 * the order of the printed lines.
 */
#include "Figures.h"

namespace orvex::bench {

namespace {

// A start-up varies with the load on the machine and the X server by more than the gap its
// figures look for, so each round is a single start and the figures take many rounds.
constexpr int kStartupRounds = 101;

}  // namespace

// A goal is the subject's median divided by the reference's. For Time and PeakMemory it is the
// most allowed: at 1.25, figure 2 lets the save take 12.5 s where two copies take 10 s. For Rate
// it is the least: at 0.1, figure 3a asks for 1 GB/s where memcpy reaches 10. A row with
// kInformation is printed with its ratio but cannot miss.
const std::vector<Figure>& Figures() {
    // Built at the first call and kept to the end of the program, so references to the table and
    // its rows stay valid. The round count and the note on a known trade may be left off the end
    // of a row; figure 12 has to write 0 for the count to reach its note. Figures 1 and 9 share a
    // reference but not a subject, so they are separate pairs with samples of their own.
    static const std::vector<Figure> figures = {
        {"1 import of 256 codes, DejaVu Sans 12 pt", "Import/DejaVuSans12pt",
         "Otf2bdf/DejaVuSans12pt", "otf2bdf", Measure::Time, 1.0},
        {"2 save to a 256 MiB archive with backup", "SaveToArchive/256MiB", "CpTwice/256MiB",
         "cp twice", Measure::Time, 1.25},
        {"3a decompress text, scheme 1", "Decompress/text/scheme1", "Memcpy/16MiB", "memcpy",
         Measure::Rate, 0.1},
        {"3b decompress text, scheme 2", "Decompress/text/scheme2", "Memcpy/16MiB", "memcpy",
         Measure::Rate, 0.1},
        {"3c decompress picture, scheme 1", "Decompress/picture/scheme1", "Memcpy/16MiB", "memcpy",
         Measure::Rate, 0.1},
        {"3d decompress picture, scheme 2", "Decompress/picture/scheme2", "Memcpy/16MiB", "memcpy",
         Measure::Rate, 0.1},
        {"4 read and write the largest font", "FontFile/ReadWrite", "FontFile/Copy", "file copy",
         Measure::Time, 4.0},
        {"5 editor repaint of a 255 x 255 glyph", "EditorRepaint/255x255", "FillSurface/255x255",
         "one fill", Measure::Time, 4.0},
        {"6a start-up to the main window shown", "Startup/OrvexFont", "Startup/EmptyWindow",
         "empty window", Measure::Time, kInformation, kStartupRounds},
        {"6b peak memory at start-up", "Startup/OrvexFont", "Startup/EmptyWindow", "empty window",
         Measure::PeakMemory, kInformation, kStartupRounds},
        {"6c start-up to the main window shown", "Startup/OrvexFont", "Startup/MenuWindow",
         "menu window", Measure::Time, 1.1, kStartupRounds},
        {"6d peak memory at start-up", "Startup/OrvexFont", "Startup/MenuWindow", "menu window",
         Measure::PeakMemory, 1.1, kStartupRounds},
        {"7 window: save a 44 KB font", "Window/Save/44KB", "SaveFontFile/44KB", "SaveFontFile",
         Measure::Time, 1.2},
        {"8 window: save to a 256 MiB archive", "Window/SaveToArchive/256MiB", "CpTwice/256MiB",
         "cp twice", Measure::Time, 1.25},
        {"9 window: import of 256 codes", "Window/Import/DejaVuSans12pt", "Otf2bdf/DejaVuSans12pt",
         "otf2bdf", Measure::Time, 1.0},
        {"10 editor: a move inking one cell, 255 x 255", "EditorStroke/255x255", "EditorStroke/8x8",
         "8 x 8", Measure::Time, 1.5},
        {"10b the same at zoom 32", "EditorStroke/255x255/zoom32", "EditorStroke/8x8/zoom32",
         "8 x 8", Measure::Time, 1.5},
        {"10c the same at zoom 2", "EditorStroke/255x255/zoom2", "EditorStroke/8x8/zoom2", "8 x 8",
         Measure::Time, 1.5},
        {"11 window: open from a 256 MiB archive", "Window/OpenFromArchive/256MiB",
         "LoadFontFromArchive/256MiB", "core", Measure::Time, kInformation},
        {"12 tool import of 256 codes, a process", "ToolImport/DejaVuSans12pt",
         "Otf2bdf/DejaVuSans12pt", "otf2bdf", Measure::Time, 1.0, 0,
         "the import draws with Qt's fonts, and loading them takes longer than otf2bdf's "
         "whole run"},
        {"13 tool convert BDF to yaff, a process, in memory", "ToolConvert/BdfToYaff/InMemory",
         "Otf2bdf/DejaVuSans12pt/InMemory", "otf2bdf", Measure::Time, 0.5},
        {"13b the same on the disk, with the save's flushes", "ToolConvert/BdfToYaff",
         "Otf2bdf/DejaVuSans12pt", "otf2bdf", Measure::Time, kInformation},
        {"14 tool --version, a process", "ToolVersion", "TrueProcess", "/bin/true", Measure::Time,
         2.0},
        {"15 core: bold of 256 glyphs of 127 x 127", "Transform/Bold/Core", "Transform/CopyFont",
         "a copy", Measure::Time, kInformation},
        {"16 window: an edit step, changes kept", "Window/EditStep/Kept", "Window/EditStep/NotKept",
         "none kept", Measure::Time, 1.2},
        {"17 editor: slowest move of a quick stroke, kept", "EditorQuickStroke/Kept/255x255",
         "EditorQuickStroke/NotKept/255x255", "none kept", Measure::Time, 1.2},
        {"18 editor: a zoom step 24 to 32, 255 x 255", "EditorZoomStep/24to32",
         "EditorZoomStep/6to8", "6 to 8", Measure::Time, 1.5},
        {"19 window: bold of 256 glyphs of 127 x 127", "Window/Transform/Bold",
         "Window/Transform/Bold/Core", "core", Measure::Time, 1.2},
        {"20a Glyph Table opened, 256 glyphs of 48 pt", "GlyphTable/FirstPaint/48pt", "Frame/16ms",
         "a frame", Measure::Time, 1.0},
        {"20b Glyph Table after a transform of all", "GlyphTable/RepaintAfterTransform/48pt",
         "Frame/16ms", "a frame", Measure::Time, 1.0},
    };
    return figures;
}

}  // namespace orvex::bench
