#include "ui/common/FramePacedDisplay.h"

namespace orvex {

// A widget whose updates are off ignores both its repaint() and its update(), so the changes
// between frames cost no drawing at all. A widget that is not drawing anyway (its updates, or
// its window's, are off) still takes the states, but is not drawn.
FramePacedDisplay::FramePacedDisplay(QWidget& widget, std::function<bool()> present, Clock clock)
    : widget_(&widget),
      present_(std::move(present)),
      clock_(std::move(clock)),
      drawing_(widget.updatesEnabled()),
      lastDrawn_(clock_()) {
    if (drawing_) widget.setUpdatesEnabled(false);
}

FramePacedDisplay::~FramePacedDisplay() {
    Present();
    // Turning updates back on schedules the widget's next paint, with the final state.
    if (widget_ && drawing_) widget_->setUpdatesEnabled(true);
}

void FramePacedDisplay::Changed() {
    presented_ = false;
    if (!moved_) {
        Present();
    } else if (clock_() - lastDrawn_ >= kFrame) {
        Present();
        Draw();
    }
}

void FramePacedDisplay::Present() {
    if (presented_ || !widget_) return;
    if (present_()) moved_ = true;
    presented_ = true;
}

void FramePacedDisplay::Draw() {
    lastDrawn_ = clock_();
    if (!widget_ || !drawing_) return;
    widget_->setUpdatesEnabled(true);
    widget_->repaint();
    widget_->setUpdatesEnabled(false);
}

}  // namespace orvex
