/*
 * Shrinks a label's font in half-point steps until its text fits between the margins; sizes of 5
 * and below are never tried.
 */
#include "ui/common/FitText.h"

#include <QFontMetrics>
#include <QLabel>

namespace orvex {

void FitCaption(QLabel& label) {
    QFont font = label.font();
    const int room = label.width() - 2 * label.margin();
    for (qreal size = font.pointSizeF(); size > 5; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(label.text()) <= room) break;
    }
    label.setFont(font);
}

}  // namespace orvex
