// The controls over Qt Widgets: change behaviours, locked boxes, the deferred widget refresh,
// user input during a routine that lets events run, teardown, check box, scroll bar, mouse events
// on labels and shapes, colours and twips, and the drawing surface's coordinates and drawing
// operations.
#include "app/form1.h"
#include "surface_design.h"
#include "toolkit/cached_scroll_bar.h"
#include "toolkit/containers.h"
#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/event_loop.h"
#include "toolkit/look.h"
#include "toolkit/text_box.h"
#include "window_checks.h"

#include <QAccessible>
#include <QStyleHints>
#include <QtTest>

#include <chrono>
#include <limits>
#include <optional>

using namespace korvanta;

namespace {

// A window with one control of each kind, created the way the main window creates its controls.
struct Fixture {
    QWidget window;
    Panel panel;
    TextBox box;
    TextBox other;
    TextBox locked;
    MultiLineTextBox log;
    Button button;
    CheckBox check;
    ScrollBar bar;
    Label label;
    LineShape line;

    Fixture()
    {
        UseClassicLook();
        window.resize(600, 400);
        panel.create(&window, "panel", {.left = 3000, .top = 0, .width = 3000, .height = 3000, .flat = true});
        box.create(&window, "box", {.left = 0, .top = 0, .width = 1500, .height = 375, .text = "0"});
        other.create(&window, "other", {.left = 0, .top = 450, .width = 1500, .height = 375, .text = "a"});
        locked.create(&window, "locked",
                      {.left = 0, .top = 900, .width = 1500, .height = 375, .text = "12", .locked = true});
        log.create(&window, "log", {.left = 0, .top = 1350, .width = 2500, .height = 1500});
        button.create(&window, "button",
                      {.left = 0, .top = 3000, .width = 1200, .height = 375, .text = "go"});
        check.create(&window, "check", {.left = 0, .top = 3450, .width = 1500, .height = 375, .text = "tick"},
                     1);
        bar.create(&window, "bar", {.left = 0, .top = 3900, .width = 2400, .height = 255}, 6, 60, 12, 1);
        label.create(panel.widget(), "label",
                     {.left = 0, .top = 0, .width = 1500, .height = 600, .text = "label"});
        line.create(panel.shapes(), "line", Qt::black, 2, true, {300, 1500}, {2700, 1500});
        window.show();
    }
};

QLineEdit* editOf(TextBox& box)
{
    return box.lineEdit();
}

// What a multi-line box's widget shows for a text: its CR LF line breaks as lines.
QString shownLines(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

void postClick(QWidget* widget)
{
    const QPointF at(widget->width() / 2, widget->height() / 2);
    const QPointF global = widget->mapToGlobal(at);
    QCoreApplication::postEvent(widget,
                                new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                Qt::NoButton, Qt::NoModifier));
}

void postMove(QWidget* widget, QPointF at)
{
    QCoreApplication::postEvent(widget,
                                new QMouseEvent(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                                                Qt::NoButton, Qt::NoModifier));
}

// Whether every widget of the fixture shows the state of its control.
QString staleWidgets(Fixture& f)
{
    QStringList stale;
    for (TextBox* box : {&f.box, &f.other, &f.locked}) {
        if (editOf(*box)->text() != box->text())
            stale << QStringLiteral("%1 shows \"%2\" for \"%3\"")
                         .arg(box->widget()->objectName(), editOf(*box)->text(), box->text());
    }
    if (f.log.textEdit()->toPlainText() != shownLines(f.log.text()))
        stale << QStringLiteral("log shows \"%1\" for \"%2\"")
                     .arg(f.log.textEdit()->toPlainText(), f.log.text());
    return stale.join(u'\n');
}

// The kinds of user input that reach a routine between two of its yields.
enum class Input { KeyIntoBox, KeyIntoList, Click, MoveOverList };

// A syncable whose refresh can destroy another one, and which records being refreshed.
struct Probe : Syncable {
    std::function<void()> onSync;
    int synced = 0;
    void touch() { markDirty(); }
    void sync() override
    {
        ++synced;
        if (onSync)
            onSync();
    }
};

}  // namespace

class TestToolkit : public QObject {
    Q_OBJECT

private slots:
    void changeRunsInsideAssignment();
    void sameTextRunsNothing();
    void typingRunsChange();
    void lockedBoxRefusesTyping();
    void cascadeRunsNested();
    void widgetsRefreshWhenBackInEventLoop();
    void clickLeavesWidgetsUpToDate();
    void refreshIsThrottledInsideRoutine();
    void inputBetweenYieldsKeepsWrites_data();
    void inputBetweenYieldsKeepsWrites();
    void movingMouseRefreshesAtThePacedRate();
    void windowPaintsAtMostOnceAFrame();
    void nestedYields();
    void pacerLetsEventsRunInItsFirstPass();
    void destroyedWhileRefreshPending();
    void accessibleNamesOfSuccessiveWindows();
    void doubleClickNeedsThePointerToStay();
    void multiLineKeepsCrLf();
    void checkBoxValue();
    void scrollBarChangeAndScroll();
    void labelTakesMouseAndShapesDoNot();
    void controlArrayHandlerGetsIndex();
    void doubleClickIsNotASecondButtonDown();
    void longTextIsShownWhole();
    void palette_data();
    void palette();
    void twips();
    void surfaceCorners();
    void surfaceDotIsRound_data();
    void surfaceDotIsRound();
    void surfaceThickLines_data();
    void surfaceThickLines();
    void surfaceBoxAndCls();
    void surfacePrintAndPosition();
    void surfaceIgnoresUnrepresentableCoordinates();
    void surfaceMouseInUserCoordinates();
    void surfaceShowsDrawingUnderShapes();
    void surfaceDrawingAfterClsShowsWhenRead();
    void cachedScrollBarLooksLikeAPlainOne_data();
    void cachedScrollBarLooksLikeAPlainOne();
    void pacerYieldsFirstThenAboutEveryMillisecond();
};

