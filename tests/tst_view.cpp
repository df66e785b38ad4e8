// The drawing surface picWeg as the user sees it: the grid and the three scale controls, the walk
// and the endpoint marker, the tally overlay, the cursor cross and hand-drawn segments.
// Drives the real window and reads chosen pixels of the drawing back.
#include "app/form1.h"
#include "toolkit/look.h"
#include "toolkit/numbers.h"
#include "window_checks.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace korvanta;

namespace {

using namespace surface;

constexpr int kBorder = 1;  // picWeg's flat border, around the drawable area

QString describe(const QColor& c)
{
    return QStringLiteral("RGB(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The number of pixels of one colour in a straight run through (x, y), across or down.
int runThrough(const QImage& image, int x, int y, const QColor& colour, bool down)
{
    const auto same = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < image.width() && py < image.height()
            && near(image.pixelColor(px, py), colour, 0);
    };
    if (!same(x, y))
        return 0;
    int count = 1;
    for (int k = 1; same(down ? x : x - k, down ? y - k : y); ++k)
        ++count;
    for (int k = 1; same(down ? x : x + k, down ? y + k : y); ++k)
        ++count;
    return count;
}

// How many pixels of a colour lie in the rectangle of pixels (inclusive).
int countIn(const QImage& image, QRect pixels, const QColor& colour)
{
    int count = 0;
    pixels = pixels.intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += near(image.pixelColor(x, y), colour, 0) ? 1 : 0;
    return count;
}

// The widget point of picWeg where the user coordinate (x, y) lies at scale a.
QPoint surfacePoint(double x, double y, int a)
{
    return {kBorder + column(x, a), kBorder + row(y, a)};
}

// The designer's four columns (N = 3), all of one code, with these lengths.
void setLengths(Form1& form, const QStringList& lengths)
{
    for (int i = 0; i < lengths.size(); ++i)
        form.txtds[i].setText(lengths[i]);
}

}  // namespace

class TestView : public QObject {
    Q_OBJECT

private slots:
    void init() { form = std::make_unique<Form1>(); }
    void cleanup() { form.reset(); }

    void gridLinesAndAxesAtScale12();
    void gridDrawingOrderAtCrossings();
    void originDotAndDrawingStateOfTheGrid();
    void gridLinesOnBothEdges_data();
    void gridLinesOnBothEdges();
    void denseGridsLookAsDrawnLineByLine_data();
    void denseGridsLookAsDrawnLineByLine();
    void scaleFarBeyondTheControls();
    void scaleControls_data();
    void scaleControls();
    void scaleControlsReachTheWidgets();
    void draggingTheScrollBarAfterTheBoxRanAhead();
    void plusAtSixtyThenZeigenDrawsTheBoxScale();
    void walkOfTheDefaultLengths();
    void walkKeepsFractions();
    void stepsWithUnusualTexts_data();
    void stepsWithUnusualTexts();
    void walkBeyondTheVisibleSectionIsClipped_data();
    void walkBeyondTheVisibleSectionIsClipped();
    void walkReturningToTheOrigin();
    void walkShowsTheEditedTableNotTheEvaluation();
    void endpointMarkerAccumulates();
    void unrepresentableCoordinatesAreNotDrawn();
    void tallyOverlayOfTheDefaultWalk();
    void tallyLabelTakesThePreviousColour_data();
    void tallyLabelTakesThePreviousColour();
    void tallyFollowsTheScrollBar();
    void tallyAfterDelDrawsNothing();
    void crossFollowsThePointer_data();
    void crossFollowsThePointer();
    void crossUnderTheRealMouse();
    void handDrawnSegment();
    void anyButtonAndDoubleClick();
    void clearingBetweenTheClicks();
    void zeigenBetweenTheClicksKeepsTheStartPoint();
    void clEraseSegmentsAndDrawsTheWalk();

private:
    QImage image() const { return form->picWeg.image(); }
    QColor at(double x, double y, int a = 12) const { return image().pixelColor(column(x, a), row(y, a)); }
    // The drawing a fresh window shows after setting the scale text and drawing the grid, with
    // the walk when asked; the same step table as the window under test.
    QImage reference(const QString& scale, bool withWalk) const;

