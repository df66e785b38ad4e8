// The drawing surface's parts on their own: the mapping from user coordinates to logical pixels
// (a plain value, no widget) and the raster (image, pen tips, the drawing kept after an erase,
// the device ratio; no widget). Last, the control draws exactly what its raster draws through its
// mapping.
#include "surface_design.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/look.h"
#include "toolkit/raster.h"
#include "toolkit/surface_mapping.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace korvanta;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGrey = qRgb(128, 128, 128);

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xff000000u;
}

// The device pixels of this colour and the rectangle around them.
struct Ink {
    QRect bounds;
    int count = 0;
};
Ink inkOf(const QImage& image, QRgb colour)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) == colour) {
                ink.bounds |= QRect(x, y, 1, 1);
                ++ink.count;
            }
    return ink;
}

// A colour of its own for every k below 2^16, none of them white or grey.
QRgb colourOf(int k)
{
    return qRgb(k & 0xff, (k >> 8) & 0xff, 7);
}

}  // namespace

class TestSurfaceParts : public QObject {
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void mappingIsAValue();

    void rasterFills_data();
    void rasterFills();
    void rasterDots_data();
    void rasterDots();
    void rasterKeepsEveryShapeBeyondItsList_data();
    void rasterKeepsEveryShapeBeyondItsList();
    void rasterReadAfterErase();
    void rasterPainterDrawsOverKeptShapes();
    void rasterRatio();

    void surfaceDrawsThroughItsParts();
};

void TestSurfaceParts::mapping_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<QList<double>>("corners");  // x1, y1, x2, y2 for scale(); none: twips
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QPointF>("user");
    QTest::addColumn<QPoint>("pixel");

    const QSizeF square(359, 359);
    const QList<double> yUp{-12, 12, 12, -12};
    QTest::newRow("y up, top-left corner") << square << yUp << true << QPointF(-12, 12) << QPoint(0, 0);
    QTest::newRow("y up, centre") << square << yUp << true << QPointF(0, 0) << QPoint(179, 179);
    QTest::newRow("y up, bottom-right edge in the last pixel")
        << square << yUp << true << QPointF(12, -12) << QPoint(358, 358);
    QTest::newRow("y up, right edge in the last column")
        << square << yUp << true << QPointF(12, 12) << QPoint(358, 0);
    QTest::newRow("y up, just beyond the edges")
        << square << yUp << true << QPointF(12.01, -12.01) << QPoint(359, 359);
    QTest::newRow("y up, left of the area") << square << yUp << true << QPointF(-13, 0) << QPoint(-15, 179);

    const QList<double> yDown{0, 0, 10, 10};
    QTest::newRow("y down, inside") << QSizeF(100, 50) << yDown << true << QPointF(2.55, 7.55)
                                    << QPoint(25, 37);
    QTest::newRow("y down, bottom-right edge in the last pixel")
        << QSizeF(100, 50) << yDown << true << QPointF(10, 10) << QPoint(99, 49);
    const QList<double> xLeft{10, 0, -10, 5};
    QTest::newRow("x leftward, top-left corner")
        << QSizeF(200, 100) << xLeft << true << QPointF(10, 0) << QPoint(0, 0);
    QTest::newRow("x leftward, inside")
        << QSizeF(200, 100) << xLeft << true << QPointF(0.05, 2.63) << QPoint(99, 52);
    QTest::newRow("x leftward, bottom-right edge in the last pixel")
        << QSizeF(200, 100) << xLeft << true << QPointF(-10, 5) << QPoint(199, 99);
    const QSizeF cell(72.5, 40.25);  // a cell of a printed page, in points
    QTest::newRow("fractional area, centre") << cell << yUp << true << QPointF(0, 0) << QPoint(36, 20);
    QTest::newRow("fractional area, bottom-right edge in the last pixel")
        << cell << QList<double>{-3, 3, 3, -3} << true << QPointF(3, -3) << QPoint(72, 40);

    // Twips from the top-left corner, before any scale and after corners that are ignored.
    const QPointF twips(157, 314);
    const QPoint twipsPixel(10, 20);
    QTest::newRow("twips") << square << QList<double>{} << true << twips << twipsPixel;
    QTest::newRow("ignored: no width")
        << square << QList<double>{1, 5, 1, -5} << false << twips << twipsPixel;
    QTest::newRow("ignored: no height")
        << square << QList<double>{0, 2, 4, 2} << false << twips << twipsPixel;
    QTest::newRow("ignored: span beyond doubles")
        << square << QList<double>{-1e308, 1, 1e308, -1} << false << twips << twipsPixel;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("ignored: not a number")
        << square << QList<double>{nan, 1, 2, -1} << false << twips << twipsPixel;
}

