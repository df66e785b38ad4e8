// The worksheet's pages: the result list's rows read back, the layout of the A4 pages and the
// drawing of the task, the grids and the walks as vector graphics.
#include "lesson/worksheet.h"

#include "lesson/lesson_texts.h"
#include "toolkit/look.h"
#include "toolkit/numbers.h"
#include "toolkit/surface_mapping.h"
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

constexpr double kPaperWidth = 210;  // A4, millimetres
constexpr double kPaperHeight = 297;
constexpr double kMargin = 15;
constexpr int kColumns = 4;
constexpr double kGridSide = 40;     // a grid's side, millimetres
constexpr double kColumnGap = 5;     // between grids side by side
constexpr double kCaptionGap = 1.2;  // between a grid and its caption
constexpr double kCaption = 7;       // the caption's band: the row number (8 points), the codes (up to 7.5)
constexpr double kRowGap = 3;        // between a caption and the grid below
constexpr double kHeaderGap = 4;     // between the header and the first grids
constexpr double kFooter = 8;        // the page number's band at the bottom

const QString kSans = QStringLiteral("Liberation Sans");
const QString kMono = QStringLiteral("Liberation Mono");

QFont Font(const QString& family, double points, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The pen DrawWalk and DrawGrid draw with: `pixels` of the surface wide, round at the ends.
QPen SurfacePen(const QColor& colour, double pixels)
{
    return QPen(colour, pixels, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A round dot `pixels` of the surface wide, as PSet draws it.
void Dot(QPainter& painter, QPointF centre, const QColor& colour, double pixels)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, pixels / 2, pixels / 2);
}

// The grid as DrawGrid draws it at scale `extent`, then the walk as DrawWalk draws it. The square
// shows the surface's area: everything is drawn in the surface's logical pixels, placed by the
// surface's mapping, and the painter scales the area onto the square.
void DrawCell(QPainter& painter, const QRectF& square, const Worksheet& sheet, const Worksheet::Walk& walk)
{
    const double side = sheet.areaPixels;
    const double a = sheet.extent;
    const SurfaceMapping mapping(QSizeF(side, side), -a, a, a, -a);
    painter.save();
    painter.translate(square.topLeft());
    painter.scale(square.width() / side, square.height() / side);
    painter.setBrush(Qt::NoBrush);
    auto gridLine = [&](std::vector<QLineF>& lines, double i) {
        lines.emplace_back(mapping.toPixel(i, -a), mapping.toPixel(i, a));
        lines.emplace_back(mapping.toPixel(-a, i), mapping.toPixel(a, i));
    };
    const QPointF unit = mapping.toPixel(1, 1) - mapping.toPixel(0, 0);
    if (std::abs(unit.x()) < 1) {
        // Lines closer than a pixel of the surface cover each other: the surface shows the whole
        // section grey, and the light lines drawn after the axes cover them but at the origin.
        painter.fillRect(QRectF(0, 0, side, side), kGridGrey);
    } else {
        // Light lines below zero, the axes, then the light lines above zero, which cross the axes.
        std::vector<QLineF> lines;
        const qint64 last = qint64(std::floor(a));
        for (qint64 i = -last; i < 0; ++i)
            gridLine(lines, double(i));
        painter.setPen(SurfacePen(kGridGrey, 1));
        painter.drawLines(lines.data(), int(lines.size()));
        lines.clear();
        gridLine(lines, 0);
        painter.setPen(SurfacePen(kAxisGrey, 1));
        painter.drawLines(lines.data(), int(lines.size()));
        lines.clear();
        for (qint64 i = 1; i <= last; ++i)
            gridLine(lines, double(i));
        painter.setPen(SurfacePen(kGridGrey, 1));
        painter.drawLines(lines.data(), int(lines.size()));
    }
    Dot(painter, mapping.toPixel(0, 0), kOriginBlack, kOriginDotWidth);

    // Each step: its segment, a red dot on its start, and on its end a red dot, or the black
    // endpoint dot after the last step. The section holds the whole walk, so nothing is cut.
    const QPen segment = SurfacePen(kSegmentBlue, kSegmentWidth);
    for (std::size_t i = 1; i < walk.points.size(); ++i) {
        const QPointF from = mapping.toPixel(walk.points[i - 1]);
        const QPointF to = mapping.toPixel(walk.points[i]);
        painter.setPen(segment);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(from, to);
        Dot(painter, from, kStepDotRed, kStepDotWidth);
        const bool end = i + 1 == walk.points.size();
        Dot(painter, to, end ? kEndDotBlack : kStepDotRed, end ? kEndDotWidth : kStepDotWidth);
    }
    painter.restore();
}

}  // namespace

