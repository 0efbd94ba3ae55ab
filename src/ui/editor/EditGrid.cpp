#include "ui/editor/EditGrid.h"

#include "ui/common/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orvex {

namespace {

// The zooms that Zoom In and Zoom Out step through: each about half as large again as the one
// before, so that a few steps cross the whole range.
constexpr int kZoomSteps[] = {2, 3, 4, 6, 8, 12, 16, 24, 32};

}  // namespace

std::optional<int> EditSurfaceExtent(std::int16_t cells) {
    const int extent = kDefaultEditZoom * cells + 3;
    // Past the largest surface the desktop can sensibly hold, the size is not applied either.
    if (extent < 0 || extent > std::numeric_limits<std::int16_t>::max() ||
        extent > DrawingSurface::kMaxExtent)
        return std::nullopt;
    return extent;
}

int EditSurfaceExtent(int cells, int zoom) {
    return zoom * cells + 3;
}

int FittingEditZoom(int asked, int columns, int rows) {
    const int cells = std::max({columns, rows, 1});
    const int largest = (DrawingSurface::kMaxExtent - 3) / cells;
    return std::clamp(std::min(asked, largest), kMinEditZoom, kMaxEditZoom);
}

int NextEditZoom(int zoom, int direction) {
    if (direction > 0) {
        for (int step : kZoomSteps)
            if (step > zoom) return step;
        return kMaxEditZoom;
    }
    for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step)
        if (*step < zoom) return *step;
    return kMinEditZoom;
}

int EditCellAt(double coordinate, int zoom) {
    // Far-off positions only need to stay far off; clamping keeps the conversion defined.
    const double limited = std::clamp(coordinate, -1e9, 1e9);
    if (std::isnan(limited)) return -1;
    return static_cast<int>(std::nearbyint(limited)) / zoom;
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

namespace {

// Cuts the segment from (x0, y0) to (x1, y1) to the rectangle [low, high] in both directions
// (Liang and Barsky's method). False when no part of it lies inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double lowX, double lowY,
                 double highX, double highY) {
    const double dx = x1 - x0, dy = y1 - y0;
    double enter = 0, leave = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lowX, highX - x0, y0 - lowY, highY - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave) return false;
    x1 = x0 + leave * dx;
    y1 = y0 + leave * dy;
    x0 = x0 + enter * dx;
    y0 = y0 + enter * dy;
    return true;
}

}  // namespace

void ForEachCellOnLine(int fromX, int fromY, int toX, int toY, int columns, int rows,
                       const std::function<void(int x, int y)>& visit) {
    if (columns <= 0 || rows <= 0) return;
    // Far-off ends are first brought to the grid's surroundings, so the walk below only ever
    // takes the steps that can meet the grid.
    double x0 = fromX, y0 = fromY, x1 = toX, y1 = toY;
    if (!ClipSegment(x0, y0, x1, y1, -1, -1, columns, rows)) return;
    int x = int(std::lround(x0)), y = int(std::lround(y0));
    const int endX = int(std::lround(x1)), endY = int(std::lround(y1));

    // Bresenham's walk: one cell per step along the longer direction.
    const int dx = std::abs(endX - x), dy = -std::abs(endY - y);
    const int stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (x >= 0 && y >= 0 && x < columns && y < rows) visit(x, y);
        if (x == endX && y == endY) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace orvex