    std::unique_ptr<Form1> form;
};

QImage TestView::reference(const QString& scale, bool withWalk) const
{
    Form1 other;
    for (int i = 0; i < kStepColumns; ++i) {
        other.txtSchritt[i].setText(form->txtSchritt[i].text());
        other.txtds[i].setText(form->txtds[i].text());
    }
    other.txtSkala.setText(scale);
    if (withWalk)
        other.view.DrawWalk();
    else
        other.view.DrawGrid();
    return other.picWeg.image().copy();
}

void TestView::gridLinesAndAxesAtScale12()
{
    form->view.DrawGrid();
    const QImage drawing = image();
    QCOMPARE(drawing.size(), QSize(kArea, kArea));
    // Between two horizontal lines (y = 3.5), every vertical line x = -12..12 is one pixel wide:
    // light grey, dark grey for the axis; the middle of each cell is white.
    const int between = row(3.5, 12);
    for (int i = -12; i <= 12; ++i) {
        const QColor expected = i == 0 ? kAxisGrey : kGridGrey;
        const QColor actual = drawing.pixelColor(column(i, 12), between);
        QVERIFY2(near(actual, expected),
                 qPrintable(QStringLiteral("x = %1: %2").arg(i).arg(describe(actual))));
        QCOMPARE(runThrough(drawing, column(i, 12), between, expected, false), 1);
        if (i < 12)
            QVERIFY(near(drawing.pixelColor(column(i + 0.5, 12), between), kWhite));
    }
    // Across, the same for the horizontal lines, with the x axis dark.
    const int aside = column(-7.5, 12);
    for (int j = -12; j <= 12; ++j) {
        const QColor expected = j == 0 ? kAxisGrey : kGridGrey;
        const QColor actual = drawing.pixelColor(aside, row(j, 12));
        QVERIFY2(near(actual, expected),
                 qPrintable(QStringLiteral("y = %1: %2").arg(j).arg(describe(actual))));
        QCOMPARE(runThrough(drawing, aside, row(j, 12), expected, true), 1);
    }
    // 25 vertical lines along a row: count the grey runs.
    int runs = 0;
    for (int x = 0; x < kArea; ++x) {
        const bool grey = !near(drawing.pixelColor(x, between), kWhite);
        const bool before = x > 0 && !near(drawing.pixelColor(x - 1, between), kWhite);
        runs += grey && !before ? 1 : 0;
    }
    QCOMPARE(runs, 25);
    // The widget shows the drawing inside its border.
    const QImage shown = form->picWeg.widget()->grab().toImage();
    QVERIFY(near(shown.pixelColor(kBorder + column(0, 12), kBorder + between), kAxisGrey));
    QVERIFY(near(shown.pixelColor(kBorder + column(5, 12), kBorder + between), kGridGrey));
}

void TestView::gridDrawingOrderAtCrossings()
{
    form->view.DrawGrid();
    // Lines are drawn from -a upward, each vertical before its horizontal, the axes at i = 0.
    // A light line drawn after an axis covers it; an axis drawn after a light line covers that.
    QVERIFY(near(at(0, 5), kGridGrey));   // y = 5 came after the y axis
    QVERIFY(near(at(0, -5), kAxisGrey));  // the y axis came after y = -5
    QVERIFY(near(at(5, 0), kGridGrey));   // x = 5 came after the x axis
    QVERIFY(near(at(-5, 0), kAxisGrey));  // the x axis came after x = -5
}

void TestView::originDotAndDrawingStateOfTheGrid()
{
    form->view.DrawGrid();
    const QImage drawing = image();
    const int x = column(0, 12);
    const int y = row(0, 12);
    QVERIFY(near(drawing.pixelColor(x, y), kBlack));
    QCOMPARE(runThrough(drawing, x, y, kBlack, false), 10);
    QCOMPARE(runThrough(drawing, x, y, kBlack, true), 10);
    // Round: the corners of its 10 x 10 square stay uncovered.
    const int black = countIn(drawing, QRect(x - 6, y - 6, 13, 13), kBlack);
    QVERIFY2(black > 60 && black < 100, qPrintable(QString::number(black)));
    QCOMPARE(form->picWeg.foreColor(), kBlack);
    QCOMPARE(form->picWeg.drawWidth(), 10);
}

void TestView::gridLinesOnBothEdges_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("6") << 6;
    QTest::newRow("12") << 12;
    QTest::newRow("100") << 100;
}

void TestView::gridLinesOnBothEdges()
{
    QFETCH(int, scale);
    form->txtSkala.setText(QString::number(scale));
    form->view.DrawGrid();
    const QImage drawing = image();
    const int middle = row(0.5, scale);
    QVERIFY(!near(drawing.pixelColor(0, middle), kWhite));
    QVERIFY(!near(drawing.pixelColor(kArea - 1, middle), kWhite));
    QVERIFY(!near(drawing.pixelColor(column(0.5, scale), 0), kWhite));
    QVERIFY(!near(drawing.pixelColor(column(0.5, scale), kArea - 1), kWhite));
    // The scale is in force for the mouse and line shapes too: the corners map to the corners.
    const QPointF topLeft = form->picWeg.toPixel(-scale, scale);
    const QPointF bottomRight = form->picWeg.toPixel(scale, -scale);
    QVERIFY(std::abs(topLeft.x()) < 1e-3 && std::abs(topLeft.y()) < 1e-3);
    QVERIFY(std::abs(bottomRight.x() - kArea) < 1e-3 && std::abs(bottomRight.y() - kArea) < 1e-3);
}

void TestView::denseGridsLookAsDrawnLineByLine_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("100") << 100;
    QTest::newRow("179, about a line per pixel") << 179;
    QTest::newRow("400, lines denser than pixels") << 400;
    QTest::newRow("1234") << 1234;
}

