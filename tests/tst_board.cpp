// The board view ("Tafelbild"): the drawing alone on the whole screen, drawn anew at that size
// from the shapes the surface drew, with numbers on the axes; the walk drawn step by step with its
// segment marked and named large; walks of the result list compared in their colours; Esc leaves.
//
// CTest runs this program on the screens of tests/screens/zoom.json: a laptop at 1366 x 768 device
// pixels and 125 %, a desk screen at 100 % and a projector at 200 %.
#include "app/form1.h"
#include "lesson/board_texts.h"
#include "view/walk_look.h"
#include "window_checks.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace korvanta;

namespace {

constexpr QRgb kHighlightRgb = qRgb(255, 140, 0);

QAction* boardAction(Form1& form)
{
    return form.findChild<QAction*>(QStringLiteral("actionTafelbild"));
}

// Opens the board by its menu key and waits until it shows its picture.
bool openBoard(Form1& form)
{
    form.activateWindow();
    QAction* action = boardAction(form);
    if (!action)
        return false;
    QTest::keySequence(&form, action->shortcut());
    return QTest::qWaitForWindowExposed(&form.board) && !form.board.picture().image().isNull();
}

QRgb pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}

// The device pixel of the board's image where user point (x, y) falls.
QPoint boardPixel(const BoardWindow& board, double x, double y)
{
    return board.picture().mapping().pixelAt(x, y) + board.picture().drawingPlace().topLeft();
}

// The runs of one colour along a row of the image between two columns: [start, length].
std::vector<std::pair<int, int>> runsInRow(const QImage& image, int y, int from, int to, QRgb colour)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = from; x <= to; ++x) {
        if (pixel(image, x, y) != colour)
            continue;
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.push_back({x, 1});
    }
    return runs;
}

// How many device pixels of this colour a column has around a row.
int runInColumn(const QImage& image, int x, int y, QRgb colour)
{
    int top = y;
    while (top > 0 && pixel(image, x, top - 1) == colour)
        --top;
    int bottom = y;
    while (bottom + 1 < image.height() && pixel(image, x, bottom + 1) == colour)
        ++bottom;
    return pixel(image, x, y) == colour ? bottom - top + 1 : 0;
}

int countIn(const QImage& image, const QRect& rect, QRgb colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += pixel(image, x, y) == colour ? 1 : 0;
    return count;
}

}  // namespace

class TestBoard : public QObject {
    Q_OBJECT

private slots:
    void fillsTheScreenSharp_data();
    void fillsTheScreenSharp();
    void showsEverythingTheWindowDraws();
    void followsTheDrawingAtTheScreensPace();
    void drawingNotRecordedIsShownEnlarged();
    void stepByStepMarksTheSegment();
    void comparesWalksOfTheList();
    void comparedWalksFollowTheList();
};

void TestBoard::fillsTheScreenSharp_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("laptop at 125 %") << QStringLiteral("Laptop");
    QTest::newRow("desk at 100 %") << QStringLiteral("Desk");
    QTest::newRow("projector at 200 %") << QStringLiteral("Projector");
}

