// The raster of a drawing: an image that fills, round dots, lines, boxes and text are drawn into,
// placed in logical pixels and written at a device ratio. It knows nothing of widgets or of user
// coordinates (see surface_mapping.h for those).
//
// Logical and device pixels: every shape is placed in logical pixels (pixel (i, j) covers i..i+1
// and j..j+1); a dot 6 wide is 6 logical pixels wide at every ratio. The image holds device
// pixels, ratio() per logical pixel, so that at a ratio above one lines, round dots and text are
// drawn at that finer resolution instead of being enlarged from a picture at one pixel per
// logical pixel. Only the pixels of a shape are written at the finer resolution; where it lies is
// decided in logical pixels, so a line along the edge stays on the edge at any ratio. Ratios from
// a quarter to eight are taken (a screen's ratio times a zoom); any other ratio draws at one.
//
// The drawing kept after an erase: erase() does not fill the image at once. The fills and dots
// drawn after it are kept in a list of kKeptCapacity entries and written out, after the
// background, when the image is read (image(), text, slanted lines) or when the list is full; a
// shape drawn when the list is full writes the list out and is then written straight into the
// image. So a routine that erases and redraws many times between two looks at the image writes
// only the last picture, and the list's memory stays bounded. Writing the list out does not
// change the picture, only where it is held; image() is therefore a const read.
//
// What was drawn since the last erase is also kept, in logical pixels, up to kDrawnCapacity
// shapes, so that a new ratio (a window zoomed or moved to another screen) draws the picture anew
// at that ratio, sharp, and so that a picture of the drawing can be made at a print resolution
// (imageAt) or painted as shapes onto any painter, such as an SVG generator (paintDrawing). A
// drawing with more shapes (a search dotting endpoints) is no longer kept; a new ratio then
// carries its picture over, enlarged or reduced, until the next erase.
#pragma once

#include "toolkit/surface_mapping.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <QSize>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace korvanta {

// The round tip of a pen `width` pixels wide: the pixels of a dot, row by row, relative to the
// pixel it is anchored at. Lines and boxes are made of rows of such tips.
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

    // The tip for a width (below 1 gives the 1-pixel tip), built once.
    static const PenTip& of(int width)
    {
        if (width >= 0 && width < int(s_built.size()) && s_built[std::size_t(width)])
            return *s_built[std::size_t(width)];
        return build(width);
    }
    // The pixel a dot centred at this point is anchored at (an even-width dot is centred on the
    // pixel corner nearest to the point).
    QPoint anchor(QPointF pixel) const
    {
        const double shift = width % 2 == 1 ? 0.0 : 0.5;
        return {FloorPixel(pixel.x() + shift), FloorPixel(pixel.y() + shift)};
    }

private:
    static const PenTip& build(int width);
    // The tips of the widths the window draws with, for a lookup without a lock.
    static inline std::array<const PenTip*, 16> s_built{};
};

// The union of the rectangles, built band by band in one go: adding many rectangles to a region
// one by one copies the growing region each time.
QRegion UniteRects(const std::vector<QRect>& rects);

class Raster {
public:
    // The most fills and dots kept after an erase before they are written out.
    static constexpr std::size_t kKeptCapacity = 8192;
    // The most shapes kept since an erase for drawing the picture anew at another ratio.
    static constexpr std::size_t kDrawnCapacity = 32768;

    // An empty raster at ratio 1 on white.
    Raster() = default;
    // An image of `area` logical pixels at this ratio, filled with the background.
    Raster(QSize area, qreal ratio, const QColor& background);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    // Starts anew as Raster(area, ratio, background); the drawing so far is gone.
    void reset(QSize area, qreal ratio, const QColor& background);

    QSize area() const { return m_area; }
    QColor background() const { return m_background; }
    // Device pixels per logical pixel.
    qreal ratio() const { return m_ratio; }
    // Makes the image anew at this ratio and draws what was drawn since the last erase again at
    // that ratio; when that was too much to keep, carries the picture over, enlarged or reduced,
    // until the next erase draws it sharp again. Returns whether the ratio changed.
    bool setRatio(qreal ratio);

