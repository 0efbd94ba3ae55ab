#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace orvex {

// A pixel drawing surface. Everything is drawn into an off-screen image, the canvas, which
// paintEvent only shows, so what a view drew can be read back pixel by pixel. Coordinates
// are pixels of the surface's inside, (0, 0) at its top left; drawing outside it is cut off.
// The widget's outer size is the inside plus an optional border on each side.
//
// The canvas holds the whole inside, unless that is larger than kWholeCanvasPixels: then it
// holds a window on the inside around the part on show (the rest of a large surface in a
// scroll area is out of sight), and moves it as the surface scrolls, asking its owner to draw
// it again by Paint. A large surface thus costs the memory and the drawing of what is seen.
// Owners that draw into the canvas themselves draw at CanvasOrigin().
class DrawingSurface : public QWidget {
    Q_OBJECT

public:
    // The largest outer width or height a surface takes: a canvas of that size squared is
    // already a quarter of a gigabyte.
    static constexpr int kMaxExtent = 8192;
    // The most pixels a canvas holding the whole inside has: 16 MB, enough for the glyph
    // editor's grid of the largest glyph at its default zoom.
    static constexpr qint64 kWholeCanvasPixels = 2048 * 2048;

    explicit DrawingSurface(QWidget* parent = nullptr, int border = 1);

    void SetBackColor(const QColor& color);
    QColor BackColor() const { return backColor_; }
    void SetForeColor(const QColor& color) { foreColor_ = color; }
    QColor ForeColor() const { return foreColor_; }

    // The font that Print draws in. Text is drawn with smoothed edges unless switched off.
    void SetSurfaceFont(const QFont& font) { font_ = font; }
    const QFont& SurfaceFont() const { return font_; }
    void SetTextSmoothing(bool on) { textSmoothing_ = on; }

    // Whether the surface marks that it has the keyboard focus: a dotted line in the
    // highlight colour along the edges of the canvas, shown over it but never drawn into it.
    void SetFocusMark(bool on);

    // Sets the outer size (and place); the canvas is that less the border, made at once and
    // cleared, and Paint asks the owner to draw it. Extents are held to 0 .. kMaxExtent.
    void SetOuterSize(int width, int height);
    void Place(int left, int top, int width, int height);
    int Border() const { return border_; }
    int InnerWidth() const { return inner_.width(); }
    int InnerHeight() const { return inner_.height(); }
    // The pixel of the inside that the canvas's (0, 0) shows, and the part of the inside the
    // canvas holds.
    QPoint CanvasOrigin() const { return canvasOrigin_; }
    QRect CanvasRect() const { return QRect(canvasOrigin_, canvas_.size()); }

    // Fills the canvas with the background colour and puts the text position at (0, 0).
    void Clear();
    void Line(QPoint from, QPoint to, const QColor& color);
    void Box(QPoint corner, QPoint oppositeCorner, const QColor& color);  // both corners included

    void SetTextPosition(QPointF position) { textPosition_ = position; }
    // Draws text with its top-left corner at the text position, in the surface's font and
    // foreground colour, touching only the letters' pixels; then moves to the next line.
    void Print(const QString& text);
    // Prints a number as text output does: a blank stands in front in place of a plus sign.
    void PrintNumber(long long number);

    // 0xRRGGBB; 0 outside the canvas.
    QRgb PixelAt(int x, int y) const;
    const QImage& Canvas() const { return canvas_; }
    // For direct drawing, at CanvasOrigin(); call update() afterwards.
    QImage& Canvas() { return canvas_; }
    // Shows again only the given rectangle of the inside, after direct drawing into it.
    void UpdateCanvasArea(const QRect& area);

Q_SIGNALS:
    // Positions are in canvas pixels and may lie outside the canvas while a button is held.
    void MouseDown(Qt::MouseButtons buttons, QPointF position);
    void MouseMove(Qt::MouseButtons buttons, QPointF position);
    // The button just released, and where.
    void MouseUp(Qt::MouseButtons button, QPointF position);
    // The canvas was made anew (at a new size, or as another window on the inside) and its
    // owner should draw it again.
    void Paint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Gaining or losing the keyboard focus repaints only a surface with a focus mark.
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void MatchCanvasToSize();
    // The part of the inside the canvas should hold now.
    QRect CanvasWindow() const;
    QPointF CanvasPosition(const QPointF& widgetPosition) const;

    int border_;
    QSize inner_;
    QImage canvas_;
    QPoint canvasOrigin_;
    QColor backColor_{Qt::white};
    QColor foreColor_;
    QFont font_;
    bool textSmoothing_ = true;
    bool focusMark_ = false;
    QPointF textPosition_;
};

}  // namespace orvex
