// The raster writes a new picture after an erase by redrawing only where it differs from the one
// the image holds. Whatever was drawn before, the image must come out as a raster that drew only
// the new picture on a fresh background, at whole and fractional ratios; and the pixels it reports
// as changed must cover every pixel that did change. A picture taken of the drawing and put back
// later gives the same pixels, however it is held.
#include "toolkit/raster.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <vector>

using namespace korvanta;

class TestRasterRewrite : public QObject {
    Q_OBJECT

private slots:
    void picturesComeOutAsDrawnAfresh_data();
    void picturesComeOutAsDrawnAfresh();
    void picturesPutBackAsTaken_data();
    void picturesPutBackAsTaken();
    void rectanglesUnitedAsOneByOne();
};

void TestRasterRewrite::picturesComeOutAsDrawnAfresh_data()
{
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.0, 2.0, 1.5, 3.011, 6.022, 0.75})
        QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
}

void TestRasterRewrite::picturesComeOutAsDrawnAfresh()
{
    QFETCH(double, ratio);
    const QSize area(61, 47);
    QRandomGenerator random(26);
    Raster raster(area, ratio, Qt::white);
    using Shape = std::function<void(Raster&)>;
    std::vector<Shape> sinceErase;  // what a fresh raster draws for the same picture
    const auto draw = [&](const Shape& shape) {
        shape(raster);
        sinceErase.push_back(shape);
    };
    const auto grid = [&] {
        for (int line = -5; line < 70; line += 6) {
            draw([line](Raster& r) {
                r.line(QPointF(line + 0.5, 0), QPointF(line + 0.5, 46), 1, 0xffc8c8c8);
            });
            draw([line](Raster& r) {
                r.line(QPointF(0, line + 0.5), QPointF(60, line + 0.5), 1, 0xffc8c8c8);
            });
        }
        draw([](Raster& r) { r.dot(QPointF(30.5, 23.5), 7, 0xff000000); });
    };
    const auto walk = [&](int steps) {
        QPointF at(random.bounded(-5, 65) + 0.5, random.bounded(-5, 52) + 0.5);
        for (int i = 0; i < steps; ++i) {
            const bool across = random.bounded(2) == 0;
            const double length = random.bounded(-20, 21);
            const QPointF next = across ? at + QPointF(length, 0) : at + QPointF(0, length);
            const int width = random.bounded(1, 4);
            draw([at, next, width](Raster& r) { r.line(at, next, width, 0xff0000ff); });
            draw([next](Raster& r) { r.dot(next, 5, 0xffff0000); });
            at = next;
        }
    };
    QImage shownBefore = raster.image().copy();
    bool all = false;
    raster.takeChanged(all);
    int partial = 0;  // pictures written out by redrawing only where they differ
    for (int round = 0; round < 300; ++round) {
        raster.erase();
        sinceErase.clear();
        grid();
        walk(random.bounded(0, 9));
        if (random.bounded(3) == 0)
            draw([](Raster& r) { r.box(QPointF(3, 3), QPointF(20, 9), 1, 0xffffff00, true); });
        if (random.bounded(4) != 0)
            continue;  // nobody looked: the next erase drops this picture unseen
        // Looked at, then dots drawn straight on top of it, as a row's endpoint mark.
        const QImage& first = raster.image();
        Q_UNUSED(first);
        for (int dots = random.bounded(0, 3); dots > 0; --dots) {
            const QPointF centre(random.bounded(-3, 64) + 0.5, random.bounded(-3, 50) + 0.5);
            draw([centre](Raster& r) { r.dot(centre, 6, 0xffc83232); });
        }
        Raster fresh(area, ratio, Qt::white);
        for (const Shape& shape : sinceErase)
            shape(fresh);
        const QImage now = raster.image().copy();
        QCOMPARE(now, fresh.image());
        // Every pixel that differs from what was shown before lies in the changed part.
        const QRegion changed = raster.takeChanged(all);
        if (!all) {
            ++partial;
            for (int y = 0; y < now.height(); ++y) {
                for (int x = 0; x < now.width(); ++x) {
                    if (now.pixel(x, y) != shownBefore.pixel(x, y))
                        QVERIFY2(changed.contains(QPoint(x, y)),
                                 qPrintable(QStringLiteral("round %1: (%2, %3) changed unreported")
                                                .arg(round)
                                                .arg(x)
                                                .arg(y)));
                }
            }
        }
        shownBefore = now;
    }
    QVERIFY(partial > 10);
}

