// The window by keyboard: the Tab order over every control, Tab leaving the result list and the
// log, the ring that shows the focus, Enter in a target box and Escape during a search; Undo in
// the multi-line boxes, which takes back the user's typing but never a row the program wrote; and
// Qt's own texts (the context menus) in German, or in English where the catalogue is missing.
#include "app/form1.h"
#include "app/qt_texts.h"
#include "toolkit/focus_ring.h"
#include "window_checks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace korvanta;

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void firstFocusInTargetBox();
    void tabOrderCoversTheWindow_data();
    void tabOrderCoversTheWindow();
    void tabLeavesMultiLineBox_data();
    void tabLeavesMultiLineBox();
    void focusRingShowsFocus_data();
    void focusRingShowsFocus();
    void enterInTargetBoxSearches_data();
    void enterInTargetBoxSearches();
    void escapeStopsRunningSearch();
    void undoKeepsProgramRows_data();
    void undoKeepsProgramRows();
    void undoTakesBackTyping_data();
    void undoTakesBackTyping();
    void qtTextsInGerman_data();
    void qtTextsInGerman();
    void qtTextsWithoutCatalogue();
};

namespace {

QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The Tab order over the active columns 0..last of the step table.
QStringList expectedTabOrder(int last)
{
    QStringList order{"txtZielx",  "txtZiely",    "txtxakt",     "txtyakt",  "cmdSuche",
                      "Command1",  "txtAnzahl",   "txtSammlung", "Command3", "txtProtokoll",
                      "cmdclProt", "txtSchritte", "cmdMinus",    "cmdPlus"};
    for (const char* row : {"txtBis", "txtVon", "txtSchritt", "txtds"})
        for (int i = 0; i <= last; ++i)
            order << indexed(row, i);
    order << QStringList{"cmdOption(0)",     "cmdOption(1)", "cmdOption(3)", "cmdOption(2)",
                         "cmdWeiter",        "cmdWegzeigen", "Command2",     "cmdNatZ",
                         "txtSkala",         "Command7",     "Command6",     "hscSkala",
                         "Check1",           "Command5",     "cmdLauf",      "txtKoordinate(0)",
                         "txtKoordinate(1)", "Command11",    "Command8",     "cmdB",
                         "cmdDelB",          "Text1",        "txtHilfe",     "Command4"};
    return order;
}

// Presses the key from the focus on until the focus is back where it started; the names met.
QStringList walkFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QString start = focusName();
    QStringList met{start};
    for (int i = 0; i < 400; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        if (focusName() == start)
            return met;
        met << focusName();
    }
    met << QStringLiteral("<chain never closed>");
    return met;
}

// Where two lists of names part, for a message.
QString whereTheyPart(const QStringList& actual, const QStringList& expected)
{
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return QStringLiteral("from position %1 on: actual %2, expected %3")
        .arg(i)
        .arg(actual.mid(i, 4).join(u' '), expected.mid(i, 4).join(u' '));
}

// The action texts of a menu without the accelerator marks and the shortcuts, separators left out.
QStringList actionTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        texts << text.remove(QLatin1Char('&'));
    }
    return texts;
}

// The context menu of a text box as the box builds it on a right click.
QStringList boxMenu(QWidget* box)
{
    std::unique_ptr<QMenu> menu;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        menu.reset(line->createStandardContextMenu());
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        menu.reset(text->createStandardContextMenu());
    return menu ? actionTexts(*menu) : QStringList{QStringLiteral("<no text box>")};
}

// The context menu the scroll bar opens on a right click, read while it is open, then closed.
QStringList scrollBarMenu(QScrollBar* bar)
{
    QStringList texts{QStringLiteral("<no menu opened>")};
    QTimer::singleShot(0, bar, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            texts = actionTexts(*menu);
            menu->close();
        }
    });
    const QPoint at = bar->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &event);
    return texts;
}

const QStringList kGermanBoxMenu{"Rückgängig", "Wiederherstellen", "Ausschneiden",   "Kopieren",
                                 "Einfügen",   "Löschen",          "Alles auswählen"};
const QStringList kEnglishBoxMenu{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};

// The device pixel at the centre of a logical pixel.
QPoint devicePixel(QPoint logical, qreal ratio)
{
    return QPoint(int(logical.x() * ratio + ratio / 2), int(logical.y() * ratio + ratio / 2));
}

int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

}  // namespace

void TestKeyboard::init()
{
    UseGermanQtTexts();
}

void TestKeyboard::firstFocusInTargetBox()
{
    ShownForm shown;
    QVERIFY(shown.ready());
    QCOMPARE(focusName(), QStringLiteral("txtZielx"));
}

