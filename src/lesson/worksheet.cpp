// The worksheet's pages: where the grids go on A4 pages, and the drawing of the header, the grids
// of squared paper and the walks in them as vector graphics.
#include "lesson/worksheet.h"

#include "lesson/lesson_texts.h"
#include "lesson/worksheet_texts.h"
#include "lesson/worksheet_words.h"
#include "view/walk_look.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>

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
constexpr double kLeastRoom = 20;  // the least height a grid is sized for, whatever the header takes

// The share of a page one grid of a compact sheet is sized for: columns and rows, upright.
constexpr int kCompactAcross = 3;
constexpr int kCompactDown = 4;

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

// Short texts of one font set from glyphs looked up once per character: a caption or a page
// number costs adding advances, not shaping, and is drawn as one run of glyphs at whole device
// units. Blanks take their room but draw nothing. A text with a character the font lacks (or one
// that needs more than one glyph per character) is measured and drawn by QPainter as usual.
class GlyphBook {
public:
    GlyphBook(const QFont& font, QPaintDevice& device)
        : m_font(font, &device),
          m_metrics(m_font, &device),
          m_raw(QRawFont::fromFont(m_font)),
          m_ascent(m_metrics.ascent()),
          m_lineSpacing(m_metrics.lineSpacing())
    {
    }

    const QFont& font() const { return m_font; }
    const QFontMetricsF& metrics() const { return m_metrics; }
    double ascent() const { return m_ascent; }
    double lineSpacing() const { return m_lineSpacing; }

    // The width of `text` in device units.
    double width(QStringView text)
    {
        double width = 0;
        for (QChar c : text) {
            const Glyph* glyph = glyphOf(c);
            if (!glyph)
                return m_metrics.horizontalAdvance(text.toString());
            width += glyph->advance;
        }
        return width;
    }

    // Whether the book sets every character of `text` from its own glyphs.
    bool canSet(QStringView text)
    {
        for (QChar c : text)
            if (!glyphOf(c))
                return false;
        return true;
    }

    // Draws `text` with its baseline starting at `baseline`, device units.
    void draw(QPainter& painter, QPointF baseline, const QString& text)
    {
        queue(painter, baseline, text);
        flush(painter);
    }

    // Adds `text` to the glyphs drawn by the next flush (a text the book cannot set is drawn at
    // once): all the captions of a page in one run of glyphs per font, which the PDF writer
    // writes as one piece of text.
    void queue(QPainter& painter, QPointF baseline, const QString& text)
    {
        if (!canSet(text)) {
            painter.setFont(m_font);
            painter.drawText(baseline, text);
            return;
        }
        queueAt(text, baseline.x(), std::round(baseline.y()));
    }

    // Adds `text`, which the book can set, from `x` on the baseline `y`; returns where it ends.
    double queueAt(QStringView text, double x, double y)
    {
        for (QChar c : text) {
            const Glyph& glyph = *glyphOf(c);
            if (!c.isSpace()) {
                m_indexes.push_back(glyph.index);
                m_positions.emplace_back(std::round(x), y);
            }
            x += glyph.advance;
        }
        return x;
    }

    // Draws the glyphs queued, in the painter's pen.
    void flush(QPainter& painter)
    {
        if (m_indexes.empty())
            return;
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(m_indexes);
        run.setPositions(m_positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        m_indexes.clear();
        m_positions.clear();
    }

private:
    struct Glyph {
        quint32 index = 0;
        double advance = 0;
        bool known = false;    // looked up
        bool missing = false;  // the font has no glyph of its own for it
    };

    // The character's glyph, looked up the first time; null when it cannot be set alone.
    const Glyph* glyphOf(QChar c)
    {
        const char16_t code = c.unicode();
        Glyph& glyph = code < kDirect ? m_direct[code] : m_others[code];
        if (!glyph.known) {
            glyph.known = true;
            const QList<quint32> indexes =
                m_raw.isValid() && !c.isSurrogate() && !c.isMark() ? m_raw.glyphIndexesForString(QString(c))
                                                                  : QList<quint32>{};
            glyph.missing = indexes.size() != 1 || (indexes.front() == 0 && !c.isSpace());
            if (!glyph.missing) {
                glyph.index = indexes.front();
                const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(indexes);
                glyph.advance = advances.isEmpty() ? 0 : advances.front().x();
            }
        }
        return glyph.missing ? nullptr : &glyph;
    }

    static constexpr char16_t kDirect = 0x250;  // Latin letters, digits and signs: looked up by index

    QFont m_font;
    QFontMetricsF m_metrics;
    QRawFont m_raw;
    double m_ascent;
    double m_lineSpacing;
    std::array<Glyph, kDirect> m_direct{};
    QHash<char16_t, Glyph> m_others;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};

// The fonts of the sheet and their metrics on one device, in millimetres.
struct Type {
    explicit Type(QPaintDevice& device)
        : mm(device.logicalDpiX() / 25.4),
          title(Font(kSans, 16, true), device),
          text(Font(kSans, 10.5), device),
          note(Font(kSans, 9), device),
          label(Font(kSans, 9, true), device),
          codes(Font(kMono, 8), device),
          arrows(Font(kSans, 9), device),
          small(Font(kSans, 8), device),
          device(device)
    {
    }

