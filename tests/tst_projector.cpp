// The window in front of a class: Vollbild zoomed by the keys within the screen, left by Escape,
// with its note, the menus' keys and a running search's progress while the menu bar and the title
// are hidden; a normal window that zooms no further than its screen holds it; the tally's numbers
// as large as the zoom makes every other text.
//
// CTest runs this program on the configured screens of tests/screens/zoom.json; each test opens
// its windows on the screen it names.
#include "app/form1.h"
#include "toolkit/zoom.h"
#include "window_checks.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace korvanta;

namespace {

const QSize kDesignClient(852, 666);

// A window shown and active on the named screen, at the top-left corner of its available area.
std::unique_ptr<Form1> openActiveOn(const QString& name)
{
    auto form = openOn(name);
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the window on %s never became active", qPrintable(name));
    return form;
}

// The client area's rectangle in the window.
QRect clientRect(Form1& form)
{
    QWidget* client = form.clientArea();
    return {client->mapTo(&form, QPoint(0, 0)), client->size()};
}

// A key as the user presses it, to the widget that has the focus.
void press(Form1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &form, key, modifiers);
}

// A long search: 28 steps in all four directions towards a target out of reach.
void prepareLongSearch(Form1& form)
{
    while (form.txtN.number() < 27)
        click(form.cmdPlus);
    click(form.cmdOption[3]);
    form.txtZielx.setText(QStringLiteral("1000"));
    form.txtZielx.widget()->setFocus(Qt::OtherFocusReason);
}

QLabel* sign(Form1& form, const char* name)
{
    return form.clientArea()->findChild<QLabel*>(QLatin1String(name));
}

bool shown(QLabel* label)
{
    return label && label->isVisible();
}

}  // namespace

class TestProjector : public QObject {
    Q_OBJECT

private slots:
    void largestFittingZoom_data();
    void largestFittingZoom();
    void zoomInsideFullScreen_data();
    void zoomInsideFullScreen();
    void escapeLeavesFullScreen();
    void noteOnEntering();
    void menuKeysWithTheMenuBarHidden_data();
    void menuKeysWithTheMenuBarHidden();
    void progressInsideFullScreen();
    void zoomStopsAtTheScreensEdge_data();
    void zoomStopsAtTheScreensEdge();
    void tallyNumbersGrowWithTheZoom_data();
    void tallyNumbersGrowWithTheZoom();
};

void TestProjector::largestFittingZoom_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QMargins>("around");
    QTest::addColumn<double>("expected");
    const QMargins frame(1, 39, 1, 5);  // a window manager's frame and a menu bar
    QTest::newRow("1366 x 768") << QSize(1366, 768) << frame << 1.08;
    QTest::newRow("exactly 110 %") << QSize(937 + 2, 733 + 44) << frame << 1.1;
    QTest::newRow("one pixel short of 110 %") << QSize(937 + 2, 733 + 43) << frame << 1.09;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << frame << 1.55;
    QTest::newRow("laptop at 125 %") << QSize(1093, 614) << frame << 0.85;
    QTest::newRow("the frame alone fills it") << QSize(2, 44) << frame << 0.0;
}

// The largest zoom in hundredths at which the framed window fits: it fits, and one hundredth more
// would not.
void TestProjector::largestFittingZoom()
{
    QFETCH(QSize, available);
    QFETCH(QMargins, around);
    QFETCH(double, expected);
    const double zoom = LargestFittingZoom(kDesignClient, around, available);
    QCOMPARE(zoom, expected);
    const auto fits = [&](double z) {
        const QSize framed = ZoomedSize(kDesignClient, z).grownBy(around);
        return framed.width() <= available.width() && framed.height() <= available.height();
    };
    if (zoom > 0)
        QVERIFY(fits(zoom));
    QVERIFY(!fits(zoom + 0.01));
}

void TestProjector::zoomInsideFullScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("laptop, 1366 x 768 at 125 %") << "Laptop";
    QTest::newRow("projector, 3840 x 2160 at 200 %") << "Projector";
}

