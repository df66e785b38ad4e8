// "Bearbeiten" → "Rückgängig" / "Wiederherstellen" on the real window: every recorded action undone
// and redone with the whole window compared, typing as one step per box and undone by the box
// first, the entries' names, the bounds of the history; the title with the task's name and its
// changed mark; "Änderungen speichern?" answered each way before "Neu" and "Öffnen…".
#include "app/form1.h"
#include "toolkit/event_loop.h"
#include "window_checks.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using korvanta::Form1;
using korvanta::kStepColumns;
using korvanta::TextBox;

namespace {

// What the user sees of the window, as shown: every single-line box's text as its widget shows it,
// the list and the log, which columns show, the length boxes' rows and colours, the direction
// labels, "Lauf zeigen", the scroll bar, the task's file and the drawing's pixels.
QStringList snapshotOf(Form1& form)
{
    korvanta::Refresher::flush();
    QStringList state;
    const auto add = [&](const TextBox& box) {
        state
            << QStringLiteral("%1=%2|%3").arg(box.widget()->objectName(), box.text(), box.lineEdit()->text());
    };
    for (const TextBox* box : {&form.txtSchritte, &form.txtN, &form.txtZielx, &form.txtZiely, &form.txtxakt,
                               &form.txtyakt, &form.txtSkala, &form.txtAnzahl})
        add(*box);
    for (int i = 0; i < kStepColumns; ++i) {
        for (const TextBox* box : {&form.txtVon[i], &form.txtBis[i], &form.txtSchritt[i], &form.txtds[i]})
            add(*box);
        state << QStringLiteral("column %1 shown=%2 top=%3 back=%4")
                     .arg(i)
                     .arg(form.txtds[i].visible())
                     .arg(form.txtds[i].top())
                     .arg(form.txtds[i].backColor().name());
    }
    state << QStringLiteral("list=") + form.txtSammlung.text()
          << QStringLiteral("shown list=") + form.txtSammlung.textEdit()->toPlainText();
    state << QStringLiteral("log=") + form.txtProtokoll.text();
    state << QStringLiteral("found=%1").arg(form.results.foundCount());
    state << QStringLiteral("Check1=%1 hscSkala=%2").arg(form.Check1.value()).arg(form.hscSkala.value());
    state << QStringLiteral("Label14=%1,%2").arg(form.Label14[0].left()).arg(form.Label14[1].left());
    state << QStringLiteral("file=") + form.document.taskPath();
    state << QStringLiteral("title=") + form.windowTitle();
    const QImage picture = form.picWeg.image();
    state << QStringLiteral("drawing=%1")
                 .arg(qHash(QByteArrayView(reinterpret_cast<const char*>(picture.constBits()),
                                           picture.sizeInBytes())));
    return state;
}

// The first line where two snapshots differ, for a readable failure.
QString firstDifference(const QStringList& actual, const QStringList& expected)
{
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual[i] != expected[i])
            return QStringLiteral("actual %1 | expected %2").arg(actual[i].left(200), expected[i].left(200));
    }
    return actual.size() == expected.size() ? QString() : QStringLiteral("sizes differ");
}

#define COMPARE_SNAPSHOT(actual, expected)                                                                   \
    do {                                                                                                     \
        const QStringList a = (actual);                                                                      \
        const QStringList e = (expected);                                                                    \
        QVERIFY2(a == e, qPrintable(firstDifference(a, e)));                                                 \
    } while (false)

QString entryText(const QAction* action)
{
    return action->text();
}

