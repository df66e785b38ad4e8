// The window zoomed: opened fitted on small screens, zoomed by hand and full screen on a
// projector. At every zoom the controls keep the design's proportions, the drawing surface shows
// the same picture at the zoom's resolution, and the mouse lands where it does at zoom 1.
//
// CTest runs this program on the configured screens of tests/screens/zoom.json; each test opens
// its windows on the screen it names.
#include "app/form1.h"
#include "toolkit/raster.h"
#include "toolkit/zoom.h"
#include "window_checks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace korvanta;

namespace {

using Action = std::function<void(Form1&)>;

// Zooms by the keyboard, step by step, until the window stands at the zoom.
void zoomByKeys(Form1& form, double zoom)
{
    // Shortcuts reach the active window.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (int i = 0; i < 20 && form.zoom.factor() < zoom - 1e-9; ++i)
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
    for (int i = 0; i < 20 && form.zoom.factor() > zoom + 1e-9; ++i)
        QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form.zoom.factor(), zoom);
    Refresher::flush();
}

QSize clientAt(double zoom)
{
    return ZoomedSize(QSize(852, 666), zoom);
}

// Everything a user or a task could tell of the window's state: every control's texts, value,
// visibility and place in twips, and the window-state fields.
QStringList stateOf(Form1& form)
{
    Refresher::flush();
    QStringList state;
    for (Control* control : ControlsBelow(&form)) {
        QWidget* widget = control->widget();
        QString shown;
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            shown = edit->text();
        else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
            shown = text->toPlainText();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown = button->text() + (button->isChecked() ? "[x]" : "");
        else if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* bar = qobject_cast<QScrollBar*>(widget))
            shown = QString::number(bar->value());
        state << QStringLiteral("%1 %2 %3,%4 %5")
                     .arg(widget->objectName(), control->visible() ? "shown" : "hidden")
                     .arg(control->left())
                     .arg(control->top())
                     .arg(shown);
    }
    state << QStringLiteral("walk %1 %2 hand %3 %4 %5 found %6 digit %7")
                 .arg(form.walker.curX())
                 .arg(form.walker.curY())
                 .arg(form.hand.handClick())
                 .arg(form.hand.handStartX())
                 .arg(form.hand.handStartY())
                 .arg(form.results.foundCount())
                 .arg(form.walker.digitIndex());
    for (const LineShape* line : {&form.Line5, &form.lineX, &form.lineY})
        state << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(line->name())
                     .arg(line->visible())
                     .arg(line->x1())
                     .arg(line->y1())
                     .arg(line->x2())
                     .arg(line->y2());
    return state;
}

QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}

// Whether the colour is found in the image within the rectangle (clipped to the image).
bool holds(const QImage& image, QRect where, QRgb colour)
{
    where &= image.rect();
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x)
            if (rgbAt(image, x, y) == colour)
                return true;
    return false;
}

// The device pixel where logical pixel l begins at a ratio, as the surface rounds it.
int deviceEdge(int logical, double ratio)
{
    return int(std::floor(logical * ratio + 0.5));
}