// In Vollbild Strg − makes the client area a step smaller, Strg + a step larger up to the screen
// and no further (the hint bar says so), Strg 0 goes to the design's size or as near as the
// screen holds; the client area stays in the middle of the screen and inside it at every step.
// Leaving Vollbild brings back the zoom and size before.
void TestProjector::zoomInsideFullScreen()
{
    QFETCH(QString, screen);
    const auto form = openActiveOn(screen);
    const double before = form->zoom.factor();
    const QSize sizeBefore = form->size();
    const QRect screenRect = form->screen()->geometry();
    const double filling = FillingZoom(kDesignClient, screenRect.size());

    const auto checkCentred = [&](double zoom) {
        QTRY_COMPARE(form->geometry(), screenRect);
        const QRect area = clientRect(*form);
        QCOMPARE(area.size(), ZoomedSize(kDesignClient, zoom));
        QVERIFY2(QRect(QPoint(0, 0), screenRect.size()).contains(area), qPrintable(QString::number(zoom)));
        QVERIFY(qAbs(area.left() - (screenRect.width() - area.right() - 1)) <= 1);
        QVERIFY(qAbs(area.top() - (screenRect.height() - area.bottom() - 1)) <= 1);
    };

    press(*form, Qt::Key_F11);
    QVERIFY(form->zoom.fullScreen());
    QCOMPARE(form->zoom.factor(), filling);
    checkCentred(filling);

    form->txtHilfe.setText(QString());
    press(*form, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), filling);
    QCOMPARE(form->txtHilfe.text(), QString::fromUtf16(kHintZoomLimit));

    press(*form, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), ZoomStepDown(filling));
    checkCentred(ZoomStepDown(filling));
    press(*form, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), ZoomStepDown(ZoomStepDown(filling)));
    checkCentred(form->zoom.factor());

    press(*form, Qt::Key_Plus, Qt::ControlModifier);
    press(*form, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), filling);
    checkCentred(filling);

    press(*form, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), std::min(1.0, filling));
    checkCentred(form->zoom.factor());

    press(*form, Qt::Key_F11);
    QVERIFY(!form->zoom.fullScreen());
    QCOMPARE(form->zoom.factor(), before);
    QTRY_COMPARE(form->size(), sizeBefore);
    QVERIFY(form->menuBar()->isVisible());
}

// Escape leaves Vollbild when no search runs. While a search runs it stops the search first and
// Vollbild stays; the next Escape leaves it. In a normal window it changes nothing.
void TestProjector::escapeLeavesFullScreen()
{
    const auto form = openActiveOn(QStringLiteral("Desk"));
    const QSize normal = form->size();
    press(*form, Qt::Key_Escape);
    QVERIFY(!form->zoom.fullScreen());
    QCOMPARE(form->size(), normal);

    press(*form, Qt::Key_F11);
    QVERIFY(form->zoom.fullScreen());
    press(*form, Qt::Key_Escape);
    QVERIFY(!form->zoom.fullScreen());
    QVERIFY(!form->menus.actionVollbild->isChecked());
    QTRY_COMPARE(form->size(), normal);

    prepareLongSearch(*form);
    press(*form, Qt::Key_F11);
    bool searching = false;
    bool fullDuringSearch = false;
    bool stoppedByClick = false;
    QTimer::singleShot(150, form.get(), [&] {
        searching = form->search.searchDepth() > 0;
        press(*form, Qt::Key_Escape);
        fullDuringSearch = form->zoom.fullScreen();
    });
    // Should Escape fail, the search still ends, and the test reports it.
    QTimer::singleShot(10000, form.get(), [&] {
        stoppedByClick = form->search.searchDepth() > 0;
        click(form->Command1);
    });
    press(*form, Qt::Key_Return);
    QVERIFY(searching);
    QVERIFY(!stoppedByClick);
    QVERIFY(fullDuringSearch);
    QCOMPARE(form->search.searchDepth(), 0);
    QCOMPARE(form->results.foundCount(), 1);
    QVERIFY(form->zoom.fullScreen());
    press(*form, Qt::Key_Escape);
    QVERIFY(!form->zoom.fullScreen());
}

