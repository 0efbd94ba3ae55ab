#pragma once

#include <cstdint>
#include <vector>

namespace orvex {

// A glyph's picture: a grid of cells addressed (x, y), x the column from the left and
// y the row from the top. A cell reads back as kInk (-1) or kTransparent (0) and nothing
// else, so every writer sees exactly the two values it expects. Cells outside the grid
// are never touched: reading one gives kTransparent, writing one is refused.
class PixelGrid {
public:
    static constexpr std::int16_t kInk = -1;
    static constexpr std::int16_t kTransparent = 0;

    PixelGrid() = default;  // no grid at all: no cell exists
    // A grid of columns x rows transparent cells; a negative extent counts as 0.
    PixelGrid(int columns, int rows);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < columns_ && y < rows_; }

    std::int16_t Cell(int x, int y) const { return IsInk(x, y) ? kInk : kTransparent; }
    bool IsInk(int x, int y) const {
        return Contains(x, y) && (words_[Word(x, y)] >> Bit(x) & 1u) != 0;
    }
    // Stores ink for any non-zero value. Returns false, changing nothing, outside the grid.
    bool Set(int x, int y, std::int16_t value);
    // Inks count cells of row y from column x on; the caller keeps them inside the grid.
    void FillInk(int x, int y, int count);
    // The first column from x on whose cell is not `ink`, or Columns() when there is none.
    int NextChange(int x, int y, bool ink) const;

    // The packed bits of row y, 64 columns to a word, column x at bit x % 64 of word x / 64.
    // Bits past the last column are always 0.
    const std::uint64_t* RowWords(int y) const { return words_.data() + std::size_t(y) * stride_; }
    std::uint64_t* RowWords(int y) { return words_.data() + std::size_t(y) * stride_; }
    int WordsPerRow() const { return int(stride_); }

    bool operator==(const PixelGrid&) const = default;

private:
    std::size_t Word(int x, int y) const { return std::size_t(y) * stride_ + std::size_t(x) / 64; }
    static unsigned Bit(int x) { return unsigned(x) % 64; }

    int columns_ = 0;
    int rows_ = 0;
    std::size_t stride_ = 0;
    std::vector<std::uint64_t> words_;
};

}  // namespace orvex