// The board covers its screen; each grid line is one device pixel wide, at the column the board's
// mapping gives it; the walk's pen grows with the picture; every axis number stands at its line,
// large, apart from its neighbours, and is drawn.
void TestBoard::fillsTheScreenSharp()
{
    QFETCH(QString, screen);
    auto form = openOn(screen);
    click(form->Command5);  // "zeigen": the start-up walk, four steps left to (-10, 0)
    QVERIFY(openBoard(*form));
    BoardWindow& board = form->board;
    QScreen* shown = screenNamed(screen);
    QVERIFY(board.isFullScreen());
    QCOMPARE(board.geometry(), shown->geometry());

    const BoardPicture& picture = board.picture();
    const QImage& image = picture.image();
    const qreal ratio = shown->devicePixelRatio();
    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.size(), (QSizeF(board.drawing()->size()) * ratio).toSize());
    QVERIFY(picture.sharp());
    // The drawing takes most of the screen's height.
    const QRect place = picture.drawingPlace();
    QVERIFY2(place.height() >= 0.8 * shown->geometry().height() * ratio, qPrintable(QString::number(place.height())));

    // Along y = 5.5, where nothing but the vertical grid lines is drawn: 25 lines, each one device
    // pixel wide, the axis dark grey, each where the mapping puts it.
    const int a = 12;
    const int y = boardPixel(board, 0, 5.5).y();
    const QPoint left = boardPixel(board, -a, 0);
    const QPoint right = boardPixel(board, a, 0);
    std::vector<std::pair<int, int>> lines = runsInRow(image, y, left.x(), right.x(), kGridGrey.rgb());
    for (const auto& axis : runsInRow(image, y, left.x(), right.x(), kAxisGrey.rgb()))
        lines.push_back(axis);
    std::sort(lines.begin(), lines.end());
    QCOMPARE(int(lines.size()), 2 * a + 1);
    for (int i = -a; i <= a; ++i) {
        const auto [start, width] = lines[std::size_t(i + a)];
        QCOMPARE(width, 1);
        QCOMPARE(start, boardPixel(board, i, 5.5).x());
        QCOMPARE(pixel(image, start, y), (i == 0 ? kAxisGrey : kGridGrey).rgb());
    }

    // The walk's segment along y = 0, between the dots at -6 and -10: as wide as the window's
    // 2 pixels grown with the picture, centred on the axis.
    const QPoint onWalk = boardPixel(board, -8, 0);
    const int grown = int(std::lround(kSegmentWidth * picture.magnification()));
    QVERIFY(grown > kSegmentWidth);
    QCOMPARE(runInColumn(image, onWalk.x(), onWalk.y(), kSegmentBlue.rgb()), grown);

    // The numbers: at least -a/2..a/2 on both axes, each centred on its line (x) or its row (y),
    // at least 14 logical pixels high, drawn in black, and clear of its neighbours.
    const auto& labels = picture.axisLabels();
    QVERIFY(!labels.empty());
    qint64 widest = 0;
    QRect previous[2];
    for (const BoardPicture::AxisLabel& label : labels) {
        widest = std::max(widest, std::abs(label.value));
        QVERIFY(image.rect().contains(label.place));
        QVERIFY(!place.intersects(label.place));
        QVERIFY(label.place.height() >= 14 * ratio);
        if (label.onXAxis) {
            const int column = boardPixel(board, double(label.value), 0).x();
            QVERIFY2(std::abs(label.place.center().x() - column) <= 1, qPrintable(QString::number(label.value)));
        } else {
            const int row = boardPixel(board, 0, double(label.value)).y();
            QVERIFY2(std::abs(label.place.center().y() - row) <= 1, qPrintable(QString::number(label.value)));
        }
        QRect& before = previous[label.onXAxis ? 0 : 1];
        QVERIFY(!before.intersects(label.place));
        before = label.place;
        QVERIFY(countIn(image, label.place, qRgb(0, 0, 0)) > label.place.height());
    }
    QVERIFY(widest >= a / 2);

    // Esc leaves it.
    QTest::keyClick(&board, Qt::Key_Escape);
    QTRY_VERIFY(!board.isVisible());
}

// The endpoint dot of "next", the tally's boxes and counts and a segment drawn by hand show on the
// board where its mapping puts them; the same key leaves and opens it again.
void TestBoard::showsEverythingTheWindowDraws()
{
    auto form = openOn(QStringLiteral("Laptop"));
    click(form->Command5);
    QVERIFY(openBoard(*form));
    BoardWindow& board = form->board;
    click(form->cmdWeiter);  // "next": the walk ends at (-8, 0), a dark-red dot there
    Refresher::flush();
    const QPoint end = boardPixel(board, -8, 0);
    QCOMPARE(pixel(board.picture().image(), end.x(), end.y()), kEndpointRed.rgb());
    click(form->cmdB);  // the tally: boxes at (-10, 0) and (-8, 0)
    form->hand.PointerPressed(2.2, 3.8);  // a hand-drawn segment from (2, 4) to (6, 4)
    form->hand.PointerPressed(5.6, 4.4);
    Refresher::flush();
    const QImage& image = board.picture().image();
    // The yellow box of (-10, 0) runs from (-10.1, 0.1) to (-9.5, -0.5); its middle is yellow,
    // beside the count printed on it.
    const QPoint box = boardPixel(board, -9.55, -0.45);
    QCOMPARE(pixel(image, box.x(), box.y()), qRgb(255, 255, 0));
    const QPoint segment = boardPixel(board, 4, 4);
    QCOMPARE(pixel(image, segment.x(), segment.y()), qRgb(128, 0, 128));
    QCOMPARE(runInColumn(image, segment.x(), segment.y(), qRgb(128, 0, 128)),
             int(std::lround(3 * board.picture().magnification())));

    // The menu key leaves, and opens it again.
    QTest::keySequence(&board, boardAction(*form)->shortcut());
    QTRY_VERIFY(!board.isVisible());
    QVERIFY(openBoard(*form));
}

