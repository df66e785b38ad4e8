// Showing walks in front of a class: a row of the result list shown with one action (double
// click, "Weg zeigen" in the list's context menu, Strg+Eingabe), the walk drawn step by step at a
// chosen pace, and "Lauf zeigen" slowed to a pace a class can follow.
#include "app/form1.h"
#include "hints/hint_texts.h"
#include "hints/shown_walk_texts.h"
#include "lesson/examples.h"
#include "lesson/recovery.h"
#include "lesson/task_file.h"
#include "toolkit/event_loop.h"
#include "window_checks.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace korvanta;

using Action = std::function<void(Form1&)>;
Q_DECLARE_METATYPE(Action)

namespace {

// Everything of the window that showing a walk may change, and its drawing pixel for pixel.
struct Snapshot {
    QStringList texts;
    QImage drawing;

    static Snapshot of(Form1& form)
    {
        Refresher::flush();
        Snapshot s;
        for (const TextBox* box :
             {&form.txtN, &form.txtSchritte, &form.txtxakt, &form.txtyakt, &form.txtAnzahl, &form.txtZielx,
              &form.txtZiely, &form.txtSkala, &form.txtHilfe})
            s.texts << box->widget()->objectName() + u'=' + box->text();
        for (const auto* row : {&form.txtBis, &form.txtVon, &form.txtSchritt, &form.txtds})
            s.texts << TextsOf(*row, 0, kStepColumns - 1).join(u'|');
        for (int i = 0; i < kStepColumns; ++i)
            s.texts << QStringLiteral("ds(%1) %2 %3")
                           .arg(i)
                           .arg(form.txtds[i].top())
                           .arg(form.txtds[i].backColor().name());
        s.texts << form.txtSammlung.text() << form.txtProtokoll.text();
        s.texts << QStringLiteral("endpoint %1,%2 found %3 tally %4")
                       .arg(form.walker.curX())
                       .arg(form.walker.curY())
                       .arg(form.results.foundCount())
                       .arg(TallyTotal(form));
        s.drawing = form.picWeg.image().copy();
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

// A window after a lesson's first searches: preset "90", 8 steps, lengths 1..8, target (0, 0),
// three of its four walks found, then the table moved on from the last one with "next" clicked
// twice. Every window built this way is the same.
constexpr int kSteps = 8;
std::unique_ptr<Form1> searchedWindow()
{
    auto form = std::make_unique<Form1>();
    form->show();
    click(form->cmdOption[2]);
    while (form->txtN.number() + 1 < kSteps)
        click(form->cmdPlus);
    click(form->cmdNatZ);
    form->txtZielx.setText(QStringLiteral("0"));
    form->txtZiely.setText(QStringLiteral("0"));
    for (int i = 0; i < 3; ++i)
        click(form->cmdSuche);
    click(form->cmdWeiter);
    click(form->cmdWeiter);
    Refresher::flush();
    return form;
}

QPlainTextEdit* listOf(Form1& form)
{
    return form.txtSammlung.textEdit();
}

// The middle of line `line` of the list, in its viewport's coordinates.
QPoint lineCentre(Form1& form, int line)
{
    QPlainTextEdit* edit = listOf(form);
    QTextCursor cursor(edit->document()->findBlockByNumber(line));
    const QRect rect = edit->cursorRect(cursor);
    return QPoint(rect.left() + 12, rect.center().y());
}

// The mouse comes onto a point of the list: the list's mouse-move behaviour writes its hint. (Two
// windows of a test lie on the same place, where the platform passes on a move only when the
// point differs from the last one; so the behaviour runs here whatever the platform passes on.)
void moveOverList(Form1& form, QPoint at)
{
    QTest::mouseMove(listOf(form)->viewport(), at);
    form.txtSammlung.onMouseMove(MouseInfo{});
    QCOMPARE(form.txtHilfe.text(), kHintResults);
}

enum class Way { DoubleClick, ContextMenu, KeyboardMenu, Key };

// Chooses line `line` of the list the way a user does: the mouse moves over the list first (its
// hint), then a double click on the line, its context menu's "Weg zeigen" (opened with the mouse
// on the line or from the keyboard with the text cursor in it), or Strg+Eingabe with the text
// cursor in it.
void chooseLine(Form1& form, int line, Way way)
{
    Refresher::flush();
    QPlainTextEdit* edit = listOf(form);
    const QPoint at = lineCentre(form, line);
    moveOverList(form, at);
    switch (way) {
    case Way::DoubleClick:
        QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, at);
        break;
    case Way::ContextMenu:
    case Way::KeyboardMenu: {
        // From the keyboard, the menu comes for the line of the text cursor, wherever the mouse is.
        const bool fromKeyboard = way == Way::KeyboardMenu;
        if (fromKeyboard) {
            edit->setFocus();
            edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(line)));
        }
        bool chosen = false;
        QTimer::singleShot(0, edit, [&chosen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (auto* entry = menu->findChild<QAction*>(QStringLiteral("actionWegZeigen"))) {
                // The key as the manual names it, not as Qt does ("Strg+Return").
                QCOMPARE(entry->text(), QStringLiteral("&Weg zeigen\tStrg+Eingabe"));
                QCOMPARE(menu->actions().value(0), entry);  // the first entry, above the box's own
                menu->close();
                entry->trigger();
                chosen = true;
            }
        });
        const QPoint opened = fromKeyboard ? lineCentre(form, line == 0 ? 1 : 0) : at;
        QContextMenuEvent event(fromKeyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, opened,
                                edit->viewport()->mapToGlobal(opened));
        QApplication::sendEvent(edit->viewport(), &event);
        QTRY_VERIFY(chosen);
        break;
    }
    case Way::Key:
        edit->setFocus();
        edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(line)));
        QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
        break;
    }
}

