// The board's picture of the drawing: the surface's shapes drawn anew at the board's size.
#include "view/board_picture.h"

#include "toolkit/drawing_surface.h"
#include "toolkit/look.h"
#include "view/grid_lines.h"
#include "view/walk_look.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace korvanta {

// The mapping made here is only a start: begin puts the surface's coordinates in its place before
// it hands the canvas out.
BoardCanvas::BoardCanvas(QSize area, double magnification, const QColor& background)
    : m_raster(area, 1.0, background),
      m_mapping(QSizeF(area)),
      m_magnification(magnification)
{
}

// Only the raster is erased. Mapping, pen width and colour stay as they were, which is why
// DrawGridLines sets each of them after calling this.
void BoardCanvas::Cls()
{
    m_raster.erase();
}

// Wider pens grow with the magnification but never shrink below their width in the window: 3
// becomes 8 at 2.5 (7.5 rounded), and stays 3 at 0.5.
int BoardCanvas::boardWidth(int width) const
{
    if (width <= 1)
        return 1;
    return std::max(width, int(std::lround(width * m_magnification)));
}

void BoardCanvas::Line(float x1, float y1, float x2, float y2)
{
    // An infinite or NaN coordinate has no place on the raster, so one of them drops the whole
    // line rather than part of it.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    m_raster.line(toPixel(x1, y1), toPixel(x2, y2), boardWidth(m_drawWidth), m_foreRgb);
}

// The colour comes as an argument and m_foreRgb is left alone, so a box does not change the colour
// of a later Line or PSet.
void BoardCanvas::Box(float x1, float y1, float x2, float y2, QRgb rgb, bool filled)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    m_raster.box(toPixel(x1, y1), toPixel(x2, y2), boardWidth(m_drawWidth), rgb, filled);
}

void BoardCanvas::PSet(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    m_raster.dot(toPixel(x, y), boardWidth(m_drawWidth), m_foreRgb);
}

void BoardCanvas::Print(QPointF topLeft, const QString& text, QRgb rgb, const QFont& font)
{
    const QPointF at = toPixel(topLeft.x(), topLeft.y());
    // Text that starts a million pixels or more away along either axis is left out before its font
    // is even scaled.
    if (std::abs(at.x()) >= 1e6 || std::abs(at.y()) >= 1e6)
        return;
    m_raster.text(at, text, rgb, ZoomedFont(font, m_magnification));
}

// The shapes must run in recorded order: later ones cover earlier ones, and a Scale entry changes
// the mapping for those after it. Mapping and pen stay as the last shapes left them; DrawSurface
// relies on that mapping for the highlight and finish takes it over for the axis numbers.
void BoardCanvas::Replay(const SurfaceRecord& record)
{
    using Kind = SurfaceRecord::Kind;
    for (const SurfaceRecord::Shape& shape : record.shapes) {
        switch (shape.kind) {
        case Kind::Scale:
            // For a Scale entry the index points into the mappings, for a Text entry into the
            // texts. setMapping fits the recorded coordinates to the canvas's own size.
            setMapping(record.mappings[std::size_t(shape.index)]);
            break;
        case Kind::Line:
            setDrawWidth(shape.width);
            m_foreRgb = shape.rgb;
            Line(shape.x1, shape.y1, shape.x2, shape.y2);
            break;
        case Kind::Box:
        case Kind::FilledBox:
            setDrawWidth(shape.width);
            Box(shape.x1, shape.y1, shape.x2, shape.y2, shape.rgb, shape.kind == Kind::FilledBox);
            break;
        case Kind::Dot:
            setDrawWidth(shape.width);
            m_foreRgb = shape.rgb;
            PSet(shape.x1, shape.y1);
            break;
        case Kind::Text: {
            const SurfaceRecord::Text& text = record.texts[std::size_t(shape.index)];
            Print(text.topLeft, text.text, shape.rgb, text.font);
            break;
        }
        }
    }
}

