#include "Figures.h"

namespace orvex::bench {

const std::vector<Figure>& Figures() {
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
         "empty window", Measure::Time, 1.2},
        {"6b peak memory at start-up", "Startup/OrvexFont", "Startup/EmptyWindow", "empty window",
         Measure::PeakMemory, 1.2},
        {"7 tool import of 256 codes, a process", "ToolImport/DejaVuSans12pt",
         "Otf2bdf/DejaVuSans12pt", "otf2bdf", Measure::Time, 1.0},
    };
    return figures;
}

}  // namespace orvex::bench