// A list of 100,000 rows put into the window as an opened task puts it, saved: the list.
QString putLongList(korvanta::Form1& form)
{
    QString list;
    for (int row = 1; row <= 100000; ++row)
        list += QStringLiteral("%1.   0 1 2 3 0\r\n").arg(row, 6);
    korvanta::Task task = form.document.CurrentTask();
    task.liste = list;
    task.anzahl = QStringLiteral("100000");
    task.gefunden = 100000;
    form.document.ApplyTask(task);
    form.history.MarkSaved();
    return list;
}

}  // namespace

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyActionUndoneAndRedone_data();
    void everyActionUndoneAndRedone();
    void rowShownFromTheListIsOneStep();
    void stepsUndoneInTurn();
    void typingIsUndoneByTheBoxFirst();
    void undoDuringASearch();
    void historyIsBounded();
    void rowsOfALongListUndoneAsShownAnew();
    void longListKeepsEveryStepExactly();
    void rowsOfALongListAcrossUndoAndRedo_data();
    void rowsOfALongListAcrossUndoAndRedo();
    void titleShowsNameAndChangedMark();
    void askedBeforeReplacingWork_data();
    void askedBeforeReplacingWork();

private:
    // A window with work in it: four steps, three rows found, a "next" with "Lauf zeigen" ticked,
    // a length changed, the scale at 15 and a hand-drawn segment.
    void prepare(Form1& form);
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

void TestHistory::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestHistory::prepare(Form1& form)
{
    click(form.cmdPlus);
    form.txtBis[0].setText(QStringLiteral("2"));
    for (int i = 0; i < 3; ++i)
        click(form.cmdSuche);
    click(form.cmdWeiter);
    form.txtds[1].setText(QStringLiteral("3"));
    form.hscSkala.setValue(15);
    form.history.EndEdit();
    form.hand.PointerPressed(2, 2);
    form.hand.PointerPressed(5, 2);
}

void TestHistory::everyActionUndoneAndRedone_data()
{
    QTest::addColumn<QString>("step");  // the entry's text after the action
    QTest::addColumn<std::function<void(Form1&)>>("action");
    const auto clickOn = [](auto Form1::*control) {
        return std::function<void(Form1&)>([control](Form1& form) { click(form.*control); });
    };
    QTest::newRow("+ 1") << "Schritt hinzufügen" << clickOn(&Form1::cmdPlus);
    QTest::newRow("- 1") << "Schritt entfernen" << clickOn(&Form1::cmdMinus);
    QTest::newRow("next") << "Nächste Kombination" << clickOn(&Form1::cmdWeiter);
    QTest::newRow("Reset") << "Reset" << clickOn(&Form1::Command2);
    QTest::newRow("IN") << "Natürliche Längen" << clickOn(&Form1::cmdNatZ);
    for (int i = 0; i < 4; ++i)
        QTest::addRow("preset %d", i)
            << "Voreinstellung"
            << std::function<void(Form1&)>([i](Form1& form) { click(form.cmdOption[i]); });
    QTest::newRow("scale + 1") << "Maßstab + 1" << clickOn(&Form1::Command6);
    QTest::newRow("scale - 1") << "Maßstab - 1" << clickOn(&Form1::Command7);
    QTest::newRow("x of the list") << "Liste löschen" << clickOn(&Form1::Command3);
    QTest::newRow("x of the log") << "Protokoll löschen" << clickOn(&Form1::cmdclProt);
    QTest::newRow("a search and its row") << "Suche" << clickOn(&Form1::cmdSuche);
    QTest::newRow("Lauf zeigen") << "Lauf zeigen" << clickOn(&Form1::Check1);
    QTest::newRow("typing a target") << "Eingabe „Ziel x“" << std::function<void(Form1&)>([](Form1& form) {
        QTest::keyClicks(form.txtZielx.widget(), QStringLiteral("12"));
    });
    QTest::newRow("typing a lower bound") << "Eingabe „von“" << std::function<void(Form1&)>([](Form1& form) {
        QTest::keyClick(form.txtVon[0].widget(), Qt::Key_End);
        QTest::keyClick(form.txtVon[0].widget(), Qt::Key_Backspace);
        QTest::keyClicks(form.txtVon[0].widget(), QStringLiteral("2"));
    });
    QTest::newRow("typing into the list")
        << "Eingabe in der Liste" << std::function<void(Form1&)>([](Form1& form) {
               QTest::keyClicks(form.txtSammlung.widget(), QStringLiteral("Notiz "));
           });
    QTest::newRow("Neu") << "Neu" << std::function<void(Form1&)>([](Form1& form) {
        form.document.askSaveChanges = [] { return QMessageBox::Discard; };
        form.menus.actionNeu->trigger();
    });
    QTest::newRow("Öffnen…") << "Öffnen „andere.korvanta“"
                             << std::function<void(Form1&)>([this](Form1& form) {
                                    Form1 other;
                                    click(other.cmdOption[2]);
                                    click(other.cmdSuche);
                                    const QString file = path(QStringLiteral("andere.korvanta"));
                                    QVERIFY(other.document.SaveTask(file));
                                    form.document.askSaveChanges = [] { return QMessageBox::Discard; };
                                    form.document.askTaskFile = [file](bool) { return file; };
                                    form.menus.actionOeffnen->trigger();
                                });
}

