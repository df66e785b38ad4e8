// The buttons of the window as they are painted: the face flat in exactly the button's colour
// (coloured and plain buttons alike), a sunken edge while a button is held down, and a dotted
// focus rectangle while it has the keyboard focus. Runs also on high-density screens, where a
// logical pixel is two device pixels.
#include "app/form1.h"
#include "window_checks.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace korvanta;

namespace {

const QColor kLightYellow(255, 255, 192);
const QColor kGrey(224, 224, 224);
const QColor kLightBlue(192, 192, 255);
const QColor kLightOrange(255, 192, 128);
const QColor kWhite(255, 255, 255);

QString describe(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Where the caption is drawn, with a margin for the style's placing of it.
QRect captionArea(const QPushButton* button, int margin)
{
    return button->fontMetrics()
        .boundingRect(button->rect(), Qt::AlignCenter, button->text())
        .adjusted(-margin, -margin, margin, margin);
}

// The face of a button inside its edge (two pixels), away from the caption: every logical pixel
// there shows the face colour while the button has no focus.
QList<QPoint> bareFace(const QPushButton* button)
{
    const QRect inside = button->rect().adjusted(2, 2, -2, -2);
    const QRect caption = captionArea(button, 2);
    QList<QPoint> points;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!caption.contains(x, y))
                points << QPoint(x, y);
        }
    }
    return points;
}

// The pixels among the points that differ from the colour, as text; empty when there are none.
QString offColour(const QImage& image, const QList<QPoint>& points, const QColor& colour)
{
    QStringList off;
    for (const QPoint& p : points) {
        const QColor actual = surface::logicalPixel(image, p.x(), p.y());
        if (actual.rgb() != colour.rgb())
            off << QStringLiteral("(%1, %2) %3").arg(p.x()).arg(p.y()).arg(describe(actual));
    }
    return off.join(QStringLiteral(", "));
}

}  // namespace

class TestButtons : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { form.reset(); }

    void faceIsFlatInItsColour_data();
    void faceIsFlatInItsColour();
    void pressedButtonSinks_data() { faceIsFlatInItsColour_data(); }
    void pressedButtonSinks();
    void focusIsVisible_data() { faceIsFlatInItsColour_data(); }
    void focusIsVisible();

private:
    QPushButton* button(const QString& name) const
    {
        auto* found = form->findChild<QPushButton*>(name);
        if (!found)
            qFatal("no button %s", qPrintable(name));
        return found;
    }

    std::unique_ptr<Form1> form;
};

void TestButtons::init()
{
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    if (qEnvironmentVariableIsSet("KORVANTA_EXPECT_RATIO"))
        QCOMPARE(form->devicePixelRatioF(), qEnvironmentVariable("KORVANTA_EXPECT_RATIO").toDouble());
}

void TestButtons::faceIsFlatInItsColour_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("colour");  // invalid: the plain button colour of the palette

    QTest::newRow("Beenden") << "Command4" << kLightOrange;
    QTest::newRow("zeigen") << "Command5" << kLightBlue;
    QTest::newRow("Weg") << "cmdWegzeigen" << kLightBlue;
    QTest::newRow("Stop") << "Command1" << kLightYellow;
    QTest::newRow("x/y zeigen") << "cmdLauf" << kLightYellow;
    QTest::newRow("next") << "cmdWeiter" << kLightYellow;
    QTest::newRow("(Weiter) Suche") << "cmdSuche" << kWhite;
    QTest::newRow("0 - 1") << "cmdOption(0)" << kGrey;
    QTest::newRow("1 - 2") << "cmdOption(1)" << kGrey;
    QTest::newRow("0 - 3") << "cmdOption(3)" << kGrey;
    QTest::newRow("90") << "cmdOption(2)" << kWhite;
    QTest::newRow("Reset") << "Command2" << kWhite;
    QTest::newRow("IN") << "cmdNatZ" << kWhite;
    QTest::newRow("plain + 1 of the steps") << "cmdPlus" << QColor();
    QTest::newRow("plain x of the log") << "cmdclProt" << QColor();
    QTest::newRow("plain del") << "cmdDelB" << QColor();
}

