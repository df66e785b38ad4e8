// The drawing surface on high-density screens. Each picture is drawn at one device pixel per
// logical pixel and at more, and the two are compared: every shape lies on the same logical
// pixels, and the finer picture is drawn at its own resolution instead of being enlarged.
//
// CTest runs this program three times: on a plain screen, with Qt scaling by QT_SCALE_FACTOR=2,
// and on a screen that itself reports two device pixels per logical pixel. In the last two,
// KORVANTA_EXPECT_RATIO says which ratio the window must find.
#include "app/form1.h"
#include "surface_design.h"
#include "toolkit/look.h"
#include "window_checks.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <functional>

using namespace korvanta;

namespace {

using Drawing = std::function<void(DrawingSurface&)>;
using Action = std::function<void(Form1&)>;

// A surface 359 logical pixels square at user coordinates -12..12, drawn at the given ratio.
struct Surface {
    QWidget window;
    DrawingSurface surface;
    explicit Surface(qreal ratio)
    {
        window.resize(400, 400);
        surface.create(&window, "surface", PicWegDesign());
        surface.setDeviceRatio(ratio);
        surface.Scale(-12, 12, 12, -12);
    }
};

QImage drawnAt(qreal ratio, const Drawing& draw)
{
    Surface s(ratio);
    draw(s.surface);
    return s.surface.image().copy();
}

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}

// The picture at one device pixel per logical pixel, each pixel made a ratio x ratio block.
QImage enlarged(const QImage& image, int ratio)
{
    QImage big(image.size() * ratio, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, at(image, x / ratio, y / ratio));
    return big;
}

bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (at(a, x, y) != at(b, x, y))
                return false;
    return true;
}

// Whether every aligned ratio x ratio block is of one colour, as in an enlarged picture.
bool blocky(const QImage& image, int ratio)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) != at(image, x - x % ratio, y - y % ratio))
                return false;
    return true;
}

// The bounding box of the pixels for which `has` is true.
QRect boundsOf(const QImage& image, const std::function<bool(QRgb)>& has)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (has(at(image, x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the pixels that differ from white.
QRect inked(const QImage& image)
{
    return boundsOf(image, [](QRgb colour) { return colour != 0xffffffffu; });
}

// The logical pixels of the coarse picture whose block in the fine picture holds no pixel of the
// coarse pixel's colour. A round shape drawn at the finer resolution around the same centre
// keeps every one: a pixel inside the coarse circle has a finer pixel nearer the centre, one
// outside has a finer pixel farther out. Pixels for which `skip` is true are not looked at.
QString lostPixels(const QImage& coarse, const QImage& fine, int ratio,
                   const std::function<bool(int, int)>& skip = {})
{
    int lost = 0;
    QString first;
    for (int y = 0; y < coarse.height(); ++y) {
        for (int x = 0; x < coarse.width(); ++x) {
            if (skip && skip(x, y))
                continue;
            const QRgb colour = at(coarse, x, y);
            bool kept = false;
            for (int dy = 0; dy < ratio && !kept; ++dy)
                for (int dx = 0; dx < ratio && !kept; ++dx)
                    kept = at(fine, x * ratio + dx, y * ratio + dy) == colour;
            if (!kept && lost++ == 0)
                first = QStringLiteral("(%1, %2) #%3").arg(x).arg(y).arg(colour, 6, 16, QLatin1Char('0'));
        }
    }
    return lost == 0 ? QString() : QStringLiteral("%1 pixels lost, first %2").arg(lost).arg(first);
}

QRect times(const QRect& r, int ratio)
{
    return {r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio};
}

void press(Control& button)
{
    qobject_cast<QAbstractButton*>(button.widget())->click();
}

// A click of the left button on the drawing surface at a logical pixel of its widget, delivered
// straight to the widget, so that it also reaches a window that is not shown.
void clickSurface(Form1& form, QPoint pixel)
{
    QWidget* widget = form.picWeg.widget();
    const QPointF local(pixel);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &up);
}

}  // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void shapesAtTwoRatios_data();
    void shapesAtTwoRatios();
    void edgesAtAnyRatio_data();
    void edgesAtAnyRatio();
    void windowFollowsTheScreen();
    void windowPicturesAtTwoRatios_data();
    void windowPicturesAtTwoRatios();
};