// Whatever the window draws shows on the board once the widgets are refreshed, drawn once for
// that refresh however many walks were drawn since; a search that shows each walk ends with its
// found walk on the board.
void TestBoard::followsTheDrawingAtTheScreensPace()
{
    auto form = openOn(QStringLiteral("Desk"));
    QVERIFY(openBoard(*form));
    BoardWindow& board = form->board;
    Refresher::flush();
    const int before = board.redraws();
    for (int k = 0; k < 50; ++k)
        form->view.DrawWalk();
    QCOMPARE(board.redraws(), before);
    Refresher::flush();
    QCOMPARE(board.redraws(), before + 1);

    // A search through all 256 walks of four steps in four directions, each drawn, to (4, 6).
    click(form->cmdOption[3]);
    form->Check1.setValue(true);
    form->txtZielx.setText(QStringLiteral("2"));
    form->txtZiely.setText(QStringLiteral("8"));
    const int atStart = board.redraws();
    click(form->cmdSuche);
    QTRY_VERIFY(form->search.searchDepth() == 0);
    Refresher::flush();
    const qint64 walks = 256;
    QVERIFY2(board.redraws() - atStart < walks / 4, qPrintable(QString::number(board.redraws() - atStart)));
    // The found walk: its endpoint (2, 8) under the black end dot on the board.
    QCOMPARE(form->txtxakt.number(), 2.0);
    QCOMPARE(form->txtyakt.number(), 8.0);
    const QPoint end = boardPixel(board, 2, 8);
    QCOMPARE(pixel(board.picture().image(), end.x(), end.y()), kEndDotBlack.rgb());
    QVERIFY(board.picture().sharp());
}

// More dots than the surface records, or a picture put back by "Rückgängig": the board shows the
// raster's picture at its size and says so; the next drawing is sharp again.
void TestBoard::drawingNotRecordedIsShownEnlarged()
{
    auto form = openOn(QStringLiteral("Desk"));
    QVERIFY(openBoard(*form));
    BoardWindow& board = form->board;
    DrawingSurface& picWeg = form->picWeg;
    form->view.DrawGrid();
    picWeg.setDrawWidth(6);
    picWeg.setForeColor(kEndpointRed);
    for (std::size_t k = 0; k <= Raster::kDrawnCapacity; ++k)
        picWeg.PSet(float(-11.0 + double(k % 4) * 0.001), 11);
    picWeg.PSet(5, -5);
    Refresher::flush();
    QVERIFY(!picWeg.record().kept);
    QVERIFY(!board.picture().sharp());
    QVERIFY(board.modeLabel()->text().contains(kBoardEnlarged));
    // The dots show, enlarged, where the board's mapping puts them.
    const QImage& image = board.picture().image();
    for (const QPointF& dot : {QPointF(-11, 11), QPointF(5, -5)}) {
        const QPoint at = boardPixel(board, dot.x(), dot.y());
        QCOMPARE(pixel(image, at.x(), at.y()), kEndpointRed.rgb());
    }

    click(form->Command5);
    Refresher::flush();
    QVERIFY(board.picture().sharp());
    QVERIFY(!board.modeLabel()->text().contains(kBoardEnlarged));

    // "Weg zeigen" of a row going up, then undone: the picture put back is shown, not sharp.
    form->ShowListedWalk(QStringLiteral("  1.   3 3 3 3"));
    Refresher::flush();
    QVERIFY(board.picture().sharp());
    const QPoint up = boardPixel(board, 0, 10);
    QCOMPARE(pixel(board.picture().image(), up.x(), up.y()), kEndDotBlack.rgb());
    form->history.Undo();
    Refresher::flush();
    QVERIFY(!board.picture().sharp());
    const QPoint end = boardPixel(board, -10, 0);
    QCOMPARE(pixel(board.picture().image(), end.x(), end.y()), kEndDotBlack.rgb());
}

