#include "toolkit/drawing_surface.h"

#include "toolkit/numbers.h"

#include <QFontMetricsF>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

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
        const qreal zoom = m_surface->viewZoom();
        if (screen * zoom != m_surface->deviceRatio())
            m_surface->setDeviceRatio(screen * zoom);
        {
            QPainter painter(this);
            const QImage& image = m_surface->image();
            const QPoint offset = m_surface->imageOffset();
            if (zoom == 1) {
                painter.drawImage(offset, image);
            } else {
                // Zoomed, the image holds one device pixel for each of the widget's: it is copied
                // as it is. The inside may be a pixel taller than the image; that row shows the
                // background.
                const QRectF shown(offset, QSizeF(image.size()) / screen);
                painter.drawImage(shown, image);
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

// The ratios the surface draws at: from a quarter to eight device pixels per logical pixel.
qreal UsableRatio(qreal ratio)
{
    return ratio >= 0.25 && ratio <= 8.0 ? ratio : 1.0;
}

// A dot or line end drawn at a device ratio: a tip as many device pixels wide as the logical tip
// covers, centred where the logical tip is centred. With a whole ratio it covers exactly the
// device pixels of the logical pixels in its widest row and column, only rounder.
struct DeviceTip {
    const PenTip* tip;
    QPoint anchor;
};
DeviceTip OnDevice(QPoint anchor, const PenTip& tip, qreal ratio)
{
    const PenTip& fine = PenTip::of(std::max(1, int(std::lround(tip.width * ratio))));
    const double centre = tip.width % 2 == 1 ? 0.5 : 0.0;
    return {&fine, fine.anchor(QPointF((anchor.x() + centre) * ratio, (anchor.y() + centre) * ratio))};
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

const PenTip& PenTip::build(int width)
{
    static std::vector<std::unique_ptr<PenTip>> tips;
    width = std::max(width, 1);
    if (std::size_t(width) >= tips.size())
        tips.resize(std::size_t(width) + 1);
    std::unique_ptr<PenTip>& tip = tips[std::size_t(width)];
    if (!tip) {
        tip = std::make_unique<PenTip>();
        tip->width = width;
        // Pixel (i, j) of the tip has its centre at (i + 0.5, j + 0.5) from the anchor pixel's
        // top-left corner; the tip's centre is the anchor pixel's centre (odd widths) or that
        // corner (even widths). A pixel belongs to the tip when its centre is within width / 2.
        const double centre = width % 2 == 1 ? 0.5 : 0.0;
        const double radius = width / 2.0;
        const int reach = width / 2 + 1;
        tip->low = 0;
        tip->high = 0;
        for (int j = -reach; j <= reach; ++j) {
            int left = reach + 1;
            int right = -reach - 1;
            for (int i = -reach; i <= reach; ++i) {
                const double dx = i + 0.5 - centre;
                const double dy = j + 0.5 - centre;
                if (dx * dx + dy * dy <= radius * radius + 1e-9) {
                    left = std::min(left, i);
                    right = std::max(right, i);
                }
            }
            if (left <= right) {
                tip->spans.push_back({j, left, right});
                tip->low = std::min(tip->low, left);
                tip->high = std::max(tip->high, right);
            }
        }
    }
    if (std::size_t(width) < s_built.size())
        s_built[std::size_t(width)] = tip.get();
    return *tip;
}

DrawingSurface::DrawingSurface() = default;

DrawingSurface::~DrawingSurface()
{
    endPainting();
}

void DrawingSurface::create(QWidget* container, const QString& name, const Design& design)
{
    auto* frame = new SurfaceWidget(this);
    m_shapes =
        std::make_unique<ShapeLayer>(frame, [this](QPointF user) { return toPixel(user.x(), user.y()); });
    attach(frame, container, name, design);
    frame->setFrameStyle(design.flat ? (QFrame::Box | QFrame::Plain) : (QFrame::WinPanel | QFrame::Sunken));
    const QRect area = frame->contentsRect();
    m_imageOffset = area.topLeft();
    m_area = area.size();
    if (design.back.isValid())
        m_backColor = design.back;
    if (design.fore.isValid())
        setForeColor(design.fore);
    makeImage(UsableRatio(frame->devicePixelRatioF()));
    m_image.fill(m_backColor);
}

void DrawingSurface::makeImage(qreal ratio)
{
    m_ratio = ratio;
    m_wholeRatio = m_ratio == std::floor(m_ratio) ? int(m_ratio) : 0;
    m_image = QImage(deviceEdge(m_area.width()), deviceEdge(m_area.height()), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(m_ratio);
}

void DrawingSurface::setDeviceRatio(qreal ratio)
{
    ratio = UsableRatio(ratio);
    if (ratio == m_ratio)
        return;
    endPainting();
    if (m_drawnKept) {
        makeImage(ratio);
        m_pending.clear();
        m_erased = false;
        m_image.fill(m_backColor);
        redraw();
    } else {
        writePending();
        const QImage before = m_image;
        makeImage(ratio);
        QPainter carry(&m_image);
        carry.drawImage(QRectF(QPointF(0, 0), QSizeF(m_area)), before);
        carry.end();
    }
    drawn();
}

void DrawingSurface::setZoom(double zoom)
{
    Control::setZoom(zoom);
    const QRect inside = widget()->contentsRect();
    m_imageOffset = inside.topLeft();
    m_viewZoom = zoom == 1 ? 1.0 : double(inside.width()) / m_area.width();
    m_shapes->setZoom(m_viewZoom);
    setDeviceRatio(widget()->devicePixelRatioF() * m_viewZoom);
    drawn();
}

bool DrawingSurface::record(const Drawn& drawn)
{
    if (m_redrawing || !m_drawnKept)
        return false;
    if (m_drawn.size() >= kMaxDrawn) {
        // Too much to draw again: the picture is carried over when the ratio changes.
        m_drawnKept = false;
        m_drawn.clear();
        m_strokes.clear();
        m_texts.clear();
        return false;
    }
    m_drawn.push_back(drawn);
    return true;
}

void DrawingSurface::redraw()
{
    m_redrawing = true;
    for (const Drawn& op : m_drawn) {
        switch (op.kind) {
        case Drawn::Kind::Fill:
            fill(op.left, op.top, op.right, op.bottom, op.rgb);
            break;
        case Drawn::Kind::Dot:
            stamp(QPoint(op.left, op.top), PenTip::of(op.right), op.rgb);
            break;
        case Drawn::Kind::Stroke: {
            const Stroke& line = m_strokes[std::size_t(op.left)];
            stroke(line.line, line.color, line.width);
            break;
        }
        case Drawn::Kind::Text: {
            const Text& written = m_texts[std::size_t(op.left)];
            text(written.topLeft, written.text, written.color);
            break;
        }
        }
    }
    m_redrawing = false;
}

int DrawingSurface::deviceEdge(int logical) const
{
    if (m_wholeRatio)
        return logical * m_wholeRatio;
    return int(std::floor(logical * m_ratio + 0.5));
}

QPainter& DrawingSurface::painter()
{
    writePending();
    if (!m_painter.isActive()) {
        m_painter.begin(&m_image);
        // QPainter takes an image's device pixel ratio into account only above 1; below (a
        // zoomed-out window) the logical pixels are scaled down here.
        const qreal missing = m_ratio / m_painter.deviceTransform().m11();
        if (missing != 1)
            m_painter.scale(missing, missing);
        // Crisp pixels in the drawing colour, as the classic surface drew them; text printed
        // twice at one place then looks the same as printed once.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
        QFont font = designFont();
        font.setStyleStrategy(QFont::NoAntialias);
        m_painter.setFont(font);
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
    writePending();
    endPainting();
    return m_image;
}

void DrawingSurface::Cls()
{
    endPainting();
    // The image itself is filled when somebody looks at it next (writePending).
    m_pending.clear();
    m_erased = true;
    m_drawn.clear();
    m_strokes.clear();
    m_texts.clear();
    m_drawnKept = true;
    m_currentX = 0;
    m_currentY = 0;
    drawn();
}

void DrawingSurface::writePending() const
{
    if (!m_erased)
        return;
    m_erased = false;
    m_image.fill(m_backColor);
    for (const PendingFill& op : m_pending) {
        if (op.tip)
            writeStamp(QPoint(op.left, op.top), *op.tip, op.rgb);
        else
            writeFill(op.left, op.top, op.right, op.bottom, op.rgb);
    }
    m_pending.clear();
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2)
{
    if (!(x1 != x2 && y1 != y2 && std::isfinite(x2 - x1) && std::isfinite(y2 - y1)))
        return;
    // The span is a hair short of the image, so that the right and bottom edges fall into the
    // last pixel instead of just beyond it.
    constexpr double inside = 1e-6;
    m_scaleX = (m_area.width() - inside) / (x2 - x1);
    m_scaleY = (m_area.height() - inside) / (y2 - y1);
    m_originX = -x1 * m_scaleX;
    m_originY = -y1 * m_scaleY;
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
    const QPointF from = toPixel(x1, y1);
    const QPointF to = toPixel(x2, y2);
    if (from.x() == to.x() || from.y() == to.y()) {
        // Axis-parallel, as every grid line and every step of a walk: written straight into the
        // image as a rectangle with a round tip at each end.
        const PenTip& tip = PenTip::of(m_drawWidth);
        const QPoint a = tip.anchor(from);
        const QPoint b = tip.anchor(to);
        const quint32 rgb = m_foreRgb;
        if (a.x() == b.x())
            fill(a.x() + tip.low, std::min(a.y(), b.y()), a.x() + tip.high, std::max(a.y(), b.y()), rgb);
        else
            fill(std::min(a.x(), b.x()), a.y() + tip.low, std::max(a.x(), b.x()), a.y() + tip.high, rgb);
        // A 1-pixel tip is the pixel at each end, which the fill has covered already.
        if (tip.width > 1) {
            stamp(a, tip, rgb);
            stamp(b, tip, rgb);
        }
    } else {
        stroke(QLineF(from, to), m_foreColor, m_drawWidth);
    }
    drawn();
}

void DrawingSurface::stroke(QLineF line, const QColor& color, int width)
{
    if (record({Drawn::Kind::Stroke, int(m_strokes.size()), 0, 0, 0, 0}))
        m_strokes.push_back({line, color, width});
    QPainter& p = painter();
    // A hairline is one device pixel wide; above one device pixel per logical pixel a thin
    // line is one logical pixel wide instead, as every other thin line.
    if (width <= 1)
        p.setPen(QPen(color, m_ratio > 1 ? 1 : 0));
    else
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(line);
}

void DrawingSurface::Box(float x1, float y1, float x2, float y2, const QColor& color, bool filled)
{
    m_currentX = x2;
    m_currentY = y2;
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    const PenTip& thin = PenTip::of(1);
    const QPoint a = thin.anchor(toPixel(x1, y1));
    const QPoint b = thin.anchor(toPixel(x2, y2));
    const int left = std::min(a.x(), b.x());
    const int right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    const int bottom = std::max(a.y(), b.y());
    const quint32 rgb = color.rgb();
    if (filled) {
        fill(left, top, right, bottom, rgb);
    } else {
        // The border is DrawWidth wide, centred on the rectangle's edge, with square corners.
        const PenTip& tip = PenTip::of(m_drawWidth);
        fill(left + tip.low, top + tip.low, right + tip.high, top + tip.high, rgb);
        fill(left + tip.low, bottom + tip.low, right + tip.high, bottom + tip.high, rgb);
        fill(left + tip.low, top + tip.low, left + tip.high, bottom + tip.high, rgb);
        fill(right + tip.low, top + tip.low, right + tip.high, bottom + tip.high, rgb);
    }
    drawn();
}

void DrawingSurface::PSet(float x, float y)
{
    m_currentX = x;
    m_currentY = y;
    if (!finite(x, y))
        return;
    const PenTip& tip = PenTip::of(m_drawWidth);
    stamp(tip.anchor(toPixel(x, y)), tip, m_foreRgb);
    drawn();
}

void DrawingSurface::fill(int left, int top, int right, int bottom, quint32 rgb)
{
    record({Drawn::Kind::Fill, left, top, right, bottom, rgb});
    if (m_wholeRatio != 1) {
        const int logicalRight = right;
        const int logicalBottom = bottom;
        // Every logical pixel keeps at least one device pixel, also below one per logical pixel.
        right = std::max(deviceEdge(logicalRight + 1) - 1, deviceEdge(left));
        bottom = std::max(deviceEdge(logicalBottom + 1) - 1, deviceEdge(top));
        left = deviceEdge(left);
        top = deviceEdge(top);
    }
    if (m_erased) {
        if (m_pending.size() < kMaxPending) {
            m_pending.push_back({left, top, right, bottom, rgb, nullptr});
            return;
        }
        writePending();
    }
    writeFill(left, top, right, bottom, rgb);
}

void DrawingSurface::stamp(QPoint anchor, const PenTip& tip, quint32 rgb)
{
    record({Drawn::Kind::Dot, anchor.x(), anchor.y(), tip.width, 0, rgb});
    const PenTip* fine = &tip;
    if (m_wholeRatio != 1) {
        const DeviceTip device = OnDevice(anchor, tip, m_ratio);
        fine = device.tip;
        anchor = device.anchor;
    }
    if (m_erased) {
        if (m_pending.size() < kMaxPending) {
            m_pending.push_back({anchor.x(), anchor.y(), 0, 0, rgb, fine});
            return;
        }
        writePending();
    }
    writeStamp(anchor, *fine, rgb);
}

void DrawingSurface::writeFill(int left, int top, int right, int bottom, quint32 rgb) const
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_image.width() - 1);
    bottom = std::min(bottom, m_image.height() - 1);
    if (left > right || top > bottom)
        return;
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    auto* pixel = reinterpret_cast<quint32*>(bits + top * stride) + left;
    if (left == right) {
        // A column, as a 1-pixel vertical line: one pixel per row.
        const qsizetype step = stride / qsizetype(sizeof(quint32));
        for (int y = top; y <= bottom; ++y, pixel += step)
            *pixel = rgb;
        return;
    }
    for (int y = top; y <= bottom; ++y) {
        std::fill(pixel, pixel + (right - left + 1), rgb);
        pixel = reinterpret_cast<quint32*>(reinterpret_cast<uchar*>(pixel) + stride);
    }
}

void DrawingSurface::writeStamp(QPoint anchor, const PenTip& tip, quint32 rgb) const
{
    const int left = anchor.x() + tip.low;
    const int right = anchor.x() + tip.high;
    const int top = anchor.y() + tip.low;
    const int bottom = anchor.y() + tip.high;
    const int width = m_image.width();
    const int height = m_image.height();
    // Wholly outside, as most endpoints of a long search are: nothing to write.
    if (right < 0 || bottom < 0 || left >= width || top >= height)
        return;
    if (left < 0 || top < 0 || right >= width || bottom >= height) {
        // Partly outside: every row clipped on its own.
        for (const PenTip::Span& span : tip.spans)
            writeFill(anchor.x() + span.left, anchor.y() + span.dy, anchor.x() + span.right,
                      anchor.y() + span.dy, rgb);
        return;
    }
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (const PenTip::Span& span : tip.spans) {
        auto* row = reinterpret_cast<quint32*>(bits + (anchor.y() + span.dy) * stride) + anchor.x();
        std::fill(row + span.left, row + span.right + 1, rgb);
    }
}

void DrawingSurface::Print(const QString& text)
{
    const QPointF topLeft = toPixel(m_currentX, m_currentY);
    const QFontMetricsF metrics(designFont());
    // Text far outside the image is not drawn (the painter's coordinates are not meant for it).
    if (std::abs(topLeft.x()) < 1e6 && std::abs(topLeft.y()) < 1e6)
        this->text(topLeft, text, m_foreColor);
    else
        painter();  // as any print, brings the image up to date
    // The next print starts at the left edge, one line lower.
    const QPointF next = toUser(QPointF(0, topLeft.y() + metrics.height()));
    m_currentX = next.x();
    m_currentY = next.y();
    drawn();
}

void DrawingSurface::text(QPointF topLeft, const QString& text, const QColor& color)
{
    if (record({Drawn::Kind::Text, int(m_texts.size()), 0, 0, 0, 0}))
        m_texts.push_back({topLeft, text, color});
    QPainter& p = painter();
    p.setPen(color);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(designFont()).ascent()), text);
}

void DrawingSurface::Print(double number)
{
    Print(FormatSigned(number));
}

MouseInfo DrawingSurface::mouseInfo(const QMouseEvent* event) const
{
    const QPointF pixel = (event->position() - QPointF(m_imageOffset) + QPointF(0.5, 0.5)) / m_viewZoom;
    const QPointF user = toUser(pixel);
    return {buttonsOf(event), event->modifiers(), user.x(), user.y()};
}

void DrawingSurface::sync()
{
    Control::sync();
    endPainting();
    // Drawing changes only the image inside the frame. Opaque child controls paint every pixel
    // of their own, so they do not depend on the drawing below them: leaving them out spares
    // repainting them with every new picture.
    QRegion changed(widget()->contentsRect());
    for (QObject* child : widget()->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control && control->isVisible()
            && (control->autoFillBackground() || control->testAttribute(Qt::WA_OpaquePaintEvent)))
            changed -= control->geometry();
    }
    widget()->update(changed);
}

}  // namespace korvanta