// At any scale the grid looks as if every line had been drawn in turn.
void TestView::denseGridsLookAsDrawnLineByLine()
{
    QFETCH(int, scale);
    form->txtSkala.setText(QString::number(scale));
    form->view.DrawGrid();

    Form1 other;
    DrawingSurface& surface = other.picWeg;
    surface.Cls();
    surface.Scale(-scale, scale, scale, -scale);
    surface.setDrawWidth(1);
    for (int i = -scale; i <= scale; ++i) {
        surface.setForeColor(i == 0 ? kAxisGrey : kGridGrey);
        surface.Line(i, -scale, i, scale);
        surface.Line(-scale, i, scale, i);
    }
    surface.setForeColor(kBlack);
    surface.setDrawWidth(10);
    surface.PSet(0, 0);
    QVERIFY(image() == surface.image());
}

void TestView::scaleFarBeyondTheControls()
{
    // Only a routine could assign such a text; the grid is still drawn, densely, and at once.
    form->txtSkala.setText(QStringLiteral("1E9"));
    form->view.DrawGrid();
    const QImage drawing = image();
    QCOMPARE(countAll(drawing, kWhite), 0);
    QVERIFY(near(drawing.pixelColor(3, 3), kGridGrey));
    QVERIFY(near(drawing.pixelColor(kArea / 2, kArea / 2), kBlack));
}

// The table of what the user sees after "+ 1" or "- 1" with the box at s: the box's text, the
// scroll bar's value, and the drawing (grid at which scale, with or without the walk).
void TestView::scaleControls_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("gridScale");
    QTest::addColumn<bool>("withWalk");

    QTest::newRow("6 + 1") << 6 << true << "7" << 7 << "7" << true;
    QTest::newRow("6 - 1") << 6 << false << "6" << 6 << "6" << false;
    QTest::newRow("7 - 1") << 7 << false << "6" << 6 << "6" << false;
    QTest::newRow("12 + 1") << 12 << true << "13" << 13 << "13" << true;
    QTest::newRow("12 - 1") << 12 << false << "11" << 11 << "11" << false;
    QTest::newRow("59 + 1") << 59 << true << "60" << 60 << "60" << true;
    QTest::newRow("59 - 1") << 59 << false << "58" << 58 << "58" << false;
    QTest::newRow("60 + 1") << 60 << true << " 61" << 60 << "60" << false;
    QTest::newRow("60 - 1") << 60 << false << "59" << 59 << "59" << false;
    QTest::newRow("61 + 1") << 61 << true << " 62" << 60 << "61" << false;
    QTest::newRow("61 - 1") << 61 << false << "59" << 59 << "59" << false;
    QTest::newRow("75 + 1") << 75 << true << " 76" << 60 << "75" << false;
    QTest::newRow("75 - 1") << 75 << false << "59" << 59 << "59" << false;
    QTest::newRow("99 + 1") << 99 << true << " 100" << 60 << "99" << false;
    QTest::newRow("100 + 1") << 100 << true << " 100" << 60 << "100" << false;
    QTest::newRow("100 - 1") << 100 << false << "59" << 59 << "59" << false;
}

void TestView::scaleControls()
{
    QFETCH(int, start);
    QFETCH(bool, plus);
    QFETCH(QString, box);
    QFETCH(int, bar);
    QFETCH(QString, gridScale);
    QFETCH(bool, withWalk);

    // A walk that shows at every scale: four steps of 3 to the left.
    setLengths(*form, {" 3", " 3", " 3", " 3"});
    // Bring the box to the start value the way the user would: the scroll bar up to 60, then
    // "+ 1" beyond it.
    form->hscSkala.setValue(std::min(start, 60));
    for (int s = 60; s < start; ++s)
        click(form->Command6);
    QCOMPARE(form->txtSkala.number(), double(start));

    click(plus ? form->Command6 : form->Command7);
    QCOMPARE(form->txtSkala.text(), box);
    QCOMPARE(form->hscSkala.value(), bar);
    QVERIFY(form->picWeg.image() == reference(gridScale, withWalk));
}

void TestView::scaleControlsReachTheWidgets()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* box = qobject_cast<QLineEdit*>(form->txtSkala.widget());
    auto* bar = qobject_cast<QScrollBar*>(form->hscSkala.widget());
    QVERIFY(box && bar);
    click(form->Command6);
    QCoreApplication::processEvents();
    QCOMPARE(box->text(), QStringLiteral("13"));
    QCOMPARE(bar->value(), 13);
    click(form->Command7);
    click(form->Command7);
    QCoreApplication::processEvents();
    QCOMPARE(box->text(), QStringLiteral("11"));
    QCOMPARE(bar->value(), 11);
    // A click on the scroll bar's right arrow: change behaviour, grid and walk at the new value.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    QCoreApplication::processEvents();
    QCOMPARE(form->hscSkala.value(), 12);
    QCOMPARE(form->txtSkala.text(), QStringLiteral("12"));
    QCOMPARE(box->text(), QStringLiteral("12"));
    QVERIFY(form->picWeg.image() == reference(QStringLiteral("12"), true));
}

void TestView::draggingTheScrollBarAfterTheBoxRanAhead()
{
    form->hscSkala.setValue(60);
    for (int k = 0; k < 15; ++k)
        click(form->Command6);
    QCOMPARE(form->txtSkala.text(), QStringLiteral(" 75"));
    QCOMPARE(form->hscSkala.value(), 60);
    // Dragging the thumb runs the scroll behaviour: the box takes the scroll bar's value.
    QScrollBar* bar = form->hscSkala.scrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(40);
    bar->setSliderDown(false);
    QCOMPARE(form->hscSkala.value(), 40);
    QCOMPARE(form->txtSkala.text(), QStringLiteral("40"));
    QVERIFY(form->picWeg.image() == reference(QStringLiteral("40"), true));
}