void TestToolkit::changeRunsInsideAssignment()
{
    Fixture f;
    QStringList seen;
    f.box.onChange = [&] { seen << f.box.text() + "=" + QString::number(f.box.number()); };
    seen << "before";
    f.box.setText(QStringLiteral(" 7.5"));
    seen << "after";
    f.box.setText(QLatin1StringView("&H10"));
    QCOMPARE(seen, (QStringList{"before", " 7.5=7.5", "after", "&H10=16"}));
}

void TestToolkit::sameTextRunsNothing()
{
    Fixture f;
    int changes = 0;
    f.box.onChange = [&] { ++changes; };
    f.box.setText(QStringLiteral("0"));
    f.box.setText(QLatin1StringView("0"));
    QCOMPARE(changes, 0);
    f.box.setText(QStringLiteral("0 "));  // a different text with the same number
    QCOMPARE(changes, 1);
}

void TestToolkit::typingRunsChange()
{
    Fixture f;
    QStringList seen;
    f.box.onChange = [&] { seen << f.box.text(); };
    editOf(f.box)->selectAll();
    QTest::keyClicks(editOf(f.box), "-3");
    QCOMPARE(seen, (QStringList{"-", "-3"}));
    QCOMPARE(f.box.number(), -3.0);
}

void TestToolkit::lockedBoxRefusesTyping()
{
    Fixture f;
    int changes = 0;
    f.locked.onChange = [&] { ++changes; };
    editOf(f.locked)->setFocus();
    QTest::keyClicks(editOf(f.locked), "99");
    QCOMPARE(f.locked.text(), QStringLiteral("12"));
    QCOMPARE(changes, 0);
    f.locked.setText(QStringLiteral(" 13"));
    QCOMPARE(changes, 1);
    QCoreApplication::processEvents();
    QCOMPARE(editOf(f.locked)->text(), QStringLiteral(" 13"));
}

void TestToolkit::cascadeRunsNested()
{
    Fixture f;
    QStringList order;
    f.box.onChange = [&] {
        order << "box";
        f.other.setText(f.box.text() + "!");
        order << "box done";
    };
    f.other.onChange = [&] { order << "other " + f.other.text(); };
    f.box.setText(QStringLiteral("1"));
    QCOMPARE(order, (QStringList{"box", "other 1!", "box done"}));
}

void TestToolkit::widgetsRefreshWhenBackInEventLoop()
{
    Fixture f;
    f.box.setText(QStringLiteral("new"));
    f.box.setVisible(false);
    f.other.setBackColor(QColor(1, 2, 3));
    f.label.setLeft(1500);
    // Only the state has changed so far; the widgets follow once control is back in the loop.
    QCOMPARE(editOf(f.box)->text(), QStringLiteral("0"));
    QVERIFY(!editOf(f.box)->isHidden());
    QCoreApplication::processEvents();
    QCOMPARE(editOf(f.box)->text(), QStringLiteral("new"));
    QVERIFY(editOf(f.box)->isHidden());
    QCOMPARE(editOf(f.other)->palette().color(QPalette::Base), QColor(1, 2, 3));
    QCOMPARE(f.label.widget()->x(), 100);
}

void TestToolkit::clickLeavesWidgetsUpToDate()
{
    Fixture f;
    f.button.onClick = [&] {
        f.box.setText(QStringLiteral("clicked"));
        f.log.append(u"\r\nline");
    };
    QTest::mouseClick(f.button.widget(), Qt::LeftButton);
    QCOMPARE(editOf(f.box)->text(), QStringLiteral("clicked"));
    QCOMPARE(f.log.textEdit()->toPlainText(), QStringLiteral("\nline"));
}

void TestToolkit::refreshIsThrottledInsideRoutine()
{
    Fixture f;
    int shown = 0;
    QObject::connect(editOf(f.box), &QLineEdit::textChanged, [&] { ++shown; });
    constexpr int passes = 2000;
    f.button.onClick = [&] {
        for (int i = 0; i < passes; ++i) {
            DoEvents();
            f.box.setText(QString::number(i));
        }
    };
    QTest::mouseClick(f.button.widget(), Qt::LeftButton);
    // The widget shows the final state, but was not redrawn once per pass on the way.
    QCOMPARE(editOf(f.box)->text(), QString::number(passes - 1));
    QVERIFY2(shown < passes / 4, qPrintable(QString::number(shown)));
}

void TestToolkit::inputBetweenYieldsKeepsWrites_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("box");    // the code box after the routine
    QTest::addColumn<QString>("log");    // the result list after the routine
    QTest::addColumn<QString>("other");  // the box that the click and the hint write
    // Whether the input refreshes every widget at once; a move leaves them to the next frame.
    QTest::addColumn<bool>("discrete");

    const QString rows = QStringLiteral("row 1\r\nrow 2\r\n");
    QTest::newRow("End and a digit typed into a code box") << Input::KeyIntoBox << " 31" << rows + "row 3\r\n"
                                                           << "a" << true;
    QTest::newRow("a letter typed at the end of the result list")
        << Input::KeyIntoList << " 3" << rows + "xrow 3\r\n"
        << "a" << true;
    QTest::newRow("a click whose routine writes") << Input::Click << " 3" << rows + "click\r\nrow 3\r\n"
                                                  << "clicked" << true;
    QTest::newRow("a mouse move over the result list") << Input::MoveOverList << " 3" << rows + "row 3\r\n"
                                                       << "hint" << false;
}

