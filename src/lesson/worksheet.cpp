// The worksheet's pages: where the grids go on A4 pages, and the drawing of the header, the grids
// of squared paper and the walks in them as vector graphics.
#include "lesson/worksheet.h"

#include "lesson/lesson_texts.h"
#include "lesson/worksheet_texts.h"
#include "view/walk_look.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korvanta {

namespace {

// Millimetres.
constexpr double kShortSide = 210;  // A4
constexpr double kLongSide = 297;
constexpr double kMargin = 12;
constexpr double kFooter = 7;          // the page number's band at the bottom
constexpr double kSquare = 5;          // a square of school paper
constexpr double kSmallestSquare = 4;  // smaller squares are too small to draw in
constexpr double kMinBoxWidth = 34;    // a grid's caption is at least this wide
constexpr double kColumnGap = 8;       // between grids side by side
constexpr double kRowGap = 5;          // between a caption and the grid below
constexpr double kCaptionGap = 1.5;    // between a grid and its caption
constexpr double kHeaderGap = 5;       // between the header and the first grids
constexpr double kNameLineHeight = 11;
constexpr double kCaptionReserve = 16;  // a caption's height that a grid's size leaves room for

// Pen widths and dot sizes on paper.
constexpr double kThinLine = 0.12;
constexpr double kFifthLine = 0.3;
constexpr double kAxisLine = 0.45;
constexpr double kOriginDot = 1.6;
constexpr double kSegmentLine = 0.6;
constexpr double kStepDot = 1.3;
constexpr double kEndDot = 2.0;

const QColor kThinGrey(175, 175, 175);
const QColor kFifthGrey(105, 105, 105);
const QColor kAxisBlack(25, 25, 25);

const QString kSans = QStringLiteral("Liberation Sans");
const QString kMono = QStringLiteral("Liberation Mono");

QFont Font(const QString& family, double points, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The fonts of the sheet and their metrics on one device, in millimetres.
struct Type {
    explicit Type(QPaintDevice& device)
        : mm(device.logicalDpiX() / 25.4),
          title(Font(kSans, 16, true)),
          text(Font(kSans, 10.5)),
          note(Font(kSans, 9)),
          label(Font(kSans, 9, true)),
          codes(Font(kMono, 8)),
          arrows(Font(kSans, 9)),
          small(Font(kSans, 8)),
          device(device)
    {
    }

    double mm;  // device units per millimetre
    QFont title, text, note, label, codes, arrows, small;
    QPaintDevice& device;

    double lineOf(const QFont& font) const { return QFontMetricsF(font, &device).lineSpacing() / mm; }
    // The height of `text` wrapped at `width` millimetres.
    double heightOf(const QFont& font, const QString& text, double width) const
    {
        const QFontMetricsF metrics(font, &device);
        if (metrics.horizontalAdvance(text) <= width * mm)
            return metrics.lineSpacing() / mm;
        const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, width * mm, 1e9), Qt::TextWordWrap, text);
        return std::max(metrics.lineSpacing(), wrapped.height()) / mm;
    }
};

// The page's area inside the margins, millimetres.
QSizeF ContentSize(bool landscape)
{
    const double across = (landscape ? kLongSide : kShortSide) - 2 * kMargin;
    const double down = (landscape ? kShortSide : kLongSide) - 2 * kMargin;
    return {across, down};
}

double HeaderHeight(const Worksheet& sheet, const Type& type, double width)
{
    double height = type.lineOf(type.title) * 1.4;
    if (sheet.nameLine)
        height += kNameLineHeight;
    for (const QString& paragraph : sheet.task)
        height += type.heightOf(type.text, paragraph, width) + 1;
    height += 1.5 + type.heightOf(type.text, sheet.key, width);
    for (const QString& note : sheet.notes)
        height += type.heightOf(type.note, note, width);
    return height + kHeaderGap;
}

// The section of the plane a grid shows and the size of its squares: the reach with a unit of
// margin on every side, at one unit per square in squares of 5 mm down to 4 mm where that fits
// `room`, else at 2, 5, 10, 20, ... units per square.
struct GridSize {
    QRectF section;
    int unitsPerSquare = 1;
    double squareMm = kSquare;
};

