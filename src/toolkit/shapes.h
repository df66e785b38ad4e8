// Line shapes and outlines: decorations painted on their container beneath its child controls.
// They are never hit by the mouse (the container takes the events over them), and clearing a
// drawing surface does not remove them.
#pragma once

#include "toolkit/event_loop.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace korvanta {

class Shape;

// The shapes of one container, painted by it before its children. The container's coordinates
// (twips, or the user coordinates of a drawing surface) map to its design pixels through toPixel;
// the shapes are painted at those pixels times the zoom, their widths grown alike.
class ShapeLayer {
public:
    ShapeLayer(QWidget* host, std::function<QPointF(QPointF)> toPixel);
    QWidget* host() const { return m_host; }
    QPointF toPixel(QPointF point) const { return m_toPixel(point); }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // A line width in design pixels at the zoom: at least one pixel.
    int zoomedWidth(int width) const;
    void paint(QPainter& painter) const;

private:
    friend class Shape;
    QWidget* m_host;
    std::function<QPointF(QPointF)> m_toPixel;
    double m_zoom = 1;
    std::vector<const Shape*> m_shapes;
};

class Shape : public Syncable {
public:
    ~Shape() override;
    const QString& name() const { return m_name; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    QColor color() const { return m_color; }
    int lineWidth() const { return m_width; }  // pixels
    virtual void paint(QPainter& painter) const = 0;
    void sync() override;

protected:
    void place(ShapeLayer& layer, const QString& name, const QColor& color, int width, bool visible);
    ShapeLayer* layer() const { return m_layer; }
    void changed() { markDirty(); }

private:
    ShapeLayer* m_layer = nullptr;
    QString m_name;
    QColor m_color;
    int m_width = 1;
    bool m_visible = true;
};

// A line from (X1, Y1) to (X2, Y2) in the container's coordinates. The position on screen is
// fixed when the end points are assigned; a later change of the container's coordinates does
// not move the line.
class LineShape : public Shape {
public:
    void create(ShapeLayer& layer, const QString& name, const QColor& color, int width, bool visible,
                QPointF from = {}, QPointF to = {});
    double x1() const { return m_from.x(); }
    double y1() const { return m_from.y(); }
    double x2() const { return m_to.x(); }
    double y2() const { return m_to.y(); }
    void setX1(double x);
    void setY1(double y);
    void setX2(double x);
    void setY2(double y);
    QLineF pixels() const { return m_pixels; }  // design pixels
    void paint(QPainter& painter) const override;

private:
    void update();
    QPointF m_from;
    QPointF m_to;
    QLineF m_pixels;
};

// The border of a rectangle (twips of the container), lineWidth pixels wide and centred on the
// rectangle's edge, so that a control on the same rectangle covers its inner half.
class Outline : public Shape {
public:
    void create(ShapeLayer& layer, const QString& name, const QRect& twips, const QColor& color, int width);
    QRect rect() const { return m_rect; }
    void paint(QPainter& painter) const override;

private:
    QRect m_rect;
};

}  // namespace korvanta