// Tab from the target box visits every visible control that takes input, in the reading order of
// the window, and returns to the target; Shift+Tab walks the same chain backwards. Hidden columns
// of the step table and the hidden controls are never in it.
void TestKeyboard::tabOrderCoversTheWindow_data()
{
    QTest::addColumn<int>("addedSteps");
    QTest::newRow("4 steps") << 0;
    QTest::newRow("6 steps") << 2;
}

void TestKeyboard::tabOrderCoversTheWindow()
{
    QFETCH(int, addedSteps);
    ShownForm shown;
    QVERIFY(shown.ready());
    for (int i = 0; i < addedSteps; ++i)
        click(shown.form.cmdPlus);
    shown.form.txtZielx.widget()->setFocus(Qt::OtherFocusReason);

    const QStringList expected = expectedTabOrder(3 + addedSteps);
    const QStringList walked = walkFocus(Qt::Key_Tab);
    QVERIFY2(walked == expected, qPrintable(whereTheyPart(walked, expected)));

    QStringList backwards = expected;
    std::reverse(backwards.begin() + 1, backwards.end());
    const QStringList walkedBack = walkFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(walkedBack == backwards, qPrintable(whereTheyPart(walkedBack, backwards)));

    // Nothing else in the window takes the focus from Tab.
    QStringList tabbable;
    for (QWidget* widget : shown.form.findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
            && !widget->objectName().isEmpty())
            tabbable << widget->objectName();
    tabbable.sort();
    QStringList sorted = expected;
    sorted.sort();
    QVERIFY2(tabbable == sorted, qPrintable(whereTheyPart(tabbable, sorted)));
}

// Tab, Ctrl+Tab and Shift+Tab move the focus out of the result list and the log and leave
// their text as it was.
void TestKeyboard::tabLeavesMultiLineBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("next");
    QTest::newRow("list, Tab") << "txtSammlung" << int(Qt::Key_Tab) << int(Qt::NoModifier) << "Command3";
    QTest::newRow("list, Ctrl+Tab") << "txtSammlung" << int(Qt::Key_Tab) << int(Qt::ControlModifier)
                                    << "Command3";
    QTest::newRow("list, Shift+Tab") << "txtSammlung" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                                     << "txtAnzahl";
    QTest::newRow("log, Tab") << "txtProtokoll" << int(Qt::Key_Tab) << int(Qt::NoModifier) << "cmdclProt";
    QTest::newRow("log, Ctrl+Tab") << "txtProtokoll" << int(Qt::Key_Tab) << int(Qt::ControlModifier)
                                   << "cmdclProt";
    QTest::newRow("log, Ctrl+Shift+Tab") << "txtProtokoll" << int(Qt::Key_Backtab)
                                         << int(Qt::ControlModifier | Qt::ShiftModifier) << "Command3";
}

void TestKeyboard::tabLeavesMultiLineBox()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, next);
    ShownForm shown;
    QVERIFY(shown.ready());
    click(shown.form.cmdSuche);  // a row in the list; the log holds the walk's steps
    auto* edit = shown.form.findChild<QPlainTextEdit*>(box);
    QVERIFY(edit);
    edit->setFocus(Qt::MouseFocusReason);
    const QString before = edit->toPlainText();
    QVERIFY(!before.isEmpty());

    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(focusName(), next);
    QCOMPARE(edit->toPlainText(), before);
    const MultiLineTextBox& control = box == "txtSammlung" ? shown.form.txtSammlung : shown.form.txtProtokoll;
    QVERIFY(!control.text().contains(QLatin1Char('\t')));
}

// The control with the focus has a ring around it in a colour plainly apart from what lies
// there without the focus, also where a box shows no text cursor (a locked box); when the focus
// goes on, the ring goes with it. Push buttons wear it too: their own focus mark is a thin dotted line.
void TestKeyboard::focusRingShowsFocus_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("target box") << "txtZielx";
    QTest::newRow("locked box") << "txtSkala";
    QTest::newRow("step box in the frame") << "txtVon(2)";
    QTest::newRow("result list") << "txtSammlung";
    QTest::newRow("check box") << "Check1";
    QTest::newRow("scroll bar on the surface") << "hscSkala";
    QTest::newRow("push button") << "cmdSuche";
    QTest::newRow("preset button") << "cmdOption(2)";
}