// A routine that writes and lets events run, as a search does, while the user types, clicks and
// moves the mouse: the input is queued between two yields within one frame, so the widgets have
// not been refreshed since the routine's writes. The user must edit what the routine wrote, and
// no write of the routine may be lost.
void TestToolkit::inputBetweenYieldsKeepsWrites()
{
    QFETCH(Input, input);
    Fixture f;
    f.button.onClick = [&] {
        f.other.setText(QStringLiteral("clicked"));
        f.log.append(u"click\r\n");
    };
    f.log.onMouseMove = [&](const MouseInfo&) { f.other.setText(QStringLiteral("hint")); };

    DoEvents();
    Refresher::flush();  // a frame was shown just now
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    f.box.setText(QStringLiteral(" 3"));
    f.log.append(u"row 1\r\n");
    f.log.append(u"row 2\r\n");
    switch (input) {
    case Input::KeyIntoBox:
        PostKey(editOf(f.box), Qt::Key_End);
        PostKey(editOf(f.box), Qt::Key_1, {}, QStringLiteral("1"));
        break;
    case Input::KeyIntoList:
        PostKey(f.log.textEdit(), Qt::Key_End, Qt::ControlModifier);
        PostKey(f.log.textEdit(), Qt::Key_X, {}, QStringLiteral("x"));
        break;
    case Input::Click:
        postClick(f.button.widget());
        break;
    case Input::MoveOverList:
        postMove(f.log.textEdit()->viewport(), QPointF(20, 20));
        break;
    }
    DoEvents();
    QFETCH(QString, box);
    QFETCH(QString, log);
    QFETCH(QString, other);
    QFETCH(bool, discrete);
    const QString row3 = QStringLiteral("row 3\r\n");
    QCOMPARE(f.box.text(), box);
    QCOMPARE(f.log.text(), log.chopped(row3.size()));
    QCOMPARE(f.other.text(), other);
    if (discrete)
        QVERIFY2(staleWidgets(f).isEmpty(), qPrintable(staleWidgets(f)));
    else if (sinceFrame.elapsed() < 10)  // still inside the frame (a stalled machine may pass it)
        QCOMPARE(editOf(f.other)->text(), QStringLiteral("a"));

    // The routine goes on writing; the user's edit does not undo it.
    f.log.append(row3);
    DoEvents();
    QCOMPARE(f.box.text(), box);
    QCOMPARE(f.log.text(), log);
    QCOMPARE(f.other.text(), other);
    QCoreApplication::processEvents();
    QVERIFY2(staleWidgets(f).isEmpty(), qPrintable(staleWidgets(f)));
}

// A routine that writes and lets events run in every pass while the mouse moves over a control
// between any two yields: each move's behaviour runs at once, but the widgets are refreshed at
// most once a frame (about 60 times a second), not once per move.
void TestToolkit::movingMouseRefreshesAtThePacedRate()
{
    Fixture f;
    Probe probe;
    int moves = 0;
    f.log.onMouseMove = [&](const MouseInfo&) {
        ++moves;
        f.other.setText(QString::number(moves));
    };
    Refresher::flush();
    QElapsedTimer clock;
    clock.start();
    int passes = 0;
    while (clock.elapsed() < 200) {
        ++passes;
        probe.touch();
        postMove(f.log.textEdit()->viewport(), QPointF(20 + passes % 2, 20));
        DoEvents();
    }
    const qint64 frames = clock.elapsed() / 16 + 2;
    QCOMPARE(moves, passes);
    QCOMPARE(f.other.text(), QString::number(passes));
    QVERIFY2(probe.synced <= frames,
             qPrintable(QStringLiteral("%1 refreshes in %2 passes and %3 ms")
                            .arg(probe.synced)
                            .arg(passes)
                            .arg(clock.elapsed())));
    QVERIFY(probe.synced >= 1);  // the widgets do follow while the mouse moves
    QCoreApplication::processEvents();
    QCOMPARE(editOf(f.other)->text(), QString::number(passes));
}

// A window that paints at most once a frame, with a child that counts its paints and notes
// whether it was painted since it was last changed.
struct PacedWindow : QWidget {
    bool paced = true;
    PaintPacer pacer{*this};
    struct Child : QWidget {
        using QWidget::QWidget;
        int paints = 0;
        bool stale = false;
        std::chrono::milliseconds cost{0};  // how long a paint takes at least
        void change()
        {
            stale = true;
            update();
        }
        void paintEvent(QPaintEvent*) override
        {
            ++paints;
            stale = false;
            QPainter(this).fillRect(rect(), paints % 2 ? Qt::red : Qt::blue);
            QElapsedTimer painting;
            painting.start();
            while (painting.elapsed() < cost.count()) {
            }
        }
    } child{this};
    bool event(QEvent* event) override
    {
        if (paced && pacer.holds(*event))
            return true;
        const bool handled = QWidget::event(event);
        if (paced)
            pacer.handled(*event);
        return handled;
    }
};

// Changes many times a frame, as a search finding row after row makes them, both as requests for
// a later paint and as immediate repaints: a paced window paints at most about once a frame
// (where an unpaced one paints far more often), rests nine times as long as a costly paint took
// before the next, and always paints the last change.
void TestToolkit::windowPaintsAtMostOnceAFrame()
{
    struct Case {
        bool paced;
        std::chrono::milliseconds cost;
    };
    for (const Case c : {Case{false, {}}, Case{true, {}}, Case{true, std::chrono::milliseconds(5)}}) {
        PacedWindow window;
        window.paced = c.paced;
        window.resize(200, 100);
        window.child.setGeometry(10, 10, 100, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!window.child.stale && window.child.paints > 0);
        window.child.paints = 0;
        window.child.cost = c.cost;
        QElapsedTimer clock;
        clock.start();
        int changes = 0;
        while (clock.elapsed() < 300) {
            window.child.change();
            if (++changes % 2 == 0)
                window.child.repaint();
            QCoreApplication::processEvents();
        }
        // At least a frame, or ten times a paint's cost, from the start of one paint to the next.
        const qint64 gap = std::max<qint64>(16, 10 * c.cost.count());
        const qint64 most = clock.elapsed() / gap + 2;
        const QString counts = QStringLiteral("%1 paints for %2 changes in %3 ms")
                                   .arg(window.child.paints)
                                   .arg(changes)
                                   .arg(clock.elapsed());
        if (c.paced)
            QVERIFY2(window.child.paints <= most && window.child.paints >= 2, qPrintable(counts));
        else
            QVERIFY2(window.child.paints > clock.elapsed() / 16 + 2, qPrintable(counts));
        // The last change is painted soon after.
        QTRY_VERIFY_WITH_TIMEOUT(!window.child.stale, 200);
    }
}