// What the user does instead: the mouse over the list (the same hint), the log emptied with its
// "x", each code of the row typed into its "Weg" box as the row shows it, then a click on
// "x/y zeigen" and one on "Weg"; the length boxes marked by the codes last (the routine of the
// hidden button that carries the marking).
void typeCodesAndPressWeg(Form1& form, const QStringList& codes)
{
    moveOverList(form, lineCentre(form, 0));
    click(form.cmdclProt);
    for (int i = 0; i < codes.size(); ++i) {
        QLineEdit* box = form.txtSchritt[i].lineEdit();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, codes[i]);
    }
    click(form.cmdLauf);
    click(form.cmdWegzeigen);
    form.Command9.onClick();
}

// The codes of row `line` of the list as the row shows them: " 1", " 0", ...
QStringList codesOfRow(Form1& form, int line)
{
    const QString row = form.txtSammlung.lineText(line);
    const std::vector<ListRow> read = ResultList::ReadRows(row);
    if (read.size() != 1)
        return {};
    QStringList codes;
    for (qsizetype at = 0; at < read.front().codes.size(); at += 2)
        codes << read.front().codes.mid(at, 2);
    return codes;
}

// The first steps of a walk drawn on the surface, as pixels: the middle of each step's segment is
// blue (segments are drawn in the walk's order, so a later one may cover an earlier one's middle:
// the walks used here do not cross).
bool segmentShows(Form1& form, int step)
{
    double x = 0;
    double y = 0;
    for (int i = 0; i < step; ++i)
        MoveByCode(form.txtSchritt[i].number(), form.txtds[i].number(), x, y);
    double x1 = x;
    double y1 = y;
    MoveByCode(form.txtSchritt[step].number(), form.txtds[step].number(), x1, y1);
    const int scale = int(form.txtSkala.number());
    return surface::near(surface::at(form.picWeg.image(), (x + x1) / 2, (y + y1) / 2, scale), surface::kBlue);
}

// A walk of 6 steps that never crosses itself: right 1, up 2, right 3, down 4, right 5, up 6.
void setSpiralFreeWalk(Form1& form)
{
    click(form.cmdPlus);
    click(form.cmdPlus);
    click(form.cmdNatZ);
    const QStringList codes{"1", "3", "1", "2", "1", "3"};
    for (int i = 0; i < codes.size(); ++i)
        form.txtSchritt[i].setText(codes[i]);
    while (form.txtSkala.number() < 14)
        click(form.Command6);
}


// What the window shows of the walk it holds beside the drawing: the log, "aktuell", and the
// length boxes' places and colours.
QStringList walkShown(Form1& form)
{
    Refresher::flush();
    QStringList shown{form.txtProtokoll.text(), form.txtxakt.text(), form.txtyakt.text()};
    for (int i = 0; i < kStepColumns; ++i)
        shown << QStringLiteral("ds(%1) %2 %3").arg(i).arg(form.txtds[i].top()).arg(form.txtds[i].backColor().name());
    return shown;
}