WorksheetPages DrawWorksheet(const Worksheet& sheet, QPagedPaintDevice& device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return {};
    painter.setRenderHint(QPainter::Antialiasing);
    // Device units per millimetre; the painter's origin is the top-left corner inside the margins.
    const double mm = device.logicalDpiX() / 25.4;
    const double width = (kPaperWidth - 2 * kMargin) * mm;
    const double height = (kPaperHeight - 2 * kMargin) * mm;

    const QFont titleFont = Font(kSans, 14, true);
    const QFont textFont = Font(kSans, 9.5);
    const QFont labelFont = Font(kSans, 8, true);
    const QFont footFont = Font(kSans, 8);
    // The codes in the list's fixed-width face, as large as fits under a grid, at most 7.5 points.
    QFont codeFont = Font(kMono, 7.5);
    qsizetype longest = 0;
    for (const Worksheet::Walk& walk : sheet.walks)
        longest = std::max(longest, walk.codes.trimmed().size());
    const double codeWidth =
        QFontMetricsF(codeFont, &device).horizontalAdvance(QString(longest, QLatin1Char('0')));
    if (codeWidth > (kGridSide + kColumnGap / 2) * mm)
        codeFont.setPointSizeF(7.5 * (kGridSide + kColumnGap / 2) * mm / codeWidth);

    auto lineOf = [&](const QFont& font) { return QFontMetricsF(font, &device).lineSpacing(); };
    // The header: title, the task, the line above the grids and the note of rows left out.
    QStringList textLines = sheet.task;
    textLines << QString() << sheet.intro;
    if (!sheet.leftOut.isEmpty())
        textLines << sheet.leftOut;
    // A line longer than the page (long length texts) wraps at its blanks.
    const QFontMetricsF textMetrics(textFont, &device);
    auto heightOf = [&](const QString& line) {
        const QRectF wrapped = textMetrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, line);
        return std::max(textMetrics.lineSpacing(), wrapped.height());
    };
    double header = lineOf(titleFont) * 1.5 + kHeaderGap * mm;
    for (const QString& line : textLines)
        header += heightOf(line);

    // Every grid takes the same band, so that five rows of four fill a page whatever the captions.
    const double cell = (kGridSide + kCaptionGap + kCaption + kRowGap) * mm;
    const double usable = height - kFooter * mm;
    const int firstRows = std::max(0, int((usable - header) / cell));
    const int otherRows = std::max(1, int(usable / cell));
    const qsizetype count = qsizetype(sheet.walks.size());
    const qsizetype onFirst = std::min<qsizetype>(count, qsizetype(firstRows) * kColumns);
    const qsizetype perPage = qsizetype(otherRows) * kColumns;
    const qsizetype pageCount = 1 + (count - onFirst + perPage - 1) / perPage;

    WorksheetPages pages(static_cast<std::size_t>(pageCount));
    const double columnWidth = (kGridSide + kColumnGap) * mm;
    const double rowLeft = (width - (kColumns * columnWidth - kColumnGap * mm)) / 2;
    qsizetype next = 0;
    for (qsizetype page = 0; page < pageCount; ++page) {
        if (page > 0)
            device.newPage();
        double top = 0;
        if (page == 0) {
            painter.setPen(Qt::black);
            painter.setFont(titleFont);
            painter.drawText(QRectF(0, 0, width, lineOf(titleFont)), Qt::AlignLeft | Qt::AlignTop,
                             sheet.title);
            top = lineOf(titleFont) * 1.5;
            painter.setFont(textFont);
            for (const QString& line : textLines) {
                const double tall = heightOf(line);
                painter.drawText(QRectF(0, top, width, tall), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                 line);
                top += tall;
            }
            top += kHeaderGap * mm;
        }
        const qsizetype onPage = page == 0 ? onFirst : std::min(perPage, count - next);
        for (qsizetype k = 0; k < onPage; ++k, ++next) {
            const Worksheet::Walk& walk = sheet.walks[std::size_t(next)];
            const QRectF square(rowLeft + double(k % kColumns) * columnWidth,
                                top + double(k / kColumns) * cell, kGridSide * mm, kGridSide * mm);
            DrawCell(painter, square, sheet, walk);
            painter.setPen(Qt::black);
            double below = square.bottom() + kCaptionGap * mm;
            painter.setFont(labelFont);
            painter.drawText(QRectF(square.left(), below, columnWidth, lineOf(labelFont)),
                             Qt::AlignLeft | Qt::AlignTop, walk.label);
            below += lineOf(labelFont);
            if (!walk.codes.isEmpty()) {
                painter.setFont(codeFont);
                painter.drawText(QRectF(square.left(), below, columnWidth, lineOf(codeFont)),
                                 Qt::AlignLeft | Qt::AlignTop, walk.codes.trimmed());
            }
            pages[std::size_t(page)].push_back(
                QRectF(kMargin + square.left() / mm, kMargin + square.top() / mm, kGridSide, kGridSide));
        }
        painter.setPen(Qt::black);
        painter.setFont(footFont);
        painter.drawText(QRectF(0, height - lineOf(footFont), width, lineOf(footFont)),
                         Qt::AlignHCenter | Qt::AlignBottom, kWorksheetPage.arg(page + 1).arg(pageCount));
    }
    painter.end();
    return pages;
}

}  // namespace korvanta
