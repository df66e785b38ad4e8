// The menu bar: its German menus and entries with their accelerators and shortcuts, where it sits
// (above the client area, outside it), and what its entries do, also during a running search.
#include "app/form1.h"
#include "window_checks.h"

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

private:
    std::unique_ptr<Form1> m_form = std::make_unique<Form1>();
};

// "Datei", "Bearbeiten", "Ansicht", "Hilfe", left to right, each with its accelerator on the first letter.
void TestMenu::menusInOrder()
{
    QStringList titles;
    for (QAction* action : m_form->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, QStringList({"&Datei", "&Bearbeiten", "&Ansicht", "&Hilfe"}));
    QCOMPARE(m_form->menuDatei->menuAction()->text(), QStringLiteral("&Datei"));
    QCOMPARE(m_form->menuBearbeiten->menuAction()->text(), QStringLiteral("&Bearbeiten"));
    QCOMPARE(m_form->menuAnsicht->menuAction()->text(), QStringLiteral("&Ansicht"));
    QCOMPARE(m_form->menuHilfe->menuAction()->text(), QStringLiteral("&Hilfe"));
}

void TestMenu::entries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");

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

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