// What the user does to see the walk the table holds: the log emptied with its "x", each code
// typed into its "Weg" box as it stands, "x/y zeigen"; then the length boxes marked by the codes
// (the routine of the hidden button that carries the marking).
void typeCodesAndPressXy(Form1& form)
{
    click(form.cmdclProt);
    const QStringList codes = TextsOf(form.txtSchritt, 0, form.table.last());
    for (int i = 0; i < codes.size(); ++i) {
        QLineEdit* box = form.txtSchritt[i].lineEdit();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, codes[i]);
    }
    click(form.cmdLauf);
    form.Command9.onClick();
}

// A closed walk of 4 steps, the step count the window starts with: right 1, up 1, left 1, down 1.
Task closedSquareTask()
{
    Form1 form;
    const QStringList codes{"1", "3", "0", "2"};
    for (int i = 0; i < codes.size(); ++i) {
        form.txtSchritt[i].setText(codes[i]);
        form.txtds[i].setText(QStringLiteral("1"));
    }
    return form.document.CurrentTask();
}

}  // namespace

class TestShowWalk : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;

private slots:
    void initTestCase();
    void rowsAreReadAsWalks_data();
    void rowsAreReadAsWalks();
    void chosenRowIsTypedAndDrawn_data();
    void chosenRowIsTypedAndDrawn();
    void otherLinesChangeNothing_data();
    void otherLinesChangeNothing();
    void windowShowsTheWalkItHolds_data();
    void windowShowsTheWalkItHolds();
    void programsRowIsScrolledIntoView_data();
    void programsRowIsScrolledIntoView();

    void stepDrawingEndsAsWegDraws_data();
    void stepDrawingEndsAsWegDraws();
    void spaceHoldsAndGoesOnEscapeEnds();
    void anyOtherActionEndsTheDrawingFirst();
    void stepPaceIsKept();
    void paceChoicesSetTheBeat_data();
    void paceChoicesSetTheBeat();

    void stepDrawingWaitsForTheSearch();

    void runPaceFindsTheSameRows();
    void stopEndsAPacedWait();
};

// A line of the list is a walk to show only when it is a row of the table's step count and not
// the row after "Stop".
void TestShowWalk::rowsAreReadAsWalks_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("codes");
    using R = ListedWalk::Refusal;
    QTest::newRow("row") << "  1.   0 3 1 2 1" << 5 << int(R::None) << " 0 3 1 2 1";
    QTest::newRow("row ending in CR") << " 12.   1 1\r" << 2 << int(R::None) << " 1 1";
    QTest::newRow("odd codes, as typed") << "  4.  -1 2.5 7" << 3 << int(R::None) << "-1 2.5 7";
    QTest::newRow("after Stop") << "Stop  5.   0 0 0 0 0" << 5 << int(R::AfterStop) << " 0 0 0 0 0";
    QTest::newRow("fewer codes") << "  7.   1 0 1" << 5 << int(R::StepCount) << " 1 0 1";
    QTest::newRow("more codes") << "  7.   1 0 1" << 2 << int(R::StepCount) << " 1 0 1";
    QTest::newRow("typed text") << "Hallo Klasse" << 5 << int(R::NotARow) << "";
    QTest::newRow("empty line") << "" << 5 << int(R::NotARow) << "";
    QTest::newRow("codes with a gap") << "  2.   1  0" << 2 << int(R::NotARow) << "";
    QTest::newRow("Stop alone") << "Stop" << 5 << int(R::NotARow) << "";
}

void TestShowWalk::rowsAreReadAsWalks()
{
    QFETCH(QString, line);
    QFETCH(int, steps);
    QFETCH(int, refusal);
    QFETCH(QString, codes);
    const ListedWalk walk = ResultList::ReadWalk(line, steps);
    QCOMPARE(int(walk.refusal), refusal);
    if (walk.refusal != ListedWalk::Refusal::NotARow)
        QCOMPARE(walk.row.codes, codes);
}

// A row chosen in any of the three ways leaves the window exactly as emptying the log, typing its
// codes, pressing "x/y zeigen" and "Weg" and marking the length boxes do: table, endpoint, log,
// list, length boxes, tally, hint bar and every pixel.
void TestShowWalk::chosenRowIsTypedAndDrawn_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("line");
    QTest::newRow("double click, first row") << int(Way::DoubleClick) << 0;
    QTest::newRow("double click, last row") << int(Way::DoubleClick) << 2;
    QTest::newRow("context menu, second row") << int(Way::ContextMenu) << 1;
    QTest::newRow("context menu from the keyboard, third row") << int(Way::KeyboardMenu) << 2;
    QTest::newRow("Strg+Eingabe, first row") << int(Way::Key) << 0;
}

