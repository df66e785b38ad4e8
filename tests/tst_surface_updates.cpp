// What the screen shows of the drawing surface after walks drawn in quick succession: the surface
// repaints only the pixels a new picture changed, so after a search that shows its walks, single
// dots drawn on top and a new scale, the screen must hold exactly the picture the surface renders
// afresh, at every zoom.
#include "app/form1.h"
#include "window_checks.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

using namespace korvanta;

class TestSurfaceUpdates : public QObject {
    Q_OBJECT

private slots:
    void screenShowsThePicture_data();
    void screenShowsThePicture();
};

namespace {

// The surface as the screen shows it, read back from the window's pixels on the screen.
QImage onScreen(Form1& form)
{
    QCoreApplication::processEvents();
    QWidget* surface = form.picWeg.widget();
    const QImage window = form.screen()->grabWindow(form.winId()).toImage();
    const qreal ratio = window.devicePixelRatio();
    const QRect place(surface->mapTo(&form, QPoint(0, 0)) * ratio, QSizeF(surface->size() * ratio).toSize());
    return window.copy(place);
}

// The surface rendered afresh, every pixel painted anew.
QImage rendered(Form1& form)
{
    return form.picWeg.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff);
    return count;
}

}  // namespace

void TestSurfaceUpdates::screenShowsThePicture_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("300 %") << 3.0;
}

void TestSurfaceUpdates::screenShowsThePicture()
{
    QFETCH(double, zoom);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (form.screen()->grabWindow(form.winId()).devicePixelRatio() != form.devicePixelRatioF())
        QSKIP("this platform reads the screen back at another resolution than it shows");
    form.zoom.SetZoom(zoom);
    while (form.txtN.number() < 7)
        click(form.cmdPlus);
    click(form.cmdOption[2]);  // "90"
    if (form.Check1.value() != 1)
        click(form.Check1);
    form.txtZielx.widget()->setFocus();
    const auto check = [&form](const char* after) {
        form.txtZielx.widget()->setFocus();
        // The window repaints a frame or a rest after a costly paint later (well under a second).
        int differing = -1;
        QTRY_VERIFY2_WITH_TIMEOUT((differing = differingPixels(onScreen(form), rendered(form))) == 0,
                                  qPrintable(QStringLiteral("%1 pixels stale after %2").arg(differing).arg(after)),
                                  1000);
    };
    // Walks shown one after the other, each row ending the search with its walk and endpoint.
    for (int press = 0; press < 3; ++press)
        click(form.cmdSuche);
    check("a search showing its walks");
    click(form.cmdLauf);  // "x/y zeigen": a dot drawn on the picture
    check("x/y zeigen");
    click(form.Command6);  // "+ 1" on the scale: a new grid
    check("a new scale");
    click(form.cmdWegzeigen);
    check("Weg");
}

QTEST_MAIN(TestSurfaceUpdates)
#include "tst_surface_updates.moc"