// The picture at zoom 1 against the zoomed one at `ratio` device pixels per logical pixel: every
// logical pixel's colour is found in the zoomed picture where that pixel lands, and every zoomed
// pixel's colour is found in the unzoomed picture where it comes from, give or take two pixels
// (three when reduced): edges and round dots are rounded to other pixels and slanted lines are
// rasterised anew. A reduced picture may also show a single pixel of a line's end beside the dot
// that covers it at zoom 1; a few such pixels, one in two thousand, are let pass. Returns the
// first mismatch, or nothing.
QString comparePictures(const QImage& small, const QImage& big, double ratio)
{
    const int slack = ratio < 1 ? 3 : 2;
    const int allowed = ratio < 1 ? big.width() * big.height() / 2000 : 0;
    int mismatches = 0;
    QString first;
    const auto mismatch = [&](const QString& what) {
        if (mismatches++ == 0)
            first = what;
    };
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const QRect block(
                QPoint(deviceEdge(x, ratio) - slack, deviceEdge(y, ratio) - slack),
                QPoint(deviceEdge(x + 1, ratio) + slack - 1, deviceEdge(y + 1, ratio) + slack - 1));
            if (!holds(big, block, rgbAt(small, x, y)))
                mismatch(QStringLiteral("logical pixel (%1, %2) #%3 lost")
                             .arg(x)
                             .arg(y)
                             .arg(rgbAt(small, x, y), 0, 16));
        }
    }
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            const QPoint from(int(std::floor((x + 0.5) / ratio)), int(std::floor((y + 0.5) / ratio)));
            if (!holds(small, QRect(from - QPoint(slack, slack), QSize(2 * slack + 1, 2 * slack + 1)),
                       rgbAt(big, x, y)))
                mismatch(QStringLiteral("device pixel (%1, %2) #%3 has a colour from nowhere")
                             .arg(x)
                             .arg(y)
                             .arg(rgbAt(big, x, y), 0, 16));
        }
    }
    if (mismatches <= allowed)
        return {};
    return QStringLiteral("%1 mismatches, first %2").arg(mismatches).arg(first);
}

// How many pairs of neighbouring device pixels that enlarge the same logical pixel differ. A
// picture drawn at one pixel per logical pixel and enlarged has none: each logical pixel becomes
// a block of one colour.
int finerThanLogical(const QImage& big, double ratio)
{
    int finer = 0;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x + 1 < big.width(); ++x)
            if (std::floor((x + 0.5) / ratio) == std::floor((x + 1.5) / ratio)
                && rgbAt(big, x, y) != rgbAt(big, x + 1, y))
                ++finer;
    return finer;
}

// The two zooms the view is checked at: one below and one above the design.
void addZoomRows()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("80 %") << 0.8;
    QTest::newRow("150 %") << 1.5;
}

// Where a user point of picWeg lies in its widget at the window's zoom.
QPoint widgetPointOf(const Form1& form, double x, double y)
{
    const DrawingSurface& surface = form.picWeg;
    const QPointF pixel = surface.toPixel(x, y) * surface.viewZoom() + QPointF(surface.imageOffset());
    return QPoint(int(std::floor(pixel.x())), int(std::floor(pixel.y())));
}

}  // namespace

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    void zoomSteps_data();
    void zoomSteps();
    void fittingZoom_data();
    void fittingZoom();
    void opensFitted_data();
    void opensFitted();
    void fullScreenOnTheProjector();
    void controlsGrowByTheZoom_data();
    void controlsGrowByTheZoom();
    void surfaceDrawnAtTheZoom_data();
    void surfaceDrawnAtTheZoom();
    void handDrawingByRealMouse_data();
    void handDrawingByRealMouse();
    void hintsAnswerOverEveryControl_data();
    void hintsAnswerOverEveryControl();
    void zoomDuringARunningSearch();
    void rasterDrawsAnewAtANewRatio_data();
    void rasterDrawsAnewAtANewRatio();
    void grownWindowFitsAndOriginalSizeComesBack_data();
    void grownWindowFitsAndOriginalSizeComesBack();
};

void TestZoom::zoomSteps_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("up");
    QTest::addColumn<double>("down");
    QTest::newRow("design") << 1.0 << 1.1 << 0.9;
    QTest::newRow("a step") << 1.5 << 1.75 << 1.25;
    QTest::newRow("between steps (a fitted zoom)") << 0.86 << 0.9 << 0.8;
    QTest::newRow("a hair below a step") << 0.8999999999 << 1.0 << 0.8;
    QTest::newRow("largest") << 3.0 << 3.0 << 2.5;
    QTest::newRow("smallest") << 0.5 << 0.67 << 0.5;
    QTest::newRow("below the smallest") << 0.3 << 0.5 << 0.5;
    QTest::newRow("above the largest (full screen)") << 3.24 << 3.0 << 3.0;
}

void TestZoom::zoomSteps()
{
    QFETCH(double, from);
    QFETCH(double, up);
    QFETCH(double, down);
    QCOMPARE(ZoomStepUp(from), up);
    QCOMPARE(ZoomStepDown(from), down);
}