// Each action once, then "Rückgängig" brings back the window as it was before it, "Wiederherstellen"
// the window after it, and both again: every box as shown, the list and log, the marking, the
// drawing (with the hand-drawn segment made after the last step), the file.
void TestHistory::everyActionUndoneAndRedone()
{
    QFETCH(QString, step);
    QFETCH(std::function<void(Form1&)>, action);
    Form1 form;
    prepare(form);
    const QStringList before = snapshotOf(form);
    action(form);
    form.history.EndEdit();
    const QStringList after = snapshotOf(form);
    QVERIFY(after != before);
    QCOMPARE(entryText(form.menus.actionRueckgaengig), QStringLiteral("&Rückgängig: ") + step);
    QVERIFY(form.menus.actionRueckgaengig->isEnabled());
    QVERIFY(!form.menus.actionWiederherstellen->isEnabled());

    for (int round = 0; round < 2; ++round) {
        form.menus.actionRueckgaengig->trigger();
        COMPARE_SNAPSHOT(snapshotOf(form), before);
        QCOMPARE(entryText(form.menus.actionWiederherstellen), QStringLiteral("&Wiederherstellen: ") + step);
        form.menus.actionWiederherstellen->trigger();
        COMPARE_SNAPSHOT(snapshotOf(form), after);
    }
    // The window works on from the state brought back: one more step is recorded on top.
    click(form.cmdWeiter);
    QCOMPARE(entryText(form.menus.actionRueckgaengig), QStringLiteral("&Rückgängig: Nächste Kombination"));
    QVERIFY(!form.menus.actionWiederherstellen->isEnabled());
}

// A row of the list shown as a walk (double click, "Weg zeigen", Strg+Eingabe) is one step: undone,
// the step table and the drawing are as before; redone, as after.
void TestHistory::rowShownFromTheListIsOneStep()
{
    Form1 form;
    click(form.cmdOption[2]);  // "90": every row of 8 steps with lengths 1..8 ends where it began
    while (form.txtN.number() + 1 < 8)
        click(form.cmdPlus);
    click(form.cmdNatZ);
    for (int i = 0; i < 2; ++i)
        click(form.cmdSuche);
    click(form.cmdWeiter);
    form.history.EndEdit();
    const QStringList before = snapshotOf(form);
    form.txtSammlung.chooseLine(0);
    const QStringList after = snapshotOf(form);
    QVERIFY(after != before);
    QCOMPARE(entryText(form.menus.actionRueckgaengig), QStringLiteral("&Rückgängig: Weg zeigen"));
    form.menus.actionRueckgaengig->trigger();
    COMPARE_SNAPSHOT(snapshotOf(form), before);
    form.menus.actionWiederherstellen->trigger();
    COMPARE_SNAPSHOT(snapshotOf(form), after);
}