// A click during a yielding routine starts a second yielding routine (as a second search does);
// input reaches both, and once both are done the widgets are refreshed as usual again.
void TestToolkit::nestedYields()
{
    Fixture f;
    QStringList seen;
    f.button.onClick = [&] {
        seen << "inner starts";
        Refresher::flush();
        f.box.setText(QStringLiteral(" 7"));
        PostKey(editOf(f.box), Qt::Key_End);
        PostKey(editOf(f.box), Qt::Key_2, {}, QStringLiteral("2"));
        DoEvents();
        QVERIFY2(staleWidgets(f).isEmpty(), qPrintable(staleWidgets(f)));
        f.log.append(u"inner\r\n");
        DoEvents();
        seen << "inner ends " + f.box.text();
    };

    Refresher::flush();
    f.log.append(u"outer\r\n");
    postClick(f.button.widget());
    DoEvents();
    seen << "outer goes on";
    f.other.setText(QStringLiteral("outer"));
    PostKey(editOf(f.other), Qt::Key_End);
    PostKey(editOf(f.other), Qt::Key_Exclam, {}, QStringLiteral("!"));
    DoEvents();
    QCOMPARE(seen, (QStringList{"inner starts", "inner ends  72", "outer goes on"}));
    QCOMPARE(f.log.text(), QStringLiteral("outer\r\ninner\r\n"));
    QCOMPARE(f.other.text(), QStringLiteral("outer!"));

    // Back in the event loop: a write shows once control returns there, a click's writes at once.
    f.locked.setText(QStringLiteral("done"));
    QTRY_COMPARE(editOf(f.locked)->text(), QStringLiteral("done"));
    f.button.onClick = [&] { f.box.setText(QStringLiteral("clicked")); };
    QTest::mouseClick(f.button.widget(), Qt::LeftButton);
    QCOMPARE(editOf(f.box)->text(), QStringLiteral("clicked"));
}

// A loop's first pass lets events run even right after another routine did.
// Right after another yield, a new loop's first pass still lets events run.
void TestToolkit::pacerLetsEventsRunInItsFirstPass()
{
    struct Receiver : QObject {
        int events = 0;
        bool event(QEvent* event) override
        {
            if (event->type() == QEvent::User)
                ++events;
            return QObject::event(event);
        }
    } receiver;
    DoEvents();
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    EventPacer pacer;
    pacer.pass();
    QCOMPARE(receiver.events, 1);
}

void TestToolkit::destroyedWhileRefreshPending()
{
    // A refresh that destroys an item still waiting for its own refresh: the item is not touched.
    {
        std::optional<Probe> first;
        std::optional<Probe> second;
        first.emplace();
        second.emplace();
        first->onSync = [&] { second.reset(); };
        first->touch();
        second->touch();
        Refresher::flush();
        QCOMPARE(first->synced, 1);
        QVERIFY(!second);
    }

    // A control destroyed with a refresh pending: its widget goes, and nothing refreshes it, also
    // when the refresh runs while the widget is being deleted (its container sees it go).
    {
        struct Container : QWidget {
            bool event(QEvent* event) override
            {
                if (event->type() == QEvent::ChildRemoved)
                    Refresher::flush();
                return QWidget::event(event);
            }
        } window;
        auto box = std::make_unique<TextBox>();
        box->create(&window, "box", {.width = 1500, .height = 375, .text = "0"});
        QPointer<QWidget> widget = box->widget();
        box->setText(QStringLiteral("pending"));
        box->setVisible(false);
        box.reset();
        QVERIFY(!widget);
        Refresher::flush();
        QCoreApplication::processEvents();
    }
}

// Asking every widget of a window for its accessible name, deleting the window and doing the same
// in a new one: the interfaces of the first window's widgets go with them.
void TestToolkit::accessibleNamesOfSuccessiveWindows()
{
    QList<QAccessible::Id> firstIds;
    for (int round = 0; round < 2; ++round) {
        auto form = std::make_unique<Form1>();
        form->show();
        QCoreApplication::processEvents();
        int named = 0;
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(face);
            if (!face->text(QAccessible::Name).isEmpty())
                ++named;
            if (round == 0)
                firstIds << QAccessible::uniqueId(face);
        }
        QVERIFY(named > 0);
        form.reset();
        QCoreApplication::processEvents();
    }
    QVERIFY(!firstIds.isEmpty());
    int cached = 0;
    for (QAccessible::Id id : firstIds) {
        if (QAccessible::accessibleInterface(id))
            ++cached;
    }
    QCOMPARE(cached, 0);
}

void TestToolkit::multiLineKeepsCrLf()
{
    Fixture f;
    f.log.append(u"\r\n(- 1, 0) -1  0");
    f.log.append(u"\r");
    QCoreApplication::processEvents();
    f.log.append(u"\nsecond");
    QCoreApplication::processEvents();
    QCOMPARE(f.log.text(), QStringLiteral("\r\n(- 1, 0) -1  0\r\nsecond"));
    QCOMPARE(f.log.textEdit()->toPlainText(), QStringLiteral("\n(- 1, 0) -1  0\nsecond"));

    f.log.setText(QStringLiteral("a"));
    QCoreApplication::processEvents();
    QCOMPARE(f.log.textEdit()->toPlainText(), QStringLiteral("a"));

    // Typing into the box goes into its text, with CR LF line breaks.
    f.log.textEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(f.log.textEdit(), Qt::Key_Return);
    QTest::keyClicks(f.log.textEdit(), "b");
    QCOMPARE(f.log.text(), QStringLiteral("a\r\nb"));
}