// Must run first for every picture: it sets the ratio, image, label font, magnification and place
// that the later steps read. It leaves m_mapping alone, since the drawing that follows may still
// change the canvas's mapping.
std::unique_ptr<BoardCanvas> BoardPicture::begin(const DrawingSurface& surface, QSize size, qreal ratio)
{
    // Drawn in device pixels at ratio one; the image takes the screen's ratio when done.
    m_ratio = ratio;
    m_image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // On a screen of 1920 by 1080 at ratio 1 the shorter side gives 1080 / 26 = 41 pixels, which
    // beats the minimum of 14.
    m_image.fill(Qt::white);
    // The numbers' font: large enough to be read across a room, at least 14 logical pixels.
    const int labelPixels = std::max(int(std::lround(14 * ratio)), std::min(size.width(), size.height()) / 26);
    m_labelFont = MakeFont(Face::MsSansSerif, 10);
    m_labelFont.setPixelSize(labelPixels);
    m_labelFont.setBold(true);
    const QFontMetrics metrics(m_labelFont);
    // Room for the numbers: left of the drawing, below it, and half a number beyond its top and
    // right edges, where the numbers of the outermost lines reach.
    const int wide = metrics.horizontalAdvance(QStringLiteral("-100"));
    const int left = wide + labelPixels;
    const int bottom = metrics.height() + labelPixels / 2;
    const int edge = metrics.height() / 2 + labelPixels / 4;
    const int right = wide / 2 + labelPixels / 4;
    // The longer side of the surface is fitted into this square. A surface of 400 by 300 with a
    // side of 900 gets the magnification 2.25 and is drawn 900 by 675. The lower limit of 1 keeps
    // the magnification above zero when the margins use up the whole size.
    const int side = std::max(1, std::min(size.width() - left - right, size.height() - bottom - edge));
    const QSize area = surface.areaSize().expandedTo(QSize(1, 1));
    m_magnification = double(side) / std::max(area.width(), area.height());
    const QSize drawn(std::max(1, int(std::lround(area.width() * m_magnification))),
                      std::max(1, int(std::lround(area.height() * m_magnification))));
    // The space left over is split evenly, so the drawing is centred in what the margins leave;
    // the limit of 0 keeps it from moving into the margins.
    const int x = left + std::max(0, (size.width() - left - right - drawn.width()) / 2);
    const int y = edge + std::max(0, (size.height() - bottom - edge - drawn.height()) / 2);
    m_place = QRect(QPoint(x, y), drawn);
    auto canvas = std::make_unique<BoardCanvas>(drawn, m_magnification, surface.backColor());
    canvas->setMapping(surface.mapping());
    return canvas;
}

void BoardPicture::finish(const BoardCanvas& canvas)
{
    // Taken from the canvas and not from the surface, because a replay or the grid may have set
    // another mapping, and the numbers must match the lines actually drawn.
    m_mapping = canvas.mapping();
    QPainter painter(&m_image);
    painter.drawImage(m_place.topLeft(), canvas.image());
    // The painter has to let go of the image here, as numberAxes opens its own on it and an image
    // takes one painter at a time.
    painter.end();
    drawLabels();
}

void BoardPicture::DrawSurface(const DrawingSurface& surface, QSize size, qreal ratio,
                               std::optional<std::pair<QPointF, QPointF>> highlight)
{
    const std::unique_ptr<BoardCanvas> made = begin(surface, size, ratio);
    BoardCanvas& canvas = *made;
    const SurfaceRecord& record = surface.record();
    m_sharp = record.kept;
    if (m_sharp) {
        canvas.Replay(record);
        // Drawn after the replay so that it lies on top, and wider than the segment beneath so
        // that it shows on both sides. Both widths are window pixels, which the canvas enlarges.
        if (highlight) {
            canvas.setForeColor(kHighlight);
            canvas.setDrawWidth(kSegmentWidth + 4);
            canvas.Line(float(highlight->first.x()), float(highlight->first.y()), float(highlight->second.x()),
                        float(highlight->second.y()));
            canvas.setDrawWidth(kStepDotWidth + 2);
            canvas.PSet(float(highlight->second.x()), float(highlight->second.y()));
        }
        finish(canvas);
        return;
    }
    // Not recorded: the raster's picture at the board's size, drawn anew from its shapes in the
    // window's pixels where it keeps them, else enlarged.
    m_mapping = surface.mapping().resized(QSizeF(m_place.size()));
    QImage picture = surface.raster().imageAt(m_magnification);
    picture.setDevicePixelRatio(1);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(m_place), picture);
    painter.end();
    drawLabels();
}

void BoardPicture::DrawWalks(const DrawingSurface& surface, QSize size, qreal ratio, const std::vector<Walk>& walks)
{
    const std::unique_ptr<BoardCanvas> made = begin(surface, size, ratio);
    BoardCanvas& canvas = *made;
    m_sharp = true;
    // The scale is read from the left edge of the surface's coordinates: an edge at -10 gives
    // scale 10 and 21 lines each way. The clamp keeps the rounding within 64 bits.
    DrawGridLines(canvas, qint64(std::llround(std::clamp(-surface.mapping().topLeft().x(), -1e9, 1e9))));
    // All segments come first, so the dots lie over the line. Three points give two segments, step
    // dots on the first two and an end dot on the last; a single point gets just the end dot. The
    // test k + 1 < size avoids size() - 1, which would wrap round for an empty walk.
    const auto draw = [&canvas](const Walk& walk) {
        const int widen = walk.current ? 2 : 0;
        canvas.setForeColor(walk.colour);
        canvas.setDrawWidth(kSegmentWidth + widen);
        for (std::size_t k = 1; k < walk.points.size(); ++k)
            canvas.Line(float(walk.points[k - 1].x()), float(walk.points[k - 1].y()), float(walk.points[k].x()),
                        float(walk.points[k].y()));
        canvas.setDrawWidth(kStepDotWidth + widen);
        for (std::size_t k = 0; k + 1 < walk.points.size(); ++k)
            canvas.PSet(float(walk.points[k].x()), float(walk.points[k].y()));
        if (!walk.points.empty()) {
            canvas.setDrawWidth(kEndDotWidth + widen);
            canvas.PSet(float(walk.points.back().x()), float(walk.points.back().y()));
        }
    };
    // Two passes put the current walk above the others wherever it stands in the list.
    for (const Walk& walk : walks)
        if (!walk.current)
            draw(walk);
    for (const Walk& walk : walks)
        if (walk.current)
            draw(walk);
    finish(canvas);
}