void TestShowWalk::chosenRowIsTypedAndDrawn()
{
    QFETCH(int, way);
    QFETCH(int, line);
    auto shown = searchedWindow();
    auto typed = searchedWindow();
    QCOMPARE(Snapshot::of(*shown), Snapshot::of(*typed));
    const QStringList codes = codesOfRow(*shown, line);
    QCOMPARE(codes.size(), kSteps);
    // The row is not what the table holds now, so showing it changes the window.
    QVERIFY(codes != TextsOf(shown->txtSchritt, 0, kSteps - 1));
    const Snapshot before = Snapshot::of(*shown);

    chooseLine(*shown, line, Way(way));
    typeCodesAndPressWeg(*typed, codes);

    const Snapshot after = Snapshot::of(*shown);
    QVERIFY(after.drawing != before.drawing);
    QCOMPARE(TextsOf(shown->txtSchritt, 0, kSteps - 1), codes);
    QCOMPARE(shown->txtHilfe.text(), kHintResults);
    QCOMPARE(after.texts, Snapshot::of(*typed).texts);
    QVERIFY(after.drawing == Snapshot::of(*typed).drawing);
}

// A line that holds no walk of this table says why in the hint bar; nothing else changes.
void TestShowWalk::otherLinesChangeNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("hint");
    const QString rows = QStringLiteral("  1.   0 3 1 2 0 3 1 2\r\n");
    QTest::newRow("typed text") << rows + "Weg von Anna:\r\n" << 1 << kHintListNoWalk;
    QTest::newRow("empty last line") << rows << 1 << kHintListNoWalk;
    QTest::newRow("Stop row") << rows + "Stop  2.   0 2 0 2 0 2 0 2\r\n" << 1 << kHintListAfterStop;
    QTest::newRow("row of 3 steps") << "  7.   1 0 1\r\n" + rows << 0
                                    << kHintListStepCount.arg(7).arg(3).arg(kSteps);
}

void TestShowWalk::otherLinesChangeNothing()
{
    QFETCH(QString, list);
    QFETCH(int, line);
    QFETCH(QString, hint);
    auto form = searchedWindow();
    form->txtSammlung.setText(list);
    // The hint bar of a window that showed a walk before, so the refusal must replace it.
    chooseLine(*form, list.startsWith(QStringLiteral("  1.")) ? 0 : 1, Way::DoubleClick);
    QCOMPARE(form->txtHilfe.text(), kHintResults);
    const Snapshot before = Snapshot::of(*form);

    for (Way way : {Way::DoubleClick, Way::ContextMenu, Way::KeyboardMenu, Way::Key}) {
        form->hints.ShowHint(kHintResults);
        chooseLine(*form, line, way);
        QCOMPARE(form->txtHilfe.text(), hint);
        Snapshot after = Snapshot::of(*form);
        after.texts.replaceInStrings(QStringLiteral("txtHilfe=") + hint,
                                     QStringLiteral("txtHilfe=") + kHintResults);
        QCOMPARE(after.texts, before.texts);
        QVERIFY(after.drawing == before.drawing);
    }
}

