#include "toolkit/raster.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace korvanta {

namespace {

// The ratios the raster draws at: from a quarter to eight device pixels per logical pixel.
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

}  // namespace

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

Raster::Raster(QSize area, qreal ratio, const QColor& background)
{
    reset(area, ratio, background);
}

Raster::~Raster()
{
    endPainting();
}

void Raster::reset(QSize area, qreal ratio, const QColor& background)
{
    endPainting();
    m_kept.clear();
    m_erased = false;
    forgetDrawn();
    m_area = area;
    m_background = background;
    makeImage(UsableRatio(ratio));
    m_image.fill(m_background);
}

void Raster::makeImage(qreal ratio)
{
    m_ratio = ratio;
    m_wholeRatio = m_ratio == std::floor(m_ratio) ? int(m_ratio) : 0;
    m_image = QImage(deviceEdge(m_area.width()), deviceEdge(m_area.height()), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(m_ratio);
}

bool Raster::setRatio(qreal ratio)
{
    ratio = UsableRatio(ratio);
    if (ratio == m_ratio)
        return false;
    endPainting();
    if (m_drawnKept) {
        makeImage(ratio);
        m_kept.clear();
        m_erased = false;
        m_image.fill(m_background);
        redraw();
        return true;
    }
    writeKept();
    const QImage before = m_image;
    makeImage(ratio);
    QPainter carry(&m_image);
    carry.drawImage(QRectF(QPointF(0, 0), QSizeF(m_area)), before);
    carry.end();
    return true;
}

bool Raster::giveUpDrawn()
{
    // Given up until the next erase; its memory goes back at once.
    forgetDrawn();
    m_drawn.shrink_to_fit();
    m_strokes.shrink_to_fit();
    m_texts.shrink_to_fit();
    m_drawnKept = false;
    return false;
}

void Raster::forgetDrawn()
{
    m_drawn.clear();
    m_strokes.clear();
    m_texts.clear();
    m_drawnKept = true;
}

void Raster::redraw()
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
            paintLine(line.from, line.to, line.width, op.rgb);
            break;
        }
        case Drawn::Kind::Text: {
            const Text& written = m_texts[std::size_t(op.left)];
            text(written.topLeft, written.text, op.rgb, written.font);
            break;
        }
        }
    }
    m_redrawing = false;
}

int Raster::deviceEdge(int logical) const
{
    if (m_wholeRatio)
        return logical * m_wholeRatio;
    return int(std::floor(logical * m_ratio + 0.5));
}