// Every pixel of the face that neither edge nor caption covers shows exactly the button's
// colour: no gradient, no rounded corner, no highlight of the style.
void TestButtons::faceIsFlatInItsColour()
{
    QFETCH(QString, control);
    QFETCH(QColor, colour);
    QPushButton* b = button(control);
    if (!colour.isValid())
        colour = QApplication::palette(b).color(QPalette::Button);
    QVERIFY(!b->hasFocus());
    const QImage image = b->grab().toImage();
    QCOMPARE(image.devicePixelRatio(), form->devicePixelRatioF());
    const QList<QPoint> points = bareFace(b);
    QVERIFY2(points.size() >= 4, qPrintable(QString::number(points.size())));
    const QString off = offColour(image, points, colour);
    QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("not %1: %2").arg(describe(colour), off)));
}

// Held down, the button's edge sinks (dark above and left instead of light), and its face keeps
// its colour.
void TestButtons::pressedButtonSinks()
{
    QFETCH(QString, control);
    QFETCH(QColor, colour);
    QPushButton* b = button(control);
    if (!colour.isValid())
        colour = QApplication::palette(b).color(QPalette::Button);
    const QImage up = b->grab().toImage();
    b->setDown(true);
    const QImage down = b->grab().toImage();
    b->setDown(false);
    // The two pixels of the edge left of the middle and above it.
    const auto edge = [&](const QImage& image, bool left) {
        int gray = 0;
        for (int k = 0; k < 2; ++k) {
            const QPoint p = left ? QPoint(k, b->height() / 2) : QPoint(b->width() / 2, k);
            gray += qGray(surface::logicalPixel(image, p.x(), p.y()).rgb());
        }
        return gray;
    };
    for (bool left : {true, false}) {
        QVERIFY2(edge(up, left) > edge(down, left) + 100,
                 qPrintable(QStringLiteral("%1 edge: %2 up, %3 down")
                                .arg(left ? "left" : "top")
                                .arg(edge(up, left))
                                .arg(edge(down, left))));
    }
    const QString off = offColour(down, bareFace(b), colour);
    QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("pressed, not %1: %2").arg(describe(colour), off)));
}

// With the keyboard focus a dotted rectangle shows inside the edge, in the caption's colour;
// without it the same place shows the face.
void TestButtons::focusIsVisible()
{
    QFETCH(QString, control);
    QPushButton* b = button(control);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The ring one pixel inside the edge, where the caption does not reach.
    const QRect ring = b->rect().adjusted(3, 3, -3, -3);
    const QRect caption = captionArea(b, 0);
    QList<QPoint> points;
    for (int x = ring.left(); x <= ring.right(); ++x)
        points << QPoint(x, ring.top()) << QPoint(x, ring.bottom());
    for (int y = ring.top() + 1; y < ring.bottom(); ++y)
        points << QPoint(ring.left(), y) << QPoint(ring.right(), y);
    points.removeIf([&](const QPoint& p) { return caption.contains(p); });
    QVERIFY2(points.size() >= 8, qPrintable(QString::number(points.size())));
    const auto dots = [&] {
        const QImage image = b->grab().toImage();
        const QColor face = surface::logicalPixel(image, b->width() / 2, 2);
        int count = 0;
        for (const QPoint& p : points) {
            if (surface::logicalPixel(image, p.x(), p.y()) != face)
                ++count;
        }
        return count;
    };
    const int without = dots();
    b->setFocus(Qt::TabFocusReason);
    QVERIFY(b->hasFocus());
    const int with = dots();
    QCOMPARE(without, 0);
    QVERIFY2(with >= int(points.size()) / 3,
             qPrintable(QStringLiteral("%1 of %2").arg(with).arg(points.size())));
}

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