void TestView::plusAtSixtyThenZeigenDrawsTheBoxScale()
{
    form->hscSkala.setValue(60);
    click(form->Command6);
    QCOMPARE(form->txtSkala.text(), QStringLiteral(" 61"));
    QVERIFY(form->picWeg.image() == reference(QStringLiteral("60"), false));
    click(form->Command5);  // "zeigen"
    QVERIFY(form->picWeg.image() == reference(QStringLiteral("61"), true));
}

void TestView::walkOfTheDefaultLengths()
{
    // Four steps to the left of lengths 1, 2, 3, 4: from (0, 0) to (-10, 0).
    setLengths(*form, {" 1", " 2", " 3", " 4"});
    click(form->Command5);
    const QImage drawing = image();
    // Blue segments 2 pixels wide between the points.
    for (double x : {-0.5, -2.0, -4.5, -8.0}) {
        QVERIFY2(near(at(x, 0), kBlue), qPrintable(QString::number(x)));
        QCOMPARE(runThrough(drawing, column(x, 12), row(0, 12), kBlue, true), 2);
    }
    QVERIFY(near(at(-4.5, 0.5), kWhite) || near(at(-4.5, 0.5), kGridGrey));
    // Red dots 5 pixels wide at the origin and at every point between two steps.
    for (double x : {0.0, -1.0, -3.0, -6.0}) {
        QVERIFY2(near(at(x, 0), kRed), qPrintable(QString::number(x)));
        QCOMPARE(runThrough(drawing, column(x, 12), row(0, 12), kRed, true), 5);
    }
    // The black endpoint dot, 8 pixels wide, drawn last.
    QVERIFY(near(at(-10, 0), kBlack));
    QCOMPARE(runThrough(drawing, column(-10, 12), row(0, 12), kBlack, true), 8);
    // Nothing right of the origin but the grid.
    QCOMPARE(countIn(drawing, QRect(column(0.5, 12), 0, kArea - column(0.5, 12), kArea), kBlue), 0);
    QCOMPARE(form->picWeg.foreColor(), kBlack);
    QCOMPARE(form->picWeg.drawWidth(), 8);
    // "Weg" draws the same.
    const QImage zeigen = drawing.copy();
    form->view.DrawGrid();
    click(form->cmdWegzeigen);
    QVERIFY(image() == zeigen);
}

void TestView::walkKeepsFractions()
{
    // Codes 3 and 1 with lengths 0.5 and 1, then two steps that move nothing.
    form->txtSchritt[0].setText("3");
    form->txtSchritt[1].setText("1");
    form->txtSchritt[2].setText("4");
    form->txtSchritt[3].setText("4");
    setLengths(*form, {".5", "1", "1", "1"});
    form->txtSkala.setText("6");
    form->view.DrawWalk();
    // Up from the origin to (0, 0.5), then right along y = 0.5 to (1, 0.5).
    QVERIFY(near(at(0, 0.25, 6), kBlue) || near(at(0, 0.25, 6), kRed));
    QVERIFY(near(at(0.5, 0.5, 6), kBlue));
    QVERIFY(near(at(0.5, 0, 6), kGridGrey) || near(at(0.5, 0, 6), kAxisGrey));
    QVERIFY(near(at(1, 0.5, 6), kBlack));
    QVERIFY(near(at(0, 0.5, 6), kRed));
    // The horizontal segment starts exactly at the height where the vertical one ended.
    QCOMPARE(runThrough(image(), column(0.5, 6), row(0.5, 6), kBlue, true), 2);
}

// Step 2 carries a code that moves nothing, a length without a number (a step of length 0), or
// a code without a number, which reads as 0 and goes left.
void TestView::stepsWithUnusualTexts_data()
{
    QTest::addColumn<QString>("code");    // of step 2
    QTest::addColumn<QString>("length");  // of step 2
    QTest::addColumn<double>("endX");
    QTest::newRow("code 4") << "4"
                            << " 5" << -6.0;
    QTest::newRow("code 1.5") << "1.5"
                              << " 5" << -6.0;
    QTest::newRow("code -1") << "-1"
                             << " 5" << -6.0;
    QTest::newRow("empty length") << "0"
                                  << "" << -6.0;
    QTest::newRow("length without a number") << "0"
                                             << "abc" << -6.0;
    QTest::newRow("empty code goes left") << ""
                                          << " 2" << -8.0;
    QTest::newRow("code without a number goes left") << "x"
                                                     << " 2" << -8.0;
}

