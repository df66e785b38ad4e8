#include "toolkit/raster.h"

#include <QFontInfo>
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
const PenTip& FineTip(const PenTip& tip, qreal ratio)
{
    return PenTip::of(std::max(1, int(std::lround(tip.width * ratio))));
}
DeviceTip OnDevice(QPoint anchor, const PenTip& tip, const PenTip& fine, qreal ratio)
{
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
    forgetWritten();
    m_ratio = ratio;
    m_wholeRatio = m_ratio == std::floor(m_ratio) ? int(m_ratio) : 0;
    m_edges.clear();
    m_fineTips.fill(nullptr);
    if (!m_wholeRatio) {
        const int last = std::max(m_area.width(), m_area.height()) + 1;
        m_edges.reserve(std::size_t(last) + 1);
        for (int logical = 0; logical <= last; ++logical)
            m_edges.push_back(roundedEdge(logical));
    }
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

void Raster::replay(const std::vector<Drawn>& drawn, const std::vector<Stroke>& strokes,
                    const std::vector<Text>& texts)
{
    m_redrawing = true;
    for (const Drawn& op : drawn) {
        switch (op.kind) {
        case Drawn::Kind::Fill:
            fill(op.left, op.top, op.right, op.bottom, op.rgb);
            break;
        case Drawn::Kind::Dot:
            stamp(QPoint(op.left, op.top), PenTip::of(op.right), op.rgb);
            break;
        case Drawn::Kind::Stroke: {
            const Stroke& line = strokes[std::size_t(op.left)];
            paintLine(line.from, line.to, line.width, op.rgb);
            break;
        }
        case Drawn::Kind::Text: {
            const Text& written = texts[std::size_t(op.left)];
            text(written.topLeft, written.text, op.rgb, written.font);
            break;
        }
        }
    }
    m_redrawing = false;
}

QImage Raster::imageAt(qreal ratio) const
{
    const QSize size(int(std::floor(m_area.width() * ratio + 0.5)),
                     int(std::floor(m_area.height() * ratio + 0.5)));
    if (ratio == m_ratio || size.isEmpty())
        return image();
    QImage picture;
    const qreal drawn = std::clamp(ratio, 0.25, 8.0);
    if (m_drawnKept) {
        Raster again(m_area, drawn, m_background);
        again.replay(m_drawn, m_strokes, m_texts);
        picture = again.image();
    } else {
        picture = image();
    }
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

bool Raster::paintDrawing(QPainter& painter) const
{
    if (!m_drawnKept)
        return false;
    const QRectF area(QPointF(0, 0), QSizeF(m_area));
    // Texts keep the size they have in the image: the image's resolution, not the painter's,
    // turns their points into logical pixels.
    const qreal textScale = qreal(m_image.logicalDpiY()) / painter.device()->logicalDpiY();
    painter.save();
    painter.setClipRect(area);
    // Fills and dots paint with the brush and no pen. The brush changes only with the colour, so
    // that a vector format writes a run of shapes of one colour under one set of attributes.
    QRgb brush = m_background.rgb();
    const auto fillWith = [&](QRgb rgb) {
        if (painter.pen().style() != Qt::NoPen)
            painter.setPen(Qt::NoPen);
        if (rgb != brush || painter.brush().style() == Qt::NoBrush) {
            brush = rgb;
            painter.setBrush(QColor::fromRgb(rgb));
        }
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(brush));
    painter.drawRect(area);
    for (const Drawn& op : m_drawn) {
        switch (op.kind) {
        case Drawn::Kind::Fill: {
            const QRectF part =
                QRectF(op.left, op.top, op.right - op.left + 1, op.bottom - op.top + 1).intersected(area);
            if (part.isEmpty())
                break;
            fillWith(op.rgb);
            painter.drawRect(part);
            break;
        }
        case Drawn::Kind::Dot: {
            const PenTip& tip = PenTip::of(op.right);
            const QRectF covered(op.left + tip.low, op.top + tip.low, tip.high - tip.low + 1,
                                 tip.high - tip.low + 1);
            if (!covered.intersects(area))
                break;
            fillWith(op.rgb);
            if (tip.width == 1) {
                painter.drawRect(covered);
                break;
            }
            // Centred as the tip is: on the anchor pixel's centre (odd widths) or its corner.
            const double centre = tip.width % 2 == 1 ? 0.5 : 0.0;
            painter.drawEllipse(QPointF(op.left + centre, op.top + centre), tip.width / 2.0, tip.width / 2.0);
            break;
        }
        case Drawn::Kind::Stroke: {
            const Stroke& line = m_strokes[std::size_t(op.left)];
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor::fromRgb(op.rgb), std::max(line.width, 1), Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
            painter.drawLine(line.from, line.to);
            break;
        }
        case Drawn::Kind::Text: {
            const Text& written = m_texts[std::size_t(op.left)];
            QFont font = written.font;
            // The family the image's text was drawn in, not the one asked for, so that a
            // program reading a vector format looks for the font actually used.
            font.setFamily(QFontInfo(written.font).family());
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * textScale);
            painter.setFont(font);
            painter.setPen(QColor::fromRgb(op.rgb));
            painter.drawText(
                QPointF(written.topLeft.x(), written.topLeft.y() + QFontMetricsF(written.font).ascent()),
                written.text);
            break;
        }
        }
    }
    painter.restore();
    return true;
}

int Raster::roundedEdge(int logical) const
{
    return int(std::floor(logical * m_ratio + 0.5));
}

QPainter& Raster::painter()
{
    writeKept();
    forgetWritten();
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
    // The image is no longer what the shapes made: the next erase writes it whole.
    forgetWritten();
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

// The shapes drawn since an erase, on their background.
struct Raster::Picture::Shapes {
    std::vector<Drawn> drawn;
    std::vector<Stroke> strokes;
    std::vector<Text> texts;
    QRgb background = 0;
    // The bytes of a copy of these shapes (a copy holds no spare capacity).
    static qint64 bytes(const std::vector<Drawn>& drawn, const std::vector<Stroke>& strokes,
                        const std::vector<Text>& texts)
    {
        qint64 total = qint64(sizeof(Shapes)) + qint64(drawn.size() * sizeof(Drawn))
            + qint64(strokes.size() * sizeof(Stroke)) + qint64(texts.size() * sizeof(Text));
        for (const Text& written : texts)
            total += written.text.size() * qint64(sizeof(QChar));
        return total;
    }
};

qint64 Raster::Picture::bytes() const
{
    return m_shapes ? Shapes::bytes(m_shapes->drawn, m_shapes->strokes, m_shapes->texts) : m_image.sizeInBytes();
}

bool Raster::Picture::sharesWith(const Picture& other) const
{
    if (m_shapes || other.m_shapes)
        return m_shapes == other.m_shapes;
    return m_image.cacheKey() == other.m_image.cacheKey();
}

Raster::Picture Raster::picture() const
{
    Picture picture;
    // The shapes' bytes are counted before they are copied.
    if (m_drawnKept && Picture::Shapes::bytes(m_drawn, m_strokes, m_texts) < m_image.sizeInBytes()) {
        auto shapes = std::make_shared<Picture::Shapes>();
        shapes->drawn = m_drawn;
        shapes->strokes = m_strokes;
        shapes->texts = m_texts;
        shapes->background = m_background.rgb();
        picture.m_shapes = std::move(shapes);
    } else {
        picture.m_image = image();
    }
    return picture;
}

void Raster::putPicture(const Picture& picture)
{
    if (!picture.m_shapes) {
        putImage(picture.m_image);
        return;
    }
    const Picture::Shapes& shapes = *picture.m_shapes;
    if (shapes.background != m_background.rgb()) {
        // Taken on another background: drawn on that one and put back as an image.
        Raster again(m_area, m_ratio, QColor::fromRgb(shapes.background));
        again.replay(shapes.drawn, shapes.strokes, shapes.texts);
        putImage(again.image());
        return;
    }
    erase();
    m_drawn = shapes.drawn;
    m_strokes = shapes.strokes;
    m_texts = shapes.texts;
    redraw();
}

namespace {

// The tiles of kTile × kTile device pixels that the rectangles touch, as a region of one band of
// rectangles per row of tiles: built in one go, where a union of the rectangles themselves (the
// segments and dots of two walks) costs more than the pixels it spares. `rects` lie inside `whole`.
constexpr int kTile = 16;

QRegion TileCover(const std::vector<QRect>& rects, const QRect& whole)
{
    if (rects.empty())
        return {};
    const int columns = (whole.width() + kTile - 1) / kTile;
    const int rows = (whole.height() + kTile - 1) / kTile;
    std::vector<quint8> touched(std::size_t(columns) * std::size_t(rows), 0);
    for (const QRect& rect : rects) {
        const int left = (rect.left() - whole.left()) / kTile;
        const int right = (rect.right() - whole.left()) / kTile;
        const int top = (rect.top() - whole.top()) / kTile;
        const int bottom = (rect.bottom() - whole.top()) / kTile;
        for (int row = top; row <= bottom; ++row)
            std::fill_n(touched.begin() + std::ptrdiff_t(row) * columns + left, right - left + 1, quint8(1));
    }
    std::vector<QRect> bands;
    bands.reserve(std::size_t(rows) * 2);
    for (int row = 0; row < rows; ++row) {
        const quint8* line = touched.data() + std::ptrdiff_t(row) * columns;
        for (int column = 0; column < columns;) {
            if (!line[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && line[column])
                ++column;
            bands.push_back(QRect(whole.left() + first * kTile, whole.top() + row * kTile, (column - first) * kTile,
                                  kTile)
                            & whole);
        }
    }
    QRegion region;
    if (!bands.empty())
        region.setRects(bands.data(), int(bands.size()));
    return region;
}

}  // namespace

QRegion UniteRects(const std::vector<QRect>& rects)
{
    // Bands between the rectangles' top and bottom edges; in each, the spans of the rectangles
    // that cover it, merged where they overlap or touch.
    std::vector<int> edges;
    edges.reserve(rects.size() * 2);
    for (const QRect& rect : rects) {
        if (!rect.isEmpty()) {
            edges.push_back(rect.top());
            edges.push_back(rect.bottom() + 1);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<QRect> bands;
    std::vector<std::pair<int, int>> spans;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const int top = edges[k];
        const int bottom = edges[k + 1] - 1;
        spans.clear();
        for (const QRect& rect : rects) {
            if (!rect.isEmpty() && rect.top() <= top && rect.bottom() >= bottom)
                spans.emplace_back(rect.left(), rect.right());
        }
        if (spans.empty())
            continue;
        std::sort(spans.begin(), spans.end());
        std::pair<int, int> run = spans.front();
        for (const std::pair<int, int>& span : spans) {
            if (span.first <= run.second + 1) {
                run.second = std::max(run.second, span.second);
                continue;
            }
            bands.emplace_back(QPoint(run.first, top), QPoint(run.second, bottom));
            run = span;
        }
        bands.emplace_back(QPoint(run.first, top), QPoint(run.second, bottom));
    }
    QRegion region;
    if (!bands.empty())
        region.setRects(bands.data(), int(bands.size()));
    return region;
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
    const QRect whole = m_image.rect();
    // Where this picture differs from the one the image holds: the shapes after the part both
    // begin with, the old ones and the new ones, taken as the tiles they touch. Only there is the
    // background written and every shape that reaches in drawn again, in order, so the pixels
    // come out as if the whole image had been filled and drawn anew.
    if (m_writtenValid) {
        const std::size_t both = std::min(m_kept.size(), m_written.size());
        std::size_t same = 0;
        while (same < both && keptEqual(m_kept[same], m_written[same]))
            ++same;
        std::vector<QRect> places;
        qint64 area = 0;
        const qint64 wholeArea = qint64(whole.width()) * whole.height();
        for (const std::vector<Kept>* list : {&m_written, &m_kept}) {
            for (std::size_t k = same; k < list->size() && area <= wholeArea / 4; ++k) {
                const QRect place = keptRect(onDevice((*list)[k])) & whole;
                if (!place.isEmpty()) {
                    places.push_back(place);
                    area += qint64(place.width()) * place.height();
                }
            }
        }
        if (area <= wholeArea / 4) {
            const QRegion differing = TileCover(places, whole);
            if (!differing.isEmpty()) {
                std::vector<Kept> device;
                device.reserve(m_kept.size());
                for (const Kept& op : m_kept)
                    device.push_back(onDevice(op));
                for (const QRect& part : differing) {
                    writeFillIn(part.left(), part.top(), part.right(), part.bottom(), m_background.rgb(),
                                part.left(), part.top(), part.right(), part.bottom());
                    for (const Kept& op : device) {
                        if (!keptRect(op).intersects(part))
                            continue;
                        if (op.tip)
                            writeStampIn(QPoint(op.left, op.top), *op.tip, op.rgb, part);
                        else
                            writeFillIn(op.left, op.top, op.right, op.bottom, op.rgb, part.left(), part.top(),
                                        part.right(), part.bottom());
                    }
                }
            }
            if (!m_changedAll) {
                m_changed += differing;
                // Nobody has asked for a while: every pixel counts as changed instead.
                if (m_changed.rectCount() > 512) {
                    m_changed = QRegion();
                    m_changedAll = true;
                }
            }
            m_written.swap(m_kept);
            m_kept.clear();
            return;
        }
    }
    m_image.fill(m_background);
    for (const Kept& logical : m_kept) {
        const Kept op = onDevice(logical);
        if (op.tip)
            writeStamp(QPoint(op.left, op.top), *op.tip, op.rgb);
        else
            writeFill(op.left, op.top, op.right, op.bottom, op.rgb);
    }
    m_changedAll = true;
    m_written.swap(m_kept);
    m_writtenValid = true;
    m_kept.clear();
}

void Raster::wroteStraight(const Kept& op, const Kept& device)
{
    // The image is then the background, m_written and this shape: kept in m_written, the next
    // picture after an erase still needs to redraw only where it differs. A search that dots
    // thousands of endpoints without an erase gives that up.
    if (!m_writtenValid || m_written.size() >= 2 * kKeptCapacity) {
        forgetWritten();
        return;
    }
    m_written.push_back(op);
    if (!m_changedAll)
        m_straightBounds |= keptRect(device) & m_image.rect();
}

QRegion Raster::takeChanged(bool& all) const
{
    writeKept();
    if (!m_straightBounds.isEmpty())
        m_changed += m_straightBounds;
    m_straightBounds = QRect();
    all = m_changedAll;
    QRegion changed;
    if (!all)
        changed.swap(m_changed);
    m_changed = QRegion();
    m_changedAll = false;
    return changed;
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
    const Kept op{left, top, right, bottom, rgb, nullptr};
    if (m_erased) {
        if (m_kept.size() < kKeptCapacity) {
            m_kept.push_back(op);
            return;
        }
        writeKept();
    }
    const Kept device = onDevice(op);
    wroteStraight(op, device);
    writeFill(device.left, device.top, device.right, device.bottom, rgb);
}

Raster::Kept Raster::fillOnDevice(const Kept& op) const
{
    // Every logical pixel keeps at least one device pixel, also below one per logical pixel.
    const int left = deviceEdge(op.left);
    const int top = deviceEdge(op.top);
    return {left,
            top,
            std::max(deviceEdge(op.right + 1) - 1, left),
            std::max(deviceEdge(op.bottom + 1) - 1, top),
            op.rgb,
            nullptr};
}

void Raster::stamp(QPoint anchor, const PenTip& tip, QRgb rgb)
{
    record(Drawn::Kind::Dot, anchor.x(), anchor.y(), tip.width, 0, rgb);
    const Kept op{anchor.x(), anchor.y(), 0, 0, rgb, &tip};
    if (m_erased) {
        if (m_kept.size() < kKeptCapacity) {
            m_kept.push_back(op);
            return;
        }
        writeKept();
    }
    const Kept device = onDevice(op);
    wroteStraight(op, device);
    writeStamp(QPoint(device.left, device.top), *device.tip, rgb);
}

Raster::Kept Raster::dotOnDevice(const Kept& op) const
{
    // The device tip of each logical width is looked up once per ratio: a search that dots
    // endpoints without erasing converts every dot as it is drawn.
    const PenTip& tip = *op.tip;
    const PenTip* fine = nullptr;
    if (tip.width >= 0 && std::size_t(tip.width) < m_fineTips.size()) {
        const PenTip*& kept = m_fineTips[std::size_t(tip.width)];
        if (!kept)
            kept = &FineTip(tip, m_ratio);
        fine = kept;
    }
    const DeviceTip device = OnDevice(QPoint(op.left, op.top), tip, fine ? *fine : FineTip(tip, m_ratio), m_ratio);
    return {device.anchor.x(), device.anchor.y(), 0, 0, op.rgb, device.tip};
}

void Raster::writeFillIn(int left, int top, int right, int bottom, QRgb rgb, int clipLeft, int clipTop,
                         int clipRight, int clipBottom) const
{
    left = std::max(left, clipLeft);
    top = std::max(top, clipTop);
    right = std::min(right, clipRight);
    bottom = std::min(bottom, clipBottom);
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

void Raster::writeStampIn(QPoint anchor, const PenTip& tip, QRgb rgb, const QRect& clip) const
{
    for (const PenTip::Span& span : tip.spans)
        writeFillIn(anchor.x() + span.left, anchor.y() + span.dy, anchor.x() + span.right,
                    anchor.y() + span.dy, rgb, clip.left(), clip.top(), clip.right(), clip.bottom());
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