    double mm;  // device units per millimetre
    GlyphBook title, text, note, label, codes, arrows, small;
    QPaintDevice& device;

    double lineOf(const GlyphBook& book) const { return book.lineSpacing() / mm; }
    // Draws what the books have queued.
    void flush(QPainter& painter)
    {
        painter.setPen(Qt::black);
        for (GlyphBook* book : {&title, &text, &note, &label, &codes, &arrows, &small})
            book->flush(painter);
    }
    // The height of a paragraph wrapped at `width` millimetres.
    double heightOf(const GlyphBook& book, const QString& text, double width) const
    {
        const QFontMetricsF& metrics = book.metrics();
        if (metrics.horizontalAdvance(text) <= width * mm)
            return metrics.lineSpacing() / mm;
        const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, width * mm, 1e9), Qt::TextWordWrap, text);
        return std::max(metrics.lineSpacing(), wrapped.height()) / mm;
    }
};

// Breaks `text` at blanks into lines of at most `room` device units, a word longer than that
// alone on its line: calls `word(from, to, newLine)` for the characters from..to of each word in
// order, `newLine` when the word begins a line.
template <class Word>
void BreakAtBlanks(GlyphBook& book, const QString& text, double room, Word word)
{
    const double blank = book.width(u" ");
    const QStringView all(text);
    bool lineEmpty = true;
    double lineWidth = 0;
    for (qsizetype from = 0; from < all.size();) {
        if (all[from] == QLatin1Char(' ')) {
            ++from;
            continue;
        }
        qsizetype to = from;
        while (to < all.size() && all[to] != QLatin1Char(' '))
            ++to;
        const double wordWidth = book.width(all.sliced(from, to - from));
        if (!lineEmpty && lineWidth + blank + wordWidth > room) {
            lineEmpty = true;
            lineWidth = 0;
        }
        if (!lineEmpty)
            lineWidth += blank;
        word(from, to, lineEmpty);
        lineWidth += wordWidth;
        lineEmpty = false;
        from = to;
    }
}