GridSize SizeGrid(const QRectF& reach, QSizeF room)
{
    GridSize size;
    const double steps[] = {1, 2, 5};
    for (double decade = 1; decade < 1e15; decade *= 10)
        for (double step : steps) {
            const double k = step * decade;
            const double left = k * std::floor((reach.left() - 1) / k);
            const double right = k * std::ceil((reach.right() + 1) / k);
            const double bottom = k * std::floor((reach.top() - 1) / k);
            const double top = k * std::ceil((reach.bottom() + 1) / k);
            const double across = (right - left) / k;
            const double down = (top - bottom) / k;
            const double side = std::min({kSquare, room.width() / across, room.height() / down});
            size.section = QRectF(left, bottom, right - left, top - bottom);
            size.unitsPerSquare = int(std::min(k, 2e9));
            size.squareMm = side;
            if (side >= kSmallestSquare)
                return size;
        }
    return size;
}

QString ScaleNote(int unitsPerSquare)
{
    return unitsPerSquare == 1 ? QString() : kWorksheetScale.arg(unitsPerSquare);
}

// The caption's lines under a grid: its label, the scale, the codes, the arrows.
double CaptionHeight(const Worksheet::Walk& walk, int unitsPerSquare, const Type& type, double width)
{
    double height = type.lineOf(type.label);
    if (unitsPerSquare != 1)
        height += type.heightOf(type.small, ScaleNote(unitsPerSquare), width);
    if (!walk.codes.isEmpty())
        height += type.heightOf(type.codes, walk.codes, width);
    if (!walk.arrows.isEmpty())
        height += type.heightOf(type.arrows, walk.arrows, width);
    return height;
}

// Rows of grids from the left, a new row when the next grid is too wide, a new page when the
// row is too low. `limit` stops after that many grids on the first page (GridsOnOnePage).
WorksheetPages Place(const Worksheet& sheet, const Type& type, bool landscape, std::size_t limitFirst = 0)
{
    const QSizeF content = ContentSize(landscape);
    const double bottomOfGrids = content.height() - kFooter;
    const QSizeF room(content.width(), bottomOfGrids - kCaptionReserve);
    WorksheetPages pages(1);
    double x = 0;
    double y = HeaderHeight(sheet, type, content.width());
    double rowHeight = 0;
    for (const Worksheet::Walk& walk : sheet.walks) {
        const GridSize size = SizeGrid(walk.reach, room);
        const double gridWidth = size.section.width() / size.unitsPerSquare * size.squareMm;
        const double gridHeight = size.section.height() / size.unitsPerSquare * size.squareMm;
        const double boxWidth = std::min(content.width(), std::max(gridWidth, kMinBoxWidth));
        const double boxHeight =
            gridHeight + kCaptionGap + CaptionHeight(walk, size.unitsPerSquare, type, boxWidth);
        if (x > 0 && x + boxWidth > content.width()) {
            x = 0;
            y += rowHeight + kRowGap;
            rowHeight = 0;
        }
        if (y + boxHeight > bottomOfGrids && (x > 0 || y > 0 || !pages.back().empty())) {
            if (limitFirst > 0)
                break;
            pages.emplace_back();
            x = 0;
            y = 0;
            rowHeight = 0;
        }
        PlacedGrid grid;
        const double left = kMargin + x + (boxWidth - gridWidth) / 2;
        grid.square = QRectF(left, kMargin + y, gridWidth, gridHeight);
        grid.box = QRectF(kMargin + x, kMargin + y, boxWidth, boxHeight);
        grid.section = size.section;
        grid.squareMm = size.squareMm;
        grid.unitsPerSquare = size.unitsPerSquare;
        pages.back().push_back(grid);
        x += boxWidth + kColumnGap;
        rowHeight = std::max(rowHeight, boxHeight);
        if (limitFirst > 0 && pages.back().size() >= limitFirst)
            break;
    }
    return pages;
}

