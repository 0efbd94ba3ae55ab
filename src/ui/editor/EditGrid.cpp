#include "ui/editor/EditGrid.h"

#include "ui/common/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvex {

std::optional<int> EditSurfaceExtent(std::int16_t cells) {
    const int extent = kEditCellSize * cells + 3;
    // Past the largest surface the desktop can sensibly hold, the size is not applied either.
    if (extent < 0 || extent > std::numeric_limits<std::int16_t>::max() ||
        extent > DrawingSurface::kMaxExtent)
        return std::nullopt;
    return extent;
}

int EditCellAt(double coordinate) {
    // Far-off positions only need to stay far off; clamping keeps the conversion defined.
    const double limited = std::clamp(coordinate, -1e9, 1e9);
    if (std::isnan(limited)) return -1;
    return static_cast<int>(std::nearbyint(limited)) / kEditCellSize;
}

PixelGrid ResizedGrid(const PixelGrid& old, int columns, int rows) {
    PixelGrid grid(columns, rows);
    const int keptColumns = std::min(old.Columns(), grid.Columns());
    const int keptRows = std::min(old.Rows(), grid.Rows());
    const int fullWords = keptColumns / 64;
    const int restBits = keptColumns % 64;
    for (int y = 0; y < keptRows; ++y) {
        const std::uint64_t* from = old.RowWords(y);
        std::uint64_t* to = grid.RowWords(y);
        std::copy(from, from + fullWords, to);
        if (restBits != 0) to[fullWords] = from[fullWords] & ((std::uint64_t(1) << restBits) - 1);
    }
    return grid;
}

}  // namespace orvex