enum class Kind { Exact, Round, Text };
Q_DECLARE_METATYPE(Drawing)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Action)

void TestHighDpi::shapesAtTwoRatios_data()
{
    QTest::addColumn<Drawing>("draw");
    QTest::addColumn<Kind>("kind");
    const auto line = [](int width, float x1, float y1, float x2, float y2) {
        return Drawing([=](DrawingSurface& s) {
            s.setDrawWidth(width);
            s.setForeColor(Qt::blue);
            s.Line(x1, y1, x2, y2);
        });
    };
    const auto dot = [](int width, float x, float y) {
        return Drawing([=](DrawingSurface& s) {
            s.setDrawWidth(width);
            s.setForeColor(QColor(200, 50, 50));
            s.PSet(x, y);
        });
    };
    // Lines one pixel wide and boxes are made of whole logical pixels: the finer picture is the
    // coarse one enlarged, pixel for pixel.
    QTest::addRow("thin horizontal line") << line(1, -10, 3.3f, 10, 3.3f) << Kind::Exact;
    QTest::addRow("thin vertical line") << line(1, -2.7f, -10, -2.7f, 11) << Kind::Exact;
    QTest::addRow("thin line along the right edge") << line(1, 12, -12, 12, 12) << Kind::Exact;
    QTest::addRow("thin line along the bottom edge") << line(1, -12, -12, 12, -12) << Kind::Exact;
    QTest::addRow("dot 1 wide") << dot(1, 0.3f, 0.3f) << Kind::Exact;
    QTest::addRow("filled box") << Drawing([](DrawingSurface& s) {
        s.Box(1.5f, -0.5f, 0.9f, 0.1f, QColor(255, 255, 0), true);
    }) << Kind::Exact;
    QTest::addRow("box outline 3 wide") << Drawing([](DrawingSurface& s) {
        s.setDrawWidth(3);
        s.Box(-5, 5, 4, -3, Qt::red, false);
    }) << Kind::Exact;
    // Round dots and the round ends of wide lines are drawn round at the finer resolution.
    for (int width : {2, 3, 6, 7, 10})
        QTest::addRow("dot %d wide", width) << dot(width, 0.3f, -1.6f) << Kind::Round;
    QTest::addRow("line 2 wide") << line(2, -6, 2, 6, 2) << Kind::Round;
    QTest::addRow("line 5 wide") << line(5, 4, -8, 4, 8) << Kind::Round;
    QTest::addRow("line 8 wide") << line(8, -3, -3, 7, -3) << Kind::Round;
    // Text comes from the font at the device's resolution.
    QTest::addRow("text") << Drawing([](DrawingSurface& s) {
        s.setCurrentX(-8);
        s.setCurrentY(4);
        s.Print(QStringLiteral("- 1234"));
    }) << Kind::Text;
}

void TestHighDpi::shapesAtTwoRatios()
{
    QFETCH(Drawing, draw);
    QFETCH(Kind, kind);
    const QImage coarse = drawnAt(1, draw);
    QVERIFY(!inked(coarse).isEmpty());
    for (int ratio : {2, 3}) {
        const QImage fine = drawnAt(ratio, draw);
        QCOMPARE(fine.size(), coarse.size() * ratio);
        QCOMPARE(fine.devicePixelRatio(), qreal(ratio));
        switch (kind) {
        case Kind::Exact:
            QVERIFY2(samePixels(fine, enlarged(coarse, ratio)), qPrintable(QString::number(ratio)));
            break;
        case Kind::Round:
            QCOMPARE(inked(fine), times(inked(coarse), ratio));
            QVERIFY2(lostPixels(coarse, fine, ratio).isEmpty(), qPrintable(lostPixels(coarse, fine, ratio)));
            QVERIFY(!blocky(fine, ratio));
            break;
        case Kind::Text: {
            // The glyphs are hinted for their size in device pixels, so the text's extent
            // follows the ratio to within a logical pixel.
            const QRect expected = times(inked(coarse), ratio);
            const QRect actual = inked(fine);
            for (int d : {actual.left() - expected.left(), actual.top() - expected.top(),
                          actual.right() - expected.right(), actual.bottom() - expected.bottom()})
                QVERIFY2(std::abs(d) <= ratio,
                         qPrintable(QStringLiteral("text at %1: %2,%3 %4x%5, expected %6,%7 %8x%9")
                                        .arg(ratio)
                                        .arg(actual.x())
                                        .arg(actual.y())
                                        .arg(actual.width())
                                        .arg(actual.height())
                                        .arg(expected.x())
                                        .arg(expected.y())
                                        .arg(expected.width())
                                        .arg(expected.height())));
            QVERIFY(!blocky(fine, ratio));
            break;
        }
        }
    }
}