void TestZoom::fittingZoom_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QMargins>("around");
    QTest::addColumn<double>("expected");
    const QMargins frame(4, 30, 4, 4);
    QTest::newRow("large screen") << QSize(1920, 1080) << frame << 1.0;
    QTest::newRow("exactly the framed window") << QSize(860, 700) << frame << 1.0;
    QTest::newRow("one pixel short") << QSize(860, 699) << frame << 0.99;
    QTest::newRow("laptop at 125 %") << QSize(1093, 574) << frame << 0.81;
    QTest::newRow("too narrow, not too low") << QSize(700, 1000) << QMargins() << 0.82;
    QTest::newRow("below the legible zoom") << QSize(640, 480) << frame << kSmallestFittingZoom;
}

// The fitted client area and what is around it fit, and one hundredth more would not (unless
// the zoom is 1 or the smallest legible one).
void TestZoom::fittingZoom()
{
    QFETCH(QSize, available);
    QFETCH(QMargins, around);
    QFETCH(double, expected);
    const QSize client(852, 666);
    const double zoom = FittingZoom(client, around, available);
    QCOMPARE(zoom, expected);
    const auto fits = [&](double z) {
        const QSize framed = ZoomedSize(client, z).grownBy(around);
        return framed.width() <= available.width() && framed.height() <= available.height();
    };
    if (zoom > kSmallestFittingZoom)
        QVERIFY(fits(zoom));
    if (zoom < 1)
        QVERIFY(!fits(zoom + 0.01));
}

void TestZoom::opensFitted_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("fitted");
    QTest::newRow("laptop, 1366 x 768 at 125 %") << "Laptop" << true;
    QTest::newRow("office, 1024 x 768") << "Office" << false;
    QTest::newRow("desk, larger than the window") << "Desk" << false;
    QTest::newRow("tiny, smaller than the legible zoom") << "Tiny" << true;
}

// A window that does not fit the available area opens zoomed down so that its frame lies inside
// it, as large as fits, never below the legible zoom; one that fits opens at zoom 1.
void TestZoom::opensFitted()
{
    QFETCH(QString, screen);
    QFETCH(bool, fitted);
    const auto form = openOn(screen);
    const QRect available = form->screen()->availableGeometry();
    QCOMPARE(form->screen()->name(), screen);
    QCOMPARE(form->clientArea()->size(), clientAt(form->zoom.factor()));
    // The frame and the menu bar do not zoom.
    const QMargins frame = form->windowHandle()->frameMargins();
    const QMargins around = frame + QMargins(0, form->height() - form->clientArea()->height(), 0, 0);
    const QSize framed = form->size().grownBy(frame);
    if (!fitted) {
        QCOMPARE(form->zoom.factor(), 1.0);
        QVERIFY(available.contains(form->frameGeometry()));
        return;
    }
    QVERIFY(form->zoom.factor() < 1);
    QVERIFY(form->zoom.factor() >= kSmallestFittingZoom);
    if (form->zoom.factor() > kSmallestFittingZoom) {
        QVERIFY2(available.contains(form->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(form->frameGeometry().x())
                                .arg(form->frameGeometry().y())
                                .arg(framed.width())
                                .arg(framed.height())));
        const QSize larger = clientAt(form->zoom.factor() + 0.01).grownBy(around);
        QVERIFY(larger.width() > available.width() || larger.height() > available.height());
    } else {
        // Too large even at the legible zoom: its frame starts at the available area's corner.
        QVERIFY(available.contains(form->frameGeometry().topLeft()));
        QVERIFY(framed.height() > available.height());
    }
    // The surface is drawn at the screen's ratio times the zoom.
    QCOMPARE(form->picWeg.deviceRatio(), form->devicePixelRatioF() * form->picWeg.viewZoom());
}