// The grid's lines: thin ones, every fifth square bolder, the axes darkest, and a dot on the
// origin. Each kind is drawn as one batch of lines.
void DrawGrid(QPainter& painter, const PlacedGrid& grid, double mm)
{
    const QRectF paper(grid.square.topLeft() * mm, grid.square.size() * mm);
    const QRectF& s = grid.section;
    const double k = grid.unitsPerSquare;
    const double side = grid.squareMm * mm;
    const qint64 across = qint64(std::llround(s.width() / k));
    const qint64 down = qint64(std::llround(s.height() / k));
    std::vector<QLineF> thin;
    std::vector<QLineF> fifth;
    std::vector<QLineF> axes;
    auto kindOf = [&](double value) -> std::vector<QLineF>& {
        const qint64 square = qint64(std::llround(value / k));
        if (square == 0)
            return axes;
        return square % 5 == 0 ? fifth : thin;
    };
    for (qint64 i = 0; i <= across; ++i) {
        const double px = paper.left() + double(i) * side;
        kindOf(s.left() + double(i) * k).emplace_back(px, paper.top(), px, paper.bottom());
    }
    for (qint64 j = 0; j <= down; ++j) {
        const double py = paper.bottom() - double(j) * side;
        kindOf(s.top() + double(j) * k).emplace_back(paper.left(), py, paper.right(), py);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kThinGrey, kThinLine * mm, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(thin.data(), int(thin.size()));
    painter.setPen(QPen(kFifthGrey, kFifthLine * mm, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(fifth.data(), int(fifth.size()));
    painter.setPen(QPen(kAxisBlack, kAxisLine * mm, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(axes.data(), int(axes.size()));
}

// Where a point of the plane falls on the device.
QPointF ToDevice(const PlacedGrid& grid, QPointF point, double mm)
{
    const QRectF& s = grid.section;
    const double perUnit = grid.squareMm / grid.unitsPerSquare;
    return {(grid.square.left() + (point.x() - s.left()) * perUnit) * mm,
            (grid.square.bottom() - (point.y() - s.top()) * perUnit) * mm};
}

QPen DotPen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The origin's dot, then the walk: its segments as one line, a red dot on the start of every
// step and a black one at its end.
void DrawWalk(QPainter& painter, const PlacedGrid& grid, const Worksheet::Walk& walk, double mm)
{
    painter.setPen(DotPen(kOriginBlack, kOriginDot * mm));
    painter.drawPoint(ToDevice(grid, QPointF(0, 0), mm));
    if (walk.points.size() < 2)
        return;
    std::vector<QPointF> points;
    points.reserve(walk.points.size());
    for (const QPointF& point : walk.points)
        points.push_back(ToDevice(grid, point, mm));
    painter.setPen(DotPen(kSegmentBlue, kSegmentLine * mm));
    painter.drawPolyline(points.data(), int(points.size()));
    painter.setPen(DotPen(kStepDotRed, kStepDot * mm));
    painter.drawPoints(points.data(), int(points.size()) - 1);
    painter.setPen(DotPen(kEndDotBlack, kEndDot * mm));
    painter.drawPoint(points.back());
}

// One line of text at `top` (millimetres), wrapped at `width` when it is longer; returns the
// height it took.
double DrawLine(QPainter& painter, const Type& type, const QFont& font, const QString& text, QPointF topLeft,
                double width)
{
    painter.setFont(font);
    const QFontMetricsF metrics(font, &type.device);
    const double mm = type.mm;
    if (metrics.horizontalAdvance(text) <= width * mm) {
        painter.drawText(QPointF(topLeft.x() * mm, topLeft.y() * mm + metrics.ascent()), text);
        return metrics.lineSpacing() / mm;
    }
    const double height = type.heightOf(font, text, width);
    painter.drawText(QRectF(topLeft * mm, QSizeF(width * mm, height * mm)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return height;
}

// The title, the line for name, class and date, the task, the key and the notes; millimetres
// from the paper's top-left corner.
void DrawHeader(QPainter& painter, const Worksheet& sheet, const Type& type, double width)
{
    const double mm = type.mm;
    double y = kMargin;
    DrawLine(painter, type, type.title, sheet.title, QPointF(kMargin, y), width);
    y += type.lineOf(type.title) * 1.4;
    if (sheet.nameLine) {
        // Each label followed by a line to write on.
        const double base = y + kNameLineHeight - 4;
        const QFontMetricsF metrics(type.text, &type.device);
        double x = kMargin;
        painter.setFont(type.text);
        const std::pair<QString, double> fields[] = {
            {kWorksheetName, width * 0.45}, {kWorksheetClass, width * 0.2}, {kWorksheetDate, width * 0.25}};
        for (const auto& [label, field] : fields) {
            painter.setPen(Qt::black);
            painter.drawText(QPointF(x * mm, base * mm), label);
            const double start = x + metrics.horizontalAdvance(label) / mm + 1.5;
            const double end = x + field - 4;
            painter.setPen(QPen(Qt::black, 0.25 * mm));
            painter.drawLine(QPointF(start * mm, (base + 0.8) * mm), QPointF(end * mm, (base + 0.8) * mm));
            x += field;
        }
        y += kNameLineHeight;
    }
    painter.setPen(Qt::black);
    for (const QString& paragraph : sheet.task)
        y += DrawLine(painter, type, type.text, paragraph, QPointF(kMargin, y), width) + 1;
    y += 1.5;
    y += DrawLine(painter, type, type.text, sheet.key, QPointF(kMargin, y), width);
    for (const QString& note : sheet.notes)
        y += DrawLine(painter, type, type.note, note, QPointF(kMargin, y), width);
}

void DrawCaption(QPainter& painter, const PlacedGrid& grid, const Worksheet::Walk& walk, const Type& type)
{
    painter.setPen(Qt::black);
    const double width = grid.box.width();
    double y = grid.square.bottom() + kCaptionGap;
    const double x = grid.box.left();
    y += DrawLine(painter, type, type.label, walk.label, QPointF(x, y), width);
    if (grid.unitsPerSquare != 1)
        y += DrawLine(painter, type, type.small, ScaleNote(grid.unitsPerSquare), QPointF(x, y), width);
    if (!walk.codes.isEmpty())
        y += DrawLine(painter, type, type.codes, walk.codes, QPointF(x, y), width);
    if (!walk.arrows.isEmpty())
        DrawLine(painter, type, type.arrows, walk.arrows, QPointF(x, y), width);
}

}  // namespace

WorksheetLayout LayOutWorksheet(const Worksheet& sheet, QPaintDevice& device)
{
    const Type type(device);
    WorksheetLayout portrait{false, Place(sheet, type, false)};
    if (sheet.walks.empty())
        return portrait;
    WorksheetLayout landscape{true, Place(sheet, type, true)};
    return landscape.pages.size() < portrait.pages.size() ? landscape : portrait;
}

int GridsOnOnePage(const Worksheet& sheet, const Worksheet::Walk& walk, QPaintDevice& device)
{
    const Type type(device);
    // More grids than any page holds; Place stops at the end of the first page.
    Worksheet probe = sheet;
    const std::size_t most = std::size_t(ContentSize(false).width() * ContentSize(false).height() / 16);
    probe.walks.assign(most, walk);
    std::size_t best = 0;
    for (bool landscape : {false, true})
        best = std::max(best, Place(probe, type, landscape, most).front().size());
    return int(best);
}

WorksheetPages DrawWorksheet(const Worksheet& sheet, QPagedPaintDevice& device,
                             const WorksheetProgress& progress)
{
    const WorksheetLayout layout = LayOutWorksheet(sheet, device);
    QPageLayout page(QPageSize(QPageSize::A4),
                     layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
    page.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(page);
    QPainter painter;
    if (!painter.begin(&device))
        return {};
    const Type type(device);
    const double mm = type.mm;
    const QSizeF content = ContentSize(layout.landscape);
    const int pageCount = int(layout.pages.size());
    std::size_t next = 0;
    for (int p = 0; p < pageCount; ++p) {
        if (p > 0)
            device.newPage();
        if (p == 0)
            DrawHeader(painter, sheet, type, content.width());
        for (const PlacedGrid& grid : layout.pages[std::size_t(p)]) {
            const Worksheet::Walk& walk = sheet.walks[next++];
            DrawGrid(painter, grid, mm);
            DrawWalk(painter, grid, walk, mm);
            DrawCaption(painter, grid, walk, type);
        }
        painter.setPen(Qt::black);
        const QString foot = kWorksheetPage.arg(p + 1).arg(pageCount);
        painter.setFont(type.small);
        painter.drawText(QRectF(kMargin * mm, (kMargin + content.height() - kFooter) * mm,
                                content.width() * mm, kFooter * mm),
                         Qt::AlignHCenter | Qt::AlignBottom, foot);
        if (progress && !progress(p + 1, pageCount)) {
            painter.end();
            return {};
        }
    }
    if (!painter.end())
        return {};
    return layout.pages;
}

}  // namespace korvanta
