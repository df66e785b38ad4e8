// The drawing surface: a flat box that draws into an off-screen image at user coordinates.
//
// Drawing persists until the next Cls, also when the window is covered. The widget paints the
// image, then the surface's line shapes on top, then its child controls. Every drawing call only
// touches the image and marks the surface dirty; the screen is refreshed with the other widgets
// (event_loop.h), so millions of calls cost no repaint each.
//
// User coordinates: Scale(x1, y1, x2, y2) puts (x1, y1) on the top-left corner of the drawable
// area and (x2, y2) on its bottom-right corner (y grows upward when y1 > y2). A point belongs to
// the pixel it falls in; a point on the right or bottom edge belongs to the last pixel, so lines
// drawn along either edge show. Before the first Scale the coordinates are twips from the
// top-left corner. Mouse positions and line shapes use the coordinates in force.
//
// Pixels are logical pixels: a dot DrawWidth 6 wide is 6 logical pixels wide on every screen.
// The image itself holds device pixels, as many per logical pixel as the screen's device pixel
// ratio, so that on a high-density screen lines, round dots and text are drawn at the screen's
// own resolution instead of being enlarged from a picture at one pixel per logical pixel. Where
// each shape lies is decided in logical pixels; only its pixels are then written at the finer
// resolution, so a grid line along the edge stays on the edge at any ratio.
//
// Zoom: the surface keeps its logical pixels, its user coordinates and its picture at every
// zoom; only the widget grows, and the image holds as many device pixels per logical pixel as
// the screen's ratio times the zoom, so the picture is drawn sharp at the size it is shown. The
// drawing since the last erase is kept as a list of what was drawn, and a new ratio draws it anew
// at that ratio; a list grown too long for that (a search dotting endpoints) is given up, and the
// picture is enlarged or reduced instead until the next erase.
#pragma once

#include "toolkit/control.h"
#include "toolkit/shapes.h"

#include <QFrame>
#include <QImage>
#include <QLineF>
#include <QPainter>

#include <array>
#include <memory>
#include <vector>

namespace korvanta {

// The round tip of a pen DrawWidth pixels wide: the pixels of a dot, row by row, relative to the
// pixel it is anchored at. Lines and boxes are made of rows of such tips.
// A user coordinate in the single precision the drawing operations take. Values beyond its range
// become infinite, and the operations do not draw them.
float Single(double value);

struct PenTip {
    struct Span {
        int dy;
        int left;
        int right;
    };
    int width = 1;
    std::vector<Span> spans;
    int low = 0;  // the widest row runs from low to high around the anchor
    int high = 0;

    // The tip for a width, built once.
    static const PenTip& of(int width)
    {
        if (width >= 0 && width < int(s_built.size()) && s_built[std::size_t(width)])
            return *s_built[std::size_t(width)];
        return build(width);
    }
    // The pixel a dot centred at this point is anchored at (pixel (i, j) covers i..i+1 and
    // j..j+1; an even-width dot is centred on the pixel corner nearest to the point).
    QPoint anchor(QPointF pixel) const
    {
        const double shift = width % 2 == 1 ? 0.0 : 0.5;
        return {floorInside(pixel.x() + shift), floorInside(pixel.y() + shift)};
    }

private:
    static const PenTip& build(int width);
    // The floor of a pixel coordinate, kept far beyond the image but small enough for int
    // arithmetic on the result (NaN goes to the low end). Taken on the int conversion, which
    // cuts towards zero: std::floor would be a library call on the baseline instruction set, and
    // every dot and line end comes here.
    static int floorInside(double pixel)
    {
        const double inside = pixel > 1.0e6 ? 1.0e6 : pixel >= -1.0e6 ? pixel : -1.0e6;
        const int cut = int(inside);
        return cut > inside ? cut - 1 : cut;
    }
    // The tips of the widths the window draws with, for a lookup without a lock.
    static inline std::array<const PenTip*, 16> s_built{};
};

class DrawingSurface : public Control {
public:
    DrawingSurface();
    ~DrawingSurface() override;

    void create(QWidget* container, const QString& name, const Design& design);

    // Erases all drawing: the image is filled with the background colour. The current position
    // goes to (0, 0).
    void Cls();
    void Scale(double x1, double y1, double x2, double y2);

    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color);

    // A line in ForeColor and DrawWidth; the current position moves to (x2, y2).
    void Line(float x1, float y1, float x2, float y2);
    // The box form: the rectangle with these corners, its border DrawWidth wide in the given
    // colour, or filled with it. The current position moves to (x2, y2).
    void Box(float x1, float y1, float x2, float y2, const QColor& color, bool filled);
    // A round dot DrawWidth pixels wide in ForeColor.
    void PSet(float x, float y);
    // The text with its top-left corner at the current position, in the surface's font and
    // ForeColor, without background. Afterwards the current position is at the start of the
    // next line.
    void Print(const QString& text);
    // A number is printed as its FormatSigned text.
    void Print(double number);

    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    QColor backColor() const { return m_backColor; }