void TestToolkit::checkBoxValue()
{
    Fixture f;
    int clicks = 0;
    f.check.onClick = [&] { ++clicks; };
    QCOMPARE(f.check.value(), 1);
    QTest::mouseClick(f.check.widget(), Qt::LeftButton, {}, QPoint(8, 10));
    QCOMPARE(f.check.value(), 0);
    QCOMPARE(clicks, 1);
    f.check.setValue(1);
    QCoreApplication::processEvents();
    QVERIFY(f.check.checkBox()->isChecked());
    QCOMPARE(clicks, 1);  // assigning the value is not a click
}

void TestToolkit::scrollBarChangeAndScroll()
{
    Fixture f;
    QStringList seen;
    f.bar.onChange = [&] { seen << "change " + QString::number(f.bar.value()); };
    f.bar.onScroll = [&] { seen << "scroll " + QString::number(f.bar.value()); };

    f.bar.setValue(13);
    f.bar.setValue(13);
    f.bar.setValue(500);  // kept inside Min..Max
    QCOMPARE(seen, (QStringList{"change 13", "change 60"}));
    QCoreApplication::processEvents();
    QCOMPARE(f.bar.scrollBar()->value(), 60);

    // A click on the left arrow steps by 1.
    seen.clear();
    QTest::mouseClick(f.bar.widget(), Qt::LeftButton, {}, QPoint(4, f.bar.widget()->height() / 2));
    QCOMPARE(seen, (QStringList{"change 59"}));

    // Dragging the thumb reports every position as a scroll.
    seen.clear();
    f.bar.scrollBar()->setSliderDown(true);
    f.bar.scrollBar()->setSliderPosition(30);
    f.bar.scrollBar()->setSliderDown(false);
    QCOMPARE(seen, (QStringList{"scroll 30"}));
    QCOMPARE(f.bar.value(), 30);
}

void TestToolkit::labelTakesMouseAndShapesDoNot()
{
    Fixture f;
    int panelMoves = 0;
    int labelMoves = 0;
    f.panel.onMouseMove = [&](const MouseInfo&) { ++panelMoves; };
    f.label.onMouseMove = [&](const MouseInfo&) { ++labelMoves; };
    QTest::mouseMove(f.label.widget(), QPoint(10, 10));
    QCOMPARE(labelMoves, 1);
    QCOMPARE(panelMoves, 0);

    // The line at y = 1500 twips lies on the panel; a move over it belongs to the panel.
    MouseInfo where;
    f.panel.onMouseMove = [&](const MouseInfo& info) {
        ++panelMoves;
        where = info;
    };
    QTest::mouseMove(f.panel.widget(), QPoint(100, 100));
    QCOMPARE(panelMoves, 1);
    QCOMPARE(where.x, 1500.0);
    QCOMPARE(where.y, 1500.0);
}