void TestSurfaceParts::mapping()
{
    QFETCH(QSizeF, area);
    QFETCH(QList<double>, corners);
    QFETCH(bool, taken);
    QFETCH(QPointF, user);
    QFETCH(QPoint, pixel);

    SurfaceMapping mapping(area);
    if (!corners.isEmpty()) {
        QCOMPARE(mapping.scale(corners[0], corners[1], corners[2], corners[3]), taken);
        // The constructor with corners gives the same mapping.
        QVERIFY(SurfaceMapping(area, corners[0], corners[1], corners[2], corners[3]) == mapping);
    }
    QCOMPARE(mapping.area(), area);
    QCOMPARE(mapping.pixelAt(user.x(), user.y()), pixel);
    const QPointF exact = mapping.toPixel(user.x(), user.y());
    QCOMPARE(mapping.toPixel(user), exact);
    QVERIFY(exact.x() >= pixel.x() && exact.x() < pixel.x() + 1);
    QVERIFY(exact.y() >= pixel.y() && exact.y() < pixel.y() + 1);

    // Round trips both ways.
    const QPointF back = mapping.toUser(exact);
    QVERIFY2(std::abs(back.x() - user.x()) < 1e-9 && std::abs(back.y() - user.y()) < 1e-9,
             qPrintable(QStringLiteral("%1, %2").arg(back.x()).arg(back.y())));
    const QPointF centre(pixel.x() + 0.5, pixel.y() + 0.5);
    const QPointF again = mapping.toPixel(mapping.toUser(centre));
    QVERIFY(std::abs(again.x() - centre.x()) < 1e-9 && std::abs(again.y() - centre.y()) < 1e-9);
    QCOMPARE(mapping.pixelAt(mapping.toUser(centre).x(), mapping.toUser(centre).y()), pixel);
}

void TestSurfaceParts::mappingIsAValue()
{
    const SurfaceMapping a(QSizeF(359, 359), -12, 12, 12, -12);
    SurfaceMapping b = a;
    QVERIFY(b == a);
    QVERIFY(b.scale(-24, 24, 24, -24));
    QVERIFY(!(b == a));
    QCOMPARE(b.pixelAt(12, -12), QPoint(269, 269));
    QCOMPARE(a.pixelAt(12, -12), QPoint(358, 358));  // the copy's scale left the original alone

    SurfaceMapping c(QSizeF(359, 359));
    QVERIFY(!(c == a));
    QVERIFY(c.scale(-12, 12, 12, -12));
    QVERIFY(c == a);
    QVERIFY(!c.scale(3, 3, 3, 3));
    QVERIFY(c == a);
    QVERIFY(!(SurfaceMapping(QSizeF(360, 359), -12, 12, 12, -12) == a));
    QVERIFY(SurfaceMapping() == SurfaceMapping(QSizeF(0, 0)));
}

