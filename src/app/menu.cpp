// The menu bar, and the one list of its entries: every entry of every menu, in the order the menus
// show them, with the routine of the owner it runs.
#include "app/form1.h"

#include "lesson/board_texts.h"
#include "lesson/count_window_texts.h"
#include "lesson/examples.h"
#include "lesson/help_texts.h"
#include "lesson/lesson_texts.h"
#include "toolkit/event_loop.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <chrono>
#include <tuple>

namespace korvanta {

// Puts the program's own key first and the platform's keys for the same command after it. Qt shows
// the first sequence of the list beside the menu entry, and QAction::shortcut() returns it. If the
// platform binds Redo to Ctrl+Y and Ctrl+Shift+Z and the caller passes Ctrl+Shift+Z, the result is
// Ctrl+Shift+Z, Ctrl+Y. Where the platform has no binding, the result is the passed key alone.
QList<QKeySequence> MenuBar::StandardShortcuts(QKeySequence::StandardKey key, const QKeySequence& shortcut)
{
    QList<QKeySequence> shortcuts = QKeySequence::keyBindings(key);
    // Removed before it is prepended, so the key stands in the list once even when the platform
    // already has it.
    shortcuts.removeAll(shortcut);
    shortcuts.prepend(shortcut);
    return shortcuts;
}

// Copies the history's state into the two entries of "Bearbeiten", so it needs the actions that
// createMenus stores. Disabling an entry also silences its shortcut: with nothing to undo, Ctrl+Z
// runs nothing here.
void MenuBar::ShowHistory(const TaskHistory& history)
{
    actionRueckgaengig->setText(history.undoEntry());
    actionRueckgaengig->setEnabled(history.canUndo());
    actionWiederherstellen->setText(history.redoEntry());
    actionWiederherstellen->setEnabled(history.canRedo());
}

// Shows one of three states. With an offer the entry is visible and can be chosen, even if a
// problem is passed too. Without an offer but with a problem it is visible, greyed and names the
// problem. With neither it is hidden, and the text set below is not seen.
void MenuBar::ShowOffer(bool offered, const QString& problem)
{
    // The offer stands in the "Datei" menu and in the bar above the client area (RecoveryBar);
    // while the work is not kept, the entry says why, greyed.
    actionSitzung->setVisible(offered || !problem.isEmpty());
    actionSitzung->setEnabled(offered);
    actionSitzung->setText(offered ? kMenuRecoveryOffer : kMenuRecoveryOff.arg(problem));
    actionSitzung->setToolTip(offered ? QString() : kMenuRecoveryOff.arg(problem));
    // Must follow setText and setToolTip, because it reads back their result. With an offer the
    // tooltip was set empty, and QAction::toolTip() then returns the entry's text, so the status
    // bar shows the offer itself; otherwise it shows the reason.
    actionSitzung->setStatusTip(actionSitzung->toolTip());
}

// Creates the five top menus, empty, in the order they stand in the bar. It has to run before any
// AddMenuEntry, which needs both a menu to fill and m_window.
void MenuBar::CreateMenus(QMainWindow& window)
{
    // Kept for AddMenuEntry, which adds every action to this window and ties its connection to the
    // window's lifetime.
    m_window = &window;
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    menuDatei = bar->addMenu(QStringLiteral("&Datei"));
    menuDatei->setObjectName(QStringLiteral("menuDatei"));
    menuBearbeiten = bar->addMenu(QStringLiteral("&Bearbeiten"));
    menuBearbeiten->setObjectName(QStringLiteral("menuBearbeiten"));
    menuAnsicht = bar->addMenu(QStringLiteral("&Ansicht"));
    menuAnsicht->setObjectName(QStringLiteral("menuAnsicht"));
    menuAuswerten = bar->addMenu(kMenuEvaluate);
    menuAuswerten->setObjectName(QStringLiteral("menuAuswerten"));
    menuHilfe = bar->addMenu(QStringLiteral("&Hilfe"));
    menuHilfe->setObjectName(QStringLiteral("menuHilfe"));
}

// Builds one entry, appends it to the end of the menu and returns it, so the order of the calls is
// the order on screen. The menu owns the action. An empty shortcut list gives an entry without a
// key. The name is copied into a QString, so a temporary such as the result of qPrintable is
// enough.
QAction* MenuBar::AddMenuEntry(QMenu* menu, const QString& text, const QList<QKeySequence>& shortcuts,
                               const char* name, std::function<void()> routine)
{
    auto* action = new QAction(text, menu);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    // The window is the connection's context: once it is destroyed, the routine, which usually
    // captures it, can no longer run. The inner lambda drops the checked flag that triggered
    // carries.
    QObject::connect(action, &QAction::triggered, m_window, [routine = std::move(routine)] { routine(); });
    menu->addAction(action);
    // A menu's actions act on the window only when the window holds them too.
    m_window->addAction(action);
    return action;
}

// A submenu whose entries exclude one another. The action group is made a child of the submenu,
// where AddChoice finds it again, so no separate pointer to it is kept.
QMenu* MenuBar::AddSubmenu(QMenu* menu, const QString& title, const char* name)
{
    QMenu* submenu = menu->addMenu(title);
    submenu->setObjectName(QLatin1String(name));
    // The entry that opens the submenu is an object of its own and gets its own name, such as
    // "menuTempoLaufEntry", so a search by name can tell the two apart.
    submenu->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Entry"));
    auto* choices = new QActionGroup(submenu);
    choices->setExclusive(true);
    return submenu;
}

// Adds a checkable entry to a submenu made by AddSubmenu; a menu from elsewhere has no group to
// find, and the lookup would give null. Choosing an entry ticks it, unticks the one before and
// runs the routine. Choosing the ticked entry again leaves the tick and runs the routine once
// more.
QAction* MenuBar::AddChoice(QMenu* submenu, const QString& text, const char* name, bool chosen,
                            std::function<void()> routine)
{
    QAction* action = AddMenuEntry(submenu, text, {}, name, std::move(routine));
    action->setCheckable(true);
    // Setting the tick emits toggled but not triggered, so building the menu does not run the
    // routine.
    action->setChecked(chosen);
    submenu->findChild<QActionGroup*>()->addAction(action);
    return action;
}

// "Datei": the task files, the lesson's pictures, worksheet and printing, "Beenden" last.
// "Bearbeiten": the copies. "Ansicht": the zoom and Vollbild. "Auswerten": the walks counted and
// sorted. "Hilfe": the manual and the about box.
void Form1::createMenus()
{
    MenuBar& m = menus;
    // First, because the entries below need the menus and the window it stores.
    m.CreateMenus(*this);
    const auto standard = &MenuBar::StandardShortcuts;

    m.actionNeu = m.AddMenuEntry(m.menuDatei, QStringLiteral("&Neu"),
                                 standard(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)), "actionNeu",
                                 [this] { document.NewTask(); });
    m.actionOeffnen = m.AddMenuEntry(m.menuDatei, QStringLiteral("Ö&ffnen…"),
                                     standard(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)),
                                     "actionOeffnen", [this] { document.OpenTaskDialog(); });
    m.actionSpeichern = m.AddMenuEntry(m.menuDatei, QStringLiteral("&Speichern"),
                                       standard(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)),
                                       "actionSpeichern", [this] { document.SaveCurrentTask(); });
    m.actionSpeichernUnter =
        m.AddMenuEntry(m.menuDatei, QStringLiteral("Speichern &unter…"),
                       standard(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
                       "actionSpeichernUnter", [this] { document.SaveTaskAs(); });
    m.actionSitzung = m.AddMenuEntry(m.menuDatei, kMenuRecoveryOffer, {},
                                     "actionSitzung", [this] { recovery.RestoreOffer(); });
    // The entry takes its place in the menu now but stays hidden until ShowOffer has an offer or a
    // problem to show.
    m.actionSitzung->setVisible(false);
    // The tasks opened last, and the examples built into the program.
    m.menuZuletzt = m.menuDatei->addMenu(kMenuRecent);
    m.menuZuletzt->setObjectName(QStringLiteral("menuZuletzt"));
    recentTasks.Attach(m.menuZuletzt);
    m.menuBeispiele = m.menuDatei->addMenu(kMenuExamples);
    m.menuBeispiele->setObjectName(QStringLiteral("menuBeispiele"));
    // Each routine keeps a reference to its example, not a copy, so the elements of Examples()
    // must stay where they are for as long as the menu can be used.
    for (const Example& example : Examples())
        m.AddMenuEntry(m.menuBeispiele, example.title, {},
                       qPrintable(QLatin1String("actionBeispiel") + QLatin1String(example.name)),
                       [this, &example] { document.OpenExample(example); });
    m.menuDatei->addSeparator();
    m.AddMenuEntry(m.menuDatei, kMenuExportPicture, {}, "actionBildExportieren",
                   [this] { pictures.ExportPictureDialog(); });
    m.AddMenuEntry(m.menuDatei, kMenuWorksheet, {}, "actionArbeitsblatt",
                   [this] { worksheet.WorksheetDialog(); });
    m.AddMenuEntry(m.menuDatei, kMenuPrint, standard(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)),
                   "actionDrucken", [this] { worksheet.PrintDialog(); });
    m.menuDatei->addSeparator();
    // "Beenden" ends the program at once, like the button of the same name, also during a search.
    m.actionBeenden = m.AddMenuEntry(m.menuDatei, QStringLiteral("&Beenden"),
                                     standard(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)),
                                     "actionBeenden", [] { End(); });

    // The texts given here for undo and redo are only the first ones; ShowHistory replaces them
    // and sets whether the entries can be chosen.
    m.actionRueckgaengig = m.AddMenuEntry(m.menuBearbeiten, QStringLiteral("&Rückgängig"),
                                          standard(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)),
                                          "actionRueckgaengig", [this] { history.Undo(); });
    m.actionWiederherstellen =
        m.AddMenuEntry(m.menuBearbeiten, QStringLiteral("&Wiederherstellen"),
                       standard(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
                       "actionWiederherstellen", [this] { history.Redo(); });
    m.menuBearbeiten->addSeparator();
    m.AddMenuEntry(m.menuBearbeiten, kMenuCopyPicture, {}, "actionBildKopieren",
                   [this] { pictures.CopyPicture(); });
    m.AddMenuEntry(m.menuBearbeiten, kMenuCopyList, {}, "actionListeKopieren",
                   [this] { pictures.CopyList(); });

    // All walks of the task in one go, from the current combination to the end of the cycle.
    m.AddMenuEntry(m.menuBearbeiten, QStringLiteral("&Alle Wege suchen"), {QKeySequence(Qt::SHIFT | Qt::Key_F5)},
                   "actionAlleWegeSuchen", [this] { search.SearchAll(); });

    m.actionVergroessern =
        m.AddMenuEntry(m.menuAnsicht, QStringLiteral("&Vergrößern"),
                       standard(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus)),
                       "actionVergroessern", [this] { zoom.ZoomIn(); });
    m.actionVerkleinern =
        m.AddMenuEntry(m.menuAnsicht, QStringLiteral("Ver&kleinern"),
                       standard(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)),
                       "actionVerkleinern", [this] { zoom.ZoomOut(); });
    // Qt has no standard key for returning to the original zoom, so the key is given directly.
    m.actionOriginalgroesse =
        m.AddMenuEntry(m.menuAnsicht, QStringLiteral("&Originalgröße"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                       "actionOriginalgroesse", [this] { zoom.ZoomToDesign(); });
    m.menuAnsicht->addSeparator();
    m.actionVollbild = m.AddMenuEntry(m.menuAnsicht, QStringLiteral("&Vollbild"),
                                      standard(QKeySequence::FullScreen, QKeySequence(Qt::Key_F11)),
                                      "actionVollbild", [this] { zoom.ToggleFullScreen(); });
    // Qt flips the tick on each activation before the routine runs. Escape leaves Vollbild through
    // zoom.ShowFullScreen(false) and does not pass through this entry.
    m.actionVollbild->setCheckable(true);
    // The drawing alone on the whole screen, as large as it goes; Esc or the same key leaves it.
    QAction* board = m.AddMenuEntry(m.menuAnsicht, kMenuBoard, {QKeySequence(Qt::CTRL | Qt::Key_T)}, "actionTafelbild",
                                    [this] { this->board.Toggle(); });
    // The drawing has a window of its own, where this window's shortcut does not act, so it is
    // handed the key that also closes it. The local action hides the member of the same name,
    // hence this->board.
    this->board.toggleKey = board->shortcut();

    // The walk drawn step by step, and the paces of that drawing and of "Lauf zeigen": each pace
    // a choice of its own submenu, the one in use ticked.
    m.menuAnsicht->addSeparator();
    // The start is handed to search.RunWhenIdle instead of being called directly, since a search
    // may be running when the key is pressed.
    m.AddMenuEntry(m.menuAnsicht, QStringLiteral("Weg &Schritt für Schritt zeigen"),
                   {QKeySequence(Qt::Key_F5)}, "actionSchrittFuerSchritt",
                   [this] { search.RunWhenIdle([this] { steps.Start(); }); });
    QMenu* stepPace =
        m.AddSubmenu(m.menuAnsicht, QStringLiteral("&Tempo Schritt für Schritt"), "menuTempoSchritte");
    using std::chrono::milliseconds;
    // All rows must have the same three types, or the braces do not form one list. The tick goes
    // to the row whose pace equals steps.pace() at this moment.
    for (const auto& [text, name, pace] : {
             std::tuple{QStringLiteral("&3 Strecken in der Sekunde"), "actionSchritte3", StepDrawing::kFast},
             std::tuple{QStringLiteral("&1 Strecke in der Sekunde"), "actionSchritte1", StepDrawing::kNormal},
             std::tuple{QStringLiteral("1 Strecke in &2 Sekunden"), "actionSchritteHalb", StepDrawing::kSlow},
         }) {
        // pace = pace makes a copy under a plain name: C++17 does not let a lambda capture a
        // structured binding directly, and the loop's value is gone when the entry is chosen.
        m.AddChoice(stepPace, text, name, pace == steps.pace(), [this, pace = pace] { steps.SetPace(pace); });
    }
    QMenu* runPace = m.AddSubmenu(m.menuAnsicht, QStringLiteral("Tempo von „&Lauf zeigen“"), "menuTempoLauf");
    // The number is walks per second, as the texts say, with 0 standing for no limit: choosing "3
    // Wege in der Sekunde" calls SetRunPace(3).
    for (const auto& [text, name, pace] : {
             std::tuple{QStringLiteral("&so schnell wie möglich"), "actionLaufSchnell", 0},
             std::tuple{QStringLiteral("&10 Wege in der Sekunde"), "actionLauf10", 10},
             std::tuple{QStringLiteral("&3 Wege in der Sekunde"), "actionLauf3", 3},
             std::tuple{QStringLiteral("&1 Weg in der Sekunde"), "actionLauf1", 1},
         }) {
        m.AddChoice(runPace, text, name, pace == search.runPace(), [this, pace = pace] { search.SetRunPace(pace); });
    }

    // "Auswerten": the walks counted, explained and sorted without listing them one by one.
    m.AddMenuEntry(m.menuAuswerten, kMenuCountWindow, {QKeySequence(Qt::Key_F7)}, "actionWegeZaehlen",
                   [this] { count.ShowWindow(); });
    m.AddMenuEntry(m.menuAuswerten, kMenuWhyNot, {QKeySequence(Qt::SHIFT | Qt::Key_F7)}, "actionWarumNicht",
                   [this] { count.WhyNot(); });
    m.AddMenuEntry(m.menuAuswerten, kMenuCycleTally, {}, "actionZyklusBilanz", [this] { count.DrawCycleTally(); });

    m.AddMenuEntry(m.menuHilfe, kMenuManual, standard(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)),
                   "actionAnleitung", [this] { help.ShowManual(); });
    m.AddMenuEntry(m.menuHilfe, kMenuAbout, {}, "actionUeberKorvanta", [this] { help.ShowAbout(); });
}

}  // namespace korvanta