// Vollbild zooms the client area to fill the projector's height, centred, at the projector's
// two device pixels per logical pixel; leaving it restores the zoom and size before.
void TestZoom::fullScreenOnTheProjector()
{
    const auto form = openOn(QStringLiteral("Projector"));
    QCOMPARE(form->zoom.factor(), 1.0);
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), 1.1);
    const QSize before = form->size();
    const QStringList state = stateOf(*form);

    QTest::keyClick(form.get(), Qt::Key_F11);
    QTRY_VERIFY(form->isFullScreen());
    QVERIFY(form->menus.actionVollbild->isChecked());
    const QRect screen = form->screen()->geometry();
    QTRY_COMPARE(form->geometry(), screen);
    QVERIFY(!form->menuBar()->isVisible());
    QWidget* client = form->clientArea();
    const QRect area(client->mapTo(form.get(), QPoint(0, 0)), client->size());
    QCOMPARE(area.height(), screen.height());
    QVERIFY(qAbs(area.width() - 852.0 * screen.height() / 666) <= 1);
    QVERIFY(qAbs(area.left() - (screen.width() - area.right() - 1)) <= 1);
    QCOMPARE(form->picWeg.deviceRatio(), 2 * form->picWeg.viewZoom());
    QCOMPARE(form->picWeg.image().width(), 2 * form->picWeg.widget()->contentsRect().width());
    QCOMPARE(stateOf(*form), state);

    QTest::keyClick(form.get(), Qt::Key_F11);
    QTRY_VERIFY(!form->isFullScreen());
    QVERIFY(!form->menus.actionVollbild->isChecked());
    QCOMPARE(form->zoom.factor(), 1.1);
    QVERIFY(form->menuBar()->isVisible());
    QTRY_COMPARE(form->size(), before);
    QCOMPARE(stateOf(*form), state);
}

void TestZoom::controlsGrowByTheZoom_data()
{
    addZoomRows();
}

// Every control's place and size is the design's times the zoom within a pixel, its font grows
// alike, and neighbours that share a border line at zoom 1 still share it. Zooming changes no
// state, and "Originalgröße" brings back exactly the window at zoom 1.
void TestZoom::controlsGrowByTheZoom()
{
    QFETCH(double, zoom);
    const auto form = openOn(QStringLiteral("Desk"));
    Refresher::flush();
    std::vector<QRect> atDesign;
    for (Control* control : ControlsBelow(form.get()))
        atDesign.push_back(control->widget()->geometry());
    const QStringList state = stateOf(*form);

    const QSize window = form->size();
    zoomByKeys(*form, zoom);
    QCOMPARE(form->clientArea()->size(), clientAt(zoom));
    QCOMPARE(form->size() - form->clientArea()->size(), window - QSize(852, 666));
    for (Control* control : ControlsBelow(form.get())) {
        const QRect shown = control->widget()->geometry();
        const double unit = zoom / kTwipsPerPixel;
        const QString name = control->widget()->objectName();
        QVERIFY2(qAbs(shown.x() - control->left() * unit) <= 1
                     && qAbs(shown.y() - control->top() * unit) <= 1,
                 qPrintable(name));
        QVERIFY2(qAbs(shown.width() - control->width() * unit) <= 1
                     && qAbs(shown.height() - control->height() * unit) <= 1,
                 qPrintable(name));
        QCOMPARE(control->widget()->font().pixelSize(),
                 int(std::lround(control->designFont().pixelSize() * zoom)));
    }
    // Neighbours placed 15 twips into each other keep sharing one border line: the later one,
    // on top, covers the earlier one's border (and at most one pixel more).
    std::vector<std::pair<Control*, Control*>> neighbours = {{&form->txtZielx, &form->txtZiely},
                                                             {&form->Command7, &form->Command6},
                                                             {&form->cmdMinus, &form->cmdPlus}};
    for (int i = 0; i + 1 < kStepColumns; ++i) {
        neighbours.emplace_back(&form->txtSchritt[i], &form->txtSchritt[i + 1]);
        neighbours.emplace_back(&form->txtds[i], &form->txtds[i + 1]);
    }
    for (const auto& [first, second] : neighbours) {
        const int overlap = first->widget()->geometry().right() - second->widget()->x() + 1;
        QVERIFY2(overlap == 1 || overlap == 2, qPrintable(second->widget()->objectName()));
    }
    QCOMPARE(stateOf(*form), state);

    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), 1.0);
    QCOMPARE(form->clientArea()->size(), QSize(852, 666));
    QCOMPARE(form->size(), window);
    std::size_t i = 0;
    for (Control* control : ControlsBelow(form.get()))
        QCOMPARE(control->widget()->geometry(), atDesign[i++]);
    QCOMPARE(stateOf(*form), state);
}