void TestSurfaceParts::rasterFills_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("logical");  // the fill's corners, left/top and right/bottom inclusive
    QTest::addColumn<QRect>("device");   // the device pixels it covers; empty: none

    const QRect block(QPoint(2, 3), QPoint(5, 4));
    QTest::newRow("ratio 1") << qreal(1) << block << QRect(QPoint(2, 3), QPoint(5, 4));
    QTest::newRow("ratio 2") << qreal(2) << block << QRect(QPoint(4, 6), QPoint(11, 9));
    QTest::newRow("ratio 1.5") << qreal(1.5) << block << QRect(QPoint(3, 5), QPoint(8, 7));
    QTest::newRow("ratio 0.5") << qreal(0.5) << block << QRect(QPoint(1, 2), QPoint(2, 2));
    QTest::newRow("ratio 0.5, one pixel keeps one device pixel")
        << qreal(0.5) << QRect(QPoint(3, 3), QPoint(3, 3)) << QRect(QPoint(2, 2), QPoint(2, 2));
    QTest::newRow("clipped at the top-left")
        << qreal(1) << QRect(QPoint(-5, -5), QPoint(2, 1)) << QRect(QPoint(0, 0), QPoint(2, 1));
    QTest::newRow("clipped at the bottom-right, ratio 2")
        << qreal(2) << QRect(QPoint(8, 6), QPoint(30, 30)) << QRect(QPoint(16, 12), QPoint(19, 15));
    QTest::newRow("wholly outside") << qreal(2) << QRect(QPoint(10, 0), QPoint(1000, 1000)) << QRect();
}

void TestSurfaceParts::rasterFills()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, logical);
    QFETCH(QRect, device);

    // Straight into the image, and kept after an erase: the same pixels.
    for (const bool erased : {false, true}) {
        Raster raster(QSize(10, 8), ratio, QColor(kWhite));
        if (erased) {
            raster.fill(0, 0, 9, 7, kBlue);
            raster.erase();
        }
        raster.fill(logical.left(), logical.top(), logical.right(), logical.bottom(), kRed);
        const QImage& image = raster.image();
        QCOMPARE(image.devicePixelRatio(), ratio);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(
                    at(image, x, y) == (device.contains(x, y) ? kRed : kWhite),
                    qPrintable(QStringLiteral("device pixel %1, %2 (erased %3)").arg(x).arg(y).arg(erased)));
    }
}

void TestSurfaceParts::rasterDots_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("ratio");
    for (const int ratio : {1, 2})
        for (const int width : {1, 2, 3, 6, 9})
            QTest::addRow("%d wide at ratio %d", width, ratio) << width << ratio;
}

void TestSurfaceParts::rasterDots()
{
    QFETCH(int, width);
    QFETCH(int, ratio);
    // Centred on a pixel's centre (odd widths) or corner (even widths), so that it covers whole
    // logical pixels.
    const double c = 20 + (width % 2) * 0.5;
    Raster straight(QSize(40, 40), ratio, QColor(kWhite));
    straight.dot(QPointF(c, c), width, kRed);
    const QImage image = straight.image().copy();
    QCOMPARE(image.size(), QSize(40, 40) * ratio);

    // width logical pixels across, i.e. width × ratio device pixels, centred on the point.
    const Ink ink = inkOf(image, kRed);
    const int side = width * ratio;
    QCOMPARE(ink.bounds, QRect(int(c * ratio) - side / 2, int(c * ratio) - side / 2, side, side));
    QCOMPARE(at(image, int(c * ratio), int(c * ratio)), kRed);
    // Round once wide enough to have corners; nearly square below.
    if (side >= 5) {
        for (const QPoint corner :
             {ink.bounds.topLeft(), ink.bounds.topRight(), ink.bounds.bottomLeft(), ink.bounds.bottomRight()})
            QCOMPARE(at(image, corner.x(), corner.y()), kWhite);
        QVERIFY(ink.count < side * side);
    } else {
        QVERIFY(ink.count >= side * side - 4);
    }

    // Kept after an erase, the dot comes out the same.
    Raster kept(QSize(40, 40), ratio, QColor(kWhite));
    kept.dot(QPointF(5, 5), 4, kBlue);
    kept.erase();
    kept.dot(QPointF(c, c), width, kRed);
    QCOMPARE(kept.image(), image);
}