// The union built band by band covers what adding the rectangles one by one covers, no pixel more
// or less: overlapping, touching, nested, empty and far-off rectangles, a few and many.
void TestRasterRewrite::rectanglesUnitedAsOneByOne()
{
    QRandomGenerator random(34);
    for (int round = 0; round < 400; ++round) {
        std::vector<QRect> rects;
        const int count = random.bounded(0, round % 10 == 0 ? 300 : 12);
        for (int k = 0; k < count; ++k) {
            const int spread = round % 3 == 0 ? 20 : 400;
            rects.emplace_back(random.bounded(-spread, spread), random.bounded(-spread, spread),
                               random.bounded(-1, 40), random.bounded(-1, 40));
            if (random.bounded(5) == 0)  // one touching the last on its right
                rects.emplace_back(rects.back().right() + 1, rects.back().top() + random.bounded(-3, 4),
                                   random.bounded(1, 9), random.bounded(1, 9));
        }
        QRegion oneByOne;
        for (const QRect& rect : rects)
            oneByOne += rect;
        const QRegion united = UniteRects(rects);
        QVERIFY2((united ^ oneByOne).isEmpty(),
                 qPrintable(QStringLiteral("round %1: %2 rectangles, the unions differ").arg(round).arg(rects.size())));
        QCOMPARE(united.boundingRect(), oneByOne.boundingRect());
    }
}

void TestRasterRewrite::picturesPutBackAsTaken_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("dots");
    QTest::addColumn<bool>("otherBackground");  // the raster was reset to another since
    QTest::newRow("ratio 1") << 1.0 << 20 << false;
    QTest::newRow("ratio 3.011") << 3.011 << 20 << false;
    QTest::newRow("ratio 6") << 6.0 << 20 << false;
    QTest::newRow("ratio 0.75") << 0.75 << 20 << false;
    QTest::newRow("other background") << 2.0 << 20 << true;
    // More shapes than the raster keeps: the picture is the image.
    QTest::newRow("beyond the kept shapes") << 2.0 << int(Raster::kDrawnCapacity) << false;
}

// Held as shapes while the drawing is kept and they are fewer bytes than the image, so that
// taking a picture of a zoomed drawing neither costs the image's megabytes nor shares the image
// (the next shape would copy it whole first); held as the image once the shapes are given up.
// Put back, they draw the image as it was, and shapes stay kept: a new ratio draws them sharp.
void TestRasterRewrite::picturesPutBackAsTaken()
{
    QFETCH(double, ratio);
    QFETCH(int, dots);
    QFETCH(bool, otherBackground);
    const QSize area(61, 47);
    const auto drawing = [dots](Raster& r) {
        for (int line = 2; line < 61; line += 6)
            r.line(QPointF(line + 0.5, 0), QPointF(line + 0.5, 46), 1, 0xffc8c8c8);
        r.line(QPointF(3.5, 40.5), QPointF(50.5, 7.5), 3, 0xff0000ff);
        r.text(QPointF(4, 4), QStringLiteral("B 12"), 0xff000000, QFont());
        for (int k = 0; k < dots; ++k)
            r.dot(QPointF(k * 7 % 61 + 0.5, k * 13 % 47 + 0.5), 5, 0xffff0000);
    };
    Raster raster(area, ratio, Qt::white);
    raster.erase();
    drawing(raster);
    const QImage before = raster.image().copy();
    const Raster::Picture picture = raster.picture();
    const bool kept = raster.keepsDrawing();
    QCOMPARE(kept, dots < int(Raster::kDrawnCapacity));
    if (kept) {
        QVERIFY2(picture.bytes() < before.sizeInBytes() / 4, qPrintable(QString::number(picture.bytes())));
        QVERIFY(raster.image().isDetached());
    } else {
        QCOMPARE(picture.bytes(), before.sizeInBytes());
    }

    if (otherBackground)
        raster.reset(area, ratio, Qt::yellow);
    raster.erase();
    raster.fill(0, 0, 30, 30, 0xff00ff00);
    raster.putPicture(picture);
    QCOMPARE(raster.image(), before);
    QCOMPARE(raster.keepsDrawing(), kept && !otherBackground);

    if (raster.keepsDrawing()) {
        raster.setRatio(ratio * 2);
        Raster fresh(area, ratio * 2, Qt::white);
        fresh.erase();
        drawing(fresh);
        QCOMPARE(raster.image(), fresh.image());
    }
}

QTEST_MAIN(TestRasterRewrite)
#include "tst_raster_rewrite.moc"