    // Erases all drawing: the image shows the background (written out when next read).
    void erase();
    // Fills the logical pixels left..right × top..bottom (inclusive, clipped to the image).
    void fill(int left, int top, int right, int bottom, QRgb rgb);
    // A round dot `width` logical pixels wide centred at this point (in logical pixels).
    void dot(QPointF centre, int width, QRgb rgb)
    {
        const PenTip& tip = PenTip::of(width);
        stamp(tip.anchor(centre), tip, rgb);
    }
    // A line `width` pixels wide with round ends. An axis-parallel line is a fill with a dot at
    // each end, written as the dots and fills are; a slanted line is drawn by a painter (a
    // 1-pixel slanted line is one device pixel wide at ratio one or below, one logical pixel above).
    void line(QPointF from, QPointF to, int width, QRgb rgb)
    {
        if (from.x() != to.x() && from.y() != to.y()) {
            paintLine(from, to, width, rgb);
            return;
        }
        // Axis-parallel, as every grid line and every step of a walk: written straight into the
        // image as a rectangle with a round tip at each end.
        const PenTip& tip = PenTip::of(width);
        const QPoint a = tip.anchor(from);
        const QPoint b = tip.anchor(to);
        if (a.x() == b.x())
            fill(a.x() + tip.low, std::min(a.y(), b.y()), a.x() + tip.high, std::max(a.y(), b.y()), rgb);
        else
            fill(std::min(a.x(), b.x()), a.y() + tip.low, std::max(a.x(), b.x()), a.y() + tip.high, rgb);
        // A 1-pixel tip is the pixel at each end, which the fill has covered already.
        if (tip.width > 1) {
            stamp(a, tip, rgb);
            stamp(b, tip, rgb);
        }
    }
    // The rectangle with corners in the pixels that a and b fall into: filled, or its border
    // `width` pixels wide, centred on the rectangle's edge, with square corners.
    void box(QPointF a, QPointF b, int width, QRgb rgb, bool filled);
    // The text with its top-left corner at this point, in this font without antialiasing and
    // without background. Text far beyond the image is not drawn.
    void text(QPointF topLeft, const QString& text, QRgb rgb, const QFont& font);

    // The image in device pixels (its devicePixelRatio is ratio()), with everything drawn so far.
    const QImage& image() const;
    // The image as last written out (by image(), takeChanged() or a shape written straight),
    // without what was drawn since: what a view shows that repaints the parts takeChanged()
    // names. Written out later, the newer shapes come with their own changed parts; shown early
    // inside older parts, they would show in pieces.
    const QImage& writtenImage() const
    {
        endPainting();
        return m_image;
    }

    // Whether everything drawn since the last erase is still kept (at most kDrawnCapacity shapes).
    bool keepsDrawing() const { return m_drawnKept; }
    // The picture at another ratio, as image() would hold it at that ratio: drawn anew by the same
    // routines when the drawing is kept, else this image enlarged or reduced, smoothly. The raster
    // itself does not change.
    QImage imageAt(qreal ratio) const;
    // Paints what was drawn since the last erase onto a painter whose coordinates are logical
    // pixels, clipped to the area: the background, fills as rectangles, dots as circles, slanted
    // lines as lines, texts as text, each in its colour. So a vector format holds shapes, not
    // pixels, and a painter of any resolution draws them smoothly. Shapes that lie wholly outside
    // the area are left out. Paints nothing and returns false when the drawing is not kept.
    bool paintDrawing(QPainter& painter) const;
    // Brings the image up to date and returns the device pixels that changed since the last call,
    // or nothing with `all` set when any other pixel may have changed as well.
    QRegion takeChanged(bool& all) const;
    // Ends the painter that text and slanted lines keep open between calls.
    void endPainting() const;
    // Puts back a picture taken from image() earlier: the image becomes that picture (shared until
    // the next shape is drawn), enlarged or reduced when it was taken at another ratio. What was
    // drawn since the last erase is no longer known, so a new ratio carries this picture over.
    void putImage(const QImage& picture);

    // The drawing as it is now, to be put back later (putPicture). While the drawing is kept and
    // its shapes take less memory than the image, it holds the shapes: a few kilobytes at any
    // ratio, where the image of a zoomed window takes megabytes, and taking them leaves the
    // image unshared, so the next shape drawn does not first copy the whole image. Otherwise it
    // holds the image, shared until the raster draws next.
    class Picture {
    public:
        // The memory the picture holds.
        qint64 bytes() const;
        // Whether the two hold the same memory, so that keeping both costs it once.
        bool sharesWith(const Picture& other) const;

    private:
        friend class Raster;
        struct Shapes;
        std::shared_ptr<const Shapes> m_shapes;
        QImage m_image;
    };
    Picture picture() const;
    // Puts a picture taken earlier back: its shapes drawn anew on the background at the current
    // ratio (and kept, as if drawn now), or its image as putImage does.
    void putPicture(const Picture& picture);

private:
    QPainter& painter();
    // A slanted line, drawn by the painter.
    void paintLine(QPointF from, QPointF to, int width, QRgb rgb);
    // The pixels of a dot of this tip anchored at this logical pixel.
    void stamp(QPoint anchor, const PenTip& tip, QRgb rgb);
    // A new image at this ratio, the size of the area; its pixels are not set.
    void makeImage(qreal ratio);
    // The device pixel column or row where a logical pixel column or row begins. At a ratio that
    // is not whole the edges of the area's own columns and rows come from m_edges, worked out once
    // per ratio: every fill asks for four of them.
    int deviceEdge(int logical) const
    {
        if (m_wholeRatio)
            return logical * m_wholeRatio;
        if (logical >= 0 && std::size_t(logical) < m_edges.size())
            return m_edges[std::size_t(logical)];
        return roundedEdge(logical);
    }
    int roundedEdge(int logical) const;
    // The write routines and the kept list below work in device pixels.
    void writeFill(int left, int top, int right, int bottom, QRgb rgb) const
    {
        writeFillIn(left, top, right, bottom, rgb, 0, 0, m_image.width() - 1, m_image.height() - 1);
    }
    // The fill within the clip rectangle clipLeft..clipRight × clipTop..clipBottom (inside the image).
    void writeFillIn(int left, int top, int right, int bottom, QRgb rgb, int clipLeft, int clipTop,
                     int clipRight, int clipBottom) const;
    void writeStamp(QPoint anchor, const PenTip& tip, QRgb rgb) const;
    void writeStampIn(QPoint anchor, const PenTip& tip, QRgb rgb, const QRect& clip) const;
    // Brings the image up to date with an erase and the fills and dots kept since.
    void writeKept() const;
    // The image holds something beside the background and m_written: what changes next is not
    // known by the shapes alone.
    void forgetWritten() const
    {
        m_writtenValid = false;
        m_changedAll = true;
    }