void TestSurfaceParts::rasterKeepsEveryShapeBeyondItsList_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("dots");
    QTest::newRow("fills, ratio 1") << qreal(1) << false;
    QTest::newRow("dots, ratio 1") << qreal(1) << true;
    QTest::newRow("fills, ratio 2") << qreal(2) << false;
    QTest::newRow("dots, ratio 2") << qreal(2) << true;
}

// Between one erase and the next read, more shapes than the kept list holds: every one of them
// shows, in the order drawn (the grey fill drawn first lies under all of them).
void TestSurfaceParts::rasterKeepsEveryShapeBeyondItsList()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, dots);
    const int side = 128;
    const int shapes = int(Raster::kKeptCapacity) + 1500;
    const int rows = shapes / side + 2;
    Raster raster(QSize(side, rows), ratio, QColor(kWhite));
    raster.fill(0, 0, side - 1, rows - 1, kRed);  // gone with the erase
    raster.erase();
    raster.fill(0, 0, side - 1, rows - 1, kGrey);
    for (int k = 0; k < shapes; ++k) {
        const int x = k % side;
        const int y = k / side;
        if (dots)
            raster.dot(QPointF(x + 0.5, y + 0.5), 1, colourOf(k));
        else
            raster.fill(x, y, x, y, colourOf(k));
    }
    const QImage& image = raster.image();
    int wrong = 0;
    QString first;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < side; ++x) {
            const int k = y * side + x;
            const QRgb expected = k < shapes ? colourOf(k) : kGrey;
            // The device pixel at the logical pixel's centre.
            const QRgb got = at(image, int((x + 0.5) * ratio), int((y + 0.5) * ratio));
            if (got != expected && wrong++ == 0)
                first = QStringLiteral("shape %1 at %2, %3: %4 instead of %5")
                            .arg(k)
                            .arg(x)
                            .arg(y)
                            .arg(got, 8, 16)
                            .arg(expected, 8, 16);
        }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels wrong, first %2").arg(wrong).arg(first)));
}

void TestSurfaceParts::rasterReadAfterErase()
{
    Raster raster(QSize(40, 30), 1, QColor(kWhite));
    raster.fill(0, 0, 39, 29, kRed);
    raster.erase();
    // Erased and read with nothing drawn since: the background only.
    QCOMPARE(inkOf(raster.image(), kWhite).count, 40 * 30);

    raster.fill(0, 0, 39, 29, kRed);
    raster.erase();
    raster.erase();  // a second erase forgets what the first one kept
    raster.dot(QPointF(10.5, 10.5), 3, kBlue);
    QCOMPARE(inkOf(raster.image(), kBlue).bounds, QRect(9, 9, 3, 3));
    QCOMPARE(inkOf(raster.image(), kRed).count, 0);

    // Drawn after the read: straight into the image, beside what was there.
    raster.fill(20, 20, 22, 21, kRed);
    QCOMPARE(inkOf(raster.image(), kRed).bounds, QRect(20, 20, 3, 2));
    QCOMPARE(inkOf(raster.image(), kBlue).bounds, QRect(9, 9, 3, 3));
}

// Text and slanted lines are drawn by a painter; the fills and dots kept before them are written
// out first, so they lie beneath.
void TestSurfaceParts::rasterPainterDrawsOverKeptShapes()
{
    Raster raster(QSize(60, 40), 1, QColor(kWhite));
    raster.erase();
    raster.fill(0, 0, 59, 39, kBlue);
    raster.text(QPointF(2, 2), QStringLiteral("12"), kRed, MakeFont(Face::MsSansSerif, 8.25, true));
    const Ink text = inkOf(raster.image(), kRed);
    QVERIFY(text.count > 5);
    QVERIFY(QRect(2, 2, 30, 20).contains(text.bounds));

    raster.erase();
    raster.fill(0, 0, 59, 39, kBlue);
    raster.line(QPointF(0.5, 0.5), QPointF(50.5, 30.5), 1, kRed);
    raster.dot(QPointF(55.5, 35.5), 1, kGrey);  // kept no longer: the painter wrote the list out
    const QImage& image = raster.image();
    QVERIFY(inkOf(image, kRed).count >= 50);
    QCOMPARE(at(image, 55, 35), kGrey);
    QCOMPARE(at(image, 55, 5), kBlue);
}

