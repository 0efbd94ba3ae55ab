#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>

namespace orvex {

// Shows a widget that one command changes many times in a row on screen at most once a
// frame. Drawing a widget on screen costs a round trip to the window system, and even handing
// a widget a new state costs far more than the command's own step, so while the display lives
// the command's changes go to the display, which hands the latest state to the widget (the
// present function) and draws it once a frame has passed. Changes are handed over at once
// until the widget's state first moves, so the widget starts moving with the command; the
// display's end hands over the final state and gives the widget back its usual drawing, which
// shows that state at the next frame.
class FramePacedDisplay {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kFrame{16};  // about the screen's refresh

    // The clock the display reads after every change: the system's coarse monotonic clock,
    // a few milliseconds fine, which costs a memory read where the precise clock may cost a
    // trip to the hardware; a save reads it for every row of every glyph.
    static std::chrono::steady_clock::time_point CoarseNow();

    // present hands the latest state to the widget and says whether the widget's state moved;
    // a widget that takes each state itself gives a present that only says it moved. The
    // clock is read after every changesPerClockCheck changes once the state has moved: a
    // command whose changes come by the thousand within a frame reads it only every few.
    FramePacedDisplay(QWidget& widget, std::function<bool()> present, Clock clock = CoarseNow,
                      unsigned changesPerClockCheck = 16);
    ~FramePacedDisplay();
    FramePacedDisplay(const FramePacedDisplay&) = delete;
    FramePacedDisplay& operator=(const FramePacedDisplay&) = delete;

    // Call after each change of the state the widget shows.
    void Changed() {
        presented_ = false;
        if (moved_ && --untilCheck_ > 0) return;
        untilCheck_ = changesPerClockCheck_;
        CheckFrame();
    }

private:
    void CheckFrame();
    void Present();
    void Draw();

    QPointer<QWidget> widget_;
    std::function<bool()> present_;
    Clock clock_;
    unsigned changesPerClockCheck_;
    bool drawing_;           // the widget drew itself when the display began
    bool presented_ = true;  // the widget holds the latest state
    bool moved_ = false;     // the widget's state has moved since the display began
    std::chrono::steady_clock::time_point lastDrawn_;
    unsigned untilCheck_ = 0;  // changes to come before the clock is read again
};

}  // namespace orvex
