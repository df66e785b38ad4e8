#include "toolkit/drawing_surface.h"

#include "toolkit/numbers.h"

#include <QFontMetricsF>

#include <cmath>

namespace korvanta {

namespace {

class SurfaceWidget : public ControlWidget<QFrame> {
public:
    explicit SurfaceWidget(DrawingSurface* surface)
        : ControlWidget<QFrame>(surface)
        , m_surface(surface)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.drawImage(m_surface->imageOffset(), m_surface->image());
            painter.translate(m_surface->imageOffset());
            m_surface->shapes().paint(painter);
        }
        QFrame::paintEvent(event);
    }

private:
    DrawingSurface* m_surface;
};

bool finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

} // namespace

DrawingSurface::DrawingSurface() = default;

DrawingSurface::~DrawingSurface()
{
    endPainting();
}

void DrawingSurface::create(QWidget* container, const QString& name, const Design& design)
{
    auto* frame = new SurfaceWidget(this);
    m_shapes = std::make_unique<ShapeLayer>(frame, [this](QPointF user) { return toPixel(user.x(), user.y()); });
    attach(frame, container, name, design);
    frame->setFrameStyle(design.flat ? (QFrame::Box | QFrame::Plain) : (QFrame::WinPanel | QFrame::Sunken));
    const QRect area = frame->contentsRect();
    m_imageOffset = area.topLeft();
    if (design.back.isValid())
        m_backColor = design.back;
    if (design.fore.isValid())
        m_foreColor = design.fore;
    m_image = QImage(area.size(), QImage::Format_RGB32);
    m_image.fill(m_backColor);
}

QPainter& DrawingSurface::painter()
{
    if (!m_painter.isActive()) {
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setFont(widget()->font());
    }
    return m_painter;
}

void DrawingSurface::endPainting() const
{
    if (m_painter.isActive())
        m_painter.end();
}

const QImage& DrawingSurface::image() const
{
    endPainting();
    return m_image;
}

void DrawingSurface::Cls()
{
    endPainting();
    m_image.fill(m_backColor);
    m_currentX = 0;
    m_currentY = 0;
    drawn();
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    m_scaleX = (m_image.width() - 1) / (x2 - x1);
    m_scaleY = (m_image.height() - 1) / (y2 - y1);
    m_originX = 0.5 - x1 * m_scaleX;
    m_originY = 0.5 - y1 * m_scaleY;
}

void DrawingSurface::setDrawWidth(int pixels)
{
    m_drawWidth = std::max(1, pixels);
}

void DrawingSurface::setForeColor(const QColor& color)
{
    m_foreColor = color;
}

void DrawingSurface::Line(float x1, float y1, float x2, float y2)
{
    m_currentX = x2;
    m_currentY = y2;
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    QPainter& p = painter();
    const QPointF from = toPixel(x1, y1);
    const QPointF to = toPixel(x2, y2);
    if (m_drawWidth <= 1) {
        p.setPen(QPen(m_foreColor, 0));
    } else {
        p.setPen(QPen(m_foreColor, m_drawWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.drawLine(from, to);
    drawn();
}

void DrawingSurface::Box(float x1, float y1, float x2, float y2, const QColor& color, bool filled)
{
    m_currentX = x2;
    m_currentY = y2;
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    QPainter& p = painter();
    const QRectF rect = QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized();
    if (filled) {
        p.fillRect(QRectF(rect.topLeft() - QPointF(0.5, 0.5), rect.size() + QSizeF(1, 1)), color);
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(m_drawWidth <= 1 ? QPen(color, 0) : QPen(color, m_drawWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(rect);
    }
    drawn();
}

void DrawingSurface::PSet(float x, float y)
{
    m_currentX = x;
    m_currentY = y;
    if (!finite(x, y))
        return;
    QPainter& p = painter();
    const QPointF centre = toPixel(x, y);
    if (m_drawWidth <= 1) {
        const int px = int(std::floor(centre.x()));
        const int py = int(std::floor(centre.y()));
        if (m_image.rect().contains(px, py)) {
            endPainting();
            m_image.setPixelColor(px, py, m_foreColor);
        }
    } else {
        const double radius = m_drawWidth / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(m_foreColor);
        p.drawEllipse(centre, radius, radius);
    }
    drawn();
}

void DrawingSurface::Print(const QString& text)
{
    QPainter& p = painter();
    const QPointF topLeft = toPixel(m_currentX, m_currentY) - QPointF(0.5, 0.5);
    const QFontMetricsF metrics(widget()->font());
    if (std::isfinite(topLeft.x()) && std::isfinite(topLeft.y())) {
        p.setPen(m_foreColor);
        p.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    }
    // The next print starts at the left edge, one line lower.
    const QPointF next = toUser(QPointF(0.5, topLeft.y() + 0.5 + metrics.height()));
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
    const QPointF user = toUser(pixel);
    return {event->buttons() | event->button(), event->modifiers(), user.x(), user.y()};
}

void DrawingSurface::sync()
{
    Control::sync();
    endPainting();
    widget()->update();
}

} // namespace korvanta