// A caption's text broken at blanks into lines of at most `width` millimetres (a word longer than
// that stands alone on its line).
QStringList WrapWords(GlyphBook& book, const QString& text, double width, double mm)
{
    const double room = width * mm;
    if (book.width(text) <= room)
        return {text};
    QStringList lines;
    BreakAtBlanks(book, text, room, [&](qsizetype from, qsizetype to, bool newLine) {
        if (newLine)
            lines << QString();
        else
            lines.back() += QLatin1Char(' ');
        lines.back() += QStringView(text).sliced(from, to - from);
    });
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// The page's area inside the margins, millimetres.
QSizeF ContentSize(bool landscape)
{
    const double across = (landscape ? kLongSide : kShortSide) - 2 * kMargin;
    const double down = (landscape ? kShortSide : kLongSide) - 2 * kMargin;
    return {across, down};
}

double HeaderHeight(const Worksheet& sheet, Type& type, double width)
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

QString ScaleNote(int unitsPerSquare)
{
    return unitsPerSquare == 1 ? kWorksheetOneUnit : kWorksheetScale.arg(unitsPerSquare);
}

// `steps` copies of `glyph`, separated by blanks, as a walk's codes or arrows are written.
QString Repeated(const QString& glyph, int steps)
{
    QStringList all;
    for (int i = 0; i < steps; ++i)
        all << glyph;
    return all.join(QLatin1Char(' '));
}

// The height of a grid's caption `width` millimetres wide: its label, the scale, and room for the
// codes and the arrows of a walk of the sheet's steps, whether they are printed or not. Digits of
// the codes' font are all as wide, so every walk's codes take the lines the room has; the arrows
// are measured at the widest.
class CaptionHeights {
public:
    CaptionHeights(const Worksheet& sheet, Type& type)
        : m_type(type),
          m_codes(Repeated(QStringLiteral("0"), sheet.steps))
    {
        QString widest;
        for (int code = 0; code < 4; ++code) {
            const QString arrow = ArrowsOf({code});
            if (widest.isEmpty() || type.arrows.width(arrow) > type.arrows.width(widest))
                widest = arrow;
        }
        m_arrows = Repeated(widest, sheet.steps);
    }

    double at(double width)
    {
        const auto known = m_known.constFind(width);
        if (known != m_known.cend())
            return *known;
        double height = m_type.lineOf(m_type.label) + m_type.lineOf(m_type.small);
        if (!m_codes.isEmpty()) {
            height += double(WrapWords(m_type.codes, m_codes, width, m_type.mm).size()) * m_type.lineOf(m_type.codes);
            height += double(WrapWords(m_type.arrows, m_arrows, width, m_type.mm).size())
                * m_type.lineOf(m_type.arrows);
        }
        m_known.insert(width, height);
        return height;
    }

private:
    Type& m_type;
    QString m_codes;
    QString m_arrows;
    QHash<double, double> m_known;
};

// The section of the plane a grid shows, its scale and the side of its squares.
struct GridSize {
    QRectF section;
    int unitsPerSquare = 1;
    double squareMm = kSquare;
};

// The reach with a unit of margin on every side, widened to whole squares of `k` units, in
// squares of 5 mm or as large as `room` lets them be.
GridSize AtScale(const QRectF& reach, QSizeF room, double k)
{
    GridSize size;
    const double left = k * std::floor((reach.left() - 1) / k);
    const double right = k * std::ceil((reach.right() + 1) / k);
    const double bottom = k * std::floor((reach.top() - 1) / k);
    const double top = k * std::ceil((reach.bottom() + 1) / k);
    const double across = (right - left) / k;
    const double down = (top - bottom) / k;
    size.section = QRectF(left, bottom, right - left, top - bottom);
    size.unitsPerSquare = int(std::min(k, 2e9));
    size.squareMm = std::min({kSquare, room.width() / across, room.height() / down});
    return size;
}

// The scales a sheet's grids are tried at, smallest first: one unit a square, then the scales
// whose grid lines every point of a walk falls on (the divisors of the lattice), then the rest.
struct Scales {
    std::vector<double> onLines;
    std::vector<double> others;

    explicit Scales(qint64 lattice)
    {
        onLines.push_back(1);
        if (lattice > 1) {
            for (qint64 d = 2; d * d <= lattice && d < 1000000; ++d)
                if (lattice % d == 0) {
                    onLines.push_back(double(d));
                    onLines.push_back(double(lattice / d));
                }
            onLines.push_back(double(lattice));
            std::sort(onLines.begin(), onLines.end());
            onLines.erase(std::unique(onLines.begin(), onLines.end()), onLines.end());
        }
        for (double k : {2.0, 3.0, 4.0, 5.0, 6.0, 8.0})
            others.push_back(k);
        for (double decade = 10; decade < 1e15; decade *= 10)
            for (double step : {1.0, 2.0, 5.0})
                others.push_back(step * decade);
    }

    GridSize size(const QRectF& reach, QSizeF room) const
    {
        for (double k : onLines) {
            const GridSize size = AtScale(reach, room, k);
            if (size.squareMm >= kSmallestSquare)
                return size;
        }
        GridSize size;
        for (double k : others) {
            size = AtScale(reach, room, k);
            if (size.squareMm >= kSmallestSquare)
                return size;
        }
        return size;
    }
};

// The room one grid is sized for: the page under the header, or on a compact sheet its share of
// a page.
QSizeF GridRoom(const Worksheet& sheet, CaptionHeights& captions, bool landscape, double header)
{
    const QSizeF content = ContentSize(landscape);
    const double bottom = content.height() - kFooter;
    const double caption = kCaptionGap + captions.at(kMinBoxWidth);
    if (!sheet.compact)
        return {content.width(), std::max(kLeastRoom, bottom - header - caption)};
    const int across = landscape ? kCompactDown : kCompactAcross;
    const int down = landscape ? kCompactAcross : kCompactDown;
    return {(content.width() - (across - 1) * kColumnGap) / across,
            std::max(kLeastRoom, (bottom - (down - 1) * kRowGap) / down - caption)};
}

// Calls the progress every so many items; false when it said stop.
class Ticks {
public:
    Ticks(const WorksheetProgress& progress, qint64 total)
        : m_progress(progress),
          m_total(total)
    {
    }
    // One item more is done.
    bool step()
    {
        ++m_done;
        return !m_progress || m_done % 256 != 0 || m_progress(m_done, m_total);
    }

private:
    const WorksheetProgress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

// A sheet's grids sized in one orientation: the size of each, and the one square side they share.
struct Sizing {
    std::vector<GridSize> sizes;
    double side = kSquare;
};

std::optional<Sizing> SizeGrids(const Worksheet& sheet, CaptionHeights& captions, bool landscape, double header,
                                Ticks& ticks)
{
    const QSizeF room = GridRoom(sheet, captions, landscape, header);
    const Scales scales(sheet.lattice);
    Sizing sizing;
    sizing.sizes.reserve(sheet.walks.size());
    for (const Worksheet::Walk& walk : sheet.walks) {
        sizing.sizes.push_back(scales.size(walk.reach, room));
        sizing.side = std::min(sizing.side, sizing.sizes.back().squareMm);
        if (!ticks.step())
            return std::nullopt;
    }
    // A tenth of a millimetre less at most, so that the squares have a plain size.
    sizing.side = std::max(std::floor(sizing.side * 10 + 1e-9) / 10, std::min(sizing.side, kSmallestSquare));
    return sizing;
}

// Rows of grids from the left, a new row when the next grid is too wide, a new page when the
// row is too low. `limitFirst` stops after that many grids on the first page (GridsOnOnePage).
std::optional<WorksheetPages> Place(CaptionHeights& captions, bool landscape, double header, const Sizing& sizing, Ticks& ticks,
                                    std::size_t limitFirst = 0)
{
    const QSizeF content = ContentSize(landscape);
    const double bottomOfGrids = content.height() - kFooter;
    WorksheetPages pages(1);
    double x = 0;
    double y = header;
    double rowHeight = 0;
    for (const GridSize& size : sizing.sizes) {
        const double gridWidth = size.section.width() / size.unitsPerSquare * sizing.side;
        const double gridHeight = size.section.height() / size.unitsPerSquare * sizing.side;
        const double boxWidth = std::min(content.width(), std::max(gridWidth, kMinBoxWidth));
        const double boxHeight = gridHeight + kCaptionGap + captions.at(boxWidth);
        if (x > 0 && x + boxWidth > content.width()) {
            x = 0;
            y += rowHeight + kRowGap;
            rowHeight = 0;
        }
        if (y + boxHeight > bottomOfGrids && !pages.back().empty()) {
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
        grid.squareMm = sizing.side;
        grid.unitsPerSquare = size.unitsPerSquare;
        pages.back().push_back(grid);
        x += boxWidth + kColumnGap;
        rowHeight = std::max(rowHeight, boxHeight);
        if (limitFirst > 0 && pages.back().size() >= limitFirst)
            break;
        if (!ticks.step())
            return std::nullopt;
    }
    return pages;
}

// One orientation of a sheet, optionally together with its key.
struct Orientation {
    WorksheetLayout sheet;
    WorksheetLayout key;
};

std::optional<Orientation> LayOutIn(const Worksheet& sheet, const Worksheet* key, Type& type, bool landscape,
                                     Ticks& ticks, std::size_t limitFirst = 0)
{
    const double width = ContentSize(landscape).width();
    double header = HeaderHeight(sheet, type, width);
    if (key)
        header = std::max(header, HeaderHeight(*key, type, width));
    CaptionHeights sheetCaptions(sheet, type);
    std::optional<Sizing> sizing = SizeGrids(sheet, sheetCaptions, landscape, header, ticks);
    if (!sizing)
        return std::nullopt;
    std::optional<CaptionHeights> keyCaptions;
    std::optional<Sizing> keySizing;
    if (key) {
        keyCaptions.emplace(*key, type);
        keySizing = SizeGrids(*key, *keyCaptions, landscape, header, ticks);
        if (!keySizing)
            return std::nullopt;
        const double side = std::min(sizing->side, keySizing->side);
        sizing->side = keySizing->side = side;
    }
    Orientation laid;
    laid.sheet.landscape = laid.key.landscape = landscape;
    std::optional<WorksheetPages> pages = Place(sheetCaptions, landscape, header, *sizing, ticks, limitFirst);
    if (!pages)
        return std::nullopt;
    laid.sheet.pages = std::move(*pages);
    if (key) {
        pages = Place(*keyCaptions, landscape, header, *keySizing, ticks);
        if (!pages)
            return std::nullopt;
        laid.key.pages = std::move(*pages);
    }
    return laid;
}

// Both orientations; the one that gives the sheet fewer pages, then the key, then upright.
std::optional<Orientation> LayOut(const Worksheet& sheet, const Worksheet* key, QPaintDevice& device,
                                  const WorksheetProgress& progress)
{
    Type type(device);
    // Sizing and placing every grid, in both orientations.
    Ticks ticks(progress, std::max<qint64>(4 * qint64(sheet.walks.size() + (key ? key->walks.size() : 0)), 1));
    std::optional<Orientation> portrait = LayOutIn(sheet, key, type, false, ticks);
    if (!portrait || (sheet.walks.empty() && (!key || key->walks.empty())))
        return portrait;
    std::optional<Orientation> landscape = LayOutIn(sheet, key, type, true, ticks);
    if (!landscape)
        return std::nullopt;
    const auto count = [](const Orientation& o) {
        return std::pair(o.sheet.pages.size(), o.key.pages.size());
    };
    return count(*landscape) < count(*portrait) ? landscape : portrait;
}

// The lines and dots of one page, gathered grid by grid and drawn kind by kind: the grids' thin
// lines, their fifth lines, their axes, then the walks' origin dots, segments, step dots and end
// dots, each kind of the whole page in one stroke. Grids do not overlap, so every grid looks as if
// drawn alone (lines under its walk); the PDF writer writes a pen once a page, not once a grid.
// Everything lies at whole device units (a hundredth of a millimetre on paper, and short numbers
// in the file), and what can go as rectangles does: the file holds four numbers for a rectangle,
// four for a line.
class PageInk {
public:
    explicit PageInk(double mm)
        : m_mm(mm)
    {
    }

    // The grid's lines: thin ones, every fifth square bolder, the axes darkest. The thin lines go
    // two by two as the long sides of rectangles whose short sides lie on the grid's outer lines:
    // those are lines of the grid themselves, thin ones in the same stroke and bolder ones drawn
    // later, so the rectangles look as the lines alone do and the file holds half the numbers.
    void addGrid(const PlacedGrid& grid)
    {
        const QRectF paper(grid.square.topLeft() * m_mm, grid.square.size() * m_mm);
        const QRectF& s = grid.section;
        const double k = grid.unitsPerSquare;
        const double side = grid.squareMm * m_mm;
        const qint64 across = qint64(std::llround(s.width() / k));
        const qint64 down = qint64(std::llround(s.height() / k));
        const double top = std::round(paper.top());
        const double bottom = std::round(paper.top() + double(down) * side);
        const double left = std::round(paper.left());
        const double right = std::round(paper.left() + double(across) * side);
        // The vertical lines from the left, the horizontal ones from the bottom.
        addLines(
            across, s.left(), k, [&](qint64 i) { return std::round(paper.left() + double(i) * side); },
            [&](double x) { return QLineF(x, top, x, bottom); },
            [&](double x0, double x1) { return QRectF(x0, top, x1 - x0, bottom - top); });
        addLines(
            down, s.top(), k, [&](qint64 j) { return std::round(paper.top() + double(down - j) * side); },
            [&](double y) { return QLineF(left, y, right, y); },
            [&](double y0, double y1) { return QRectF(left, y1, right - left, y0 - y1); });
    }

    // The origin's dot, and the walk: its segments as one line, a red dot on the start of every
    // step and a black one at its end.
    void addWalk(const PlacedGrid& grid, const Worksheet::Walk& walk)
    {
        addDot(m_origins, toDevice(grid, QPointF(0, 0)));
        if (walk.points.size() < 2)
            return;
        QPointF at = toDevice(grid, walk.points.front());
        m_segments.moveTo(at);
        for (std::size_t i = 1; i < walk.points.size(); ++i) {
            addDot(m_steps, at);
            at = toDevice(grid, walk.points[i]);
            m_segments.lineTo(at);
        }
        addDot(m_ends, at);
    }

    void draw(QPainter& painter)
    {
        painter.setBrush(Qt::NoBrush);
        rects(painter, QPen(kThinGrey, kThinLine * m_mm, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin), m_thin);
        lines(painter, QPen(kFifthGrey, kFifthLine * m_mm, Qt::SolidLine, Qt::FlatCap), m_fifth);
        lines(painter, QPen(kAxisBlack, kAxisLine * m_mm, Qt::SolidLine, Qt::FlatCap), m_axes);
        rects(painter, DotPen(kOriginBlack, kOriginDot * m_mm), m_origins);
        path(painter, DotPen(kSegmentBlue, kSegmentLine * m_mm), m_segments);
        rects(painter, DotPen(kStepDotRed, kStepDot * m_mm), m_steps);
        rects(painter, DotPen(kEndDotBlack, kEndDot * m_mm), m_ends);
    }

private:
    static QPen DotPen(const QColor& colour, double width)
    {
        return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    // The lines of one direction, `count` + 1 of them: line i lies at `position(i)` on the paper
    // and stands for `start` + i × `k` in the plane. The axis and every fifth line are kept for
    // their own strokes; the thin ones are paired in order, a rectangle (`boxBetween`) for each
    // pair, and one left over shares a rectangle with the one before it (drawn twice in one stroke,
    // it looks as once).
    template <class Position, class LineAt, class BoxBetween>
    void addLines(qint64 count, double start, double k, Position position, LineAt lineAt, BoxBetween boxBetween)
    {
        bool waiting = false;  // the thin line at `last` has no partner yet
        bool any = false;      // a thin line at `last`
        bool anyBefore = false;
        double last = 0;
        double before = 0;  // the thin line before `last`
        for (qint64 i = 0; i <= count; ++i) {
            const double at = position(i);
            const qint64 square = qint64(std::llround((start + double(i) * k) / k));
            if (square == 0 || square % 5 == 0) {
                (square == 0 ? m_axes : m_fifth).push_back(lineAt(at));
                continue;
            }
            if (waiting)
                m_thin.push_back(boxBetween(last, at));
            waiting = !waiting;
            anyBefore = any;
            any = true;
            before = last;
            last = at;
        }
        if (waiting)
            m_thin.push_back(boxBetween(anyBefore ? before : last, last));
    }

    // A round dot: a rectangle one device unit long and none high, which the round joins draw as
    // the stroke of a line that long with round caps, in whole numbers (a point the PDF writer
    // writes as a stroke a fraction long).
    static void addDot(std::vector<QRectF>& dots, QPointF at) { dots.emplace_back(at, QSizeF(1, 0)); }

    static void rects(QPainter& painter, const QPen& pen, std::vector<QRectF>& rects)
    {
        if (rects.empty())
            return;
        painter.setPen(pen);
        painter.drawRects(rects.data(), int(rects.size()));
        rects.clear();
    }

    static void path(QPainter& painter, const QPen& pen, QPainterPath& path)
    {
        if (path.isEmpty())
            return;
        painter.setPen(pen);
        painter.drawPath(path);
        path.clear();
    }

    static void lines(QPainter& painter, const QPen& pen, std::vector<QLineF>& lines)
    {
        if (lines.empty())
            return;
        painter.setPen(pen);
        painter.drawLines(lines.data(), int(lines.size()));
        lines.clear();
    }

    // Where a point of the plane falls on the device.
    QPointF toDevice(const PlacedGrid& grid, QPointF point) const
    {
        const QRectF& s = grid.section;
        const double perUnit = grid.squareMm * m_mm / grid.unitsPerSquare;
        return {std::round(grid.square.left() * m_mm + (point.x() - s.left()) * perUnit),
                std::round(grid.square.top() * m_mm + (s.bottom() - point.y()) * perUnit)};
    }

    double m_mm;
    std::vector<QLineF> m_fifth, m_axes;
    std::vector<QRectF> m_thin, m_origins, m_steps, m_ends;
    QPainterPath m_segments;
};

// A paragraph at `topLeft` (millimetres), wrapped at `width` when it is longer; returns the height
// it took.
double DrawLine(QPainter& painter, Type& type, GlyphBook& book, const QString& text, QPointF topLeft,
                double width)
{
    const double mm = type.mm;
    const QFontMetricsF& metrics = book.metrics();
    if (book.width(text) <= width * mm) {
        book.draw(painter, QPointF(topLeft.x() * mm, topLeft.y() * mm + metrics.ascent()), text);
        return metrics.lineSpacing() / mm;
    }
    const double height = type.heightOf(book, text, width);
    painter.setFont(book.font());
    painter.drawText(QRectF(topLeft * mm, QSizeF(width * mm, height * mm)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return height;
}

// The title, the line for name, class and date, the task, the key and the notes; millimetres
// from the paper's top-left corner.
void DrawHeader(QPainter& painter, const Worksheet& sheet, Type& type, double width)
{
    const double mm = type.mm;
    double y = kMargin;
    painter.setPen(Qt::black);
    DrawLine(painter, type, type.title, sheet.title, QPointF(kMargin, y), width);
    y += type.lineOf(type.title) * 1.4;
    if (sheet.nameLine) {
        // Each label followed by a line to write on.
        const double base = y + kNameLineHeight - 4;
        double x = kMargin;
        const std::pair<QString, double> fields[] = {
            {kWorksheetName, width * 0.45}, {kWorksheetClass, width * 0.2}, {kWorksheetDate, width * 0.25}};
        for (const auto& [label, field] : fields) {
            painter.setPen(Qt::black);
            type.text.draw(painter, QPointF(x * mm, base * mm), label);
            const double start = x + type.text.width(label) / mm + 1.5;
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

// Lines of a caption from `y` down (millimetres); returns where the next line begins.
double DrawCaptionLines(QPainter& painter, Type& type, GlyphBook& book, const QString& text, double x, double y,
                        double width)
{
    const double line = type.lineOf(book);
    auto nextLine = [&] {
        const QPointF baseline(x * type.mm, y * type.mm + book.ascent());
        y += line;
        return baseline;
    };
    if (book.width(text) <= width * type.mm) {
        book.queue(painter, nextLine(), text);  // one line, as nearly every caption
        return y;
    }
    if (!book.canSet(text)) {
        for (const QString& part : WrapWords(book, text, width, type.mm))
            book.queue(painter, nextLine(), part);
        return y;
    }
    // The glyphs of each word queued where they would be in its line, without making the lines.
    const double blank = book.width(u" ");
    double at = 0;
    double baseline = 0;
    bool any = false;
    BreakAtBlanks(book, text, width * type.mm, [&](qsizetype from, qsizetype to, bool newLine) {
        if (newLine) {
            const QPointF start = nextLine();
            at = start.x();
            baseline = std::round(start.y());
        } else {
            at += blank;
        }
        at = book.queueAt(QStringView(text).sliced(from, to - from), at, baseline);
        any = true;
    });
    if (!any)
        nextLine();  // nothing but blanks: one empty line
    return y;
}

// The label, the scale, and (when the walk has them) its codes and arrows.
void DrawCaption(QPainter& painter, const PlacedGrid& grid, const Worksheet::Walk& walk, Type& type)
{
    painter.setPen(Qt::black);
    const double width = grid.box.width();
    const double x = grid.box.left();
    double y = grid.square.bottom() + kCaptionGap;
    y = DrawCaptionLines(painter, type, type.label, walk.label, x, y, width);
    y = DrawCaptionLines(painter, type, type.small, ScaleNote(grid.unitsPerSquare), x, y, width);
    if (!walk.codes.isEmpty())
        y = DrawCaptionLines(painter, type, type.codes, walk.codes, x, y, width);
    if (!walk.arrows.isEmpty())
        DrawCaptionLines(painter, type, type.arrows, walk.arrows, x, y, width);
}

// The page number, centred in the band at the bottom.
void DrawFooter(QPainter& painter, Type& type, bool landscape, int page, int pages)
{
    const QSizeF content = ContentSize(landscape);
    const QString foot = kWorksheetPage.arg(page).arg(pages);
    const double mm = type.mm;
    painter.setPen(Qt::black);
    const double x = kMargin * mm + (content.width() * mm - type.small.width(foot)) / 2;
    const double baseline = (kMargin + content.height()) * mm - type.small.metrics().descent();
    type.small.queue(painter, QPointF(x, baseline), foot);
}

}  // namespace

WorksheetLayout LayOutWorksheet(const Worksheet& sheet, QPaintDevice& device, const WorksheetProgress& progress)
{
    std::optional<Orientation> laid = LayOut(sheet, nullptr, device, progress);
    return laid ? laid->sheet : WorksheetLayout{};
}

std::pair<WorksheetLayout, WorksheetLayout> LayOutWithKey(const Worksheet& sheet, const Worksheet& key,
                                                          QPaintDevice& device, const WorksheetProgress& progress)
{
    std::optional<Orientation> laid = LayOut(sheet, &key, device, progress);
    if (!laid)
        return {};
    return {laid->sheet, laid->key};
}

int GridsOnOnePage(const Worksheet& sheet, const Worksheet::Walk& walk, QPaintDevice& device)
{
    Type type(device);
    // More grids than any page holds; Place stops at the end of the first page.
    Worksheet probe = sheet;
    const std::size_t most = std::size_t(ContentSize(false).width() * ContentSize(false).height() / 16);
    probe.walks.assign(most, walk);
    std::size_t best = 0;
    const WorksheetProgress none;
    for (bool landscape : {false, true}) {
        Ticks ticks(none, 1);
        const std::optional<Orientation> laid = LayOutIn(probe, nullptr, type, landscape, ticks, most);
        if (laid)
            best = std::max(best, laid->sheet.pages.front().size());
    }
    return int(best);
}

bool DrawWorksheets(const std::vector<WorksheetPart>& parts, QPagedPaintDevice& device,
                    const WorksheetProgress& progress)
{
    if (parts.empty())
        return false;
    const bool landscape = parts.front().layout->landscape;
    QPageLayout page(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    page.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(page);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    Type type(device);
    const double mm = type.mm;
    const double width = ContentSize(landscape).width();
    qint64 total = 0;
    for (const WorksheetPart& part : parts)
        total += qint64(part.layout->pages.size());
    qint64 done = 0;
    PageInk ink(mm);
    for (const WorksheetPart& part : parts) {
        const Worksheet& sheet = *part.sheet;
        const int pageCount = int(part.layout->pages.size());
        std::size_t next = 0;
        for (int p = 0; p < pageCount; ++p) {
            if (done > 0)
                device.newPage();
            if (p == 0)
                DrawHeader(painter, sheet, type, width);
            for (const PlacedGrid& grid : part.layout->pages[std::size_t(p)]) {
                const Worksheet::Walk& walk = sheet.walks[next++];
                ink.addGrid(grid);
                if (sheet.drawWalks)
                    ink.addWalk(grid, walk);
                DrawCaption(painter, grid, walk, type);
            }
            ink.draw(painter);
            DrawFooter(painter, type, landscape, p + 1, pageCount);
            type.flush(painter);
            ++done;
            if (progress && !progress(done, total)) {
                painter.end();
                return false;
            }
        }
    }
    return painter.end();
}

WorksheetPages DrawWorksheet(const Worksheet& sheet, QPagedPaintDevice& device, const WorksheetProgress& progress)
{
    const WorksheetLayout layout = LayOutWorksheet(sheet, device);
    if (layout.pages.empty())
        return {};
    if (!DrawWorksheets({WorksheetPart{&sheet, &layout}}, device, progress))
        return {};
    return layout.pages;
}

}  // namespace korvanta