void TestKeyboard::focusRingShowsFocus()
{
    QFETCH(QString, control);
    ShownForm shown;
    QVERIFY(shown.ready());
    auto* widget = shown.form.findChild<QWidget*>(control);
    QVERIFY(widget);
    const QRect place(widget->mapTo(&shown.form, QPoint(0, 0)), widget->size());
    // Points on the ring: just outside the middle of each edge.
    const QList<QPoint> ring{
        QPoint(place.left() - 1, place.center().y()), QPoint(place.right() + 1, place.center().y()),
        QPoint(place.center().x(), place.top() - 1), QPoint(place.center().x(), place.bottom() + 1)};

    // "Beenden", far from every control of the table, wears the ring before.
    shown.form.Command4.widget()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(shown.form.findChild<FocusRing*>()->target(), shown.form.Command4.widget());
    const QImage without = shown.form.grab().toImage();

    // Reach the control by Tab, as a keyboard user does.
    for (int i = 0; i < 200 && focusName() != control; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), control);
    const QImage with = shown.form.grab().toImage();
    const qreal ratio = with.devicePixelRatio();
    for (const QPoint& point : ring) {
        const QPoint pixel = devicePixel(point, ratio);
        const int distance = colourDistance(with.pixel(pixel), without.pixel(pixel));
        QVERIFY2(distance >= 120,
                 qPrintable(QStringLiteral("at (%1, %2) the ring differs by only %3")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(distance)));
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(focusName() != control);
    const QImage after = shown.form.grab().toImage();
    for (const QPoint& point : ring) {
        const QPoint pixel = devicePixel(point, ratio);
        if (QRect(place.adjusted(-FocusRing::kRingWidth * 3, -FocusRing::kRingWidth * 3, 0, 0))
                .contains(shown.form.findChild<FocusRing*>()->geometry().center()))
            continue;  // the next control lies beside it and wears the ring now
        QCOMPARE(QColor(after.pixel(pixel)), QColor(without.pixel(pixel)));
    }
}

// Enter in a target box starts the search, exactly as a click on "(Weiter) Suche"; Enter in any
// other box starts nothing.
void TestKeyboard::enterInTargetBoxSearches_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("list");
    QTest::newRow("txtZielx, Return") << "txtZielx" << int(Qt::Key_Return) << "  1.   0 1 1 0\n";
    QTest::newRow("txtZiely, keypad Enter") << "txtZiely" << int(Qt::Key_Enter) << "  1.   0 1 1 0\n";
    QTest::newRow("txtxakt, Return") << "txtxakt" << int(Qt::Key_Return) << "";
    QTest::newRow("txtHilfe, Return") << "txtHilfe" << int(Qt::Key_Return) << "";
}

void TestKeyboard::enterInTargetBoxSearches()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(QString, list);
    ShownForm shown;
    QVERIFY(shown.ready());
    auto* edit = shown.form.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    const QString text = edit->text();
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(shown.form.txtSammlung.textEdit()->toPlainText(), list);
    QCOMPARE(shown.form.results.foundCount(), list.isEmpty() ? 0 : 1);
    QCOMPARE(edit->text(), text);
}

// Escape during a search presses "Stop": the search records the candidate it stands on as an
// ordinary row and ends long before it could wrap.
void TestKeyboard::escapeStopsRunningSearch()
{
    ShownForm shown;
    QVERIFY(shown.ready());
    Form1& form = shown.form;
    for (int i = 0; i < 8; ++i)
        click(form.cmdPlus);                        // 12 steps: 4^12 candidates, each one drawn
    form.txtZielx.setText(QStringLiteral("1000"));  // out of reach
    form.txtZielx.widget()->setFocus(Qt::OtherFocusReason);

    bool escapeSent = false;
    bool stoppedByClick = false;
    QTimer::singleShot(100, &form, [&] {
        escapeSent = form.search.searchDepth() > 0;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // Should Escape fail, the search still ends, and the test reports it.
    QTimer::singleShot(10000, &form, [&] {
        stoppedByClick = form.search.searchDepth() > 0;
        click(form.Command1);
    });
    QTest::keyClick(form.txtZielx.widget(), Qt::Key_Return);

    QVERIFY(escapeSent);
    QVERIFY(!stoppedByClick);
    QCOMPARE(form.results.foundCount(), 1);
    const QString row = form.txtSammlung.text();
    QVERIFY2(row.startsWith(QStringLiteral("  1.  ")), qPrintable(row));
    QVERIFY(row.endsWith(QStringLiteral("\r\n")));
}

// The box's own undo in the result list or the log takes back nothing the program wrote: not the
// rows of three searches, not the log lines of the last evaluation. The next search appends its
// row after all three. (Strg+Z in a box with nothing of its own to undo is the window's undo.)
void TestKeyboard::undoKeepsProgramRows_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("result list") << "txtSammlung";
    QTest::newRow("log") << "txtProtokoll";
}

void TestKeyboard::undoKeepsProgramRows()
{
    QFETCH(QString, box);
    ShownForm shown;
    QVERIFY(shown.ready());
    Form1& form = shown.form;
    for (int i = 0; i < 3; ++i)
        click(form.cmdSuche);
    click(form.cmdLauf);  // the log now holds two evaluations of the walk of row 3
    auto* edit = form.findChild<QPlainTextEdit*>(box);
    const MultiLineTextBox& control = box == "txtSammlung" ? form.txtSammlung : form.txtProtokoll;
    const QString shownBefore = edit->toPlainText();
    const QString textBefore = control.text();

    edit->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 3; ++i)
        edit->undo();
    QCOMPARE(edit->toPlainText(), shownBefore);
    QCOMPARE(control.text(), textBefore);
    QVERIFY(!edit->document()->isUndoAvailable());

    click(form.cmdSuche);
    QCOMPARE(form.txtSammlung.text(),
             QStringLiteral("  1.   0 1 1 0\r\n  2.   1 0 0 1\r\n  3.   2 3 3 2\r\n  4.   3 2 2 3\r\n"));
    QCOMPARE(form.txtAnzahl.text(), QStringLiteral(" 4"));
}