// Several steps go back one by one to each state in between, down to the start-up window, and come
// forward again.
void TestHistory::stepsUndoneInTurn()
{
    Form1 form;
    QList<QStringList> states{snapshotOf(form)};
    const QList<std::function<void()>> actions{
        [&] { click(form.cmdPlus); },
        [&] { click(form.cmdSuche); },
        [&] { QTest::keyClicks(form.txtZiely.widget(), QStringLiteral("3")); },
        [&] { click(form.cmdSuche); },
        [&] { click(form.Command3); },
    };
    for (const auto& action : actions) {
        action();
        form.history.EndEdit();
        states << snapshotOf(form);
    }
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        form.menus.actionRueckgaengig->trigger();
        COMPARE_SNAPSHOT(snapshotOf(form), states[i]);
    }
    QVERIFY(!form.menus.actionRueckgaengig->isEnabled());
    QCOMPARE(entryText(form.menus.actionRueckgaengig), QStringLiteral("&Rückgängig"));
    for (qsizetype i = 1; i < states.size(); ++i) {
        form.menus.actionWiederherstellen->trigger();
        COMPARE_SNAPSHOT(snapshotOf(form), states[i]);
    }
}

// Strg+Z in a box takes back its own typing first; once the box has nothing left, Strg+Z is the
// window's undo. Strg+Umschalt+Z brings the window's step back. Typing into two boxes is two steps.
void TestHistory::typingIsUndoneByTheBoxFirst()
{
    Form1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    click(form.cmdPlus);
    const QStringList afterPlus = snapshotOf(form);

    QWidget* target = form.txtZielx.widget();
    target->setFocus();
    QTest::keyClicks(target, QStringLiteral("7"));
    QCOMPARE(form.txtZielx.text(), QStringLiteral("70"));
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.txtZielx.text(), QStringLiteral("0"));
    QCOMPARE(form.txtSchritte.text(), QStringLiteral(" 5"));  // the window's step is still there
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.txtSchritte.text(), QStringLiteral("4"));
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    COMPARE_SNAPSHOT(snapshotOf(form), afterPlus);

    // Two boxes typed into one after the other: two steps, the later one undone first.
    QTest::keyClicks(target, QStringLiteral("1"));
    form.txtZiely.widget()->setFocus();
    QTest::keyClicks(form.txtZiely.widget(), QStringLiteral("2"));
    form.txtZielx.widget()->setFocus();
    QCOMPARE(entryText(form.menus.actionRueckgaengig), QStringLiteral("&Rückgängig: Eingabe „Ziel y“"));
    form.menus.actionRueckgaengig->trigger();
    QCOMPARE(form.txtZiely.text(), QStringLiteral("0"));
    QCOMPARE(form.txtZielx.text(), QStringLiteral("10"));
    form.menus.actionRueckgaengig->trigger();
    COMPARE_SNAPSHOT(snapshotOf(form), afterPlus);
}

// "Rückgängig" during a search stops it; the search becomes a step with its row, which the undo
// then takes back.
void TestHistory::undoDuringASearch()
{
    Form1 form;
    while (form.txtN.number() < 20)
        click(form.cmdPlus);
    form.txtZielx.setText(QStringLiteral("0.5"));  // no walk ends there
    form.history.EndEdit();
    const QStringList before = snapshotOf(form);
    bool ran = false;
    QTimer::singleShot(30, &form, [&] {
        QVERIFY(form.search.searchDepth() > 0);
        form.menus.actionRueckgaengig->trigger();
        ran = true;
    });
    click(form.cmdSuche);
    QVERIFY(ran);
    QCOMPARE(form.search.searchDepth(), 0);
    COMPARE_SNAPSHOT(snapshotOf(form), before);
    QCOMPARE(entryText(form.menus.actionWiederherstellen), QStringLiteral("&Wiederherstellen: Suche"));
    form.menus.actionWiederherstellen->trigger();
    QCOMPARE(form.results.foundCount(), 1);
}

