#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>

namespace orvex {

// Shows a widget that one command changes many times in a row on screen at most once a
// frame. Drawing a widget on screen costs a round trip to the window system, far more than a
// change of its state, so while the display lives the widget takes every change without
// drawing itself, and is drawn with its latest state once a frame has passed. The display's
// end draws the final state at once and gives the widget back its usual drawing.
class FramePacedDisplay {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kFrame{16};  // about the screen's refresh

    explicit FramePacedDisplay(QWidget& widget, Clock clock = std::chrono::steady_clock::now);
    ~FramePacedDisplay();
    FramePacedDisplay(const FramePacedDisplay&) = delete;
    FramePacedDisplay& operator=(const FramePacedDisplay&) = delete;

    // Call after each change of the widget: the first change is drawn at once, later ones
    // when a frame has passed since the widget was last drawn.
    void Changed();

private:
    void Draw();

    QPointer<QWidget> widget_;
    Clock clock_;
    bool drawing_;          // the widget drew itself when the display began
    bool changed_ = false;  // since the widget was last drawn
    bool drawnOnce_ = false;
    std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace orvex
