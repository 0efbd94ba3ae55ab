#include "ui/common/FramePacedDisplay.h"

namespace orvex {

// A widget whose updates are off ignores both its repaint() and its update(), so the changes
// between frames cost no drawing at all. A widget that is not drawing anyway (its updates, or
// its window's, are off) is left alone.
FramePacedDisplay::FramePacedDisplay(QWidget& widget, Clock clock)
    : widget_(&widget), clock_(std::move(clock)), drawing_(widget.updatesEnabled()) {
    if (drawing_) widget.setUpdatesEnabled(false);
}

FramePacedDisplay::~FramePacedDisplay() {
    if (!widget_ || !drawing_) return;
    widget_->setUpdatesEnabled(true);
    if (changed_) widget_->repaint();
}

void FramePacedDisplay::Changed() {
    changed_ = true;
    if (!drawnOnce_ || clock_() - lastDrawn_ >= kFrame) Draw();
}

void FramePacedDisplay::Draw() {
    if (!widget_ || !drawing_) return;
    widget_->setUpdatesEnabled(true);
    widget_->repaint();
    widget_->setUpdatesEnabled(false);
    changed_ = false;
    drawnOnce_ = true;
    lastDrawn_ = clock_();
}

}  // namespace orvex