void TestZoom::surfaceDrawnAtTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<Action>("act");
    const std::vector<std::pair<const char*, Action>> actions = {
        {"start-up", [](Form1&) {}},
        {"next, next, Weg",
         [](Form1& f) {
             click(f.cmdWeiter);
             click(f.cmdWeiter);
             click(f.cmdWegzeigen);
         }},
        {"scale 47", [](Form1& f) { f.hscSkala.setValue(47); }},
        {"hand-drawn slants",
         [](Form1& f) {
             click(f.Command5);
             f.hand.PointerPressed(-7, 3);
             f.hand.PointerPressed(5, -9);
             f.hand.PointerPressed(2, 8);
             f.hand.PointerPressed(-11, -2);
         }},
    };
    for (const double zoom : {0.8, 1.5})
        for (const auto& [name, act] : actions)
            QTest::addRow("%d %%, %s", int(std::lround(zoom * 100)), name) << zoom << act;
}

// The zoomed surface shows the picture drawn at zoom 1, each logical pixel where the zoom puts
// it, drawn at the zoom's resolution (finer than the picture enlarged, at 150 %) and copied
// to the screen pixel for pixel. Zooming before or after drawing gives the same picture.
void TestZoom::surfaceDrawnAtTheZoom()
{
    QFETCH(double, zoom);
    QFETCH(Action, act);
    Form1 design;  // never shown, drawn at one device pixel per logical pixel
    act(design);
    const QImage small = design.picWeg.image().copy();

    const auto form = openOn(QStringLiteral("Desk"));
    const auto zoomedLate = openOn(QStringLiteral("Desk"), 1300);
    zoomByKeys(*form, zoom);
    act(*form);
    act(*zoomedLate);
    zoomByKeys(*zoomedLate, zoom);
    const DrawingSurface& surface = form->picWeg;
    const QImage big = surface.image().copy();
    const double ratio = surface.deviceRatio();
    QCOMPARE(ratio, surface.viewZoom());
    QVERIFY(qAbs(surface.viewZoom() - zoom) < 0.01);
    // As many device pixels as the widget shows inside its border.
    const QRect inside = surface.widget()->contentsRect();
    QCOMPARE(big.width(), inside.width());
    QVERIFY(big.height() == inside.height() || big.height() + 1 == inside.height());

    const QString mismatch = comparePictures(small, big, ratio);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    if (zoom > 1)
        QVERIFY(finerThanLogical(big, ratio) > 0);
    QCOMPARE(zoomedLate->picWeg.image(), big);

    // The widget shows the image as it is, where no control on the surface covers it.
    const QImage shown = surface.widget()->grab().toImage();
    QRegion bare(inside);
    for (const QWidget* child : surface.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            bare -= child->geometry();
    int compared = 0;
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            const QPoint at = inside.topLeft() + QPoint(x, y);
            if (bare.contains(at)) {
                QCOMPARE(rgbAt(shown, at.x(), at.y()), rgbAt(big, x, y));
                ++compared;
            }
        }
    }
    QVERIFY(compared > big.width() * big.height() / 2);
}

void TestZoom::handDrawingByRealMouse_data()
{
    addZoomRows();
}