void TestView::stepsWithUnusualTexts()
{
    QFETCH(QString, code);
    QFETCH(QString, length);
    QFETCH(double, endX);
    // Steps 0, 1 and 3 go left by 2 each; the walk ends at endX on the x axis with no stray
    // segment.
    setLengths(*form, {" 2", " 2", length, " 2"});
    form->txtSchritt[2].setText(code);
    form->view.DrawWalk();
    QVERIFY(near(at(endX, 0), kBlack));
    QVERIFY(near(at(-4, 0), kRed));
    QVERIFY(near(at(-5, 0), kBlue));
    // Nothing of the walk beyond its endpoint or off the axis.
    QVERIFY(!near(at(endX - 2, 0), kBlue) && !near(at(endX - 2, 0), kRed));
    QVERIFY(!near(at(-4, 2), kBlue) && !near(at(-4, -2), kBlue));
}

// A walk that leaves the visible section is drawn all the same: its segments show up to the
// edges of the surface, and what lies beyond leaves no trace.
void TestView::walkBeyondTheVisibleSectionIsClipped_data()
{
    QTest::addColumn<QString>("far");  // length of the first step, to the left
    QTest::newRow("just beyond the edge") << "20";
    QTest::newRow("far beyond the pixels") << "1E30";
}

void TestView::walkBeyondTheVisibleSectionIsClipped()
{
    QFETCH(QString, far);
    // Left by far to (-far, 0), up by 1 beyond the left edge, then right by 2 * far to (far, 1),
    // across the whole surface; the last step moves nothing.
    const double length = ParseNumber(far);
    form->txtSchritt[0].setText("0");
    form->txtSchritt[1].setText("3");
    form->txtSchritt[2].setText("1");
    form->txtSchritt[3].setText("4");
    setLengths(*form, {far, "1", FormatPlain(2 * length), "1"});
    form->view.DrawWalk();
    const QImage drawing = image();
    // The first step along the negative x axis, up to the left edge; nothing right of the origin.
    for (double x : {-11.9, -6.5, -0.5})
        QVERIFY2(near(at(x, 0), kBlue), qPrintable(QString::number(x)));
    QVERIFY(near(drawing.pixelColor(0, row(0, 12)), kBlue));
    QVERIFY(!near(at(6.5, 0), kBlue));
    // The third step runs across the whole width at y = 1, from edge to edge.
    for (double x : {-11.9, -6.5, 0.5, 6.5, 11.9})
        QVERIFY2(near(at(x, 1), kBlue), qPrintable(QString::number(x)));
    QVERIFY(near(drawing.pixelColor(0, row(1, 12)), kBlue));
    QVERIFY(near(drawing.pixelColor(kArea - 1, row(1, 12)), kBlue));
    // The second step and the dots at its ends lie beyond the left edge, the endpoint beyond the
    // right one: the section between the two segments holds only the grid.
    for (double x : {-11.9, 0.5, 11.9})
        QVERIFY2(!near(at(x, 0.5), kBlue) && !near(at(x, 0.5), kRed), qPrintable(QString::number(x)));
    // No black endpoint dot either: the only black is what the red dot at the origin, where
    // the walk starts, leaves of the grid's origin dot.
    QVERIFY(near(at(0, 0), kRed));
    const QRect origin(column(0, 12) - 6, row(0, 12) - 6, 13, 13);
    QCOMPARE(countAll(drawing, kBlack), countIn(drawing, origin, kBlack));
}

void TestView::walkReturningToTheOrigin()
{
    // Right by 1, then left by 1; the two steps that follow move nothing.
    form->txtSchritt[0].setText("1");
    form->txtSchritt[1].setText("0");
    form->txtSchritt[2].setText("9");
    form->txtSchritt[3].setText("9");
    setLengths(*form, {"1", "1", "1", "1"});
    form->view.DrawWalk();
    // The black endpoint dot is drawn last, on the origin over the red one.
    QVERIFY(near(at(0, 0), kBlack));
    const QPoint origin(column(0, 12), row(0, 12));
    QCOMPARE(countIn(image(), QRect(origin - QPoint(3, 3), QSize(7, 7)), kRed), 0);
    QVERIFY(near(at(1, 0), kRed));
    QVERIFY(near(at(0.5, 0), kBlue));
}

void TestView::walkShowsTheEditedTableNotTheEvaluation()
{
    setLengths(*form, {" 1", " 2", " 3", " 4"});
    click(form->cmdLauf);
    QCOMPARE(form->txtxakt.text(), QStringLiteral("-10"));
    form->txtds[3].setText(" 1");  // edited, not evaluated
    click(form->Command5);
    QVERIFY(near(at(-7, 0), kBlack));
    QVERIFY(!near(at(-10, 0), kBlack));
    QCOMPARE(form->txtxakt.text(), QStringLiteral("-10"));
}