// What the user types stays undoable by the box until the program writes into it; from then on
// Strg+Z is the window's undo, which takes back the search with its row and leaves the typing.
void TestKeyboard::undoTakesBackTyping_data()
{
    QTest::addColumn<bool>("programWritesBetween");
    QTest::newRow("typing, then Undo") << false;
    QTest::newRow("typing, a search, then Undo") << true;
}

void TestKeyboard::undoTakesBackTyping()
{
    QFETCH(bool, programWritesBetween);
    ShownForm shown;
    QVERIFY(shown.ready());
    Form1& form = shown.form;
    click(form.cmdSuche);
    QPlainTextEdit* edit = form.txtSammlung.textEdit();
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    const QString written = form.txtSammlung.text();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    const QString typed = written + QStringLiteral("abc");
    QCOMPARE(form.txtSammlung.text(), typed);

    if (programWritesBetween)
        click(form.cmdSuche);
    const QString beforeUndo = form.txtSammlung.text();
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(beforeUndo != typed || !programWritesBetween);
    QCOMPARE(form.txtSammlung.text(), programWritesBetween ? typed : written);
    QCOMPARE(edit->toPlainText(),
             QString(form.txtSammlung.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Qt's own texts are German: the context menu of every kind of text box and that of the scroll
// bar, read from the real menus.
void TestKeyboard::qtTextsInGerman_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("menu");
    QTest::newRow("single-line box") << "txtZielx" << kGermanBoxMenu;
    QTest::newRow("locked box") << "txtSkala" << QStringList{"Kopieren", "Alles auswählen"};
    QTest::newRow("result list") << "txtSammlung" << kGermanBoxMenu;
    QTest::newRow("log") << "txtProtokoll" << kGermanBoxMenu;
    QTest::newRow("scroll bar") << "hscSkala"
                                << QStringList{"Hierher scrollen",       "Linker Rand",
                                               "Rechter Rand",           "Eine Seite nach links",
                                               "Eine Seite nach rechts", "Nach links scrollen",
                                               "Nach rechts scrollen"};
}

void TestKeyboard::qtTextsInGerman()
{
    QFETCH(QString, control);
    QFETCH(QStringList, menu);
    QVERIFY(UseGermanQtTexts());
    ShownForm shown;
    QVERIFY(shown.ready());
    auto* widget = shown.form.findChild<QWidget*>(control);
    QVERIFY(widget);
    auto* bar = qobject_cast<QScrollBar*>(widget);
    QCOMPARE(bar ? scrollBarMenu(bar) : boxMenu(widget), menu);
}

// Where the catalogue is missing, the program still opens and works, with Qt's English texts.
void TestKeyboard::qtTextsWithoutCatalogue()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(!UseGermanQtTexts(empty.path()));
    ShownForm shown;
    QVERIFY(shown.ready());
    QCOMPARE(shown.form.txtxakt.text(), QStringLiteral("-10"));
    click(shown.form.cmdSuche);
    QCOMPARE(shown.form.txtSammlung.text(), QStringLiteral("  1.   0 1 1 0\r\n"));
    QStringList menu = boxMenu(shown.form.txtZielx.widget());
    QCOMPARE(menu.mid(0, kEnglishBoxMenu.size()), kEnglishBoxMenu);
    QCOMPARE(scrollBarMenu(shown.form.hscSkala.scrollBar()).value(0), QStringLiteral("Scroll here"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