void TestToolkit::doubleClickIsNotASecondButtonDown()
{
    Fixture f;
    QStringList seen;
    f.label.onMouseDown = [&](const MouseInfo& info) {
        seen << "down " + QString::number(int(info.buttons));
    };
    f.label.onDoubleClick = [&](const MouseInfo&) { seen << "double"; };
    // What Qt delivers to a widget for a double click: press, release, double click, release.
    QTest::mouseClick(f.label.widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(f.label.widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f.label.widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(seen, (QStringList{"down 1", "double"}));

    // Two separate clicks are two button-downs, whatever the button.
    seen.clear();
    QTest::mouseClick(f.label.widget(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(f.label.widget(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(seen, (QStringList{"down 2", "down 2"}));

    // The same through the window system: press, release, press + double click, release.
    seen.clear();
    QTest::mouseDClick(f.window.windowHandle(), Qt::LeftButton, {},
                       f.label.widget()->mapTo(&f.window, QPoint(5, 5)));
    QCOMPARE(seen, (QStringList{"down 1", "double"}));
}

// Qt's rule decides what a double click is: the second press counts only while the pointer stayed
// within the double-click distance of the first press. Leaving and coming back within the
// double-click time makes it a new button-down.
void TestToolkit::doubleClickNeedsThePointerToStay()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QStringList seen;
    f.label.onMouseDown = [&](const MouseInfo&) { seen << "down"; };
    f.label.onDoubleClick = [&](const MouseInfo&) { seen << "double"; };
    QWindow* window = f.window.windowHandle();
    const QPoint at = f.label.widget()->mapTo(&f.window, QPoint(5, 5));
    const QPoint away(590, 390);  // the bare window, no control
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Through the window system, with a clock of our own well past any earlier press.
    int time = QTest::lastMouseTimestamp + 10 * interval;
    auto send = [&](QEvent::Type type, QPoint where) {
        const bool press = type == QEvent::MouseButtonPress;
        time += 10;
        qt_handleMouseEvent(window, where, window->mapToGlobal(where), press ? Qt::LeftButton : Qt::NoButton,
                            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, {}, time);
        QCoreApplication::processEvents();
    };

    send(QEvent::MouseMove, at);
    send(QEvent::MouseButtonPress, at);
    send(QEvent::MouseButtonRelease, at);
    send(QEvent::MouseMove, at + QPoint(1, 1));  // within the double-click distance
    send(QEvent::MouseButtonPress, at);
    send(QEvent::MouseButtonRelease, at);
    QCOMPARE(seen, (QStringList{"down", "double"}));

    seen.clear();
    time += 10 * interval;
    send(QEvent::MouseButtonPress, at);
    send(QEvent::MouseButtonRelease, at);
    send(QEvent::MouseMove, away);
    send(QEvent::MouseMove, at);
    send(QEvent::MouseButtonPress, at);
    send(QEvent::MouseButtonRelease, at);
    QCOMPARE(seen, (QStringList{"down", "down"}));
    QTest::lastMouseTimestamp = time + 10 * interval;
}

void TestToolkit::longTextIsShownWhole()
{
    Fixture f;
    const QString text(40000, QLatin1Char('7'));
    f.box.setText(text);
    QCoreApplication::processEvents();
    QCOMPARE(editOf(f.box)->text().size(), 40000);
    editOf(f.box)->end(false);
    QTest::keyClick(editOf(f.box), Qt::Key_Backspace);
    QCOMPARE(f.box.text(), text.left(39999));
}

void TestToolkit::controlArrayHandlerGetsIndex()
{
    QWidget window;
    ControlArray<TextBox, 3> boxes;
    QList<int> changed;
    boxes.each([&](int index, TextBox& box) {
        box.create(&window, QStringLiteral("box(%1)").arg(index),
                   {.left = 400 * index, .width = 375, .height = 375, .text = "0"});
        box.onChange = [&changed, index] { changed << index; };
    });
    boxes[2].setText(QStringLiteral("5"));
    QTest::keyClicks(boxes[0].lineEdit(), "1");
    boxes[1].setText(QStringLiteral("0"));  // the same text: no change
    QCOMPARE(changed, (QList<int>{2, 0}));
    QCOMPARE(boxes[0].text(), QStringLiteral("10"));  // the cursor of a new box stands at its start
    QCOMPARE(window.findChild<QLineEdit*>("box(2)"), boxes[2].lineEdit());
}

void TestToolkit::palette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("color");
    QTest::newRow("5 magenta") << 5 << QColor(128, 0, 128);
    QTest::newRow("10 light green") << 10 << QColor(0, 255, 0);
    QTest::newRow("11 light cyan") << 11 << QColor(0, 255, 255);
    QTest::newRow("12 light red") << 12 << QColor(255, 0, 0);
    QTest::newRow("13 light magenta") << 13 << QColor(255, 0, 255);
    QTest::newRow("14 yellow") << 14 << QColor(255, 255, 0);
    QTest::newRow("0 black") << 0 << QColor(0, 0, 0);
    QTest::newRow("15 white") << 15 << QColor(255, 255, 255);
}

void TestToolkit::palette()
{
    QFETCH(int, index);
    QFETCH(QColor, color);
    QCOMPARE(QBColor(index), color);
}

void TestToolkit::twips()
{
    QCOMPARE(TwipsToPixels(7080), 472);
    QCOMPARE(TwipsToPixels(5415), 361);
    QCOMPARE(TwipsToPixels(12780), 852);
    QCOMPARE(TwipsToPixels(9990), 666);
    QCOMPARE(PixelsToTwips(24), 360);
    QCOMPARE(RGB(1, 2, 3), QColor(1, 2, 3));
}

namespace {

struct SurfaceFixture {
    QWidget window;
    DrawingSurface surface;
    SurfaceFixture()
    {
        window.resize(400, 400);
        surface.create(&window, "surface", PicWegDesign());
        surface.Scale(-12, 12, 12, -12);
    }
    QColor at(int x, int y) const { return surface.image().pixelColor(x, y); }
    int last() const { return surface.image().width() - 1; }
};

}  // namespace

void TestToolkit::surfaceCorners()
{
    SurfaceFixture f;
    const int w = f.last();
    QCOMPARE(f.surface.image().size(), QSize(359, 359));  // inside the flat border
    // The corners given to Scale are the corners of the drawable area.
    const QPointF topLeft = f.surface.toPixel(-12, 12);
    const QPointF bottomRight = f.surface.toPixel(12, -12);
    QVERIFY(std::abs(topLeft.x()) < 1e-4 && std::abs(topLeft.y()) < 1e-4);
    QVERIFY(std::abs(bottomRight.x() - 359) < 1e-4 && std::abs(bottomRight.y() - 359) < 1e-4);
    f.surface.setDrawWidth(1);
    f.surface.setForeColor(Qt::red);
    f.surface.Line(-12, -12, -12, 12);  // left edge
    f.surface.Line(12, -12, 12, 12);    // right edge
    f.surface.Line(-12, 12, 12, 12);    // top edge, y grows upward
    f.surface.Line(-12, 0, 12, 0);      // the x axis through the middle
    for (int y : {0, 100, w}) {
        QCOMPARE(f.at(0, y), QColor(Qt::red));
        QCOMPARE(f.at(w, y), QColor(Qt::red));
    }
    QCOMPARE(f.at(1, 100), QColor(Qt::white));
    QCOMPARE(f.at(w - 1, 100), QColor(Qt::white));
    QCOMPARE(f.at(100, 0), QColor(Qt::red));
    QCOMPARE(f.at(100, 1), QColor(Qt::white));
    QCOMPARE(f.at(100, w), QColor(Qt::white));  // no line along the bottom edge
    QCOMPARE(f.at(100, w / 2), QColor(Qt::red));
    QCOMPARE(f.at(100, w / 2 + 1), QColor(Qt::white));
    QCOMPARE(f.at(100, w / 2 - 1), QColor(Qt::white));
    QCOMPARE(f.surface.currentX(), 12.0);
    QCOMPARE(f.surface.currentY(), 0.0);
}

void TestToolkit::surfaceDotIsRound_data()
{
    QTest::addColumn<int>("width");
    for (int width : {1, 2, 3, 5, 6, 8, 10})
        QTest::addRow("%d pixels", width) << width;
}

void TestToolkit::surfaceDotIsRound()
{
    QFETCH(int, width);
    SurfaceFixture f;
    f.surface.setDrawWidth(width);
    f.surface.setForeColor(Qt::black);
    f.surface.PSet(1, -1);
    const QImage image = f.surface.image();
    QRect inked;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::black)) {
                inked |= QRect(x, y, 1, 1);
                ++count;
            }
    // DrawWidth pixels wide and high, centred on the point, and round: the corners of its square
    // stay empty once the dot is wide enough to have corners.
    QCOMPARE(inked.width(), width);
    QCOMPARE(inked.height(), width);
    const QPointF centre = f.surface.toPixel(1, -1);
    QVERIFY(std::abs(inked.x() + width / 2.0 - centre.x()) <= 0.5);
    QVERIFY(std::abs(inked.y() + width / 2.0 - centre.y()) <= 0.5);
    if (width >= 5) {
        for (QPoint corner : {inked.topLeft(), inked.topRight(), inked.bottomLeft(), inked.bottomRight()})
            QCOMPARE(image.pixelColor(corner), QColor(Qt::white));
        QVERIFY(count < width * width);
    } else {
        QVERIFY(count >= width * width - 4);
    }
}

void TestToolkit::surfaceThickLines_data()
{
    QTest::addColumn<int>("width");
    for (int width : {1, 2, 3, 8})
        QTest::addRow("%d pixels", width) << width;
}

void TestToolkit::surfaceThickLines()
{
    QFETCH(int, width);
    SurfaceFixture f;
    f.surface.setDrawWidth(width);
    f.surface.setForeColor(Qt::blue);
    f.surface.Line(-5, 2, 5, 2);    // horizontal
    f.surface.Line(-8, -8, -8, 8);  // vertical
    const QImage image = f.surface.image();
    auto run = [&](QPoint from, QPoint step) {
        int n = 0;
        for (QPoint p = from; image.rect().contains(p); p += step)
            n += image.pixelColor(p) == QColor(Qt::blue);
        return n;
    };
    const QPointF middle = f.surface.toPixel(0, 2);
    QCOMPARE(run(QPoint(int(middle.x()), 0), QPoint(0, 1)), width);  // across the horizontal line
    const QPointF side = f.surface.toPixel(-8, 0);
    QCOMPARE(run(QPoint(0, int(side.y())), QPoint(1, 0)), width);  // across the vertical line
    // Along the horizontal line: from end to end, plus the round tips.
    const int length = int(std::lround(f.surface.toPixel(5, 2).x() - f.surface.toPixel(-5, 2).x())) + 1;
    int inked = 0;
    for (int x = 0; x < image.width(); ++x)
        inked += image.pixelColor(x, int(middle.y())) == QColor(Qt::blue) && std::abs(x - middle.x()) < 100;
    QVERIFY2(inked >= length && inked <= length + width,
             qPrintable(QStringLiteral("%1 of %2").arg(inked).arg(length)));

    // The border of a box is DrawWidth wide, centred on its edge.
    f.surface.Cls();
    f.surface.Box(-4, 4, 4, -4, Qt::red, false);
    const QPointF left = f.surface.toPixel(-4, 0);
    int border = 0;
    for (int x = 0; x < image.width() / 2; ++x)
        border += f.surface.image().pixelColor(x, int(left.y())) == QColor(Qt::red);
    QCOMPARE(border, width);
    const QPointF centre = f.surface.toPixel(0, 0);
    QCOMPARE(f.surface.image().pixelColor(centre.toPoint()), QColor(Qt::white));
}

void TestToolkit::surfaceBoxAndCls()
{
    SurfaceFixture f;
    f.surface.setDrawWidth(1);
    f.surface.Box(1, 1, 3, -1, QColor(255, 255, 0), true);
    const QPointF inside = f.surface.toPixel(2, 0);
    QCOMPARE(f.at(int(inside.x()), int(inside.y())), QColor(255, 255, 0));
    QCOMPARE(f.surface.currentX(), 3.0);
    QCOMPARE(f.surface.currentY(), -1.0);

    f.surface.Box(-5, 5, -3, 3, Qt::blue, false);
    const QPointF corner = f.surface.toPixel(-5, 5);
    const QPointF middle = f.surface.toPixel(-4, 4);
    QCOMPARE(f.at(int(corner.x()), int(corner.y())), QColor(Qt::blue));
    QCOMPARE(f.at(int(middle.x()), int(middle.y())), QColor(Qt::white));

    f.surface.Cls();
    QCOMPARE(f.at(int(inside.x()), int(inside.y())), QColor(Qt::white));
    QCOMPARE(f.at(int(corner.x()), int(corner.y())), QColor(Qt::white));
}

void TestToolkit::surfacePrintAndPosition()
{
    SurfaceFixture f;
    f.surface.setForeColor(QColor(200, 50, 50));
    f.surface.setCurrentX(-2);
    f.surface.setCurrentY(2);
    f.surface.Print(3.0);  // " 3"
    const QPointF origin = f.surface.toPixel(-2, 2);
    int inked = 0;
    int outside = 0;
    const QImage image = f.surface.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                const bool near = x >= origin.x() - 1 && x <= origin.x() + 20 && y >= origin.y() - 1
                    && y <= origin.y() + 16;
                (near ? inked : outside) += 1;
            }
    QVERIFY(inked > 5);
    QCOMPARE(outside, 0);
    // The next print starts one line lower.
    QVERIFY(f.surface.currentY() < 2.0);
}

void TestToolkit::surfaceIgnoresUnrepresentableCoordinates()
{
    SurfaceFixture f;
    const float huge = std::numeric_limits<float>::infinity();
    f.surface.setDrawWidth(3);
    f.surface.Line(0, 0, huge, 0);
    f.surface.PSet(huge, -huge);
    f.surface.Box(0, 0, std::numeric_limits<float>::quiet_NaN(), 1, Qt::red, true);
    const QImage image = f.surface.image();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
}

void TestToolkit::surfaceMouseInUserCoordinates()
{
    SurfaceFixture f;
    f.window.show();
    MouseInfo where;
    int moves = 0;
    f.surface.onMouseMove = [&](const MouseInfo& info) {
        ++moves;
        where = info;
    };
    const QPointF pixel = f.surface.toPixel(3, -2) + f.surface.imageOffset();
    QTest::mouseMove(f.surface.widget(), pixel.toPoint());
    QCOMPARE(moves, 1);
    QVERIFY2(std::abs(where.x - 3) < 0.05 && std::abs(where.y + 2) < 0.05,
             qPrintable(QStringLiteral("%1 %2").arg(where.x).arg(where.y)));
}

void TestToolkit::surfaceShowsDrawingUnderShapes()
{
    SurfaceFixture f;
    LineShape cross;
    cross.create(f.surface.shapes(), "cross", QColor(64, 64, 64), 2, false);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));

    f.surface.setDrawWidth(10);
    f.surface.setForeColor(Qt::black);
    f.surface.PSet(-6, 6);
    cross.setX1(6);
    cross.setY1(-6);
    cross.setX2(6);
    cross.setY2(6);
    cross.setVisible(true);
    f.surface.Cls();  // clearing removes the drawing, not the line shape
    f.surface.PSet(0, 0);
    QCoreApplication::processEvents();

    const QImage shown = f.surface.widget()->grab().toImage();
    const QPoint offset = f.surface.imageOffset();
    auto shownAt = [&](double x, double y) {
        return shown.pixelColor((f.surface.toPixel(x, y) + offset).toPoint());
    };
    QCOMPARE(shownAt(0, 0), QColor(Qt::black));
    QCOMPARE(shownAt(-6, 6), QColor(Qt::white));
    QCOMPARE(shownAt(6, 0), QColor(64, 64, 64));
}