void TestView::endpointMarkerAccumulates()
{
    form->view.DrawWalk();  // the start-up walk: four steps to the left, lengths 1 to 4
    const QImage walk = image().copy();
    const QPoint points[] = {{-10, 0}, {3, 4}, {5, -7}};
    for (const QPoint& p : points) {
        form->txtxakt.setText(FormatSigned(p.x()));
        form->txtyakt.setText(FormatSigned(p.y()));
        form->view.MarkEndpoint();
    }
    const QImage drawing = image();
    for (const QPoint& p : points) {
        QVERIFY2(near(drawing.pixelColor(column(p.x(), 12), row(p.y(), 12)), kDarkRed),
                 qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
        QCOMPARE(runThrough(drawing, column(p.x(), 12), row(p.y(), 12), kDarkRed, false), 6);
    }
    // The walk drawn before stays: only the three dots were added.
    QCOMPARE(countAll(walk, kDarkRed), 0);
    QVERIFY(near(drawing.pixelColor(column(-6, 12), row(0, 12)), kRed));
    QCOMPARE(form->picWeg.foreColor(), kDarkRed);
    QCOMPARE(form->picWeg.drawWidth(), 6);
    // The next grid removes them.
    form->view.DrawGrid();
    QCOMPARE(countAll(image(), kDarkRed), 0);
}

void TestView::unrepresentableCoordinatesAreNotDrawn()
{
    // A length beyond the single-precision range: the walk's later points cannot be drawn.
    setLengths(*form, {" 1", "1E39", " 1", " 1"});
    form->view.DrawWalk();
    const QImage drawing = image().copy();
    QVERIFY(near(at(-0.5, 0), kBlue));
    QVERIFY(near(at(-1, 0), kRed));
    // Exactly the grid, the first step and the red dots at its ends: no line runs off towards
    // the far points, no endpoint dot stands anywhere.
    form->view.DrawGrid();
    form->picWeg.setDrawWidth(2);
    form->picWeg.setForeColor(kBlue);
    form->picWeg.Line(0, 0, -1, 0);
    form->picWeg.setDrawWidth(5);
    form->picWeg.setForeColor(kRed);
    form->picWeg.PSet(0, 0);
    form->picWeg.PSet(-1, 0);
    QVERIFY(drawing == image());
    // The same for the endpoint marker.
    form->view.DrawGrid();
    const QImage grid = image().copy();
    form->txtxakt.setText("-1E300");
    form->txtyakt.setText(" 0");
    form->view.MarkEndpoint();
    QVERIFY(image() == grid);
    // Large but representable coordinates are clipped.
    form->txtxakt.setText(" 1E30");
    form->view.MarkEndpoint();
    QVERIFY(image() == grid);
}

void TestView::tallyOverlayOfTheDefaultWalk()
{
    // The evaluation of the default walk counts (-10, 0) once; "zeigen" draws it; "B" shows it.
    setLengths(*form, {" 1", " 2", " 3", " 4"});
    click(form->cmdLauf);
    click(form->Command5);
    const QImage before = image().copy();
    click(form->cmdB);
    const QImage drawing = image();
    // The box from (x - 0.1, y + 0.1) to (x + 0.5, y - 0.5), filled yellow, the label on it.
    const QRect box(QPoint(column(-10.1, 12), row(0.1, 12)), QPoint(column(-9.5, 12) - 1, row(-0.5, 12) - 1));
    const int yellow = countIn(drawing, box, kYellow);
    const int label = countIn(drawing, box, kBlack);
    QVERIFY2(yellow > box.width() * box.height() / 3, qPrintable(QString::number(yellow)));
    QVERIFY2(label > 2, qPrintable(QString::number(label)));
    // The label runs on to the right over the neighbouring area; nothing else changed: outside
    // a margin around the box the drawing is the one before.
    const QRect around = box.adjusted(-2, -2, 20, 14);
    for (int y = 0; y < kArea; y += 3)
        for (int x = 0; x < kArea; x += 3)
            if (!around.contains(x, y))
                QVERIFY2(drawing.pixel(x, y) == before.pixel(x, y),
                         qPrintable(QStringLiteral("%1 %2").arg(x).arg(y)));
    // Pressing "B" again draws the same.
    click(form->cmdB);
    QVERIFY(image() == drawing);
}

void TestView::tallyLabelTakesThePreviousColour_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QColor>("label");
    QTest::newRow("after zeigen") << "zeigen" << kBlack;
    QTest::newRow("after the grid") << "grid" << kBlack;
    QTest::newRow("after the endpoint marker") << "marker" << kDarkRed;
    QTest::newRow("after a hand-drawn segment") << "hand" << kMagenta;
}

void TestView::tallyLabelTakesThePreviousColour()
{
    QFETCH(QString, previous);
    QFETCH(QColor, label);
    form->tally.CountEndpoint(4, 4);
    form->txtxakt.setText(" 8");
    form->txtyakt.setText("-8");
    form->view.DrawGrid();
    if (previous == "zeigen") {
        form->view.DrawWalk();
    } else if (previous == "marker") {
        form->view.MarkEndpoint();
    } else if (previous == "hand") {
        form->hand.PointerPressed(-8, -8);
        form->hand.PointerPressed(-7, -8);
    }
    click(form->cmdB);
    const QRect box(QPoint(column(3.9, 12), row(4.1, 12)), QPoint(column(4.5, 12) - 1, row(3.5, 12) - 1));
    QVERIFY(countIn(image(), box, kYellow) > 10);
    QVERIFY2(countIn(image(), box, label) > 2, qPrintable(describe(label)));
}