void TestHighDpi::edgesAtAnyRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
        QTest::addRow("%g", ratio) << ratio;
}

// Lines along the four edges of the user coordinates fill the outermost logical pixel at every
// ratio, and the next logical pixel inward stays white.
void TestHighDpi::edgesAtAnyRatio()
{
    QFETCH(qreal, ratio);
    Surface s(ratio);
    s.surface.setForeColor(Qt::red);
    s.surface.Line(-12, -12, -12, 12);
    s.surface.Line(12, -12, 12, 12);
    s.surface.Line(-12, 12, 12, 12);
    s.surface.Line(-12, -12, 12, -12);
    const QImage image = s.surface.image();
    const int area = s.surface.areaSize().width();
    QCOMPARE(area, 359);
    const auto edge = [&](int logical) { return int(std::floor(logical * ratio + 0.5)); };
    QCOMPARE(image.width(), edge(area));
    const int middle = image.height() / 2;
    const QRgb red = 0xffff0000u;
    const QRgb white = 0xffffffffu;
    for (int x = 0; x < edge(1); ++x) {
        QCOMPARE(at(image, x, middle), red);                       // left edge
        QCOMPARE(at(image, image.width() - 1 - x, middle), red);   // right edge
        QCOMPARE(at(image, middle, x), red);                       // top edge
        QCOMPARE(at(image, middle, image.height() - 1 - x), red);  // bottom edge
    }
    for (int x = edge(1); x < edge(2); ++x) {
        QCOMPARE(at(image, x, middle), white);
        QCOMPARE(at(image, image.width() - 1 - x, middle), white);
        QCOMPARE(at(image, middle, x), white);
        QCOMPARE(at(image, middle, image.height() - 1 - x), white);
    }
}

// The window's surface is drawn at the ratio of the screen it is shown on, and painted one image
// pixel to one device pixel. Set to another ratio, it returns to the screen's with the next paint
// and keeps its drawing.
void TestHighDpi::windowFollowsTheScreen()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const qreal ratio = form.devicePixelRatioF();
    if (qEnvironmentVariableIsSet("KORVANTA_EXPECT_RATIO"))
        QCOMPARE(ratio, qEnvironmentVariable("KORVANTA_EXPECT_RATIO").toDouble());
    DrawingSurface& surface = form.picWeg;
    QCOMPARE(surface.deviceRatio(), ratio);
    QCOMPARE(surface.areaSize(), QSize(surface::kArea, surface::kArea));
    const QImage image = surface.image().copy();
    QCOMPARE(image.size(), QSize(surface::kArea, surface::kArea) * ratio);

    // The painted widget shows the image pixel for pixel, wherever no child control covers it.
    const QImage painted = surface.widget()->grab().toImage();
    QCOMPARE(painted.devicePixelRatio(), ratio);
    QRegion bare(QRect(surface.imageOffset(), surface.areaSize()));
    for (const QWidget* child : surface.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            bare -= child->geometry();
    int compared = 0;
    for (const QRect& part : bare) {
        for (int y = part.top() * ratio; y < (part.bottom() + 1) * ratio; ++y) {
            for (int x = part.left() * ratio; x < (part.right() + 1) * ratio; ++x) {
                const QPoint inImage = QPoint(x, y) - surface.imageOffset() * ratio;
                QCOMPARE(at(painted, x, y), at(image, inImage.x(), inImage.y()));
                ++compared;
            }
        }
    }
    QVERIFY(compared > image.width() * image.height() / 2);

    // The endpoint dot of the start-up walk at (-10, 0).
    const QPoint endpoint = surface.pixelAt(-10, 0);
    const QRgb darkRed = surface::kDarkRed.rgb();
    QCOMPARE(at(image, int(endpoint.x() * ratio), int(endpoint.y() * ratio)), darkRed);
    surface.setDeviceRatio(ratio == 1 ? 2 : 1);
    QCOMPARE(surface.image().size(), QSize(surface::kArea, surface::kArea) * surface.deviceRatio());
    surface.widget()->grab();
    QCOMPARE(surface.deviceRatio(), ratio);
    QCOMPARE(at(surface.image(), int(endpoint.x() * ratio), int(endpoint.y() * ratio)), darkRed);
}

