#include "toolkit/drawing_surface.h"

#include "toolkit/accessible_role.h"
#include "toolkit/numbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvanta {

namespace {

class SurfaceWidget : public ControlWidget<QFrame> {
public:
    explicit SurfaceWidget(DrawingSurface* surface)
        : ControlWidget<QFrame>(surface),
          m_surface(surface)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The window may have moved to a screen of another pixel density since the last paint.
        if (devicePixelRatioF() != m_surface->deviceRatio())
            m_surface->setDeviceRatio(devicePixelRatioF());
        {
            QPainter painter(this);
            painter.drawImage(m_surface->imageOffset(), m_surface->image());
            painter.translate(m_surface->imageOffset());
            m_surface->shapes().paint(painter);
        }
        if (ReachesFrame(*this, *event))
            QFrame::paintEvent(event);
    }

private:
    DrawingSurface* m_surface;
};

bool finite(float a, float b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// The narrowing stays defined for every double: beyond the float range it saturates to infinity.
constexpr double kLargestSingle = std::numeric_limits<float>::max();

}  // namespace

float Single(double value)
{
    if (value > kLargestSingle)
        return std::numeric_limits<float>::infinity();
    if (value < -kLargestSingle)
        return -std::numeric_limits<float>::infinity();
    return float(value);  // NaN stays NaN
}

DrawingSurface::DrawingSurface() = default;

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::create(QWidget* container, const QString& name, const Design& design)
{
    auto* frame = new SurfaceWidget(this);
    SetAccessibleRole(frame, QAccessible::Graphic);
    m_shapes = std::make_unique<ShapeLayer>(frame, [this](QPointF user) { return m_mapping.toPixel(user); });
    attach(frame, container, name, design);
    frame->setFrameStyle(design.flat ? (QFrame::Box | QFrame::Plain) : (QFrame::WinPanel | QFrame::Sunken));
    const QRect area = frame->contentsRect();
    m_imageOffset = area.topLeft();
    m_mapping = SurfaceMapping(QSizeF(area.size()));
    if (design.fore.isValid())
        setForeColor(design.fore);
    m_raster.reset(area.size(), frame->devicePixelRatioF(), design.back.isValid() ? design.back : Qt::white);
}

void DrawingSurface::setDeviceRatio(qreal ratio)
{
    if (m_raster.setRatio(ratio))
        drawn();
}

void DrawingSurface::Cls()
{
    m_raster.erase();
    m_currentX = 0;
    m_currentY = 0;
    drawn();
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2)
{
    m_mapping.scale(x1, y1, x2, y2);
}

void DrawingSurface::setDrawWidth(int pixels)
{
    m_drawWidth = std::max(1, pixels);
}

void DrawingSurface::setForeColor(const QColor& color)
{
    m_foreColor = color;
    m_foreRgb = color.rgb();
}

void DrawingSurface::Line(float x1, float y1, float x2, float y2)
{
    m_currentX = x2;
    m_currentY = y2;
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    m_raster.line(m_mapping.toPixel(x1, y1), m_mapping.toPixel(x2, y2), m_drawWidth, m_foreRgb);
    drawn();
}

void DrawingSurface::Box(float x1, float y1, float x2, float y2, const QColor& color, bool filled)
{
    m_currentX = x2;
    m_currentY = y2;
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    m_raster.box(m_mapping.toPixel(x1, y1), m_mapping.toPixel(x2, y2), m_drawWidth, color.rgb(), filled);
    drawn();
}

void DrawingSurface::PSet(float x, float y)
{
    m_currentX = x;
    m_currentY = y;
    if (!finite(x, y))
        return;
    m_raster.dot(m_mapping.toPixel(x, y), m_drawWidth, m_foreRgb);
    drawn();
}

void DrawingSurface::Print(const QString& text)
{
    const QFont font = widget()->font();
    const QPointF topLeft = m_mapping.toPixel(m_currentX, m_currentY);
    m_raster.text(topLeft, text, m_foreRgb, font);
    // The next print starts at the left edge, one line lower.
    const QPointF next = m_mapping.toUser(QPointF(0, topLeft.y() + QFontMetricsF(font).height()));
    m_currentX = next.x();
    m_currentY = next.y();
    drawn();
}

void DrawingSurface::Print(double number)
{
    Print(FormatSigned(number));
}

MouseInfo DrawingSurface::mouseInfo(const QMouseEvent* event) const
{
    const QPointF pixel = event->position() - QPointF(m_imageOffset) + QPointF(0.5, 0.5);
    const QPointF user = m_mapping.toUser(pixel);
    return {buttonsOf(event), event->modifiers(), user.x(), user.y()};
}

void DrawingSurface::sync()
{
    Control::sync();
    m_raster.endPainting();
    // Drawing changes only the image inside the frame. Opaque child controls paint every pixel
    // of their own, so they do not depend on the drawing below them: leaving them out spares
    // repainting them with every new picture.
    QRegion changed(QRect(m_imageOffset, areaSize()));
    for (QObject* child : widget()->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control && control->isVisible()
            && (control->autoFillBackground() || control->testAttribute(Qt::WA_OpaquePaintEvent)))
            changed -= control->geometry();
    }
    widget()->update(changed);
}

}  // namespace korvanta