// However the step-by-step drawing ends, the surface shows "Weg"'s picture pixel for pixel; on the
// way it shows the walk's first steps only.
// The recovery files of this test's windows go to a folder of its own.
void TestShowWalk::initTestCase()
{
    QVERIFY(m_data.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
}

// After a walk is shown from a row, an example opens, a task opens or the last session comes
// back, the log, "aktuell" and the length boxes belong to the walk the window holds: they are what
// emptying the log, typing the codes, "x/y zeigen" and marking the length boxes give. Each window
// first holds other figures: a lesson's searches and "next" twice.
void TestShowWalk::windowShowsTheWalkItHolds_data()
{
    QTest::addColumn<Action>("act");
    QTest::newRow("Weg zeigen, first row") << Action([](Form1& f) { chooseLine(f, 0, Way::DoubleClick); });
    QTest::newRow("Weg zeigen, Lauf zeigen cleared") << Action([](Form1& f) {
        click(f.Check1);
        chooseLine(f, 1, Way::Key);
    });
    for (const Example& example : Examples()) {
        QTest::newRow(qPrintable(QStringLiteral("example ") + QLatin1String(example.name)))
            << Action([&example](Form1& f) { f.document.OpenExample(example); });
    }
    QTest::newRow("task of 4 steps opened") << Action([this](Form1& f) {
        const QString path = m_data.filePath(QStringLiteral("quadrat.korvanta"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(writeTask(closedSquareTask()));
        file.close();
        QVERIFY(f.document.OpenTask(path));
    });
    QTest::newRow("last session restored") << Action([](Form1& f) {
        QVERIFY(QDir().mkpath(SessionRecovery::Folder()));
        QFile file(SessionRecovery::Folder() + QStringLiteral("/sitzung-1-1.korvanta"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(writeTask(closedSquareTask()));
        file.close();
        f.recovery.Begin();
        QVERIFY(f.recovery.hasOffer());
        f.recovery.RestoreOffer();
        QVERIFY(!f.recovery.hasOffer());
    });
}

void TestShowWalk::windowShowsTheWalkItHolds()
{
    QFETCH(Action, act);
    auto form = searchedWindow();
    form->history.MarkSaved();  // nothing to ask about before a task replaces this one
    const QStringList before = walkShown(*form);
    const QStringList tableBefore = TextsOf(form->txtSchritt, 0, kStepColumns - 1);
    act(*form);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(TextsOf(form->txtSchritt, 0, kStepColumns - 1) != tableBefore);
    const QStringList shown = walkShown(*form);
    QVERIFY(shown != before);
    typeCodesAndPressXy(*form);
    QCOMPARE(shown, walkShown(*form));
}

// A row the search writes into a list longer than the box shows stands in sight afterwards: a
// row found, the row after the odometer came round ("Stop" in front) and the row of a search
// stopped with "Stop".
void TestShowWalk::programsRowIsScrolledIntoView_data()
{
    QTest::addColumn<QString>("targetX");
    QTest::addColumn<bool>("pressStop");
    QTest::addColumn<QString>("rowStart");
    QTest::newRow("row found") << "0" << false << "  4.";
    QTest::newRow("odometer came round") << "1000" << false << "Stop";
    QTest::newRow("Stop pressed") << "1000" << true << "  4.";
}

void TestShowWalk::programsRowIsScrolledIntoView()
{
    QFETCH(QString, targetX);
    QFETCH(bool, pressStop);
    QFETCH(QString, rowStart);
    auto form = searchedWindow();
    // A list far longer than the box, shown from its top.
    QString list = form->txtSammlung.text();
    for (int i = 0; i < 40; ++i)
        list += QStringLiteral("Notiz %1\r\n").arg(i);
    form->txtSammlung.setText(list);
    Refresher::flush();
    QPlainTextEdit* edit = listOf(*form);
    QCOMPARE(edit->verticalScrollBar()->value(), 0);
    form->txtZielx.setText(targetX);
    if (pressStop)
        QTimer::singleShot(0, form.get(), [&form] { click(form->Command1); });
    click(form->cmdSuche);
    Refresher::flush();
    const int rowLine = int(form->txtSammlung.text().count(QStringLiteral("\r\n"))) - 1;
    QVERIFY2(form->txtSammlung.lineText(rowLine).startsWith(rowStart), qPrintable(form->txtSammlung.lineText(rowLine)));
    const QRect row = edit->cursorRect(QTextCursor(edit->document()->findBlockByNumber(rowLine)));
    QVERIFY2(edit->viewport()->rect().contains(row),
             qPrintable(QStringLiteral("row at %1, the box shows 0..%2").arg(row.top()).arg(edit->viewport()->height())));
}

void TestShowWalk::stepDrawingEndsAsWegDraws_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("to the last step") << "run";
    QTest::newRow("Escape after the first step") << "escape";
    QTest::newRow("Escape while held") << "held";
    QTest::newRow("menu entry again, then Escape") << "restart";
}

void TestShowWalk::stepDrawingEndsAsWegDraws()
{
    QFETCH(QString, end);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    setSpiralFreeWalk(form);
    click(form.cmdWegzeigen);
    const QImage weg = form.picWeg.image().copy();
    click(form.Command8);  // the grid alone
    QVERIFY(form.picWeg.image() != weg);

    form.steps.SetPace(StepDrawing::kFast);
    auto* entry = form.findChild<QAction*>(QStringLiteral("actionSchrittFuerSchritt"));
    QVERIFY(entry);
    entry->trigger();
    QVERIFY(form.steps.running());
    QCOMPARE(form.steps.stepsShown(), 1);
    QVERIFY(segmentShows(form, 0));
    for (int step = 1; step < 6; ++step)
        QVERIFY2(!segmentShows(form, step), qPrintable(QString::number(step)));
    QCOMPARE(form.txtHilfe.text(), kHintStepDrawn.arg(1).arg(6).arg("1", "nach rechts") + kHintStepsDrawing);

    QWidget* focus = form.txtZielx.widget();
    focus->setFocus();
    if (end == "run") {
        QTRY_VERIFY_WITH_TIMEOUT(!form.steps.running(), 5000);
        QCOMPARE(form.txtHilfe.text(), kHintStepDrawn.arg(6).arg(6).arg("6", "nach oben") + kHintStepsDone);
    } else if (end == "escape") {
        QTest::keyClick(focus, Qt::Key_Escape);
    } else if (end == "held") {
        QTRY_VERIFY(form.steps.stepsShown() >= 2);
        QTest::keyClick(focus, Qt::Key_Space);
        QVERIFY(form.steps.held());
        QTest::keyClick(focus, Qt::Key_Escape);
    } else {
        QTRY_VERIFY(form.steps.stepsShown() >= 3);
        entry->trigger();
        QCOMPARE(form.steps.stepsShown(), 1);
        QVERIFY(!segmentShows(form, 1));
        QTest::keyClick(focus, Qt::Key_Escape);
    }
    QVERIFY(!form.steps.running());
    QCOMPARE(form.steps.stepsShown(), 6);
    QVERIFY(form.picWeg.image() == weg);
    QCOMPARE(form.txtZielx.text(), QStringLiteral("0"));  // no key reached the box
}

// Space holds the drawing where it is and lets it go on; Escape ends it. Neither key reaches the
// focused control: Space does not press the focused button, Escape does nothing else.
void TestShowWalk::spaceHoldsAndGoesOnEscapeEnds()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    setSpiralFreeWalk(form);
    form.steps.SetPace(StepDrawing::kFast);
    int nextClicks = 0;
    const auto next = form.cmdWeiter.onClick;
    form.cmdWeiter.onClick = [&] {
        ++nextClicks;
        next();
    };
    QWidget* focus = form.cmdWeiter.widget();
    focus->setFocus();

    form.steps.Start();
    QTest::keyClick(focus, Qt::Key_Space);
    QVERIFY(form.steps.held());
    QVERIFY(!form.steps.beat().isActive());
    QVERIFY(form.txtHilfe.text().endsWith(kHintStepsHeld));
    const int heldAt = form.steps.stepsShown();
    // Three beats' time: nothing is drawn while held.
    QTest::qWait(int(3 * StepDrawing::kFast.count()));
    QCOMPARE(form.steps.stepsShown(), heldAt);

    QTest::keyClick(focus, Qt::Key_Space);
    QVERIFY(!form.steps.held());
    QVERIFY(form.txtHilfe.text().endsWith(kHintStepsDrawing));
    QTRY_VERIFY(form.steps.stepsShown() > heldAt);
    QVERIFY(form.steps.running());

    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!form.steps.running());
    QVERIFY(form.txtHilfe.text().endsWith(kHintStepsDone));
    QCOMPARE(nextClicks, 0);
    // Once it has ended, Space presses the focused button again.
    QTest::keyClick(focus, Qt::Key_Space);
    QCOMPARE(nextClicks, 1);
}

// A click or a key of any other action ends the drawing with "Weg"'s picture first, then acts:
// "next" marks its endpoint on the whole walk, a digit is typed into the target.
void TestShowWalk::anyOtherActionEndsTheDrawingFirst()
{
    Form1 reference;
    reference.show();
    setSpiralFreeWalk(reference);
    click(reference.cmdWegzeigen);
    click(reference.cmdWeiter);
    const Snapshot afterNext = Snapshot::of(reference);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    setSpiralFreeWalk(form);
    form.steps.Start();
    QVERIFY(form.steps.running());
    click(form.cmdWeiter);
    QVERIFY(!form.steps.running());
    Snapshot drawn = Snapshot::of(form);
    QVERIFY(drawn.drawing == afterNext.drawing);
    // The same window but for the hint bar, which names the drawing's last step.
    Snapshot expected = afterNext;
    for (Snapshot* s : {&drawn, &expected})
        s->texts.removeIf([](const QString& text) { return text.startsWith(QStringLiteral("txtHilfe=")); });
    QCOMPARE(drawn.texts, expected.texts);

    // A key typed into a box ends it too, and is typed.
    form.steps.Start();
    QVERIFY(form.steps.running());
    QTest::keyClick(form.txtZielx.lineEdit(), Qt::Key_End);
    QVERIFY(!form.steps.running());
    const QImage ended = form.picWeg.image().copy();
    QTest::keyClick(form.txtZielx.lineEdit(), Qt::Key_5);
    QCOMPARE(form.txtZielx.text(), QStringLiteral("05"));
    click(form.cmdWegzeigen);
    QVERIFY(form.picWeg.image() == ended);
}

// At the fastest pace the steps follow a beat of 333 ms: the first at once, each further one at the
// next beat of the drawing's timer, one step a beat, with the next beat set at the pace; on the
// clock no step comes before its beat is due (a busy machine delivers a beat late, never early),
// and the whole walk takes less than the next slower pace, a second a step, would.
void TestShowWalk::stepPaceIsKept()
{
    Form1 form;
    form.show();
    setSpiralFreeWalk(form);
    form.steps.SetPace(StepDrawing::kFast);
    constexpr qint64 kPace = StepDrawing::kFast.count();

    // The beats of the drawing's timer, counted as they come, before the timer acts on them.
    class BeatCounter : public QObject {
    public:
        explicit BeatCounter(const QObject* beat)
            : m_beat(beat)
        {
        }
        int beats = 0;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == m_beat && event->type() == QEvent::Timer)
                ++beats;
            return false;
        }

    private:
        const QObject* m_beat;
    };
    BeatCounter counter(&form.steps.beat());
    qApp->installEventFilter(&counter);

    struct Drawn {
        int number;
        int beats;     // the beats that had come when the step was drawn
        qint64 at;     // on the clock since just before the start
        int interval;  // the beat set for the next step
        bool beating;
    };
    std::vector<Drawn> drawn;
    QElapsedTimer clock;
    const auto hint = form.steps.onStep;
    form.steps.onStep = [&](const StepDrawing::Step& step) {
        hint(step);
        if (step.state != StepDrawing::Step::State::Held)
            drawn.push_back({step.number, counter.beats, clock.elapsed(), form.steps.beat().interval(),
                             form.steps.beat().isActive()});
    };
    clock.start();
    form.steps.Start();
    QTRY_VERIFY_WITH_TIMEOUT(!form.steps.running(), 20000);
    qApp->removeEventFilter(&counter);

    QCOMPARE(drawn.size(), std::size_t(6));
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const Drawn& step = drawn[k];
        const QByteArray where = QByteArray("step ") + QByteArray::number(step.number) + " at "
            + QByteArray::number(step.at) + " ms after " + QByteArray::number(step.beats) + " beats";
        QCOMPARE(step.number, int(k) + 1);
        QVERIFY2(step.beats == int(k), where.constData());
        // (To the millisecond the clock reads.)
        QVERIFY2(step.at >= qint64(k) * kPace - 1, where.constData());
        if (k + 1 < drawn.size()) {
            QVERIFY2(step.beating, where.constData());
            QCOMPARE(step.interval, int(kPace));
        } else {
            QVERIFY2(!step.beating, where.constData());  // the last step ends the beat
        }
    }
    const qint64 walk = drawn.back().at - drawn.front().at;
    QVERIFY2(walk < 5 * StepDrawing::kNormal.count(), qPrintable(QStringLiteral("%1 ms").arg(walk)));
}