// Moving and clicking the real mouse at a zoom: the coordinate boxes and the cross show the grid
// point under the pointer, and two clicks draw the segment between the grid points clicked.
void TestZoom::handDrawingByRealMouse()
{
    QFETCH(double, zoom);
    const auto form = openOn(QStringLiteral("Desk"));
    zoomByKeys(*form, zoom);
    QWidget* surface = form->picWeg.widget();
    // Off the grid points by less than half a unit: the pointer snaps to them.
    QTest::mouseMove(surface, widgetPointOf(*form, -3.3, 2.2));
    QCOMPARE(form->txtKoordinate[0].text(), QStringLiteral("-3"));
    QCOMPARE(form->txtKoordinate[1].text(), QStringLiteral("2"));
    QCOMPARE(QPointF(form->lineY.x1(), form->lineY.y1()), QPointF(-3.5, 1.5));
    QCOMPARE(QPointF(form->lineX.x2(), form->lineX.y2()), QPointF(-2.5, 1.5));
    QTest::mouseClick(surface, Qt::LeftButton, {}, widgetPointOf(*form, -3.3, 2.2));
    QCOMPARE(form->hand.handClick(), 1);
    QTest::mouseMove(surface, widgetPointOf(*form, 4.4, 1.8));
    QCOMPARE(QPointF(form->Line5.x2(), form->Line5.y2()), QPointF(4, 2));
    QTest::mouseClick(surface, Qt::LeftButton, {}, widgetPointOf(*form, 4.4, 1.8));
    QCOMPARE(form->hand.handClick(), 0);
    QCOMPARE(QPointF(form->hand.handStartX(), form->hand.handStartY()), QPointF(-3, 2));
    QCOMPARE(QPointF(form->hand.handEndX(), form->hand.handEndY()), QPointF(4, 2));

    // The segment lies on the row of y = 2 from x = -3 to 4 and nowhere else.
    const QImage image = form->picWeg.image();
    const double ratio = form->picWeg.deviceRatio();
    const QRgb magenta = surface::kMagenta.rgb();
    const auto device = [&](double x, double y) {
        const QPointF pixel = form->picWeg.toPixel(x, y) * ratio;
        return QPoint(int(std::floor(pixel.x())), int(std::floor(pixel.y())));
    };
    for (const double x : {-2.5, 0.0, 3.5})
        QVERIFY2(holds(image, QRect(device(x, 2) - QPoint(1, 1), QSize(3, 3)), magenta),
                 qPrintable(QString::number(x)));
    for (const QPointF& away : {QPointF(-4, 2), QPointF(5, 2), QPointF(0, 1.5), QPointF(0, 2.5)})
        QVERIFY(!holds(image, QRect(device(away.x(), away.y()), QSize(1, 1)), magenta));
}

void TestZoom::hintsAnswerOverEveryControl_data()
{
    addZoomRows();
}

// The mouse moved over every control, at its middle and near two of its corners, gives the same
// hints, comment box and cross at the zoom as at zoom 1; over the bare window it empties the hint.
void TestZoom::hintsAnswerOverEveryControl()
{
    QFETCH(double, zoom);
    const auto design = openOn(QStringLiteral("Desk"));
    const auto zoomed = openOn(QStringLiteral("Desk"), 900);
    zoomByKeys(*zoomed, zoom);
    // Every step column shown, so that the step table's boxes answer too.
    for (Form1* form : {design.get(), zoomed.get()})
        while (form->txtN.number() < 27)
            click(form->cmdPlus);

    const auto visit = [](Form1& form, const QString& name, QPointF share) {
        QWidget* widget = form.findChild<QWidget*>(name);
        Refresher::flush();
        QWidget* client = form.clientArea();
        QTest::mouseMove(client, QPoint(client->width() - 2, client->height() - 2));
        const QPoint at(int(widget->width() * share.x()), int(widget->height() * share.y()));
        QTest::mouseMove(widget, at);
        return QStringLiteral("%1: hint \"%2\", comment %3 %4,%5 \"%6\", cross %7 %8,%9")
            .arg(name, form.txtHilfe.text())
            .arg(form.txtKommentar.visible())
            .arg(form.txtKommentar.left())
            .arg(form.txtKommentar.top())
            .arg(form.txtKommentar.text())
            .arg(form.lineX.visible())
            .arg(form.lineX.x1())
            .arg(form.lineX.y1());
    };
    int answered = 0;
    for (Control* control : ControlsBelow(design.get())) {
        if (!control->widget()->isVisible())
            continue;
        const QString name = control->widget()->objectName();
        for (const QPointF share : {QPointF(0.5, 0.5), QPointF(0.2, 0.25), QPointF(0.8, 0.75)}) {
            const QString expected = visit(*design, name, share);
            QCOMPARE(visit(*zoomed, name, share), expected);
            answered += expected.contains(QStringLiteral("hint \"\"")) ? 0 : 1;
        }
    }
    QVERIFY(answered > 0);
    // The bare window between the frame and the hint bar.
    QTest::mouseMove(zoomed->clientArea(), QPoint(int(300 * zoom), int(250 * zoom)));
    QCOMPARE(zoomed->txtHilfe.text(), QString());
    QVERIFY(!zoomed->lineX.visible());
}