void TestHighDpi::windowPicturesAtTwoRatios_data()
{
    QTest::addColumn<Action>("act");
    QTest::addColumn<bool>("tally");
    QTest::addRow("zeigen") << Action([](Form1& f) { press(f.Command5); }) << false;
    QTest::addRow("next, next, Weg") << Action([](Form1& f) {
        press(f.cmdWeiter);
        press(f.cmdWeiter);
        press(f.cmdWegzeigen);
    }) << false;
    QTest::addRow("scale 6") << Action([](Form1& f) { f.hscSkala.setValue(6); }) << false;
    QTest::addRow("scale 47") << Action([](Form1& f) { f.hscSkala.setValue(47); }) << false;
    QTest::addRow("hand drawing") << Action([](Form1& f) {
        press(f.Command5);
        clickSurface(f, {60, 70});
        clickSurface(f, {250, 70});
        clickSurface(f, {300, 300});
        clickSurface(f, {120, 200});
    }) << false;
    QTest::addRow("tally after a search") << Action([](Form1& f) {
        f.Check1.setValue(0);
        f.txtZielx.setText(QStringLiteral("2"));
        f.search.SearchTarget();
        f.search.SearchTarget();
        press(f.cmdB);
    }) << true;
}

// The same actions in a window at the screen's ratio and in one drawn at one device pixel per
// logical pixel give the same picture: every logical pixel keeps its colour, and where the
// picture has round dots it is drawn finer than the coarse one enlarged.
void TestHighDpi::windowPicturesAtTwoRatios()
{
    QFETCH(Action, act);
    QFETCH(bool, tally);
    Form1 fine;
    fine.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fine));
    const int ratio = int(fine.devicePixelRatioF());
    if (ratio != fine.devicePixelRatioF())
        QSKIP("the comparison needs a whole ratio");
    Form1 coarse;  // never shown, so it stays at the ratio it is given
    coarse.picWeg.setDeviceRatio(1);
    act(fine);
    act(coarse);
    const QImage big = fine.picWeg.image().copy();
    const QImage small = coarse.picWeg.image().copy();
    QCOMPARE(big.size(), small.size() * ratio);
    const QRgb yellow = surface::kYellow.rgb();
    // The tally's labels are text, drawn from the font at each resolution: only the pixels away
    // from the yellow boxes they are printed on are compared.
    const auto nearLabel = [&](int x, int y) {
        if (!tally)
            return false;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -20; dx <= 3; ++dx)
                if (QRect(0, 0, small.width(), small.height()).contains(x + dx, y + dy)
                    && at(small, x + dx, y + dy) == yellow)
                    return true;
        return false;
    };
    QVERIFY2(lostPixels(small, big, ratio, nearLabel).isEmpty(),
             qPrintable(lostPixels(small, big, ratio, nearLabel)));
    if (ratio > 1)
        QVERIFY(!blocky(big, ratio));
    if (tally) {
        const auto isYellow = [&](QRgb colour) { return colour == yellow; };
        const QRect boxes = boundsOf(small, isYellow);
        QVERIFY(!boxes.isEmpty());
        QCOMPARE(boundsOf(big, isYellow), times(boxes, ratio));
    }
}

QTEST_MAIN(TestHighDpi)
#include "tst_high_dpi.moc"