// Each entry of "Tempo Schritt für Schritt" sets the beat and ticks itself alone, also while a
// drawing runs.
void TestShowWalk::paceChoicesSetTheBeat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("interval");
    QTest::newRow("3 a second") << "actionSchritte3" << 333;
    QTest::newRow("1 a second") << "actionSchritte1" << 1000;
    QTest::newRow("1 in 2 seconds") << "actionSchritteHalb" << 2000;
}

void TestShowWalk::paceChoicesSetTheBeat()
{
    QFETCH(QString, name);
    QFETCH(int, interval);
    Form1 form;
    form.show();
    auto* chosen = form.findChild<QAction*>(QStringLiteral("actionSchritte1"));
    QVERIFY(chosen && chosen->isChecked());  // the default
    form.steps.Start();
    auto* entry = form.findChild<QAction*>(name);
    QVERIFY(entry);
    entry->trigger();
    QVERIFY(entry->isChecked());
    QCOMPARE(form.steps.beat().interval(), interval);
    QVERIFY(form.steps.beat().isActive());
    for (const char* other : {"actionSchritte3", "actionSchritte1", "actionSchritteHalb"})
        QCOMPARE(form.findChild<QAction*>(other)->isChecked(), name == other);
}

// Started during a search, the drawing stops the search first: the search records its row and
// draws it, then the drawing starts on the walk the search stands on.
void TestShowWalk::stepDrawingWaitsForTheSearch()
{
    Form1 form;
    form.show();
    click(form.cmdOption[2]);
    form.txtZielx.setText(QStringLiteral("0.5"));  // no walk ends there
    if (form.Check1.value() != 1)
        click(form.Check1);
    form.findChild<QAction*>(QStringLiteral("actionLauf3"))->trigger();
    bool searching = false;
    QTimer::singleShot(500, &form, [&] {
        searching = form.search.searchDepth() == 1;
        form.findChild<QAction*>(QStringLiteral("actionSchrittFuerSchritt"))->trigger();
        QVERIFY(!form.steps.running());
    });
    click(form.cmdSuche);
    QVERIFY(searching);
    QCOMPARE(form.search.searchDepth(), 0);
    QCOMPARE(form.results.foundCount(), 1);
    QVERIFY(form.steps.running());
    QCOMPARE(form.steps.stepsShown(), 1);
    QTest::keyClick(form.txtZielx.lineEdit(), Qt::Key_Escape);
    const QImage drawn = form.picWeg.image().copy();
    click(form.cmdWegzeigen);
    QVERIFY(form.picWeg.image() == drawn);
}