// Zooming while a search lets events run changes the view only: the search goes on past the
// zoom, and "Stop" ends it with its row as usual.
void TestZoom::zoomDuringARunningSearch()
{
    const auto form = openOn(QStringLiteral("Desk"));
    // 28 steps in all four directions with "Lauf zeigen": a search far longer than this test.
    while (form->txtN.number() < 27)
        click(form->cmdPlus);
    click(form->cmdOption[3]);
    form->txtZielx.setText(QStringLiteral("1000"));
    QCOMPARE(form->Check1.value(), 1);

    QString atZoom;
    QString afterZoom;
    QTimer::singleShot(100, form.get(), [&] {
        QVERIFY(form->search.searchDepth() > 0);
        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
        atZoom = TextsOf(form->txtSchritt, 0, 27).join(QString());
        QTimer::singleShot(200, form.get(), [&] {
            afterZoom = TextsOf(form->txtSchritt, 0, 27).join(QString());
            QVERIFY(form->search.searchDepth() > 0);
            click(form->Command1);
        });
    });
    click(form->cmdSuche);
    QCOMPARE(form->search.searchDepth(), 0);
    QCOMPARE(form->zoom.factor(), 1.1);
    QVERIFY(!atZoom.isEmpty());
    QVERIFY2(afterZoom != atZoom, "the search stood still after the zoom");
    QCOMPARE(form->results.foundCount(), qint64(1));
    QCOMPARE(form->picWeg.deviceRatio(), form->picWeg.viewZoom());
    // The grid the search drew last is drawn at the new ratio: the origin's dot is black.
    const QPointF origin = form->picWeg.toPixel(0, 0) * form->picWeg.deviceRatio();
    QVERIFY(holds(form->picWeg.image(), QRect(origin.toPoint() - QPoint(2, 2), QSize(5, 5)),
                  surface::kBlack.rgb()));
    QCOMPARE(form->picWeg.image().width(), form->picWeg.widget()->contentsRect().width());
}

void TestZoom::rasterDrawsAnewAtANewRatio_data()
{
    QTest::addColumn<int>("dots");
    QTest::addColumn<bool>("sharp");
    QTest::newRow("a drawing it keeps") << 400 << true;
    QTest::newRow("more shapes than it keeps") << int(Raster::kDrawnCapacity) << false;
}