// At most kMaxSteps steps are kept, and no more bytes than the limit: the oldest go, and every
// step that stays still brings back its window.
void TestHistory::historyIsBounded()
{
    Form1 form;
    // Small steps, far below the byte bound: the log written ("x/y zeigen") and cleared ("x").
    for (int i = 0; i < korvanta::TaskHistory::kMaxSteps + 20; ++i) {
        click(form.cmdLauf);
        click(form.cmdclProt);
    }
    QVERIFY(form.history.bytesHeld() < korvanta::TaskHistory::kMaxBytes / 4);
    QCOMPARE(form.history.steps(), korvanta::TaskHistory::kMaxSteps);

    Form1 small;
    // The limit holds about four steps of the kind taken below.
    click(small.cmdWeiter);
    const qint64 limit = 4 * small.history.bytesHeld();
    small.history.SetByteLimit(limit);
    QList<QStringList> states{snapshotOf(small)};
    for (int i = 0; i < 12; ++i) {
        click(i % 2 ? small.Command2 : small.cmdWeiter);  // each redraws: a picture of its own
        states << snapshotOf(small);
        QVERIFY2(small.history.bytesHeld() <= limit, qPrintable(QString::number(small.history.bytesHeld())));
    }
    const int kept = small.history.steps();
    QVERIFY(kept >= 1 && kept < 12);
    for (int i = 0; i < kept; ++i) {
        small.menus.actionRueckgaengig->trigger();
        COMPARE_SNAPSHOT(snapshotOf(small), states[states.size() - 2 - i]);
    }
    QVERIFY(!small.menus.actionRueckgaengig->isEnabled());
}

// Undo and Redo of searches on a list of 100,000 rows: the window is the one each step left, and
// the list's widget is exactly what showing its text anew gives (the same lines, pixels, view
// and text cursor, no undo of its own), wherever the user had scrolled and clicked in it.
void TestHistory::rowsOfALongListUndoneAsShownAnew()
{
    Form1 form;
    click(form.cmdPlus);
    form.txtBis[0].setText(QStringLiteral("2"));
    form.history.EndEdit();
    const QString list = putLongList(form);
    QList<QStringList> states{snapshotOf(form)};
    for (int i = 0; i < 2; ++i) {
        click(form.cmdSuche);
        states << snapshotOf(form);
    }
    QVERIFY(form.txtSammlung.text().size() > list.size());

    Form1 anew;
    QPlainTextEdit* edit = form.txtSammlung.textEdit();
    QPlainTextEdit* shown = anew.txtSammlung.textEdit();
    // Undo, Undo, Redo, Undo, Redo, Redo: the states each leads to.
    const std::vector<std::pair<bool, int>> moves{{true, 1}, {true, 0}, {false, 1},
                                                  {true, 0}, {false, 1}, {false, 2}};
    for (const auto& [undo, state] : moves) {
        const QString context = QStringLiteral("%1 to state %2").arg(undo ? "undo" : "redo").arg(state);
        edit->setFocus();
        edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum() / 2);
        edit->horizontalScrollBar()->setValue(3);
        QTextCursor cursor(edit->document()->findBlockByNumber(50000));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
        edit->setTextCursor(cursor);
        (undo ? form.menus.actionRueckgaengig : form.menus.actionWiederherstellen)->trigger();
        const QStringList now = snapshotOf(form);
        QVERIFY2(now == states[state], qPrintable(context + u' ' + firstDifference(now, states[state])));

        anew.txtSammlung.setText(QStringLiteral("Z"));
        korvanta::Refresher::flush();
        anew.txtSammlung.setText(form.txtSammlung.text());
        korvanta::Refresher::flush();
        QVERIFY2(edit->document()->toRawText() == shown->document()->toRawText(), qPrintable(context));
        QCOMPARE(edit->document()->blockCount(), shown->document()->blockCount());
        QCOMPARE(edit->textCursor().position(), shown->textCursor().position());
        QCOMPARE(edit->textCursor().anchor(), shown->textCursor().anchor());
        QCOMPARE(edit->verticalScrollBar()->value(), shown->verticalScrollBar()->value());
        QCOMPARE(edit->verticalScrollBar()->maximum(), shown->verticalScrollBar()->maximum());
        QCOMPARE(edit->horizontalScrollBar()->value(), shown->horizontalScrollBar()->value());
        QCOMPARE(edit->document()->isUndoAvailable(), shown->document()->isUndoAvailable());
        QVERIFY2(form.txtSammlung.widget()->grab().toImage() == anew.txtSammlung.widget()->grab().toImage(),
                 qPrintable(context));
    }
}

