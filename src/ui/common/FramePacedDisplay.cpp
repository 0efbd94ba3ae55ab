#include "ui/common/FramePacedDisplay.h"

#include <time.h>

#include <algorithm>

namespace orvex {

std::chrono::steady_clock::time_point FramePacedDisplay::CoarseNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    // The steady clock counts from the same start as the system's monotonic clocks.
    return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                                 std::chrono::nanoseconds(now.tv_nsec));
}

// A widget whose updates are off ignores both its repaint() and its update(), so the changes
// between frames cost no drawing at all. A widget that is not drawing anyway (its updates, or
// its window's, are off) still takes the states, but is not drawn.
FramePacedDisplay::FramePacedDisplay(QWidget& widget, std::function<bool()> present, Clock clock,
                                     unsigned changesPerClockCheck)
    : widget_(&widget),
      present_(std::move(present)),
      clock_(std::move(clock)),
      changesPerClockCheck_(std::max(changesPerClockCheck, 1u)),
      drawing_(widget.updatesEnabled()),
      lastDrawn_(clock_()) {
    if (drawing_) widget.setUpdatesEnabled(false);
}

FramePacedDisplay::~FramePacedDisplay() {
    Present();
    // Turning updates back on schedules the widget's next paint, with the final state.
    if (widget_ && drawing_) widget_->setUpdatesEnabled(true);
}

void FramePacedDisplay::CheckFrame() {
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