// Entering Vollbild shows the note over the client area, in its colours; it fades and is gone a
// few seconds later. Leaving Vollbild takes it away at once, and entering again shows it again.
void TestProjector::noteOnEntering()
{
    const auto form = openActiveOn(QStringLiteral("Office"));
    QVERIFY(!shown(sign(*form, "fullScreenNote")));
    press(*form, Qt::Key_F11);
    QLabel* note = sign(*form, "fullScreenNote");
    QVERIFY(shown(note));
    QCOMPARE(note->text(), QStringLiteral("F11 oder Esc: Vollbild verlassen"));
    QVERIFY(form->clientArea()->rect().contains(note->geometry()));
    const QImage picture = form->clientArea()->grab().toImage();
    const QRect noteRect(note->geometry().topLeft() * picture.devicePixelRatio(),
                         note->geometry().size() * picture.devicePixelRatio());
    QVERIFY(surface::countAll(picture.copy(noteRect), QColor(40, 40, 40))
            > noteRect.width() * noteRect.height() / 2);
    QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 8000);

    press(*form, Qt::Key_F11);
    press(*form, Qt::Key_F11);
    QVERIFY(shown(note));
    press(*form, Qt::Key_F11);
    QVERIFY(!note->isVisible());
}

void TestProjector::menuKeysWithTheMenuBarHidden_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("right");
    QTest::newRow("Alt+D") << Qt::Key_D << "menuDatei"
                           << "menuBearbeiten";
    QTest::newRow("Alt+B") << Qt::Key_B << "menuBearbeiten"
                           << "menuAnsicht";
    QTest::newRow("Alt+A") << Qt::Key_A << "menuAnsicht"
                           << "menuAuswerten";
    QTest::newRow("Alt+W") << Qt::Key_W << "menuAuswerten"
                           << "menuHilfe";
    QTest::newRow("Alt+H") << Qt::Key_H << "menuHilfe"
                           << "menuDatei";
}

// With the menu bar hidden, a menu's key opens its menu and types nothing into the box that has
// the focus; Right goes on to the next menu; Escape closes the menu and Vollbild stays. A
// shortcut acts as in a normal window.
void TestProjector::menuKeysWithTheMenuBarHidden()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, menu);
    QFETCH(QString, right);
    const auto form = openActiveOn(QStringLiteral("Office"));
    press(*form, Qt::Key_F11);
    QVERIFY(!form->menuBar()->isVisible());
    form->txtZielx.widget()->setFocus(Qt::OtherFocusReason);
    const QString target = form->txtZielx.text();

    QTest::keyClick(form->txtZielx.widget(), key, Qt::AltModifier);
    auto* opened = form->findChild<QMenu*>(menu);
    QTRY_COMPARE(QApplication::activePopupWidget(), opened);
    QCOMPARE(form->txtZielx.text(), target);
    // Below the client area's top edge.
    QVERIFY(opened->geometry().top() >= form->clientArea()->mapToGlobal(QPoint(0, 0)).y());

    QTest::keyClick(opened, Qt::Key_Right);
    auto* next = form->findChild<QMenu*>(right);
    QTRY_COMPARE(QApplication::activePopupWidget(), next);
    QVERIFY(!opened->isVisible());

    QTest::keyClick(next, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(form->zoom.fullScreen());
    QCOMPARE(form->txtZielx.text(), target);

    const double zoom = form->zoom.factor();
    QTest::keyClick(form->txtZielx.widget(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), ZoomStepDown(zoom));
    QCOMPARE(form->txtZielx.text(), target);

    // Back in a normal window the menu bar takes its keys itself again.
    press(*form, Qt::Key_F11);
    for (QShortcut* shortcut : form->findChildren<QShortcut*>())
        if (shortcut->objectName().startsWith(QLatin1String("fullScreenKey_")))
            QVERIFY(!shortcut->isEnabled());
}

// While a search runs in Vollbild its progress shows inside the client area, and the title says
// it as in a normal window; when the search ends the progress is gone. In a normal window the
// title alone shows it. Entering Vollbild during a search shows the progress at once.
void TestProjector::progressInsideFullScreen()
{
    const auto form = openActiveOn(QStringLiteral("Office"));
    prepareLongSearch(*form);
    press(*form, Qt::Key_F11);
    QString during;
    QString title;
    bool inside = false;
    bool inNormalWindow = true;
    bool afterEntering = false;
    QTimer::singleShot(400, form.get(), [&] {
        QLabel* progress = sign(*form, "fullScreenProgress");
        during = shown(progress) ? progress->text() : QString();
        inside = progress && form->clientArea()->rect().contains(progress->geometry());
        title = form->windowTitle();
        press(*form, Qt::Key_F11);
        QTimer::singleShot(300, form.get(), [&] {
            inNormalWindow = shown(sign(*form, "fullScreenProgress"));
            press(*form, Qt::Key_F11);
            afterEntering = shown(sign(*form, "fullScreenProgress"));
            click(form->Command1);
        });
    });
    press(*form, Qt::Key_Return);
    QVERIFY2(QRegularExpression(QStringLiteral("^Suche \\d{1,3} %$")).match(during).hasMatch(),
             qPrintable(during));
    QVERIFY(inside);
    QVERIFY2(title.startsWith(QStringLiteral("Korvanta – Suche ")), qPrintable(title));
    QVERIFY(!inNormalWindow);
    QVERIFY(afterEntering);
    QCOMPARE(form->search.searchDepth(), 0);
    QVERIFY(!shown(sign(*form, "fullScreenProgress")));
    QCOMPARE(form->windowTitle(), form->document.WindowTitle());
}

