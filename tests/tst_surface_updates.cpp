// What the screen shows of the drawing surface after walks drawn in quick succession: the surface
// repaints only the pixels a new picture changed, so after a search that shows its walks, single
// dots drawn on top and a new scale, the screen must hold exactly the picture the surface renders
// afresh, at every zoom; and while a routine draws walk after walk, every picture on the screen
// is one whole walk's, however the window paces its painting.
#include "app/form1.h"
#include "surface_design.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/event_loop.h"
#include "window_checks.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QtTest>

using namespace korvanta;

class TestSurfaceUpdates : public QObject {
    Q_OBJECT

private slots:
    void screenShowsThePicture_data();
    void screenShowsThePicture();
    void searchShowsWholeWalks_data();
    void searchShowsWholeWalks();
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

void TestSurfaceUpdates::searchShowsWholeWalks_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
}

namespace {

// A window that paints at its own pace, as the program's does, with a drawing surface on it.
struct PacedSurface : QWidget {
    PaintPacer pacer{*this};
    DrawingSurface surface;
    explicit PacedSurface(double zoom)
    {
        surface.create(this, "surface", PicWegDesign());
        surface.Scale(-12, 12, 12, -12);
        surface.setZoom(zoom);
        resize(surface.widget()->size() + QSize(20, 20));
    }
    bool event(QEvent* event) override
    {
        if (pacer.holds(*event))
            return true;
        const bool handled = QWidget::event(event);
        pacer.handled(*event);
        return handled;
    }
};

}  // namespace

// A routine that draws walk after walk on a grid and lets events run between them, as a search
// that shows its walks does. Whenever the surface has painted, the screen must show a picture
// the surface had written out whole, never the newest walk in the parts that the walk before
// changed and older pictures around them.
void TestSurfaceUpdates::searchShowsWholeWalks()
{
    QFETCH(double, zoom);
    PacedSurface window(zoom);
    DrawingSurface& surface = window.surface;
    QWidget* widget = surface.widget();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    widget->installEventFilter(&counter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (window.screen()->grabWindow(window.winId()).devicePixelRatio() != window.devicePixelRatioF())
        QSKIP("this platform reads the screen back at another resolution than it shows");
    QTRY_VERIFY(counter.paints > 0);

    const auto bytesOf = [](const QImage& image) {
        const QImage plain = image.convertToFormat(QImage::Format_RGB32);
        QByteArray bytes;
        for (int y = 0; y < plain.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(plain.constScanLine(y)), plain.width() * 4);
        return bytes;
    };
    QSet<QByteArray> written;  // every picture the surface had written out when events ran
    int seenPaints = counter.paints;
    int checked = 0;
    QString broken;
    const auto look = [&] {
        const QImage& image = surface.shownImage();
        written.insert(bytesOf(image));
        if (counter.paints == seenPaints)
            return;
        seenPaints = counter.paints;
        ++checked;
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        const qreal ratio = shot.devicePixelRatio();
        // The image's pixels inside the surface's frame (the image may reach a pixel beyond).
        const QRect inside(widget->mapTo(&window, widget->contentsRect().topLeft()) * ratio,
                           (QSizeF(widget->contentsRect().size()) * ratio).toSize());
        const QRect placed(widget->mapTo(&window, surface.imageOffset()) * ratio, image.size());
        const QRect shown = (placed & inside).translated(-placed.topLeft());
        const QByteArray screen = bytesOf(shot.copy(shown.translated(placed.topLeft())));
        for (const QByteArray& picture : std::as_const(written)) {
            const QImage candidate(reinterpret_cast<const uchar*>(picture.constData()), image.width(),
                                   image.height(), QImage::Format_RGB32);
            if (bytesOf(candidate.copy(shown)) == screen)
                return;
        }
        if (broken.isEmpty())
            broken = QStringLiteral("paint %1 shows no whole picture").arg(seenPaints);
    };

    QRandomGenerator random(26);
    QElapsedTimer clock;
    clock.start();
    // Forty paints looked at, however slowly a busy machine paints.
    while (checked < 40 && clock.elapsed() < 8000) {
        surface.Cls();
        surface.setDrawWidth(1);
        surface.setForeColor(QColor(200, 200, 200));
        for (int line = -12; line <= 12; ++line) {
            surface.Line(line, -12, line, 12);
            surface.Line(-12, line, 12, line);
        }
        float x = 0;
        float y = 0;
        for (int step = 1; step <= 8; ++step) {
            const float nx = random.bounded(2) ? x + float(random.bounded(-step, step + 1)) : x;
            const float ny = nx == x ? y + float(random.bounded(-step, step + 1)) : y;
            surface.setDrawWidth(2);
            surface.setForeColor(Qt::blue);
            surface.Line(x, y, nx, ny);
            surface.setDrawWidth(5);
            surface.setForeColor(Qt::red);
            surface.PSet(nx, ny);
            x = nx;
            y = ny;
        }
        DoEvents();
        look();
    }
    widget->removeEventFilter(&counter);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    QVERIFY2(checked >= 3, qPrintable(QString::number(checked)));
}

QTEST_MAIN(TestSurfaceUpdates)
#include "tst_surface_updates.moc"