    // What was drawn since the last erase: fills, dots (left, top: the anchor; right: the tip's
    // width), slanted lines and texts (left: the index into m_strokes or m_texts).
    struct Drawn {
        enum class Kind : quint8 { Fill, Dot, Stroke, Text };
        Kind kind;
        int left;
        int top;
        int right;
        int bottom;
        QRgb rgb;
    };
    struct Stroke {
        QPointF from;
        QPointF to;
        int width;
    };
    struct Text {
        QPointF topLeft;
        QString text;
        QFont font;
    };
    // Keeps a shape in the list; false when the list is not kept (or being drawn again). Inline
    // and built in place: every fill and dot of a search that shows each walk comes here.
    bool record(Drawn::Kind kind, int left, int top, int right, int bottom, QRgb rgb)
    {
        if (m_redrawing || !m_drawnKept)
            return false;
        if (m_drawn.size() >= kDrawnCapacity)
            return giveUpDrawn();
        m_drawn.push_back(Drawn{kind, left, top, right, bottom, rgb});
        return true;
    }
    // Stops keeping shapes until the next erase and gives their memory back; returns false.
    bool giveUpDrawn();
    void forgetDrawn();
    // Draws the kept list again into the image, just filled with the background.
    void redraw() { replay(m_drawn, m_strokes, m_texts); }
    // Draws a list of shapes into the image without keeping them.
    void replay(const std::vector<Drawn>& drawn, const std::vector<Stroke>& strokes,
                const std::vector<Text>& texts);
    std::vector<Drawn> m_drawn;
    std::vector<Stroke> m_strokes;
    std::vector<Text> m_texts;
    bool m_drawnKept = true;  // false once the list grew beyond kDrawnCapacity
    bool m_redrawing = false;

    struct Kept {
        int left;
        int top;
        int right;
        int bottom;
        QRgb rgb;
        const PenTip* tip;  // a dot anchored at (left, top); a fill when null
    };
    static bool keptEqual(const Kept& a, const Kept& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom
            && a.rgb == b.rgb && a.tip == b.tip;
    }
    // A kept shape as its device pixels: the fill's device rectangle, or the device tip and its
    // anchor. The kept lists hold shapes in logical pixels, so that a shape drawn and dropped
    // unseen by the next erase (most walks of a search that shows its walks) costs no conversion;
    // they are converted when written out.
    Kept onDevice(const Kept& op) const
    {
        if (m_wholeRatio == 1)
            return op;
        return op.tip ? dotOnDevice(op) : fillOnDevice(op);
    }
    Kept fillOnDevice(const Kept& op) const;
    Kept dotOnDevice(const Kept& op) const;
    // The device pixels a shape in device pixels may write.
    static QRect keptRect(const Kept& op)
    {
        if (op.tip)
            return QRect(QPoint(op.left + op.tip->low, op.top + op.tip->low),
                         QPoint(op.left + op.tip->high, op.top + op.tip->high));
        return QRect(QPoint(op.left, op.top), QPoint(op.right, op.bottom));
    }
    // The fills and dots drawn since the erase, in logical pixels, not yet written out.
    mutable std::vector<Kept> m_kept;
    mutable bool m_erased = false;
    // The fills and dots the image holds on the background, in logical pixels, as last written
    // out after an erase: the next picture that begins with the same shapes (the grid behind each
    // walk of a search) is written out by redrawing only where the two pictures differ.
    mutable std::vector<Kept> m_written;
    mutable bool m_writtenValid = false;
    // A fill or dot (in logical pixels, and as written in device pixels) written straight into
    // the image, on top of m_written.
    void wroteStraight(const Kept& op, const Kept& device);
    // The device pixels written out since takeChanged(), and whether every pixel may have changed.
    mutable QRegion m_changed;
    mutable QRect m_straightBounds;  // around the shapes written straight since takeChanged()
    mutable bool m_changedAll = true;

    mutable QImage m_image;
    mutable QPainter m_painter;
    QSize m_area;
    QColor m_background = Qt::white;
    qreal m_ratio = 1;
    int m_wholeRatio = 1;      // m_ratio when it is a whole number, else 0
    std::vector<int> m_edges;  // roundedEdge(i) for i = 0 .. the area's longer side + 1, when not whole
    mutable std::array<const PenTip*, 16> m_fineTips{};  // the device tip of each logical width at m_ratio
};

}  // namespace korvanta