// A raster given a new ratio after drawing shows what a raster drawing at that ratio from the
// start shows, as long as it kept the drawing; a drawing too long to keep is carried over,
// enlarged, every dot still where it was.
void TestZoom::rasterDrawsAnewAtANewRatio()
{
    QFETCH(int, dots);
    QFETCH(bool, sharp);
    const auto draw = [dots](Raster& raster) {
        raster.erase();
        raster.line(QPointF(3.5, 10.5), QPointF(90.5, 60.5), 3, qRgb(128, 0, 128));
        raster.text(QPointF(20, 70), QStringLiteral("12"), qRgb(0, 0, 0),
                    MakeFont(Face::MsSansSerif, 8.25, true));
        for (int i = 0; i < dots; ++i)
            raster.dot(QPointF(5 + (i * 7) % 90, 5 + (i / 13) % 90), 5, qRgb(255, 0, 0));
    };
    Raster late(QSize(100, 100), 1, Qt::white);
    draw(late);
    QVERIFY(late.setRatio(1.5));
    Raster early(QSize(100, 100), 1.5, Qt::white);
    draw(early);
    QCOMPARE(late.image().size(), QSize(150, 150));
    if (sharp) {
        QCOMPARE(late.image(), early.image());
        return;
    }
    QVERIFY(late.image() != early.image());
    const QString mismatch = comparePictures(late.image(), early.image(), 1);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestZoom::grownWindowFitsAndOriginalSizeComesBack_data()
{
    QTest::addColumn<bool>("maximize");
    QTest::addColumn<double>("zoomFirst");  // zoomed by keys before it grows; 1: not
    QTest::newRow("maximized") << true << 1.0;
    QTest::newRow("edge dragged") << false << 1.0;
    QTest::newRow("maximized after Strg +") << true << 1.25;
    QTest::newRow("edge dragged after Strg -") << false << 0.8;
}

// Maximized, or made larger by its edge, the window keeps the size it was given and shows the
// client area at the largest zoom that fits below the menu bar, in the middle of the room, the
// drawing at that zoom; no state changes. Strg+0 brings back the window at zoom 1, as large as its
// client area, at the place where it stood before it grew.
void TestZoom::grownWindowFitsAndOriginalSizeComesBack()
{
    QFETCH(bool, maximize);
    QFETCH(double, zoomFirst);
    const auto form = openOn(QStringLiteral("Desk"), 300);
    const QSize original = form->size();
    const QStringList state = stateOf(*form);
    if (zoomFirst != 1)
        zoomByKeys(*form, zoomFirst);
    const QPoint place = form->pos();

    if (maximize)
        form->showMaximized();
    else
        form->resize(1800, 1300);
    QTRY_VERIFY(form->width() > 1500 && form->height() > 1000);
    const int menu = form->menuBar()->height();
    const auto room = [&form, menu] { return form->size() - QSize(0, menu); };
    const auto fits = [&room](double zoom) {
        const QSize client = clientAt(zoom);
        return client.width() <= room().width() && client.height() <= room().height();
    };
    QTRY_VERIFY2(fits(form->zoom.factor()) && !fits(form->zoom.factor() + 0.011),
                 qPrintable(QStringLiteral("zoom %1 in %2 x %3")
                                .arg(form->zoom.factor())
                                .arg(room().width())
                                .arg(room().height())));
    QVERIFY2(form->zoom.factor() > 1.5, qPrintable(QStringLiteral("zoom %1 in %2 x %3").arg(form->zoom.factor()).arg(form->width()).arg(form->height())));
    if (maximize)
        QVERIFY(form->isMaximized());
    else
        QCOMPARE(form->size(), QSize(1800, 1300));
    const QRect client = form->clientArea()->geometry();
    QCOMPARE(client.size(), clientAt(form->zoom.factor()));
    QVERIFY2(qAbs(client.left() - (room().width() - client.width()) / 2) <= 1, qPrintable(QString::number(client.left())));
    QVERIFY2(qAbs(client.top() - menu - (room().height() - client.height()) / 2) <= 1,
             qPrintable(QString::number(client.top())));
    Refresher::flush();
    QCOMPARE(form->picWeg.widget()->width(), ZoomedSize(QSize(361, 361), form->zoom.factor()).width());
    QCOMPARE(stateOf(*form), state);

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    // A maximized window is shown normal first; the zoom follows once it has come to rest.
    QTRY_VERIFY(!form->isMaximized());
    QTRY_COMPARE(form->zoom.factor(), 1.0);
    QTRY_COMPARE(form->size(), original);
    QCOMPARE(form->clientArea()->geometry(), QRect(QPoint(0, menu), QSize(852, 666)));
    QTRY_COMPARE(form->pos(), place);
    QCOMPARE(stateOf(*form), state);
}

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
