// The menu bar above the client area: "Datei", "Bearbeiten" and "Hilfe", German, with the usual
// accelerators and shortcuts. Every entry runs one routine of the window, like a button's click.
#include "app/form1.h"
#include "toolkit/event_loop.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace korvanta {

QList<QKeySequence> Form1::StandardShortcuts(QKeySequence::StandardKey key, const QKeySequence& shortcut)
{
    QList<QKeySequence> shortcuts = QKeySequence::keyBindings(key);
    shortcuts.removeAll(shortcut);
    shortcuts.prepend(shortcut);
    return shortcuts;
}

QAction* Form1::AddMenuEntry(QMenu* menu, QAction* before, const QString& text,
                             const QList<QKeySequence>& shortcuts, const char* name,
                             std::function<void()> routine)
{
    auto* action = new QAction(text, menu);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(shortcuts);
    // The shortcuts work wherever the focus is in the window, also while a routine lets events
    // run.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [routine = std::move(routine)] { routine(); });
    menu->insertAction(before, action);
    // A menu's actions act on the window only when the window holds them too.
    addAction(action);
    return action;
}

// The three menus, then their entries, area by area. "Bearbeiten" holds the entries of the
// pictures and the list, "Hilfe" those of the manual and the about box; each area adds its own.
void Form1::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    menuDatei = bar->addMenu(QStringLiteral("&Datei"));
    menuDatei->setObjectName(QStringLiteral("menuDatei"));
    menuBearbeiten = bar->addMenu(QStringLiteral("&Bearbeiten"));
    menuBearbeiten->setObjectName(QStringLiteral("menuBearbeiten"));
    menuAnsicht = bar->addMenu(QStringLiteral("&Ansicht"));
    menuAnsicht->setObjectName(QStringLiteral("menuAnsicht"));
    menuHilfe = bar->addMenu(QStringLiteral("&Hilfe"));
    menuHilfe->setObjectName(QStringLiteral("menuHilfe"));

    // Task files.
    actionNeu = AddMenuEntry(menuDatei, nullptr, QStringLiteral("&Neu"),
                             StandardShortcuts(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)),
                             "actionNeu", [this] { NewTask(); });
    actionOeffnen = AddMenuEntry(menuDatei, nullptr, QStringLiteral("Ö&ffnen…"),
                                 StandardShortcuts(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)),
                                 "actionOeffnen", [this] { OpenTaskDialog(); });
    actionSpeichern = AddMenuEntry(menuDatei, nullptr, QStringLiteral("&Speichern"),
                                   StandardShortcuts(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)),
                                   "actionSpeichern", [this] { SaveCurrentTask(); });
    actionSpeichernUnter =
        AddMenuEntry(menuDatei, nullptr, QStringLiteral("Speichern &unter…"),
                     StandardShortcuts(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
                     "actionSpeichernUnter", [this] { SaveTaskAs(); });

    // "Beenden" ends the program at once, like the button of the same name, also during a search.
    endOfDatei = menuDatei->addSeparator();
    actionBeenden = AddMenuEntry(menuDatei, nullptr, QStringLiteral("&Beenden"),
                                 StandardShortcuts(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)),
                                 "actionBeenden", [] { End(); });
    createLessonMenuEntries();  // lesson/menu_entries.cpp

    AddHelpEntries();
}

}  // namespace korvanta
