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
        const qreal screen = devicePixelRatioF();
        const double zoom = m_surface->viewZoom();
        if (screen * zoom != m_surface->deviceRatio()) {
            m_surface->setDeviceRatio(screen * zoom);
            // The picture is new everywhere, also outside the part this paint covers.
            update();
        }
        {
            QPainter painter(this);
            // The picture of the last refresh, whose changed parts this paint covers: a search
            // may have drawn further walks since (the window paints at its own pace).
            const QImage& image = m_surface->shownImage();
            const QPoint offset = m_surface->imageOffset();
            // Zoomed, the image holds one device pixel for each of the widget's: it is copied as it
            // is (a ratio beyond the raster's range is drawn at one and enlarged). The inside may
            // be a pixel taller than the image; that row shows the background.
            const QSizeF size = zoom == 1 ? image.deviceIndependentSize()
                : m_surface->deviceRatio() == screen * zoom ? QSizeF(image.size()) / screen
                                                            : QSizeF(m_surface->areaSize()) * zoom;
            const QRectF shown(offset, size);
            // Part by part of what this paint covers: each part is a plain rectangle of the image,
            // which the paint engine copies at once, where the whole image clipped to a region of
            // many parts is drawn span by span (and at a zoom, handed to other threads).
            for (const QRect& part : event->region()) {
                painter.setClipRect(part);
                painter.drawImage(shown, image);
            }
            painter.setClipping(false);
            if (zoom != 1) {
                const QRegion rest = QRegion(contentsRect()) - QRegion(shown.toAlignedRect());
                for (const QRect& part : rest)
                    painter.fillRect(part, m_surface->backColor());
            }
            painter.translate(offset);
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
    startRecord();
}

void DrawingSurface::startRecord()
{
    m_record.shapes.clear();
    m_record.texts.clear();
    m_record.mappings.clear();
    m_record.kept = true;
    m_record.mappings.push_back(m_mapping);
    m_record.shapes.push_back({SurfaceRecord::Kind::Scale, 0, 0, 0, 0, 0, 0, 0});
}

void DrawingSurface::dropRecord()
{
    m_record.kept = false;
    m_record.shapes.clear();
    m_record.shapes.shrink_to_fit();
    m_record.texts.clear();
    m_record.texts.shrink_to_fit();
    m_record.mappings.clear();
}

void DrawingSurface::setDeviceRatio(qreal ratio)
{
    if (m_raster.setRatio(ratio)) {
        m_wholeChanged = true;
        drawn();
    }
}

void DrawingSurface::setZoom(double zoom)
{
    Control::setZoom(zoom);
    const QRect inside = widget()->contentsRect();
    m_imageOffset = inside.topLeft();
    m_viewZoom = zoom == 1 ? 1.0 : double(inside.width()) / areaSize().width();
    m_shapes->setZoom(m_viewZoom);
    setDeviceRatio(widget()->devicePixelRatioF() * m_viewZoom);
    m_wholeChanged = true;
    drawn();
}

void DrawingSurface::Cls()
{
    m_raster.erase();
    startRecord();
    m_currentX = 0;
    m_currentY = 0;
    drawn();
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2)
{
    const SurfaceMapping before = m_mapping;
    if (m_mapping.scale(x1, y1, x2, y2) && m_record.kept && !(m_mapping == before)) {
        note(SurfaceRecord::Kind::Scale, 0, 0, 0, 0, 0, 0, int(m_record.mappings.size()));
        if (m_record.kept)
            m_record.mappings.push_back(m_mapping);
    }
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
    note(SurfaceRecord::Kind::Line, x1, y1, x2, y2, m_drawWidth, m_foreRgb);
    drawn();
}

void DrawingSurface::Box(float x1, float y1, float x2, float y2, const QColor& color, bool filled)
{
    m_currentX = x2;
    m_currentY = y2;
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    m_raster.box(m_mapping.toPixel(x1, y1), m_mapping.toPixel(x2, y2), m_drawWidth, color.rgb(), filled);
    note(filled ? SurfaceRecord::Kind::FilledBox : SurfaceRecord::Kind::Box, x1, y1, x2, y2, m_drawWidth,
         color.rgb());
    drawn();
}

void DrawingSurface::PSet(float x, float y)
{
    m_currentX = x;
    m_currentY = y;
    if (!finite(x, y))
        return;
    m_raster.dot(m_mapping.toPixel(x, y), m_drawWidth, m_foreRgb);
    note(SurfaceRecord::Kind::Dot, x, y, x, y, m_drawWidth, m_foreRgb);
    drawn();
}

void DrawingSurface::Print(const QString& text)
{
    const QFont& font = designFont();
    const QPointF topLeft = m_mapping.toPixel(m_currentX, m_currentY);
    m_raster.text(topLeft, text, m_foreRgb, font);
    // Text far beyond the image is not drawn by the raster, and not recorded either.
    if (std::abs(topLeft.x()) < 1e6 && std::abs(topLeft.y()) < 1e6) {
        note(SurfaceRecord::Kind::Text, 0, 0, 0, 0, 0, m_foreRgb, int(m_record.texts.size()));
        if (m_record.kept)
            m_record.texts.push_back({QPointF(m_currentX, m_currentY), text, font});
    }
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
    const QPointF pixel = (event->position() - QPointF(m_imageOffset) + QPointF(0.5, 0.5)) / m_viewZoom;
    const QPointF user = m_mapping.toUser(pixel);
    return {buttonsOf(event), event->modifiers(), user.x(), user.y()};
}

void DrawingSurface::sync()
{
    Control::sync();
    m_raster.endPainting();
    // Drawing changes only the image inside the frame, and of that only the pixels the raster
    // wrote since the last refresh (a search that shows its walks changes the walk, not the grid
    // behind it), as long as the widget shows the image pixel for pixel.
    bool all = true;
    const QRegion pixels = m_raster.takeChanged(all);
    QRegion changed(widget()->contentsRect());
    if (!all && !m_wholeChanged && m_raster.ratio() == widget()->devicePixelRatioF() * m_viewZoom) {
        const double toWidget = m_viewZoom / m_raster.ratio();
        std::vector<QRect> shown;
        shown.reserve(std::size_t(pixels.rectCount()));
        for (const QRect& part : pixels) {
            const QRectF place(part.left() * toWidget, part.top() * toWidget, part.width() * toWidget,
                               part.height() * toWidget);
            shown.push_back(place.toAlignedRect().adjusted(-1, -1, 1, 1).translated(m_imageOffset));
        }
        changed &= UniteRects(shown);
    }
    m_wholeChanged = false;
    // Opaque child controls paint every pixel of their own, so they do not depend on the drawing
    // below them: leaving them out spares repainting them with every new picture.
    for (QObject* child : widget()->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control && control->isVisible()
            && (control->autoFillBackground() || control->testAttribute(Qt::WA_OpaquePaintEvent)))
            changed -= control->geometry();
    }
    if (!changed.isEmpty())
        widget()->update(changed);
    if (m_shownCount != m_drawingCount) {
        m_shownCount = m_drawingCount;
        if (onShown)
            onShown();
    }
}

}  // namespace korvanta
