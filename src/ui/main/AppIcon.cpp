/*
 * Paints the program's picture in code, from a small character map, so no image file has to be
 * loaded.
 */
#include "ui/main/AppIcon.h"

#include <QPainter>

namespace orvex {

QPixmap AppPicture() {
    // An "O" in 4-pixel cells on a 7 x 7 grid.
    static const char* const kRows[] = {".#####.", "##...##", "##...##", "##...##",
                                        "##...##", "##...##", ".#####."};
    QPixmap picture(32, 32);
    picture.fill(QColor(0x20, 0x30, 0x60));
    QPainter painter(&picture);
    painter.fillRect(QRect(1, 1, 30, 30), QColor(0xFF, 0xF8, 0xE0));
    // Cells start at 2 + 4 * index, so the seventh covers pixels 26 to 29 and the letter stays
    // inside the light field, which spans 1 to 30.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (kRows[y][x] == '#')
                painter.fillRect(QRect(2 + 4 * x, 2 + 4 * y, 4, 4), QColor(0xC0, 0x20, 0x20));
    return picture;
}

QIcon AppIcon() {
    return QIcon(AppPicture());
}

}  // namespace orvex