// The walk drawn step by step: the segment drawn last in the highlight colour and named large by
// its number, length and direction; Esc ends the drawing first, then leaves the board.
void TestBoard::stepByStepMarksTheSegment()
{
    auto form = openOn(QStringLiteral("Laptop"));
    QVERIFY(openBoard(*form));
    BoardWindow& board = form->board;
    form->txtSchritt[1].setText(QStringLiteral("3"));  // the second step goes up: (-1, 0) to (-1, 2)
    form->steps.SetPace(StepDrawing::kFast);
    QTest::keyClick(&board, Qt::Key_F5);
    QTRY_COMPARE(form->steps.stepsShown(), 1);
    Refresher::flush();
    QString text = board.stepLabel()->text();
    QVERIFY2(text.contains(kBoardStep.arg(1).arg(4)) && text.contains(kBoardLength.arg(QStringLiteral("1")))
                 && text.contains(QStringLiteral("nach links")),
             qPrintable(text));
    const QImage* image = &board.picture().image();
    const QPoint first = boardPixel(board, -0.5, 0);
    QCOMPARE(pixel(*image, first.x(), first.y()), kHighlightRgb);

    QTRY_COMPARE(form->steps.stepsShown(), 2);
    Refresher::flush();
    text = board.stepLabel()->text();
    QVERIFY2(text.contains(kBoardStep.arg(2).arg(4)) && text.contains(kBoardLength.arg(QStringLiteral("2")))
                 && text.contains(QStringLiteral("nach oben")),
             qPrintable(text));
    image = &board.picture().image();
    const QPoint second = boardPixel(board, -1, 1);
    QCOMPARE(pixel(*image, second.x(), second.y()), kHighlightRgb);
    // The first segment is blue again.
    QCOMPARE(pixel(*image, first.x(), first.y()), kSegmentBlue.rgb());

    QTest::keyClick(&board, Qt::Key_Escape);
    QVERIFY(!form->steps.running());
    QVERIFY(board.isVisible());
    Refresher::flush();
    QCOMPARE(board.stepLabel()->text(), kBoardWholeWalk.arg(4));
    image = &board.picture().image();
    QCOMPARE(countIn(*image, image->rect(), kHighlightRgb), 0);
    QTest::keyClick(&board, Qt::Key_Escape);
    QTRY_VERIFY(!board.isVisible());
}