QTEST_MAIN(TestToolkit)
// What is drawn after an erase is kept until the image is read, then written out in order: the
// picture is the same as drawing straight into the image, also when text (drawn through QPainter)
// comes between fills and dots, and when more is drawn than the list holds.
void TestToolkit::surfaceDrawingAfterClsShowsWhenRead()
{
    const auto draw = [](DrawingSurface& surface) {
        surface.setDrawWidth(2);
        surface.setForeColor(Qt::blue);
        surface.Line(-10, 0, 10, 0);
        surface.Line(0, -10, 0, 10);
        surface.setDrawWidth(8);
        surface.setForeColor(Qt::black);
        surface.PSet(3, 3);
        surface.setCurrentX(-11);
        surface.setCurrentY(11);
        surface.setForeColor(QColor(200, 50, 50));
        surface.Print(QStringLiteral("Bilanz 12345"));
        surface.Box(-10, 11, -6, 9, QColor(255, 255, 0), true);  // over part of the text
        surface.setDrawWidth(3);
        surface.setForeColor(Qt::green);
        for (int k = 0; k < 12000; ++k)  // more fills and dots than the list holds
            surface.PSet(float(-12 + (k % 97) * 0.25), float(-12 + (k % 89) * 0.25));
        surface.setForeColor(Qt::magenta);
        surface.Line(-12, -12, 12, 5);  // slanted: QPainter again
        surface.PSet(6, -6);
    };
    SurfaceFixture straight;  // never erased: draws straight into the image
    draw(straight.surface);
    SurfaceFixture erased;
    erased.surface.PSet(0, 0);
    erased.surface.Cls();
    draw(erased.surface);
    QCOMPARE(erased.surface.image(), straight.surface.image());

    // An erase followed by a few dots, read once: only the dots on the background.
    erased.surface.Cls();
    erased.surface.setForeColor(Qt::red);
    erased.surface.PSet(0, 0);
    const QPoint dot = erased.surface.pixelAt(0, 0);
    QCOMPARE(erased.at(dot.x(), dot.y()), QColor(Qt::red));
    QCOMPARE(erased.at(0, 0), QColor(Qt::white));
    // The widget shows the same.
    const QImage shown = erased.surface.widget()->grab().toImage();
    QCOMPARE(shown.pixelColor(dot + erased.surface.imageOffset()), QColor(Qt::red));
}