void TestSurfaceParts::rasterRatio()
{
    Raster raster(QSize(20, 10), 1, QColor(kWhite));
    QCOMPARE(raster.area(), QSize(20, 10));
    raster.fill(4, 2, 7, 3, kRed);
    QVERIFY(!raster.setRatio(1));
    QVERIFY(raster.setRatio(2));
    QCOMPARE(raster.ratio(), 2.0);
    QCOMPARE(raster.image().size(), QSize(40, 20));
    QCOMPARE(raster.image().devicePixelRatio(), 2.0);
    // The drawing is carried over, enlarged.
    QCOMPARE(inkOf(raster.image(), kRed).bounds, QRect(8, 4, 8, 4));

    // A screen ratio times a zoom.
    QVERIFY(raster.setRatio(2 * 1.25));
    QCOMPARE(raster.image().size(), QSize(50, 25));

    // Kept shapes are written out at the ratio they were placed at before the image is made anew.
    raster.erase();
    raster.fill(0, 0, 1, 1, kBlue);
    QVERIFY(raster.setRatio(1));
    QCOMPARE(inkOf(raster.image(), kBlue).bounds, QRect(0, 0, 2, 2));
    QCOMPARE(inkOf(raster.image(), kRed).count, 0);

    // Ratios beyond a quarter to eight draw at one.
    for (const qreal odd : {0.0, -2.0, 0.1, 9.0, std::numeric_limits<qreal>::quiet_NaN()}) {
        Raster other(QSize(20, 10), odd, QColor(kWhite));
        QCOMPARE(other.ratio(), 1.0);
        QCOMPARE(other.image().size(), QSize(20, 10));
    }
}

// The control maps each call's points and hands them to its raster: a raster drawn through the
// same mapping holds the same picture.
void TestSurfaceParts::surfaceDrawsThroughItsParts()
{
    QWidget window;
    DrawingSurface surface;
    surface.create(&window, "surface", PicWegDesign());
    surface.Scale(-12, 12, 12, -12);
    const SurfaceMapping mapping(QSizeF(359, 359), -12, 12, 12, -12);
    QVERIFY(surface.mapping() == mapping);
    QCOMPARE(surface.areaSize(), QSize(359, 359));

    surface.Cls();
    surface.setDrawWidth(2);
    surface.setForeColor(Qt::blue);
    surface.Line(-10, 0, 10, 0);
    surface.Line(-10, -10, 7, 9);
    surface.setDrawWidth(6);
    surface.PSet(3, 3);
    surface.setDrawWidth(3);
    surface.Box(-5, 5, -1, 1, Qt::red, false);
    surface.Box(1, -1, 4, -4, Qt::gray, true);
    surface.setCurrentX(-11);
    surface.setCurrentY(11);
    surface.Print(QStringLiteral("Bilanz"));

    Raster raster(QSize(359, 359), surface.deviceRatio(), Qt::white);
    raster.erase();
    const QRgb blue = QColor(Qt::blue).rgb();
    raster.line(mapping.toPixel(-10, 0), mapping.toPixel(10, 0), 2, blue);
    raster.line(mapping.toPixel(-10, -10), mapping.toPixel(7, 9), 2, blue);
    raster.dot(mapping.toPixel(3, 3), 6, blue);
    raster.box(mapping.toPixel(-5, 5), mapping.toPixel(-1, 1), 3, QColor(Qt::red).rgb(), false);
    raster.box(mapping.toPixel(1, -1), mapping.toPixel(4, -4), 3, QColor(Qt::gray).rgb(), true);
    raster.text(mapping.toPixel(-11, 11), QStringLiteral("Bilanz"), blue, surface.widget()->font());
    QCOMPARE(surface.image(), raster.image());
    QVERIFY(inkOf(raster.image(), blue).count > 100);
}

QTEST_MAIN(TestSurfaceParts)
#include "tst_surface_parts.moc"
