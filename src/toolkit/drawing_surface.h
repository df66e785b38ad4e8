// The drawing surface: a flat box that draws into an off-screen image at user coordinates.
//
// It is the control over two parts: a SurfaceMapping (surface_mapping.h) from user coordinates
// to the logical pixels of its drawable area, and a Raster (raster.h) that holds the image at the
// widget's device pixel ratio, with the drawing kept after an erase. Each drawing call maps its
// points and hands them to the raster; the widget paints the raster's image, then the surface's
// line shapes on top, then its child controls.
//
// Drawing persists until the next Cls, also when the window is covered. Every drawing call only
// touches the image and marks the surface dirty; the screen is refreshed with the other widgets
// (event_loop.h), so millions of calls cost no repaint each.
//
// User coordinates: Scale(x1, y1, x2, y2) puts (x1, y1) on the top-left corner of the drawable
// area and (x2, y2) on its bottom-right corner (y grows upward when y1 > y2); a point on the
// right or bottom edge belongs to the last pixel. Before the first Scale the coordinates are
// twips from the top-left corner. Mouse positions and line shapes use the coordinates in force.
//
// Pixels are logical pixels: a dot DrawWidth 6 wide is 6 logical pixels wide on every screen,
// and the image holds as many device pixels per logical pixel as the screen's ratio times the
// zoom. A zoomed surface keeps its logical pixels, its user coordinates and its picture; only the
// widget grows, and the picture is drawn at the size it is shown, sharp.
#pragma once

#include "toolkit/control.h"
#include "toolkit/raster.h"
#include "toolkit/shapes.h"
#include "toolkit/surface_mapping.h"
#include "toolkit/surface_record.h"

#include <QFrame>
#include <QImage>

#include <functional>
#include <memory>

namespace korvanta {

// A user coordinate in the single precision the drawing operations take. Values beyond its range
// become infinite, and the operations do not draw them.
float Single(double value);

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

    QColor backColor() const { return m_raster.background(); }

    // Conversions between user coordinates and pixel coordinates of the drawable area (pixel
    // (i, j) covers i..i+1 and j..j+1), by the mapping in force.
    const SurfaceMapping& mapping() const { return m_mapping; }
    QPointF toPixel(double x, double y) const { return m_mapping.toPixel(x, y); }
    // The pixel of the drawable area that the point falls into (outside the area for points
    // beyond it); a 1-pixel line through the point covers it.
    QPoint pixelAt(double x, double y) const { return m_mapping.pixelAt(x, y); }
    QPointF toUser(QPointF pixel) const { return m_mapping.toUser(pixel); }

    // The size of the drawable area in logical pixels.
    QSize areaSize() const { return m_raster.area(); }
    // The drawable area's image in device pixels (its devicePixelRatio says how many per logical
    // pixel) and its offset inside the widget in logical pixels.
    const QImage& image() const { return m_raster.image(); }
    // The image as the widget shows it: as last written out for a refresh (Raster::writtenImage).
    const QImage& shownImage() const { return m_raster.writtenImage(); }
    const Raster& raster() const { return m_raster; }
    // The drawing as it is now, and the same shown again later, as it was (Raster::Picture).
    Raster::Picture TakePicture() const { return m_raster.picture(); }
    void PutPicture(const Raster::Picture& picture)
    {
        m_raster.putPicture(picture);
        // The picture is known as the raster's shapes or its image, not in user coordinates.
        dropRecord();
        drawn();
    }
    // What was drawn since the last erase, in user coordinates (surface_record.h).
    const SurfaceRecord& record() const { return m_record; }
    // Counts every change of the drawing: a view showing it draws anew when the count moved.
    quint64 drawingCount() const { return m_drawingCount; }
    // Runs when the surface's widget has been brought up to date after the drawing changed: as
    // often as the screen is refreshed, not once for every shape or walk drawn in between.
    std::function<void()> onShown;
    QPoint imageOffset() const { return m_imageOffset; }

    // Device pixels per logical pixel. The surface follows its widget's screen and its zoom: the
    // screen's ratio times viewZoom(). A new ratio draws the picture anew (raster.h).
    qreal deviceRatio() const { return m_raster.ratio(); }
    void setDeviceRatio(qreal ratio);
    // How much larger than its logical pixels the widget shows the drawable area: the zoom, made
    // exact for the whole pixels the widget's inside has at that zoom.
    double viewZoom() const { return m_viewZoom; }
    void setZoom(double zoom) override;

    ShapeLayer& shapes() { return *m_shapes; }

    MouseInfo mouseInfo(const QMouseEvent* event) const override;
    void sync() override;

private:
    void drawn()
    {
        ++m_drawingCount;
        markDirty();
    }
    // Keeps a shape in the record while it is kept; beyond its capacity the record is dropped.
    // Inline: every line and dot of a search that shows each walk comes here.
    void note(SurfaceRecord::Kind kind, float x1, float y1, float x2, float y2, int width, QRgb rgb, int index = 0)
    {
        if (!m_record.kept)
            return;
        if (m_record.shapes.size() >= Raster::kDrawnCapacity) {
            dropRecord();
            return;
        }
        m_record.shapes.push_back({kind, width, rgb, x1, y1, x2, y2, index});
    }
    void dropRecord();
    void startRecord();

    SurfaceMapping m_mapping;
    Raster m_raster;
    std::unique_ptr<ShapeLayer> m_shapes;
    QPoint m_imageOffset;
    double m_viewZoom = 1;
    bool m_wholeChanged = true;  // the next refresh repaints the whole inside, not only what was drawn
    QColor m_foreColor = Qt::black;
    quint32 m_foreRgb = 0xff000000;  // m_foreColor.rgb(), for the raster
    int m_drawWidth = 1;
    double m_currentX = 0;
    double m_currentY = 0;
    SurfaceRecord m_record;
    quint64 m_drawingCount = 0;
    quint64 m_shownCount = 0;  // m_drawingCount when onShown last ran
};

}  // namespace korvanta