void TestView::tallyFollowsTheScrollBar()
{
    form->tally.CountEndpoint(-10, 0);
    form->tally.CountEndpoint(60, 0);
    form->tally.CountEndpoint(70, 0);
    // Scroll bar at 6: (-10, 0) lies outside the overlay.
    form->hscSkala.setValue(6);
    click(form->cmdB);
    QCOMPARE(countAll(image(), kYellow), 0);
    // The box at 75, the scroll bar at 60: (60, 0) is shown, (70, 0) is not.
    form->hscSkala.setValue(60);
    for (int k = 0; k < 15; ++k)
        click(form->Command6);
    QCOMPARE(form->txtSkala.text(), QStringLiteral(" 75"));
    click(form->Command5);
    click(form->cmdB);
    const QImage drawing = image();
    const auto yellowNear = [&](double x, double y) {
        return countIn(drawing, QRect(column(x, 75) - 1, row(y, 75) - 3, 5, 5), kYellow);
    };
    QVERIFY(yellowNear(60, 0) > 0);
    QCOMPARE(yellowNear(70, 0), 0);
    QVERIFY(yellowNear(-10, 0) > 0);
}

void TestView::tallyAfterDelDrawsNothing()
{
    click(form->cmdLauf);
    click(form->cmdDelB);
    form->view.DrawGrid();
    const QImage grid = image().copy();
    click(form->cmdB);
    QVERIFY(image() == grid);
}

void TestView::crossFollowsThePointer_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("gridX");
    QTest::addColumn<QString>("gridY");
    QTest::newRow("halves go up") << 2.5 << -2.5 << "3"
                                  << "-2";
    QTest::newRow("below a half") << 3.49 << -3.51 << "3"
                                  << "-4";
    QTest::newRow("origin") << -0.4 << 0.4 << "0"
                            << "0";
    QTest::newRow("negative half") << -7.5 << 7.5 << "-7"
                                   << "8";
}

void TestView::crossFollowsThePointer()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, gridX);
    QFETCH(QString, gridY);
    form->view.DrawGrid();
    form->picWeg.onMouseMove({Qt::NoButton, Qt::NoModifier, x, y});
    QCOMPARE(form->txtHilfe.text(),
             QStringLiteral("Koordinatensystem für die Wegdarstellung,  per Hand zeichnen: zweimal klicken = "
                            "Strecke zeichnen"));
    QCOMPARE(form->txtKoordinate[0].text(), gridX);
    QCOMPARE(form->txtKoordinate[1].text(), gridY);
    const double cx = gridX.toDouble();
    const double cy = gridY.toDouble();
    QVERIFY(form->lineX.visible() && form->lineY.visible());
    QCOMPARE(QPointF(form->lineY.x1(), form->lineY.y1()), QPointF(cx - 0.5, cy - 0.5));
    QCOMPARE(QPointF(form->lineY.x2(), form->lineY.y2()), QPointF(cx + 0.5, cy + 0.5));
    QCOMPARE(QPointF(form->lineX.x1(), form->lineX.y1()), QPointF(cx - 0.5, cy + 0.5));
    QCOMPARE(QPointF(form->lineX.x2(), form->lineX.y2()), QPointF(cx + 0.5, cy - 0.5));
    // The rubber band's second end follows although it is hidden.
    QVERIFY(!form->Line5.visible());
    QCOMPARE(QPointF(form->Line5.x2(), form->Line5.y2()), QPointF(cx, cy));
    // The cross is painted over the drawing, which it leaves untouched.
    const QImage shown = form->picWeg.widget()->grab().toImage();
    const QPoint centre = surfacePoint(cx, cy, 12);
    int crossPixels = 0;
    for (int k = -4; k <= 4; ++k) {
        if (k == 0)
            continue;
        crossPixels += near(shown.pixelColor(centre + QPoint(k, k)), kCross, 20) ? 1 : 0;
        crossPixels += near(shown.pixelColor(centre + QPoint(k, -k)), kCross, 20) ? 1 : 0;
    }
    QVERIFY2(crossPixels >= 10, qPrintable(QString::number(crossPixels)));
    QCOMPARE(countAll(image(), kCross), 0);
}

void TestView::crossUnderTheRealMouse()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->view.DrawGrid();
    QTest::mouseMove(form->picWeg.widget(), surfacePoint(3.2, -1.8, 12));
    QCOMPARE(form->txtKoordinate[0].text(), QStringLiteral("3"));
    QCOMPARE(form->txtKoordinate[1].text(), QStringLiteral("-2"));
    QCOMPARE(form->lineY.x1(), 2.5);
    QCOMPARE(form->lineY.y1(), -2.5);
    QCoreApplication::processEvents();
    auto* box = qobject_cast<QLineEdit*>(form->txtKoordinate[1].widget());
    QCOMPARE(box->text(), QStringLiteral("-2"));
}