    // Conversions between user coordinates and pixel coordinates of the drawable area (pixel
    // (i, j) covers i..i+1 and j..j+1).
    QPointF toPixel(double x, double y) const { return {m_originX + x * m_scaleX, m_originY + y * m_scaleY}; }
    // The pixel of the drawable area that the point falls into (outside the area for points
    // beyond it); a 1-pixel line through the point covers it.
    QPoint pixelAt(double x, double y) const { return PenTip::of(1).anchor(toPixel(x, y)); }
    QPointF toUser(QPointF pixel) const
    {
        return {(pixel.x() - m_originX) / m_scaleX, (pixel.y() - m_originY) / m_scaleY};
    }

    // The size of the drawable area in logical pixels.
    QSize areaSize() const { return m_area; }
    // The drawable area's image in device pixels (its devicePixelRatio says how many per logical
    // pixel) and its offset inside the widget in logical pixels.
    const QImage& image() const;
    QPoint imageOffset() const { return m_imageOffset; }

    // Device pixels per logical pixel. The surface follows its widget's screen and its zoom:
    // the screen's ratio times the zoom at which the widget shows the drawable area. A new ratio
    // makes the image anew and draws what was drawn since the last erase again at that ratio (or
    // carries the picture over, enlarged or reduced, when that was too much to keep).
    qreal deviceRatio() const { return m_ratio; }
    void setDeviceRatio(qreal ratio);
    // How much larger than its logical pixels the widget shows the drawable area: the zoom, made
    // exact for the whole pixels the widget's inside has at that zoom.
    double viewZoom() const { return m_viewZoom; }
    void setZoom(double zoom) override;

    ShapeLayer& shapes() { return *m_shapes; }

    MouseInfo mouseInfo(const QMouseEvent* event) const override;
    void sync() override;

private:
    QPainter& painter();
    void endPainting() const;
    // Fills the logical pixels left..right x top..bottom (inclusive, clipped to the image).
    void fill(int left, int top, int right, int bottom, quint32 rgb);
    // A slanted line through QPainter, in logical pixels.
    void stroke(QLineF line, const QColor& color, int width);
    // Text with the top-left corner at this logical pixel position.
    void text(QPointF topLeft, const QString& text, const QColor& color);
    // The pixels of a dot of this tip anchored at this logical pixel.
    void stamp(QPoint anchor, const PenTip& tip, quint32 rgb);
    // A new image at this ratio, the size of the drawable area; its pixels are not set.
    void makeImage(qreal ratio);
    // The device pixel column or row where a logical pixel column or row begins.
    int deviceEdge(int logical) const;
    // The write routines and the kept list below work in device pixels.
    void writeFill(int left, int top, int right, int bottom, quint32 rgb) const;
    void writeStamp(QPoint anchor, const PenTip& tip, quint32 rgb) const;
    // Brings the image up to date with an erase and the fills and dots kept since.
    void writePending() const;
    void drawn() { markDirty(); }

    // After an erase the image is not filled at once: the fills and dots drawn since are kept
    // in a list and written out when the image is read (painting, grab, text) or the list is
    // full. A routine that erases and redraws the surface many times between two screen
    // refreshes, as a search showing every walk does, then writes only the picture that can be
    // seen. Text and slanted lines go through QPainter and write the list out first.
    struct PendingFill {
        int left;
        int top;
        int right;
        int bottom;
        quint32 rgb;
        const PenTip* tip;  // a dot anchored at (left, top); a fill when null
    };
    static constexpr std::size_t kMaxPending = 8192;
    mutable std::vector<PendingFill> m_pending;
    mutable bool m_erased = false;

    // What was drawn since the last erase, in logical pixels: fills, dots (left, top is the
    // anchor, right the tip's width), slanted lines and texts (left indexes m_strokes or m_texts).
    struct Drawn {
        enum class Kind : quint8 { Fill, Dot, Stroke, Text };
        Kind kind;
        int left;
        int top;
        int right;
        int bottom;
        quint32 rgb;
    };
    struct Stroke {
        QLineF line;
        QColor color;
        int width;
    };
    struct Text {
        QPointF topLeft;
        QString text;
        QColor color;
    };
    static constexpr std::size_t kMaxDrawn = 65536;
    std::vector<Drawn> m_drawn;
    std::vector<Stroke> m_strokes;
    std::vector<Text> m_texts;
    bool m_drawnKept = true;  // false once the list grew beyond kMaxDrawn
    bool m_redrawing = false;
    // Keeps one drawing operation in the list of what was drawn since the last erase.
    bool record(const Drawn& drawn);  // false when it is not kept
    // Draws the kept list again into the image, just filled with the background.
    void redraw();

    mutable QImage m_image;
    mutable QPainter m_painter;
    std::unique_ptr<ShapeLayer> m_shapes;
    QPoint m_imageOffset;
    QSize m_area;
    qreal m_ratio = 1;
    double m_viewZoom = 1;
    int m_wholeRatio = 1;  // m_ratio when it is a whole number, else 0
    QColor m_backColor = Qt::white;
    QColor m_foreColor = Qt::black;
    quint32 m_foreRgb = 0xff000000;  // m_foreColor.rgb(), for the fills
    int m_drawWidth = 1;
    double m_currentX = 0;
    double m_currentY = 0;
    double m_originX = 0;
    double m_originY = 0;
    double m_scaleX = 1.0 / kTwipsPerPixel;
    double m_scaleY = 1.0 / kTwipsPerPixel;
};

}  // namespace korvanta
