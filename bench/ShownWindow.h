#pragma once

#include <QWidget>

namespace orvex::bench {

// Shows a window and lets events run until the window system has put it on screen and it
// has been painted, or a few seconds have passed. Returns whether it is on screen.
bool ShowAndWait(QWidget& window);

// Lets the events that are waiting run, the window's deferred repaints among them.
void RunPendingEvents();

}  // namespace orvex::bench
