#include "ui/common/FramePacedDisplay.h"

namespace orvex {

// A widget whose updates are off ignores both its repaint() and its update(), so the changes
// between frames cost no drawing at all.
FramePacedDisplay::FramePacedDisplay(QWidget& widget, Clock clock)
    : widget_(&widget), clock_(std::move(clock)), wasEnabled_(widget.updatesEnabled()) {
    widget.setUpdatesEnabled(false);
}

FramePacedDisplay::~FramePacedDisplay() {
    if (!widget_) return;
    widget_->setUpdatesEnabled(wasEnabled_);
    if (changed_ && wasEnabled_) widget_->repaint();
}

void FramePacedDisplay::Changed() {
    changed_ = true;
    if (!drawnOnce_ || clock_() - lastDrawn_ >= kFrame) Draw();
}

void FramePacedDisplay::Draw() {
    if (!widget_ || !wasEnabled_) return;
    widget_->setUpdatesEnabled(true);
    widget_->repaint();
    widget_->setUpdatesEnabled(false);
    changed_ = false;
    drawnOnce_ = true;
    lastDrawn_ = clock_();
}

}  // namespace orvex
