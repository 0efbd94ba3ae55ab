#include "font/PixelGrid.h"

#include <algorithm>
#include <bit>

namespace orvex {

PixelGrid::PixelGrid(int columns, int rows)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      stride_((std::size_t(columns_) + 63) / 64),
      words_(stride_ * std::size_t(rows_), 0) {
    if (columns_ == 0 || rows_ == 0) {
        columns_ = rows_ = 0;
        stride_ = 0;
        words_.clear();
    }
}

bool PixelGrid::Set(int x, int y, std::int16_t value) {
    if (!Contains(x, y)) return false;
    const std::uint64_t mask = std::uint64_t(1) << Bit(x);
    if (value != 0)
        words_[Word(x, y)] |= mask;
    else
        words_[Word(x, y)] &= ~mask;
    return true;
}

void PixelGrid::FillInk(int x, int y, int count) {
    std::uint64_t* row = RowWords(y);
    while (count > 0) {
        const unsigned bit = Bit(x);
        const int take = std::min(count, int(64 - bit));
        const std::uint64_t ones = take == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << take) - 1;
        row[std::size_t(x) / 64] |= ones << bit;
        x += take;
        count -= take;
    }
}

int PixelGrid::NextChange(int x, int y, bool ink) const {
    if (x >= columns_) return columns_;
    const std::uint64_t* row = RowWords(y);
    while (x < columns_) {
        // Bits set where a cell differs from the colour looked for. Past the last column the
        // stored bits are 0, so for ink they read as a change and end the search there.
        std::uint64_t differs = ink ? ~row[std::size_t(x) / 64] : row[std::size_t(x) / 64];
        differs >>= Bit(x);
        if (differs != 0) return std::min(x + std::countr_zero(differs), columns_);
        x = (x / 64 + 1) * 64;
    }
    return columns_;
}

}  // namespace orvex
