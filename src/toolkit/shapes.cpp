/*
 * Shapes are painted by walking the pointers their layer holds, so a shape has to be placed
 * through create() before its setters or sync() are used, and the layer has to outlive it. Changes
 * to a shape mark it dirty, and sync() then asks the host widget for a repaint. Lines store their
 * pixel position when assigned, whereas outlines work theirs out at every paint.
 */
#include "toolkit/shapes.h"

#include "toolkit/look.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace korvanta {

ShapeLayer::ShapeLayer(QWidget* host, std::function<QPointF(QPointF)> toPixel)
    : m_host(host),
      m_toPixel(std::move(toPixel))
{
}

void ShapeLayer::setZoom(double zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_host->update();
}

int ShapeLayer::zoomedWidth(int width) const
{
    return m_zoom == 1 ? width : std::max(1, int(std::lround(width * m_zoom)));
}

void ShapeLayer::paint(QPainter& painter) const
{
    // Placement order is painting order, so a shape placed later covers an earlier one.
    for (const Shape* shape : m_shapes) {
        if (shape->visible())
            shape->paint(painter);
    }
}

Shape::~Shape()
{
    // A shape that was never placed has no layer to leave; a placed one must go, or the next paint
    // would follow a dangling pointer.
    if (m_layer)
        std::erase(m_layer->m_shapes, this);
}

void Shape::place(ShapeLayer& layer, const QString& name, const QColor& color, int width, bool visible)
{
    m_layer = &layer;
    m_name = name;
    m_color = color;
    m_width = width;
    m_visible = visible;
    // The layer keeps this address, so place a shape once; a second call would list and paint it
    // twice.
    layer.m_shapes.push_back(this);
}

void Shape::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Marked when hiding too, since the host must repaint to remove the shape.
    changed();
}

void Shape::sync()
{
    m_layer->host()->update();
}

// ---- LineShape --------------------------------------------------------------------------

void LineShape::create(ShapeLayer& layer, const QString& name, const QColor& color, int width, bool visible,
                       QPointF from, QPointF to)
{
    place(layer, name, color, width, visible);
    m_from = from;
    m_to = to;
    m_pixels = QLineF(layer.toPixel(from), layer.toPixel(to));
}

void LineShape::update()
{
    // Both ends are mapped again even if one coordinate changed, so the other end also follows the
    // layer's current mapping. A hidden line is mapped too and is right when shown later.
    m_pixels = QLineF(layer()->toPixel(m_from), layer()->toPixel(m_to));
    if (visible())
        changed();
}

void LineShape::setX1(double x)
{
    m_from.setX(x);
    update();
}

void LineShape::setY1(double y)
{
    m_from.setY(y);
    update();
}

void LineShape::setX2(double x)
{
    m_to.setX(x);
    update();
}

void LineShape::setY2(double y)
{
    m_to.setY(y);
    update();
}

void LineShape::paint(QPainter& painter) const
{
    if (!std::isfinite(m_pixels.x1()) || !std::isfinite(m_pixels.y1()) || !std::isfinite(m_pixels.x2())
        || !std::isfinite(m_pixels.y2()))
        return;
    // An odd width is centred on a pixel, an even one on the border between two pixels.
    const double zoom = layer()->zoom();
    const int width = layer()->zoomedWidth(lineWidth());
    const double shift = width % 2 == 1 ? 0.5 : 0.0;
    QPen pen(color(), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    const QLineF line = zoom == 1 ? m_pixels : QLineF(m_pixels.p1() * zoom, m_pixels.p2() * zoom);
    painter.drawLine(line.translated(shift, shift));
    painter.restore();
}

// ---- Outline ----------------------------------------------------------------------------

void Outline::create(ShapeLayer& layer, const QString& name, const QRect& twips, const QColor& color,
                     int width)
{
    place(layer, name, color, width, true);
    m_rect = twips;
}

void Outline::paint(QPainter& painter) const
{
    const QRect inner =
        ZoomedPixels(m_rect.x(), m_rect.y(), m_rect.width(), m_rect.height(), layer()->zoom());
    // The band runs from `outside` pixels outside the rectangle's edge to `inside` pixels within.
    const int width = layer()->zoomedWidth(lineWidth());
    const int outside = width / 2;
    // The inner side takes the odd pixel: width 3 gives 1 outside and 2 inside.
    const int inside = width - outside;
    const QRect outer = inner.adjusted(-outside, -outside, outside, outside);
    // When the rectangle is too small for a hole this is empty, and the outline is painted solid.
    const QRect hole = inner.adjusted(inside, inside, -inside, -inside);
    painter.save();
    painter.setClipRegion(QRegion(outer).subtracted(QRegion(hole)));
    painter.fillRect(outer, color());
    painter.restore();
}

}  // namespace korvanta