// The same searches at every pace of "Lauf zeigen" find the same rows and leave the same window;
// at the slower paces they take at least a turn per walk shown.
void TestShowWalk::runPaceFindsTheSameRows()
{
    // 2 steps of lengths 1 and 2, codes 0..1: the walks end at -3, -1, 1, 3; the target x = 1 is
    // found after 2 walks, the next search wraps after 2 more.
    const auto run = [](const char* pace, qint64& elapsed) {
        auto form = std::make_unique<Form1>();
        form->show();
        click(form->cmdMinus);
        click(form->cmdMinus);
        click(form->cmdOption[0]);
        click(form->cmdNatZ);
        click(form->cmdDelB);
        if (form->Check1.value() != 1)
            click(form->Check1);
        form->findChild<QAction*>(QLatin1String(pace))->trigger();
        form->txtZielx.setText(QStringLiteral("1"));
        QElapsedTimer clock;
        clock.start();
        click(form->cmdSuche);
        click(form->cmdSuche);
        elapsed = clock.elapsed();
        return Snapshot::of(*form);
    };
    qint64 fastest = 0;
    const Snapshot expected = run("actionLaufSchnell", fastest);
    QVERIFY(expected.texts.contains(QStringLiteral("  1.   0 1\r\nStop  2.   0 0\r\n")));
    struct Pace {
        const char* name;
        int perSecond;
    };
    for (const Pace pace : {Pace{"actionLauf10", 10}, Pace{"actionLauf3", 3}, Pace{"actionLauf1", 1}}) {
        qint64 elapsed = 0;
        const Snapshot paced = run(pace.name, elapsed);
        QCOMPARE(paced.texts, expected.texts);
        QVERIFY(paced.drawing == expected.drawing);
        // Each search shows its first walk at once and each further walk a turn later.
        QVERIFY2(elapsed >= 2 * 1000 / pace.perSecond * 9 / 10, qPrintable(QString::number(elapsed)));
    }
}

// "Stop" ends a search waiting for its next walk's turn at once, not at the end of the turn; the
// search records its row as it would at full speed.
void TestShowWalk::stopEndsAPacedWait()
{
    Form1 form;
    form.show();
    click(form.cmdOption[2]);
    if (form.Check1.value() != 1)
        click(form.Check1);
    form.findChild<QAction*>(QStringLiteral("actionLauf1"))->trigger();
    QCOMPARE(form.search.runPace(), 1);
    form.txtZielx.setText(QStringLiteral("0.5"));  // no walk ends there
    QElapsedTimer clock;
    qint64 stoppedAt = -1;
    QTimer::singleShot(1200, &form, [&] {
        stoppedAt = clock.elapsed();
        click(form.Command1);
    });
    clock.start();
    click(form.cmdSuche);
    const qint64 ended = clock.elapsed();
    QVERIFY(stoppedAt > 0);
    QCOMPARE(form.search.stopRequested(), 1);
    QCOMPARE(form.results.foundCount(), 1);
    // The turn would last until 2000 ms; the search ended long before.
    QVERIFY2(ended - stoppedAt < 500, qPrintable(QString::number(ended - stoppedAt)));
}

QTEST_MAIN(TestShowWalk)
#include "tst_show_walk.moc"