// A search's step holds the row it adds, not the list: on a list of 100,000 rows the history
// keeps all its steps, far below its byte bound, and every one of them undone and redone gives
// the window it left, also across steps that changed the list otherwise (the user's typing in the
// middle of the list, "x" of the list) between the rows.
void TestHistory::longListKeepsEveryStepExactly()
{
    Form1 form;
    click(form.cmdPlus);
    form.txtBis[0].setText(QStringLiteral("2"));
    form.history.EndEdit();
    const QString list = putLongList(form);
    // The snapshots with the list's lines as their length and hash: 110 copies of the list would
    // take half a gigabyte.
    const auto compact = [&form] {
        QStringList state = snapshotOf(form);
        for (QString& line : state) {
            for (const QString& head : {QStringLiteral("list="), QStringLiteral("shown list=")}) {
                if (line.startsWith(head))
                    line = QStringLiteral("%1%2 characters, hash %3")
                               .arg(head)
                               .arg(line.size() - head.size())
                               .arg(qHash(QStringView(line).mid(head.size())));
            }
        }
        return state;
    };
    QList<QStringList> states{compact()};
    QPlainTextEdit* edit = form.txtSammlung.textEdit();
    const int steps = korvanta::TaskHistory::kMaxSteps + 10;
    for (int i = 0; i < steps; ++i) {
        if (i == 60) {
            // Typed into row 50,000: the list changed in its middle, then rows follow it.
            edit->setFocus();
            QTextCursor cursor(edit->document()->findBlockByNumber(49999));
            cursor.movePosition(QTextCursor::EndOfBlock);
            edit->setTextCursor(cursor);
            QTest::keyClicks(edit, QStringLiteral("!"));
            form.history.EndEdit();
            QVERIFY(form.txtSammlung.text().contains(QStringLiteral(" 0 1 2 3 0!\r\n")));
        } else if (i == 90) {
            click(form.Command3);  // "x" of the list: it starts anew
            QVERIFY(form.txtSammlung.text().isEmpty());
        } else {
            const qsizetype before = form.txtSammlung.text().size();
            click(form.cmdSuche);
            QVERIFY(form.txtSammlung.text().size() > before);
        }
        states << compact();
    }
    QCOMPARE(form.history.steps(), korvanta::TaskHistory::kMaxSteps);
    QVERIFY2(form.history.bytesHeld() < korvanta::TaskHistory::kMaxBytes / 2,
             qPrintable(QString::number(form.history.bytesHeld())));
    for (int i = 1; i <= korvanta::TaskHistory::kMaxSteps; ++i) {
        form.menus.actionRueckgaengig->trigger();
        COMPARE_SNAPSHOT(compact(), states[states.size() - 1 - i]);
    }
    QVERIFY(!form.menus.actionRueckgaengig->isEnabled());
    for (int i = korvanta::TaskHistory::kMaxSteps - 1; i >= 0; --i) {
        form.menus.actionWiederherstellen->trigger();
        COMPARE_SNAPSHOT(compact(), states[states.size() - 1 - i]);
    }
    QVERIFY(!form.menus.actionWiederherstellen->isEnabled());
}

void TestHistory::rowsOfALongListAcrossUndoAndRedo_data()
{
    // S a search and its row, U "Rückgängig", R "Wiederherstellen", X "x" of the list, T typing
    // into row 50,000 of the list, Z typing a target no walk reaches (the next search wraps and
    // records another row), N "next", V saving the task.
    QTest::addColumn<QString>("script");
    QTest::newRow("undo and redo in chains") << "SSSUURUURRRRU";
    QTest::newRow("the same row again after an undo") << "SSUSURUUSRU";
    QTest::newRow("rows up to a wrap, undone and searched again") << "SSSSSSUUUSSURR";
    QTest::newRow("another row after an undo") << "SSUZSUURRUUR";
    QTest::newRow("rows after the cleared list came back") << "SSXUSURUURRR";
    QTest::newRow("rows after typing into the list") << "SSTSUURRUSUU";
    QTest::newRow("a step beside the list between rows") << "SNSUUSURRU";
    QTest::newRow("rows across saving") << "SVSUSUURRVUR";
}