QPainter& Raster::painter()
{
    writeKept();
    if (!m_painter.isActive()) {
        m_painter.begin(&m_image);
        // QPainter takes an image's device pixel ratio into account only above 1; below (a
        // zoomed-out window) the logical pixels are scaled down here.
        const qreal missing = m_ratio / m_painter.deviceTransform().m11();
        if (missing != 1)
            m_painter.scale(missing, missing);
        // Crisp pixels in the drawing colour; text printed twice at one place then looks the
        // same as printed once.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    return m_painter;
}

void Raster::endPainting() const
{
    if (m_painter.isActive())
        m_painter.end();
}

const QImage& Raster::image() const
{
    writeKept();
    endPainting();
    return m_image;
}

void Raster::putImage(const QImage& picture)
{
    endPainting();
    m_kept.clear();
    m_erased = false;
    giveUpDrawn();
    if (picture.size() == m_image.size() && picture.format() == m_image.format()) {
        m_image = picture;
        m_image.setDevicePixelRatio(m_ratio);
        return;
    }
    makeImage(m_ratio);
    m_image.fill(m_background);
    QPainter carry(&m_image);
    carry.drawImage(QRectF(QPointF(0, 0), QSizeF(m_area)), picture);
}

void Raster::erase()
{
    endPainting();
    // The image itself is filled when somebody looks at it next (writeKept).
    m_kept.clear();
    m_erased = true;
    forgetDrawn();
}

void Raster::writeKept() const
{
    if (!m_erased)
        return;
    m_erased = false;
    // An image still shared with a picture taken earlier (an undo step keeps one) is not copied
    // only to be filled: a new one takes its place.
    if (!m_image.isDetached()) {
        m_image = QImage(m_image.size(), m_image.format());
        m_image.setDevicePixelRatio(m_ratio);
    }
    m_image.fill(m_background);
    for (const Kept& op : m_kept) {
        if (op.tip)
            writeStamp(QPoint(op.left, op.top), *op.tip, op.rgb);
        else
            writeFill(op.left, op.top, op.right, op.bottom, op.rgb);
    }
    m_kept.clear();
}

void Raster::paintLine(QPointF from, QPointF to, int width, QRgb rgb)
{
    if (record(Drawn::Kind::Stroke, int(m_strokes.size()), 0, 0, 0, rgb))
        m_strokes.push_back({from, to, width});
    QPainter& p = painter();
    // A hairline is one device pixel wide; above one device pixel per logical pixel a thin line
    // is one logical pixel wide instead, as every other thin line.
    if (width <= 1)
        p.setPen(QPen(QColor(rgb), m_ratio > 1 ? 1 : 0));
    else
        p.setPen(QPen(QColor(rgb), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
}

void Raster::box(QPointF a, QPointF b, int width, QRgb rgb, bool filled)
{
    const PenTip& thin = PenTip::of(1);
    const QPoint pa = thin.anchor(a);
    const QPoint pb = thin.anchor(b);
    const int left = std::min(pa.x(), pb.x());
    const int right = std::max(pa.x(), pb.x());
    const int top = std::min(pa.y(), pb.y());
    const int bottom = std::max(pa.y(), pb.y());
    if (filled) {
        fill(left, top, right, bottom, rgb);
        return;
    }
    const PenTip& tip = PenTip::of(width);
    fill(left + tip.low, top + tip.low, right + tip.high, top + tip.high, rgb);
    fill(left + tip.low, bottom + tip.low, right + tip.high, bottom + tip.high, rgb);
    fill(left + tip.low, top + tip.low, left + tip.high, bottom + tip.high, rgb);
    fill(right + tip.low, top + tip.low, right + tip.high, bottom + tip.high, rgb);
}

void Raster::text(QPointF topLeft, const QString& text, QRgb rgb, const QFont& font)
{
    // The painter's coordinates are not meant for text far outside the image.
    if (std::abs(topLeft.x()) >= 1e6 || std::abs(topLeft.y()) >= 1e6)
        return;
    QPainter& p = painter();
    if (record(Drawn::Kind::Text, int(m_texts.size()), 0, 0, 0, rgb))
        m_texts.push_back({topLeft, text, font});
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    p.setFont(crisp);
    p.setPen(QColor(rgb));
    p.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(font).ascent()), text);
}

void Raster::fill(int left, int top, int right, int bottom, QRgb rgb)
{
    record(Drawn::Kind::Fill, left, top, right, bottom, rgb);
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
        if (m_kept.size() < kKeptCapacity) {
            m_kept.push_back({left, top, right, bottom, rgb, nullptr});
            return;
        }
        writeKept();
    }
    writeFill(left, top, right, bottom, rgb);
}

void Raster::stamp(QPoint anchor, const PenTip& tip, QRgb rgb)
{
    record(Drawn::Kind::Dot, anchor.x(), anchor.y(), tip.width, 0, rgb);
    const PenTip* fine = &tip;
    if (m_wholeRatio != 1) {
        const DeviceTip device = OnDevice(anchor, tip, m_ratio);
        fine = device.tip;
        anchor = device.anchor;
    }
    if (m_erased) {
        if (m_kept.size() < kKeptCapacity) {
            m_kept.push_back({anchor.x(), anchor.y(), 0, 0, rgb, fine});
            return;
        }
        writeKept();
    }
    writeStamp(anchor, *fine, rgb);
}

void Raster::writeFill(int left, int top, int right, int bottom, QRgb rgb) const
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

void Raster::writeStamp(QPoint anchor, const PenTip& tip, QRgb rgb) const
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

}  // namespace korvanta
