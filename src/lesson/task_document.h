// The window's task document: "Neu", "Öffnen…", "Speichern", "Speichern unter…" and opening a file
// named on the command line. A file is read and checked whole (lesson/task_file.cpp) before any
// control changes; the task is then put into the window through the controls, in the order of
// docs/task-format.md, so the window is what the user gets by typing the task's texts. A bad file
// or a failed save shows a message naming the file and the problem. Opening and "Neu" during a
// search stop it first and act once it has recorded its row.
#pragma once

#include "lesson/designer_state.h"
#include "lesson/examples.h"
#include "lesson/remembered.h"
#include "lesson/task_file.h"
#include "toolkit/controls.h"
#include "toolkit/text_box.h"

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace korvanta {

class HandDrawing;
class ParameterPanel;
class ResultList;
class StepTable;
class TallyKeeper;
class TargetSearch;
class TaskHistory;
class WalkView;
class Walker;

class TaskDocument {
public:
    // The boxes a task file keeps besides the step table.
    struct Controls {
        TextBox& txtSchritte;
        TextBox& txtZielx;
        TextBox& txtZiely;
        TextBox& txtSkala;
        ScrollBar& hscSkala;
        CheckBox& Check1;
        MultiLineTextBox& txtSammlung;
        TextBox& txtAnzahl;
    };
    // The owners that a task resets and redraws, and the window's start-up sequence, which puts a
    // window in its designer state into its working state.
    struct Owners {
        Walker& walker;
        TallyKeeper& tally;
        ResultList& results;
        TargetSearch& search;
        WalkView& view;
        HandDrawing& hand;
        ParameterPanel& panel;
        std::function<void()> load;
        // Where the last task's folder and the recent tasks are kept between runs.
        Remembered& remembered;
    };

    TaskDocument(QWidget& window, StepTable& table, Controls controls, Owners owners);

    // The controls as the layout left them: what "Neu" and opening a task start from.
    void RememberDesign(DesignerState design) { m_design = std::move(design); }

    // The file the task was last opened from or saved to; empty: none yet.
    const QString& taskPath() const { return m_taskPath; }
    // Asks for the file to open (forSaving false) or to save to; empty when the user cancels.
    // A file dialog unless set otherwise (tests answer here).
    std::function<QString(bool forSaving)> askTaskFile;
    // Answers "Änderungen speichern?" with Save, Discard or Cancel. A message box with Qt's
    // standard buttons unless set otherwise (tests answer here).
    std::function<QMessageBox::StandardButton()> askSaveChanges;

    // The history that records "Neu" and opening a task as steps and knows what is saved.
    void UseHistory(TaskHistory& history) { m_history = &history; }

    // Before the window's task is replaced: when it holds changes that are not saved, asks
    // "Änderungen speichern?". True when the task may go: saved, or the changes discarded; false
    // on "Abbrechen" or when saving failed or was cancelled.
    bool MayDiscardChanges();
    // Runs `action` once no search runs and MayDiscardChanges() agreed: a running search is
    // stopped first and records its row, so that the question, and a save it leads to, cover
    // that row too. Every action that replaces the window's task goes through here.
    void WhenTaskMayGo(std::function<void()> action);

    void NewTask();                      // "Neu": the window as freshly started, no file
    void OpenTaskDialog();               // "Öffnen…"
    bool SaveCurrentTask();              // "Speichern": to taskPath, or asks like "Speichern unter…"
    bool SaveTaskAs();                   // "Speichern unter…"; false when cancelled or failed
    bool OpenTask(const QString& path);  // false, with a message, when the file is bad
    // "Zuletzt geöffnet": opens the task at `path` unless the user keeps the unsaved work; a file
    // that is gone is taken off the recent tasks.
    void OpenRecentTask(const QString& path);
    // "Beispiele": the example's task, unless the user keeps the unsaved work; the window has no
    // file then, so "Speichern" asks where to save. The description shows in a box beside the
    // window (objectName "exampleNote") that does not block it.
    void OpenExample(const Example& example);
    // Puts a task read whole into the window as one step named `stepName`, once no search runs:
    // its file `path`, saved as that file holds it, or an unsaved change.
    // `then` runs once the task is in the window.
    void ReplaceTask(Task task, const QString& path, const QString& stepName, bool saved,
                     std::function<void()> then = {});
    bool SaveTask(const QString& path);  // false, with a message, when writing failed
    Task CurrentTask() const;            // the task as the window holds it now
    void ApplyTask(const Task& task);    // the window as freshly started, then the task typed in

    // The window's title: the task's file name, "Unbenannt" before the first save, with the
    // changed mark's place "[*]": "Unbenannt[*] – Korvanta".
    QString WindowTitle() const;
    // The file the window's task belongs to, put back by an undo step; the title follows.
    void RestorePath(const QString& path);

private:
    // Every control back to its designer state and every owner to the state of a window just
    // created, before its load behaviour.
    void RestoreDesign();
    void ShowTaskMessage(const QString& text);
    void ShowExampleNote(const Example& example);
    // The folder of the last task opened or saved, in this run or an earlier one.
    QString lastFolder() const;
    void ShowTitle();

    QWidget& m_window;
    StepTable& m_table;
    Controls m_controls;
    Owners m_owners;
    DesignerState m_design;
    QString m_taskPath;
    TaskHistory* m_history = nullptr;
};

}  // namespace korvanta