void TestProjector::zoomStopsAtTheScreensEdge_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("office, 1024 x 768") << "Office";
    QTest::newRow("laptop, 1366 x 768 at 125 %") << "Laptop";
    QTest::newRow("projector, 3840 x 2160 at 200 %") << "Projector";
}

// Strg + in a normal window grows the window step by step while it fits the available area with
// its menu bar; the step that would not fit takes it to the largest zoom that does, and from
// there it grows no more, and the hint bar says why. Strg 0 also stays within the screen. The
// window never leaves the screen.
void TestProjector::zoomStopsAtTheScreensEdge()
{
    QFETCH(QString, screen);
    const auto form = openActiveOn(screen);
    const QRect available = form->screen()->availableGeometry();
    // The frame and the menu bar do not zoom.
    const QMargins around = form->windowHandle()->frameMargins()
        + QMargins(0, form->height() - form->clientArea()->height(), 0, 0);
    const double largest = LargestFittingZoom(kDesignClient, around, available.size());
    QVERIFY(largest < ZoomStepUp(largest));
    form->txtHilfe.setText(QString());
    double last = form->zoom.factor();
    for (int i = 0; i < 16; ++i) {
        press(*form, Qt::Key_Plus, Qt::ControlModifier);
        const double now = form->zoom.factor();
        QVERIFY(now >= last);
        QVERIFY2(now == ZoomStepUp(last) || now == largest, qPrintable(QString::number(now)));
        QVERIFY2(available.contains(form->frameGeometry()), qPrintable(QString::number(now)));
        QCOMPARE(form->txtHilfe.text().isEmpty(), ZoomStepUp(last) <= largest);
        last = now;
    }
    QCOMPARE(form->zoom.factor(), largest);
    QCOMPARE(form->txtHilfe.text(), QString::fromUtf16(kHintZoomLimit));

    press(*form, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), ZoomStepDown(largest));
    press(*form, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form->zoom.factor(), std::min(1.0, largest));
    QVERIFY(available.contains(form->frameGeometry()));
}

void TestProjector::tallyNumbersGrowWithTheZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("300 %") << 3.0;
}

// The count "B" prints on the grid is as many times larger on the screen as the zoom makes the
// window: in the surface's device pixels its letters stand the zoom times as tall as at zoom 1
// and cover the zoom's square times as many pixels, within the rounding of a glyph's edges.
void TestProjector::tallyNumbersGrowWithTheZoom()
{
    QFETCH(double, zoom);
    // The black label over the yellow box: the pixels that are dark after "B" and were not
    // before it.
    const auto label = [](Form1& form) {
        click(form.Command5);
        const QImage before = form.picWeg.image().copy();
        click(form.cmdB);
        const QImage after = form.picWeg.image().copy();
        QRect box;
        int pixels = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y) && qGray(after.pixel(x, y)) < 64) {
                    box |= QRect(x, y, 1, 1);
                    ++pixels;
                }
        return std::pair(box, pixels);
    };
    const auto design = openActiveOn(QStringLiteral("Desk"));
    const auto [designBox, designPixels] = label(*design);
    QVERIFY(designPixels > 5);
    design->zoom.SetZoom(zoom);
    const auto [box, pixels] = label(*design);
    QVERIFY2(qAbs(box.height() - designBox.height() * zoom) <= zoom + 1,
             qPrintable(QStringLiteral("%1 against %2").arg(box.height()).arg(designBox.height())));
    const double share = pixels / (designPixels * zoom * zoom);
    QVERIFY2(share > 0.6 && share < 1.6, qPrintable(QString::number(share)));
}

QTEST_MAIN(TestProjector)
#include "tst_projector.moc"
