/*
 * Draws into an off-screen image and copies it to the widget inside a border. The image covers the
 * whole surface while that is small enough, otherwise a window around the part on show.
 * MatchCanvasToSize keeps it in step with resizing, moving and showing; a change wipes the image
 * and emits Paint for the content to be drawn again. Drawing calls and mouse signals share
 * coordinates that start inside the border, and canvasOrigin_ shifts them into the image.
 */
#include "ui/common/DrawingSurface.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace orvex {

DrawingSurface::DrawingSurface(QWidget* parent, int border)
    : QWidget(parent), border_(border), foreColor_(palette().color(QPalette::WindowText)) {
    // Qt then does not clear the background first, so paintEvent has to fill the area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_ = QImage(1, 1, QImage::Format_RGB32);
    canvas_.fill(backColor_);
    inner_ = canvas_.size();
}

void DrawingSurface::SetBackColor(const QColor& color) {
    // Pixels already drawn keep their colour; the new one shows at the next Clear or when the
    // canvas is remade.
    backColor_ = color;
}

void DrawingSurface::SetOuterSize(int width, int height) {
    setFixedSize(std::clamp(width, 0, kMaxExtent), std::clamp(height, 0, kMaxExtent));
    // Qt holds back the resize event of a hidden widget, so the canvas is matched here at once.
    // The event that comes later does nothing if size and window are unchanged.
    MatchCanvasToSize();
}

void DrawingSurface::Place(int left, int top, int width, int height) {
    move(left, top);
    SetOuterSize(width, height);
}

void DrawingSurface::resizeEvent(QResizeEvent*) {
    MatchCanvasToSize();
}

// A large surface scrolls by moving, and comes on show: its window follows.
void DrawingSurface::moveEvent(QMoveEvent*) {
    MatchCanvasToSize();
}

void DrawingSurface::showEvent(QShowEvent*) {
    MatchCanvasToSize();
}

QRect DrawingSurface::CanvasWindow() const {
    const QRect inside(QPoint(0, 0), inner_);
    // Multiplied as 64-bit, since the product of two large sides could overflow an int.
    if (qint64(inner_.width()) * inner_.height() <= kWholeCanvasPixels) return inside;
    // The part on show, or the top-left corner while nothing is.
    QRect shown = visibleRegion().boundingRect().translated(-border_, -border_) & inside;
    if (shown.isEmpty()) shown = QRect(0, 0, 1, 1);
    // The window stays while it holds what is shown, and reaches this far past it on every
    // side when it moves, so that scrolling draws the canvas again only now and then.
    constexpr int kReach = 512;
    // After a shrink the old window can reach past the new surface, so it must still lie inside to
    // be kept.
    if (inside.contains(CanvasRect()) && CanvasRect().contains(shown)) return CanvasRect();
    // With 800 by 600 pixels on show at the top left of a much larger surface, the window is 1312
    // by 1112, as the reach to the left and above is cut off.
    return shown.adjusted(-kReach, -kReach, kReach, kReach) & inside;
}

void DrawingSurface::MatchCanvasToSize() {
    const QSize inner(std::max(width() - 2 * border_, 0), std::max(height() - 2 * border_, 0));
    const bool resized = inner != inner_;
    // Set before CanvasWindow is called, which reads it.
    inner_ = inner;
    const QRect window = CanvasWindow();
    if (!resized && window == CanvasRect()) return;
    if (window.size() != canvas_.size()) canvas_ = QImage(window.size(), QImage::Format_RGB32);
    // The origin has to be right before Paint is emitted, because the drawing done in answer to it
    // is shifted by this value.
    canvasOrigin_ = window.topLeft();
    canvas_.fill(backColor_);
    Q_EMIT Paint();
}

void DrawingSurface::Clear() {
    canvas_.fill(backColor_);
    // Printing starts at the top again. MatchCanvasToSize wipes the pixels but leaves this
    // position as it is.
    textPosition_ = {0, 0};
    update();
}

void DrawingSurface::Line(QPoint from, QPoint to, const QColor& color) {
    QPainter painter(&canvas_);
    // With the origin at (512, 0), canvas point (600, 10) lands on image pixel (88, 10); what
    // falls outside the image is clipped.
    painter.translate(-canvasOrigin_);
    painter.setPen(color);
    painter.drawLine(from, to);
    update();
}