// The numbers of the grid lines, every so many lines that neighbours keep a gap of half a
// number's height: below the drawing at the vertical lines, left of it at the horizontal ones.
void BoardPicture::drawLabels()
{
    // Cleared before numberAxes, which may return early; the numbers of the previous picture would
    // otherwise remain listed.
    m_labels.clear();
    numberAxes();
    // Set only after all painting: on an image with a ratio, a painter counts in logical pixels,
    // and every position here is in device pixels.
    m_image.setDevicePixelRatio(m_ratio);
}

void BoardPicture::numberAxes()
{
    const QSizeF area(m_place.size());
    const QPointF corner1 = m_mapping.toUser(QPointF(0, 0));
    const QPointF corner2 = m_mapping.toUser(QPointF(area.width(), area.height()));
    const double unitX = std::abs(m_mapping.toPixel(1, 0).x() - m_mapping.toPixel(0, 0).x());
    const double unitY = std::abs(m_mapping.toPixel(0, 1).y() - m_mapping.toPixel(0, 0).y());
    // The whole numbers between two edges, given in either order since y falls from top to bottom.
    // The small tolerance keeps an outermost line whose edge came out as 9.9999999999 instead of
    // 10.
    const auto range = [](double a, double b) {
        return std::pair{std::ceil(std::min(a, b) - 1e-9), std::floor(std::max(a, b) + 1e-9)};
    };
    const auto [x0, x1] = range(corner1.x(), corner2.x());
    const auto [y0, y1] = range(corner1.y(), corner2.y());
    // Grid coordinates beyond what the controls set are not numbered.
    constexpr double kLargest = 100000;
    // Written as a negated test so that a NaN unit is refused as well as a zero one.
    if (!(unitX > 0 && unitY > 0) || std::max({std::abs(x0), std::abs(x1), std::abs(y0), std::abs(y1)}) > kLargest)
        return;
    const QFontMetrics metrics(m_labelFont);
    const int wide = std::max({metrics.horizontalAdvance(QString::number(qint64(x0))),
                               metrics.horizontalAdvance(QString::number(qint64(x1))),
                               metrics.horizontalAdvance(QString::number(qint64(y0)))});
    const int gap = m_labelFont.pixelSize() / 2;
    // Tries 1, 2, 5, 10, 20, 50 and so on until the numbers have room on both axes, which share
    // one step. With 40 pixels to a unit, numbers 60 wide and 45 high and a gap of 20, step 1 is
    // too narrow (40 < 80) and step 2 fits. If none fits, the last step, 500000, exceeds the range
    // and leaves only 0 to be numbered.
    qint64 step = 1;
    for (qint64 decade = 1; decade <= qint64(kLargest); decade *= 10) {
        bool found = false;
        for (qint64 factor : {1, 2, 5}) {
            step = factor * decade;
            if (unitX * double(step) >= wide + gap && unitY * double(step) >= metrics.height() + gap) {
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    QPainter painter(&m_image);
    painter.setFont(m_labelFont);
    painter.setPen(QColor(0, 0, 0));
    // Counts from multiples of the step, not from the edge: from -7 to 7 by 5 gives -5, 0, 5, so 0
    // is numbered whenever it is in range.
    const auto multiples = [step](double low, double high) {
        std::vector<qint64> values;
        for (qint64 v = qint64(std::ceil(low / double(step))) * step; double(v) <= high; v += step)
            values.push_back(v);
        return values;
    };
    for (qint64 value : multiples(x0, x1)) {
        const QString text = QString::number(value);
        const int width = metrics.horizontalAdvance(text);
        // The half moves from the pixel's edge to its middle, and m_place's offset turns a
        // position in the drawing into one in the image.
        const double centre = m_place.left() + m_mapping.pixelAt(double(value), 0).x() + 0.5;
        const QRect place(int(std::lround(centre - width / 2.0)), m_place.bottom() + 1 + gap / 2, width,
                          metrics.height());
        painter.drawText(place, Qt::AlignCenter, text);
        m_labels.push_back({value, true, place});
    }
    for (qint64 value : multiples(y0, y1)) {
        const QString text = QString::number(value);
        const int width = metrics.horizontalAdvance(text);
        const double centre = m_place.top() + m_mapping.pixelAt(0, double(value)).y() + 0.5;
        // Each number ends one gap left of the drawing whatever its width, so the column is
        // aligned on the right.
        const QRect place(m_place.left() - gap - width, int(std::lround(centre - metrics.height() / 2.0)), width,
                          metrics.height());
        painter.drawText(place, Qt::AlignCenter, text);
        m_labels.push_back({value, false, place});
    }
}

}  // namespace korvanta
