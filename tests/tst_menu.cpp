// The menu bar: its German menus and entries with their accelerators and shortcuts, where it sits
// (above the client area, outside it), and what its entries do, also during a running search.
#include "app/form1.h"
#include "window_checks.h"

#include <QHash>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <memory>

using korvanta::Form1;

class TestMenu : public QObject {
    Q_OBJECT

private slots:
    void menusInOrder();
    void entries_data();
    void entries();
    void menuBarSitsAboveTheClientArea();
    void fileMenuInOrder();
    void shortcutsReachTheirEntries_data();
    void shortcutsReachTheirEntries();
    void ctrlNStartsAfresh();
    void everyKeyBelongsToOneEntry();

private:
    std::unique_ptr<Form1> m_form = std::make_unique<Form1>();
};

// "Datei", "Bearbeiten", "Ansicht", "Auswerten", "Hilfe", left to right, each with its accelerator on
// the first letter, "Auswerten" on the "w" (the "A" is taken by "Ansicht").
void TestMenu::menusInOrder()
{
    QStringList titles;
    for (QAction* action : m_form->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, QStringList({"&Datei", "&Bearbeiten", "&Ansicht", "Aus&werten", "&Hilfe"}));
    QCOMPARE(m_form->menus.menuAuswerten->menuAction()->text(), QStringLiteral("Aus&werten"));
    QCOMPARE(m_form->menus.menuDatei->menuAction()->text(), QStringLiteral("&Datei"));
    QCOMPARE(m_form->menus.menuBearbeiten->menuAction()->text(), QStringLiteral("&Bearbeiten"));
    QCOMPARE(m_form->menus.menuAnsicht->menuAction()->text(), QStringLiteral("&Ansicht"));
    QCOMPARE(m_form->menus.menuHilfe->menuAction()->text(), QStringLiteral("&Hilfe"));
}

void TestMenu::entries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");

    QTest::newRow("Neu") << "actionNeu"
                         << "menuDatei"
                         << "&Neu" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("Öffnen") << "actionOeffnen"
                            << "menuDatei"
                            << "Ö&ffnen…" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("Speichern") << "actionSpeichern"
                               << "menuDatei"
                               << "&Speichern" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Speichern unter") << "actionSpeichernUnter"
                                     << "menuDatei"
                                     << "Speichern &unter…" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("Beenden") << "actionBeenden"
                             << "menuDatei"
                             << "&Beenden" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("Vergrößern") << "actionVergroessern"
                                << "menuAnsicht"
                                << "&Vergrößern" << QKeySequence(Qt::CTRL | Qt::Key_Plus);
    QTest::newRow("Verkleinern") << "actionVerkleinern"
                                 << "menuAnsicht"
                                 << "Ver&kleinern" << QKeySequence(Qt::CTRL | Qt::Key_Minus);
    QTest::newRow("Originalgröße") << "actionOriginalgroesse"
                                   << "menuAnsicht"
                                   << "&Originalgröße" << QKeySequence(Qt::CTRL | Qt::Key_0);
    QTest::newRow("Vollbild") << "actionVollbild"
                              << "menuAnsicht"
                              << "&Vollbild" << QKeySequence(Qt::Key_F11);
    QTest::newRow("Wege zählen und sortieren") << "actionWegeZaehlen"
                                               << "menuAuswerten"
                                               << "&Wege zählen und sortieren…" << QKeySequence(Qt::Key_F7);
    QTest::newRow("Warum nicht?") << "actionWarumNicht"
                                  << "menuAuswerten"
                                  << "&Warum nicht?" << QKeySequence(Qt::SHIFT | Qt::Key_F7);
}

// Each entry stands in its menu with its German text and shows its shortcut first.
void TestMenu::entries()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);

    auto* action = m_form->findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QVERIFY(!action->shortcuts().isEmpty());
    QCOMPARE(action->shortcut(), shortcut);
    QVERIFY(action->isEnabled());
    auto* container = m_form->findChild<QMenu*>(menu);
    QVERIFY(container);
    QVERIFY(container->actions().contains(action));
}

// The client area lies beneath the menu bar, at its full size; the window is as much taller.
void TestMenu::menuBarSitsAboveTheClientArea()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect bar = form.menuBar()->geometry();
    const QRect client = form.clientArea()->geometry();
    QVERIFY(bar.height() > 0);
    QCOMPARE(client.size(), QSize(852, 666));
    QCOMPARE(client.top(), bar.bottom() + 1);
    QVERIFY(!bar.intersects(client));
    QCOMPARE(form.height(), 666 + bar.height());
    QCOMPARE(form.Frame1.widget()->parentWidget(), form.clientArea());
    // The keyboard focus still starts in the target box.
    QCOMPARE(form.focusWidget(), form.txtZielx.widget());
}

// "Datei": the task entries first, then the other areas' entries, a separator and "Beenden" last.
void TestMenu::fileMenuInOrder()
{
    QStringList entries;
    for (QAction* action : m_form->menus.menuDatei->actions())
        entries << (action->isSeparator() ? QStringLiteral("—") : action->text());
    QVERIFY(entries.size() >= 6);
    QCOMPARE(entries.mid(0, 4), QStringList({"&Neu", "Ö&ffnen…", "&Speichern", "Speichern &unter…"}));
    QCOMPARE(entries.mid(entries.size() - 2), QStringList({"—", "&Beenden"}));
}

void TestMenu::shortcutsReachTheirEntries_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("forSaving");
    QTest::newRow("Ctrl+O asks for a file to open") << QKeySequence(Qt::CTRL | Qt::Key_O) << false;
    QTest::newRow("Ctrl+S without a file asks where to save") << QKeySequence(Qt::CTRL | Qt::Key_S) << true;
    QTest::newRow("Ctrl+Shift+S asks where to save")
        << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << true;
}

// The keys pressed in a box of the window reach the entries: each asks for its file.
void TestMenu::shortcutsReachTheirEntries()
{
    QFETCH(QKeySequence, keys);
    QFETCH(bool, forSaving);
    Form1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QStringList asked;
    form.document.askTaskFile = [&](bool saving) {
        asked << (saving ? QStringLiteral("save") : QStringLiteral("open"));
        return QString();  // cancelled: nothing happens
    };
    QTest::keySequence(form.txtZielx.widget(), keys);
    QCOMPARE(asked, QStringList{forSaving ? QStringLiteral("save") : QStringLiteral("open")});
}

// A key given to two entries of the window reaches neither (Qt calls it ambiguous): every key
// combination of every entry, in the menus and their submenus, belongs to that entry alone.
void TestMenu::everyKeyBelongsToOneEntry()
{
    Form1 form;
    QHash<QKeySequence, QString> owner;
    for (const QAction* action : form.findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            const QString name = action->objectName().isEmpty() ? action->text() : action->objectName();
            QVERIFY2(!owner.contains(keys),
                     qPrintable(keys.toString() + QStringLiteral(": ") + owner.value(keys) + QStringLiteral(" and ") + name));
            owner.insert(keys, name);
        }
    }
    QVERIFY(owner.contains(QKeySequence(Qt::Key_F5)));
}

// Ctrl+N: the typed target goes, the window is as it starts.
void TestMenu::ctrlNStartsAfresh()
{
    Form1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.txtZielx.setText(QStringLiteral("5"));
    click(form.cmdPlus);
    form.document.askSaveChanges = [] { return QMessageBox::Discard; };
    QTest::keySequence(form.txtZielx.widget(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(form.txtZielx.text(), QStringLiteral("0"));
    QCOMPARE(form.txtSchritte.text(), QStringLiteral("4"));
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