void DrawingSurface::Box(QPoint corner, QPoint oppositeCorner, const QColor& color) {
    QPainter painter(&canvas_);
    painter.translate(-canvasOrigin_);
    // Both corners are included whichever way round they come (QRect::normalized would drop
    // a row and a column of a box given from its bottom right).
    const QPoint topLeft(std::min(corner.x(), oppositeCorner.x()),
                         std::min(corner.y(), oppositeCorner.y()));
    const QPoint bottomRight(std::max(corner.x(), oppositeCorner.x()),
                             std::max(corner.y(), oppositeCorner.y()));
    // A QRect made from two corners includes both: (2, 2) to (5, 4) fills 4 by 3 pixels.
    painter.fillRect(QRect(topLeft, bottomRight), color);
    update();
}

void DrawingSurface::Print(const QString& text) {
    QPainter painter(&canvas_);
    painter.translate(-canvasOrigin_);
    painter.setRenderHint(QPainter::TextAntialiasing, textSmoothing_);
    QFont font = font_;
    if (!textSmoothing_)
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    painter.setFont(font);
    painter.setPen(foreColor_);
    const QFontMetrics metrics(font);
    // drawText places the baseline, so the ascent is added to make textPosition_ the top of the
    // line.
    painter.drawText(QPointF(textPosition_.x(), textPosition_.y() + metrics.ascent()), text);
    textPosition_ = {0, textPosition_.y() + metrics.height()};
    update();
}

void DrawingSurface::PrintNumber(long long number) {
    // The space stands where a minus would: 5 prints as " 5" and -5 as "-5".
    Print(number < 0 ? QString::number(number) : QStringLiteral(" ") + QString::number(number));
}

void DrawingSurface::UpdateCanvasArea(const QRect& area) {
    update(area.translated(border_, border_));
}

QRgb DrawingSurface::PixelAt(int x, int y) const {
    // Outside the image the answer is 0, the same as for a black pixel.
    if (!CanvasRect().contains(x, y)) return 0;
    // The mask removes the alpha byte, which is 0xFF for this image format.
    return canvas_.pixel(QPoint(x, y) - canvasOrigin_) & 0xFFFFFFu;
}

void DrawingSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The border's rings, one pixel wide each, filled edge by edge: the pixels a one-pixel
    // outline of each ring draws, at a fraction of its cost.
    const QColor dark = palette().color(QPalette::Dark);
    for (int i = 0; i < border_; ++i) {
        const int w = width() - 2 * i;
        const int h = height() - 2 * i;
        // The rings have met in the middle, so nothing is left to fill.
        if (w <= 0 || h <= 0) break;
        painter.fillRect(QRect(i, i, w, 1), dark);
        painter.fillRect(QRect(i, i + h - 1, w, 1), dark);
        painter.fillRect(QRect(i, i, 1, h), dark);
        painter.fillRect(QRect(i + w - 1, i, 1, h), dark);
    }
    painter.drawImage(canvasOrigin_ + QPoint(border_, border_), canvas_);
    if (focusMark_ && hasFocus() && !canvas_.isNull()) {
        QPen dots(palette().color(QPalette::Highlight), 0, Qt::CustomDashLine);
        dots.setDashPattern({1, 1});
        painter.setPen(dots);
        // The outline follows the whole inner surface, not just the canvas window. A one-pixel
        // outline reaches one pixel past the rectangle's size, hence the -1.
        painter.drawRect(QRect(QPoint(border_, border_), inner_).adjusted(0, 0, -1, -1));
    }
}

void DrawingSurface::SetFocusMark(bool on) {
    focusMark_ = on;
    update();
}

void DrawingSurface::focusInEvent(QFocusEvent*) {
    if (focusMark_) update();
}

void DrawingSurface::focusOutEvent(QFocusEvent*) {
    if (focusMark_) update();
}

QPointF DrawingSurface::CanvasPosition(const QPointF& widgetPosition) const {
    return widgetPosition - QPointF(border_, border_);
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
    Q_EMIT MouseDown(event->buttons(), CanvasPosition(event->position()));
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT MouseMove(event->buttons(), CanvasPosition(event->position()));
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event) {
    // By the time of a release, buttons() no longer holds the button let go, so button() is sent
    // instead.
    Q_EMIT MouseUp(event->button(), CanvasPosition(event->position()));
    QWidget::mouseReleaseEvent(event);
}

}  // namespace orvex
