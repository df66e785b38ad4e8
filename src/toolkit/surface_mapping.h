// The mapping between a drawing's user coordinates and the logical pixels of its area.
//
// A plain value: copy it, compare it, keep it beside any area that walks are drawn on (the
// drawing surface's image, a cell of a printed page). It knows nothing of widgets or images.
//
// Area: width × height logical pixels, any positive size (also non-integer, e.g. a page cell
// measured in points). Pixel (i, j) covers i..i+1 and j..j+1 from the area's top-left corner.
//
// User coordinates: scale(x1, y1, x2, y2) puts (x1, y1) on the top-left corner of the area and
// (x2, y2) on its bottom-right corner (y grows upward when y1 > y2, x leftward when x1 > x2).
// Corners that span no width or no height, or whose span is not finite, are ignored and the
// mapping in force stays. Before the first scale the coordinates are twips from the top-left
// corner (15 per pixel).
//
// The last-pixel rule: the span is a hair short of the area, so that a point on the right or
// bottom edge falls into the last pixel instead of just beyond it, and a line drawn along either
// edge shows.
#pragma once

#include "toolkit/look.h"

#include <QPoint>
#include <QPointF>
#include <QSizeF>

namespace korvanta {

// The pixel column or row that a pixel coordinate falls into: its floor, kept far beyond any
// area but small enough for int arithmetic on the result (NaN goes to the low end). Taken on the
// int conversion, which cuts towards zero: std::floor would be a library call on the baseline
// instruction set, and every dot and line end comes here.
inline int FloorPixel(double pixel)
{
    const double inside = pixel > 1.0e6 ? 1.0e6 : pixel >= -1.0e6 ? pixel : -1.0e6;
    const int cut = int(inside);
    return cut > inside ? cut - 1 : cut;
}

class SurfaceMapping {
public:
    // Twips from the top-left corner of an empty area.
    SurfaceMapping() = default;
    // Twips from the top-left corner of this area.
    explicit SurfaceMapping(QSizeF area)
        : m_width(area.width()),
          m_height(area.height())
    {
    }
    // The corners of this area at these user coordinates (ignored as by scale()).
    SurfaceMapping(QSizeF area, double x1, double y1, double x2, double y2)
        : SurfaceMapping(area)
    {
        scale(x1, y1, x2, y2);
    }

    // Puts (x1, y1) on the area's top-left corner and (x2, y2) on its bottom-right corner.
    // Returns false, changing nothing, for corners that span no finite width and height.
    bool scale(double x1, double y1, double x2, double y2);

    QSizeF area() const { return {m_width, m_height}; }
    // The same user coordinates on another area: the corners that scale() put on this area's
    // corners on that one's (twips from its top-left corner while nothing was scaled).
    SurfaceMapping resized(QSizeF area) const;
    // The user coordinates of the area's top-left corner.
    QPointF topLeft() const { return toUser(QPointF(0, 0)); }

    // The point in logical pixels of the area.
    QPointF toPixel(double x, double y) const { return {m_originX + x * m_scaleX, m_originY + y * m_scaleY}; }
    QPointF toPixel(QPointF user) const { return toPixel(user.x(), user.y()); }
    // The pixel that the point falls into (outside the area for points beyond it); a 1-pixel
    // line through the point covers it.
    QPoint pixelAt(double x, double y) const
    {
        const QPointF pixel = toPixel(x, y);
        return {FloorPixel(pixel.x()), FloorPixel(pixel.y())};
    }
    // The user coordinates of a point in logical pixels.
    QPointF toUser(QPointF pixel) const
    {
        return {(pixel.x() - m_originX) / m_scaleX, (pixel.y() - m_originY) / m_scaleY};
    }

    friend bool operator==(const SurfaceMapping&, const SurfaceMapping&) = default;

private:
    double m_width = 0;
    double m_height = 0;
    double m_originX = 0;
    double m_originY = 0;
    double m_scaleX = 1.0 / kTwipsPerPixel;
    double m_scaleY = 1.0 / kTwipsPerPixel;
    // The corners given to the last scale() that took; none before.
    bool m_scaled = false;
    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
};

}  // namespace korvanta