// Searches on a list of 100,000 rows, undone and redone in chains, also after the list changed
// otherwise and after a new search on a state brought back: every undo and redo gives the window
// that step left (a new step drops the steps it undid), the list's widget shows the list's very
// characters, and the changed mark says whether the task differs from the one saved.
void TestHistory::rowsOfALongListAcrossUndoAndRedo()
{
    QFETCH(QString, script);
    // The start-up window: its searches find the walks to (0, 0) one after the other, then wrap.
    Form1 form;
    putLongList(form);
    std::optional<korvanta::Task> saved = form.document.CurrentTask();
    QPlainTextEdit* edit = form.txtSammlung.textEdit();
    const auto compact = [&] {
        QStringList state = snapshotOf(form);
        for (QString& line : state) {
            for (const QString& head : {QStringLiteral("list="), QStringLiteral("shown list=")}) {
                if (line.startsWith(head))
                    line = QStringLiteral("%1%2 characters, hash %3")
                               .arg(head)
                               .arg(line.size() - head.size())
                               .arg(qHash(QStringView(line).mid(head.size())));
            }
        }
        state << QStringLiteral("shown characters %1").arg(qHash(edit->document()->toRawText()));
        return state;
    };
    QList<QStringList> states{compact()};
    qsizetype at = 0;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar move = script[i];
        const QString context = script.left(i + 1);
        if (move == u'U' || move == u'R') {
            const bool undo = move == u'U';
            QCOMPARE((undo ? form.menus.actionRueckgaengig : form.menus.actionWiederherstellen)->isEnabled(),
                     undo ? at > 0 : at + 1 < states.size());
            (undo ? form.menus.actionRueckgaengig : form.menus.actionWiederherstellen)->trigger();
            at = std::clamp<qsizetype>(at + (undo ? -1 : 1), 0, states.size() - 1);
            const QStringList now = compact();
            QVERIFY2(now == states[at], qPrintable(context + u' ' + firstDifference(now, states[at])));
        } else if (move == u'V') {
            QVERIFY(form.document.SaveTask(path(QStringLiteral("lange-liste.korvanta"))));
            saved = form.document.CurrentTask();
            // The file and the title stay with the window whatever is undone.
            const QStringList now = compact();
            for (QStringList& state : states) {
                for (QString& line : state) {
                    for (const QString& kept : now) {
                        for (const QString& head : {QStringLiteral("file="), QStringLiteral("title=")}) {
                            if (line.startsWith(head) && kept.startsWith(head))
                                line = kept;
                        }
                    }
                }
            }
            QCOMPARE(states[at], now);
        } else {
            const qsizetype rows = form.txtSammlung.text().size();
            if (move == u'S') {
                click(form.cmdSuche);
                QVERIFY(form.txtSammlung.text().size() > rows);
            } else if (move == u'X') {
                click(form.Command3);
            } else if (move == u'T') {
                edit->setFocus();
                QTextCursor cursor(edit->document()->findBlockByNumber(49999));
                cursor.movePosition(QTextCursor::EndOfBlock);
                edit->setTextCursor(cursor);
                QTest::keyClicks(edit, QStringLiteral("!"));
            } else if (move == u'Z') {
                QTest::keyClicks(form.txtZielx.widget(), QStringLiteral("2"));
            } else if (move == u'N') {
                click(form.cmdWeiter);
            } else {
                QFAIL(qPrintable(context));
            }
            form.history.EndEdit();
            states.resize(at + 1);
            states << compact();
            ++at;
        }
        QVERIFY2(form.isWindowModified() == (form.document.CurrentTask() != *saved), qPrintable(context));
    }
}

