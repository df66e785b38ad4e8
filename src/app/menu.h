// The menu bar above the client area: "Datei", "Bearbeiten", "Ansicht", "Auswerten" and "Hilfe", German, with
// the usual accelerators and shortcuts. Every entry runs one routine of an owner, like a button's
// click; Form1::createMenus (menu.cpp) is the one list of every entry.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace korvanta {

class TaskHistory;

class MenuBar {
public:
    QMenu* menuDatei = nullptr;
    QMenu* menuBearbeiten = nullptr;
    QMenu* menuAnsicht = nullptr;
    QMenu* menuAuswerten = nullptr;
    QMenu* menuHilfe = nullptr;

    // "Datei".
    QAction* actionNeu = nullptr;
    QAction* actionOeffnen = nullptr;
    QAction* actionSpeichern = nullptr;
    QAction* actionSpeichernUnter = nullptr;
    QMenu* menuZuletzt = nullptr;    // "Zuletzt geöffnet", filled by RecentTasksMenu
    QMenu* menuBeispiele = nullptr;  // "Beispiele", one entry per built-in example
    QAction* actionBeenden = nullptr;
    // "Letzte Sitzung wiederherstellen": shown while a session is offered (the bar above the
    // client area offers it too), or greyed and naming the reason while the work is not kept.
    QAction* actionSitzung = nullptr;
    // "Bearbeiten".
    QAction* actionRueckgaengig = nullptr;
    QAction* actionWiederherstellen = nullptr;
    // "Ansicht".
    QAction* actionVergroessern = nullptr;
    QAction* actionVerkleinern = nullptr;
    QAction* actionOriginalgroesse = nullptr;
    QAction* actionVollbild = nullptr;  // checkable

    // The five menus on the window's menu bar.
    void CreateMenus(QMainWindow& window);

    // Adds an entry at the end of a menu: its text with the accelerator marked by &, its
    // shortcuts, its objectName, and the routine it runs. The shortcuts work wherever the focus is
    // in the window, also while a routine lets events run.
    QAction* AddMenuEntry(QMenu* menu, const QString& text, const QList<QKeySequence>& shortcuts,
                          const char* name, std::function<void()> routine);
    // A submenu at the end of a menu, for a choice of one of its entries (AddChoice).
    QMenu* AddSubmenu(QMenu* menu, const QString& title, const char* name);
    // An entry of such a submenu, ticked while it is the one chosen; choosing it runs the routine.
    QAction* AddChoice(QMenu* submenu, const QString& text, const char* name, bool chosen,
                       std::function<void()> routine);
    // The shortcuts of a standard key on this platform, with `shortcut` first, so the key that
    // the menu shows works everywhere.
    static QList<QKeySequence> StandardShortcuts(QKeySequence::StandardKey key, const QKeySequence& shortcut);

    // "Rückgängig" and "Wiederherstellen" name the step they act on, and are greyed without one.
    void ShowHistory(const TaskHistory& history);
    // The offer of the last session comes or goes; `problem` says in short why the work is not
    // kept (empty while it is).
    void ShowOffer(bool offered, const QString& problem);

private:
    QMainWindow* m_window = nullptr;
};

}  // namespace korvanta