void TestView::handDrawnSegment()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->view.DrawGrid();
    QWidget* surface = form->picWeg.widget();
    // First click at (1.2, 0.8): the segment starts at (1, 1) and the rubber band appears.
    QTest::mouseClick(surface, Qt::LeftButton, {}, surfacePoint(1.2, 0.8, 12));
    QCOMPARE(form->hand.handClick(), 1);
    QCOMPARE(form->hand.handStartX(), 1.0);
    QCOMPARE(form->hand.handStartY(), 1.0);
    QVERIFY(form->Line5.visible());
    QCOMPARE(QPointF(form->Line5.x1(), form->Line5.y1()), QPointF(1, 1));
    // Moving pulls its second end to the grid point under the pointer.
    QTest::mouseMove(surface, surfacePoint(3.3, 2.7, 12));
    QCOMPARE(QPointF(form->Line5.x2(), form->Line5.y2()), QPointF(3, 3));
    const QImage band = surface->grab().toImage();
    QVERIFY(near(band.pixelColor(surfacePoint(2, 2, 12)), kBlack, 20));
    QCOMPARE(countAll(image(), kMagenta), 0);  // the band is not drawing
    // Second click at (4.6, 1.4): a magenta segment 3 pixels wide from (1, 1) to (5, 1).
    QTest::mouseClick(surface, Qt::LeftButton, {}, surfacePoint(4.6, 1.4, 12));
    QCOMPARE(form->hand.handClick(), 0);
    QCOMPARE(form->hand.handEndX(), 5.0);
    QCOMPARE(form->hand.handEndY(), 1.0);
    QVERIFY(!form->Line5.visible());
    const QImage drawing = image();
    for (double x : {1.0, 2.5, 4.0, 5.0})
        QVERIFY2(near(at(x, 1), kMagenta), qPrintable(QString::number(x)));
    QCOMPARE(runThrough(drawing, column(3.5, 12), row(1, 12), kMagenta, true), 3);
    QVERIFY(!near(at(5.5, 1), kMagenta) && !near(at(0.5, 1), kMagenta));
    QCOMPARE(form->picWeg.foreColor(), kMagenta);
    QCOMPARE(form->picWeg.drawWidth(), 3);
    // A new segment starts with the next click; the old one stays until the next grid.
    QTest::mouseClick(surface, Qt::LeftButton, {}, surfacePoint(-3, -3, 12));
    QCOMPARE(form->hand.handClick(), 1);
    QVERIFY(near(at(2.5, 1), kMagenta));
    form->view.DrawGrid();
    QCOMPARE(countAll(image(), kMagenta), 0);
}

void TestView::anyButtonAndDoubleClick()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->view.DrawGrid();
    QWidget* surface = form->picWeg.widget();
    // Two clicks on the same point with the right button: a segment of length 0, a dot.
    QTest::mouseClick(surface, Qt::RightButton, {}, surfacePoint(-2, 3, 12));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(surface, Qt::RightButton, {}, surfacePoint(-2, 3, 12));
    QCOMPARE(form->hand.handClick(), 0);
    QVERIFY(near(at(-2, 3), kMagenta));
    // A quick double click only starts a segment: its second press is not a button-down.
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                       surface->mapTo(form.get(), surfacePoint(4, -4, 12)));
    QCOMPARE(form->hand.handClick(), 1);
    QVERIFY(form->Line5.visible());
    QVERIFY(!near(at(4, -4), kMagenta));
}

void TestView::clearingBetweenTheClicks()
{
    form->view.DrawGrid();
    form->hand.PointerPressed(1, 1);
    form->hand.PointerPressed(4, 1);
    form->hand.PointerPressed(-2, -2);
    QCOMPARE(form->hand.handClick(), 1);
    click(form->Command8);  // "x"
    QCOMPARE(form->hand.handClick(), 0);
    QVERIFY(!form->Line5.visible());
    QVERIFY(image() == reference(QStringLiteral("12"), false));
    // The next click starts a new segment instead of completing the dropped one.
    form->hand.PointerPressed(3, 3);
    QCOMPARE(form->hand.handClick(), 1);
    QCOMPARE(countAll(image(), kMagenta), 0);
}

void TestView::zeigenBetweenTheClicksKeepsTheStartPoint()
{
    form->view.DrawGrid();
    form->hand.PointerPressed(1, 1);
    form->hand.PointerPressed(4, 1);                // a segment
    form->hand.PointerPressed(-2, 2);               // a second one begun
    click(form->Command5);                     // "zeigen"
    QCOMPARE(countAll(image(), kMagenta), 0);  // the first segment is gone
    QVERIFY(form->Line5.visible());
    QCOMPARE(form->hand.handClick(), 1);
    // After a change of scale the segment runs from the stored grid point in the new coordinates.
    click(form->Command7);
    QCOMPARE(form->txtSkala.text(), QStringLiteral("11"));
    form->hand.PointerPressed(-2, -3);
    QCOMPARE(form->hand.handClick(), 0);
    QVERIFY(near(at(-2, 0, 11), kMagenta));
    QVERIFY(near(at(-2, 1.5, 11), kMagenta));
}

void TestView::clEraseSegmentsAndDrawsTheWalk()
{
    form->view.DrawWalk();
    form->hand.PointerPressed(1, 1);
    form->hand.PointerPressed(4, 1);
    form->hand.PointerPressed(-2, -2);
    click(form->Command11);  // "cl"
    QCOMPARE(form->hand.handClick(), 0);
    QVERIFY(!form->Line5.visible());
    QVERIFY(image() == reference(QStringLiteral("12"), true));
}

QTEST_MAIN(TestView)
#include "tst_view.moc"