void TestToolkit::cachedScrollBarLooksLikeAPlainOne_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::newRow("list beside a few rows") << Qt::Vertical << QSize(17, 150);
    // A zoomed window's list: the picture is drawn in bands of rows.
    QTest::newRow("zoomed list") << Qt::Vertical << QSize(51, 700);
    QTest::newRow("zoomed, across") << Qt::Horizontal << QSize(700, 51);
    QTest::newRow("shorter than a band") << Qt::Vertical << QSize(17, 60);
}

// A scroll bar that keeps its picture shows exactly what a plain one shows, before and after its
// value and range change, on the screen the test runs on (one and two device pixels per logical
// pixel).
void TestToolkit::cachedScrollBarLooksLikeAPlainOne()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    UseClassicLook();
    QWidget window;
    window.resize(std::max(300, size.width() * 2 + 100), std::max(200, size.height() + 30));
    CachedScrollBar<> cached(orientation, &window);
    QScrollBar plain(orientation, &window);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&cached), &plain}) {
        bar->setAutoFillBackground(true);  // the plain one on the same background
        bar->setRange(0, 100);
        bar->setPageStep(20);
        bar->setValue(30);
        bar->resize(size);
    }
    // Both away from the window's corner, where the mouse may rest and light an arrow up.
    cached.move(10, 10);
    plain.move(size.width() + 83, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = cached.grab().toImage();
    QCOMPARE(before, plain.grab().toImage());
    QCOMPARE(cached.grab().toImage(), before);  // from the kept picture

    for (QScrollBar* bar : {static_cast<QScrollBar*>(&cached), &plain}) {
        bar->setRange(0, 400);
        bar->setValue(350);
    }
    const QImage after = cached.grab().toImage();
    QVERIFY(after != before);
    QCOMPARE(after, plain.grab().toImage());
}

// The pacer lets events run in the first pass, then not again before a millisecond has passed,
// and does within a bounded number of passes after that. The millisecond is counted from before
// the first pass: the pacer's own reading of the clock after the events lies between, and a test
// thread that loses the processor right after the pass would otherwise start counting too late.
void TestToolkit::pacerYieldsFirstThenAboutEveryMillisecond()
{
    using Clock = std::chrono::steady_clock;
    int timerRuns = 0;
    QTimer::singleShot(0, [&] { ++timerRuns; });
    EventPacer pacer;
    const auto ran = Clock::now();
    QVERIFY(pacer.pass());
    QCOMPARE(timerRuns, 1);
    long passes = 0;
    bool yielded = false;
    while (!yielded && passes < 100000000) {
        yielded = pacer.pass();
        ++passes;
    }
    QVERIFY(yielded);
    QVERIFY(Clock::now() - ran >= std::chrono::milliseconds(1));
}

#include "tst_toolkit.moc"
