// The drawing of picWeg as the board view shows it: alone, as large as the board's area allows,
// drawn anew at that size in device pixels, with the numbers of the grid lines along the left and
// bottom edges.
//
// Sharp at any size: the picture is drawn from what the surface drew since its last erase in user
// coordinates (SurfaceRecord), each shape put by the board's own mapping of the same coordinates
// onto a square of device pixels. A line 1 pixel wide stays one device pixel wide, every wider
// pen and every text grows with the picture, so walk, dots and counts are seen from the back of
// the room while the grid stays fine. When the surface holds no such record (more shapes than it
// records, or a picture put back by undo), the board shows the raster's picture at the board's
// size instead: drawn anew from the raster's own shapes in the window's pixels when it keeps
// them, else the window's image enlarged, until the next erase draws it sharp again.
//
// On top of the drawing: the segment of the walk drawn step by step that was drawn last, or, in
// place of the drawing, several walks of the result list on the grid, each in its own colour.
#pragma once

#include "toolkit/raster.h"
#include "toolkit/surface_mapping.h"
#include "toolkit/surface_record.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvanta {

class DrawingSurface;

// A raster with a mapping and a pen, drawing like the drawing surface (the grid routine and the
// replay of a record draw on it), in device pixels at ratio one with every pen and font grown by
// a magnification; a pen 1 pixel wide stays 1 pixel wide.
class BoardCanvas {
public:
    BoardCanvas(QSize area, double magnification, const QColor& background);

    void Cls();
    void Scale(double x1, double y1, double x2, double y2) { m_mapping.scale(x1, y1, x2, y2); }
    // The same user coordinates as this mapping, on the canvas.
    void setMapping(const SurfaceMapping& mapping) { m_mapping = mapping.resized(QSizeF(m_raster.area())); }
    void setDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }
    void setForeColor(const QColor& color) { m_foreRgb = color.rgb(); }
    void Line(float x1, float y1, float x2, float y2);
    void Box(float x1, float y1, float x2, float y2, QRgb rgb, bool filled);
    void PSet(float x, float y);
    void Print(QPointF topLeft, const QString& text, QRgb rgb, const QFont& font);

    QPointF toPixel(double x, double y) const { return m_mapping.toPixel(x, y); }
    QPoint pixelAt(double x, double y) const { return m_mapping.pixelAt(x, y); }
    const SurfaceMapping& mapping() const { return m_mapping; }

    // Draws the recorded shapes, each by the mapping in force at its place in the record.
    void Replay(const SurfaceRecord& record);

    // A pen of the window's width on the board.
    int boardWidth(int width) const;
    const QImage& image() const { return m_raster.image(); }

private:
    Raster m_raster;
    SurfaceMapping m_mapping;
    double m_magnification;
    int m_drawWidth = 1;
    QRgb m_foreRgb = 0xff000000;
};

class BoardPicture {
public:
    // A walk of the result list: its points from the origin in user coordinates, and its colour.
    struct Walk {
        std::vector<QPointF> points;
        QColor colour;
        bool current = false;  // drawn last and wider
    };
    // A number at a grid line, and the device pixels it is written in.
    struct AxisLabel {
        qint64 value;
        bool onXAxis;  // below the drawing, at the vertical line x = value
        QRect place;
    };

    // The colour of the segment drawn last step by step.
    static inline const QColor kHighlight = QColor(255, 140, 0);

    // The surface's drawing, with the segment from `from` to `to` drawn over it when given.
    void DrawSurface(const DrawingSurface& surface, QSize size, qreal ratio,
                     std::optional<std::pair<QPointF, QPointF>> highlight = std::nullopt);
    // The grid at the surface's scale with these walks on it, in their order, the current one last.
    void DrawWalks(const DrawingSurface& surface, QSize size, qreal ratio, const std::vector<Walk>& walks);

    // The picture, `size` device pixels, its devicePixelRatio the ratio given.
    const QImage& image() const { return m_image; }
    // The device pixels of the image that the drawing covers.
    QRect drawingPlace() const { return m_place; }
    // User coordinates to device pixels of the drawing (add drawingPlace().topLeft() for the image).
    const SurfaceMapping& mapping() const { return m_mapping; }
    // How many device pixels of the board one logical pixel of the window's drawing became.
    double magnification() const { return m_magnification; }
    // False when the drawing came from the raster's picture, not from the surface's record.
    bool sharp() const { return m_sharp; }
    const std::vector<AxisLabel>& axisLabels() const { return m_labels; }
    // The font of the axis numbers.
    const QFont& labelFont() const { return m_labelFont; }

private:
    // Places the drawing in the image and makes the mapping: the image filled, the canvas returned.
    std::unique_ptr<BoardCanvas> begin(const DrawingSurface& surface, QSize size, qreal ratio);
    void finish(const BoardCanvas& canvas);
    // The axis numbers, then the image takes its ratio.
    void drawLabels();
    void numberAxes();

    QImage m_image;
    QRect m_place;
    SurfaceMapping m_mapping;
    double m_magnification = 1;
    qreal m_ratio = 1;
    bool m_sharp = true;
    std::vector<AxisLabel> m_labels;
    QFont m_labelFont;
};

}  // namespace korvanta