// The title names the task ("Unbenannt" before the first save, then the file) and carries the
// changed mark while there are unsaved changes, typing included; undoing back to the saved state
// clears it.
void TestHistory::titleShowsNameAndChangedMark()
{
    Form1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Unbenannt[*] – Korvanta"));
    QVERIFY(!form.isWindowModified());
    QTest::keyClicks(form.txtZielx.widget(), QStringLiteral("3"));
    QVERIFY(form.isWindowModified());
    const QString file = path(QStringLiteral("titel.korvanta"));
    QVERIFY(form.document.SaveTask(file));
    QCOMPARE(form.windowTitle(), QStringLiteral("titel.korvanta[*] – Korvanta"));
    QVERIFY(!form.isWindowModified());
    click(form.cmdPlus);
    QVERIFY(form.isWindowModified());
    form.menus.actionRueckgaengig->trigger();
    QVERIFY(!form.isWindowModified());
    QCOMPARE(form.windowTitle(), QStringLiteral("titel.korvanta[*] – Korvanta"));
    // "Neu" forgets the file.
    form.menus.actionNeu->trigger();
    QCOMPARE(form.windowTitle(), QStringLiteral("Unbenannt[*] – Korvanta"));
}

void TestHistory::askedBeforeReplacingWork_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("changed");        // the window holds unsaved work
    QTest::addColumn<int>("answer");          // to "Änderungen speichern?"
    QTest::addColumn<bool>("saveCancelled");  // the file question for saving is cancelled
    QTest::addColumn<bool>("replaced");       // the window's task goes
    QTest::addColumn<bool>("saved");          // the work is in the file afterwards
    for (const char* entry : {"Neu", "Öffnen"}) {
        QTest::addRow("%s, nothing changed: no question", entry)
            << entry << false << -1 << false << true << false;
        QTest::addRow("%s, Speichern", entry)
            << entry << true << int(QMessageBox::Save) << false << true << true;
        QTest::addRow("%s, Speichern, file question cancelled", entry)
            << entry << true << int(QMessageBox::Save) << true << false << false;
        QTest::addRow("%s, Verwerfen", entry)
            << entry << true << int(QMessageBox::Discard) << false << true << false;
        QTest::addRow("%s, Abbrechen", entry)
            << entry << true << int(QMessageBox::Cancel) << false << false << false;
    }
}

void TestHistory::askedBeforeReplacingWork()
{
    QFETCH(QString, entry);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, saveCancelled);
    QFETCH(bool, replaced);
    QFETCH(bool, saved);

    const QString other = path(QStringLiteral("zu-oeffnen.korvanta"));
    {
        Form1 source;
        click(source.cmdOption[3]);
        QVERIFY(source.document.SaveTask(other));
    }
    const QString work = path(QStringLiteral("arbeit.korvanta"));
    QFile::remove(work);

    Form1 form;
    click(form.cmdSuche);
    if (changed)
        QTest::keyClicks(form.txtZiely.widget(), QStringLiteral("4"));  // still being typed
    else
        QVERIFY(form.document.SaveTask(path(QStringLiteral("gespeichert.korvanta"))));
    const QStringList before = snapshotOf(form);
    int questions = 0;
    form.document.askSaveChanges = [&] {
        ++questions;
        return QMessageBox::StandardButton(answer);
    };
    form.document.askTaskFile = [&](bool forSaving) {
        if (forSaving)
            return saveCancelled ? QString() : work;
        return other;
    };
    (entry == QLatin1String("Neu") ? form.menus.actionNeu : form.menus.actionOeffnen)->trigger();

    QCOMPARE(questions, changed ? 1 : 0);
    QCOMPARE(snapshotOf(form) != before, replaced);
    QCOMPARE(QFile::exists(work), saved);
    if (saved) {
        const std::optional<korvanta::Task> task =
            korvanta::readTask([&] {
                QFile file(work);
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }())
                .task;
        QVERIFY(task);
        QCOMPARE(task->zielY, QStringLiteral("40"));
        QCOMPARE(task->gefunden, 1);
    }
    if (replaced)
        QCOMPARE(form.document.taskPath(), entry == QLatin1String("Neu") ? QString() : other);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