// V shows the rows of the list in their colours with a legend, from the current row on; ↓ and ↑
// go to the next and previous row, within the rows of the table's step count.
void TestBoard::comparesWalksOfTheList()
{
    auto form = openOn(QStringLiteral("Laptop"));
    click(form->Command5);
    // Rows of four steps each going one way, with a row of three steps between them, which is left out.
    form->txtSammlung.setText(QStringLiteral("  1.   0 0 0 0\r\n  2.   1 1 1 1\r\n  3.   2 2 2\r\n"
                                             "  4.   2 2 2 2\r\n  5.   3 3 3 3\r\n  6.   1 1 3 3\r\n"));
    QVERIFY(openBoard(*form));
    BoardWindow& board = form->board;
    QTest::keyClick(&board, Qt::Key_V);
    QVERIFY(board.comparing());
    const auto& compared = board.compared();
    QCOMPARE(int(compared.size()), 4);
    const QStringList labels{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")};
    const std::vector<QPointF> ends{{-10, 0}, {10, 0}, {0, -10}, {0, 10}};
    const QImage& image = board.picture().image();
    for (std::size_t k = 0; k < compared.size(); ++k) {
        QCOMPARE(compared[k].label, labels[int(k)]);
        QCOMPARE(compared[k].current, k == 0);
        for (std::size_t j = 0; j < k; ++j)
            QVERIFY(compared[k].colour != compared[j].colour);
        // Each walk's end dot in its colour.
        const QPoint end = boardPixel(board, ends[k].x(), ends[k].y());
        QCOMPARE(pixel(image, end.x(), end.y()), compared[k].colour.rgb());
        const QString line = kBoardLegendRow.arg(labels[int(k)], QString::fromUtf16(kBoardColours[k].name),
                                                 compared[k].codes);
        QVERIFY2(board.legend()->text().contains(line.toHtmlEscaped()), qPrintable(board.legend()->text()));
    }
    // The walk shown in the window is not drawn in this view.
    QCOMPARE(countIn(image, image.rect(), kSegmentBlue.rgb()), 0);

    QTest::keyClick(&board, Qt::Key_Down);
    QCOMPARE(board.currentRow(), 1);
    QCOMPARE(board.compared().front().label, QStringLiteral("2"));
    QCOMPARE(int(board.compared().size()), 4);
    QVERIFY(board.compared().front().current);
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(&board, Qt::Key_Down);
    QCOMPARE(board.compared().front().label, QStringLiteral("6"));
    QCOMPARE(int(board.compared().size()), 1);
    for (int k = 0; k < 8; ++k)
        QTest::keyClick(&board, Qt::Key_Up);
    QCOMPARE(board.currentRow(), 0);
    QCOMPARE(board.compared().front().label, QStringLiteral("1"));

    // V again: the window's drawing.
    QTest::keyClick(&board, Qt::Key_V);
    QVERIFY(!board.comparing());
    QVERIFY(countIn(board.picture().image(), board.picture().image().rect(), kSegmentBlue.rgb()) > 0);
}

// While the walks of the list are compared, the board shows what the list holds now, also when
// the drawing stays as it is: "x" empties it at once, a row typed into the list is drawn, and
// "Rückgängig" brings back each list before.
void TestBoard::comparedWalksFollowTheList()
{
    auto form = openOn(QStringLiteral("Laptop"));
    click(form->Command5);
    form->txtSammlung.setText(QStringLiteral("  1.   0 0 0 0\r\n  2.   1 1 1 1\r\n"));
    QVERIFY(openBoard(*form));
    BoardWindow& board = form->board;
    QTest::keyClick(&board, Qt::Key_V);
    QVERIFY(board.comparing());

    // The labels compared, the legend, and each walk's end dot in its colour, no other colour of
    // the walks drawn.
    const auto checkShows = [&](const QStringList& labels, const std::vector<QPointF>& ends) {
        QCOMPARE(int(board.compared().size()), labels.size());
        const QImage& image = board.picture().image();
        for (std::size_t k = 0; k < kBoardColours.size(); ++k) {
            const QColor colour(kBoardColours[k].red, kBoardColours[k].green, kBoardColours[k].blue);
            if (k >= ends.size()) {
                QCOMPARE(countIn(image, image.rect(), colour.rgb()), 0);
                continue;
            }
            QCOMPARE(board.compared()[k].label, labels[int(k)]);
            const QPoint end = boardPixel(board, ends[k].x(), ends[k].y());
            QCOMPARE(pixel(image, end.x(), end.y()), colour.rgb());
        }
        const QString legend = board.legend()->text();
        if (labels.isEmpty())
            QVERIFY2(legend.contains(kBoardNoRows.arg(4).toHtmlEscaped()), qPrintable(legend));
        else
            QVERIFY2(!legend.contains(kBoardNoRows.arg(4).toHtmlEscaped()), qPrintable(legend));
    };
    checkShows({QStringLiteral("1"), QStringLiteral("2")}, {{-10, 0}, {10, 0}});
    if (QTest::currentTestFailed())
        return;
    const quint64 drawings = form->picWeg.drawingCount();

    // "x": nothing left to compare, at once.
    click(form->Command3);
    QCOMPARE(form->txtSammlung.text(), QString());
    checkShows({}, {});
    if (QTest::currentTestFailed())
        return;

    // A row typed into the empty list.
    QWidget* list = form->txtSammlung.widget();
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(list, QStringLiteral("  7.   2 2 2 2"));
    QCOMPARE(form->txtSammlung.text(), QStringLiteral("  7.   2 2 2 2"));
    checkShows({QStringLiteral("7")}, {{0, -10}});
    if (QTest::currentTestFailed())
        return;

    // Neither drew on the window's surface: the board followed the list alone.
    QCOMPARE(form->picWeg.drawingCount(), drawings);

    // "Rückgängig" takes the typing back, and then "x".
    form->menus.actionRueckgaengig->trigger();
    checkShows({}, {});
    if (QTest::currentTestFailed())
        return;
    form->menus.actionRueckgaengig->trigger();
    checkShows({QStringLiteral("1"), QStringLiteral("2")}, {{-10, 0}, {10, 0}});
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
