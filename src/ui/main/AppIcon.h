#pragma once

#include <QIcon>
#include <QPixmap>

namespace orvex {

// The program's picture: a bitmap letter on an editing grid, 32 x 32.
QPixmap AppPicture();
QIcon AppIcon();

}  // namespace orvex
