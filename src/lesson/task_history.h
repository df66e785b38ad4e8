// The window's change history: "Bearbeiten" → "Rückgängig" and "Wiederherstellen".
//
// Every user action that changes what a task file keeps is one step: a button's action, the typing
// in one box (a step once the editing of that box ends: the focus leaves it, another action
// starts, or the history is asked), a search from its click to its row, "Neu" and "Öffnen…". A
// step holds the window as it was before and after the action (WindowState). Undoing puts the
// before state back through the task's change behaviours (TaskDocument::ApplyTask), then what the
// window showed beside the task: the log, the drawing, the marking of the length boxes. Texts and
// pictures are shared, so a state costs only what differs from the state before it (the result
// list, while it only grows, as its length in one text all states share: a row's step holds the
// row, and its undo and redo cut the list box's text or continue it, copying no list); a drawing is held as its shapes while they are fewer bytes than its image
// (Raster::Picture), so a step costs the same few kilobytes at every zoom.
//
// Typing inside a box is undone by the box itself first: Strg+Z reaches the window's history only
// when the box in focus has nothing of its own to undo.
//
// The history also knows whether the window holds changes that are not saved, and marks the
// window's title so.
#pragma once

#include "lesson/task_file.h"
#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/text_box.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace korvanta {

class StepTable;
class TargetSearch;
class TaskDocument;
class Walker;

// The window as an undo step puts it back.
struct WindowState {
    Task task;  // its list (liste) empty: the list is held below
    // The result list: the first listLength characters of listText. While the list only grows,
    // every state shares one text that grows with it, so a state that added a row holds the row.
    std::shared_ptr<const QString> listText;
    qsizetype listLength = 0;
    QString path;  // the task's file
    QString log;   // txtProtokoll
    // The endpoint as the walker holds it and as its boxes show it: a length typed since the last
    // evaluation leaves them apart from what the table gives.
    double endX = 0;
    double endY = 0;
    QString endXText;
    QString endYText;
    Raster::Picture picture;                     // picWeg's drawing
    std::array<int, kStepColumns> lengthTops{};  // the marking of the length boxes: row and colour
    std::array<QRgb, kStepColumns> lengthColours{};
    std::array<int, 2> labelLefts{};  // the direction labels

    // The bytes this state holds beyond what it shares with `other`.
    qint64 bytesBeyond(const WindowState* other) const;
    QString list() const;
    bool sameList(const WindowState& other) const;
    // The task with its list.
    Task wholeTask() const;
};

class TaskHistory {
public:
    // The bounds of the history: at most this many steps, and the states of all steps together
    // at most this many bytes; the oldest steps go first.
    static constexpr int kMaxSteps = 100;
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

    struct Controls {
        QWidget& window;  // its title carries the changed mark
        MultiLineTextBox& txtSammlung;
        MultiLineTextBox& txtProtokoll;
        TextBox& txtxakt;
        TextBox& txtyakt;
        DrawingSurface& picWeg;
        ControlArray<Label, 2>& Label14;
    };

    TaskHistory(TaskDocument& document, StepTable& table, Walker& walker, TargetSearch& search,
                Controls controls);
    ~TaskHistory();
    TaskHistory(const TaskHistory&) = delete;
    TaskHistory& operator=(const TaskHistory&) = delete;

    // Runs a user's action as one step named `name` ("Liste löschen"). An action that runs inside
    // another step (a search, a restore) is part of that step. A step that replaces the task
    // ("Neu", opening a file) also puts the task's file back when undone or redone.
    void Record(const QString& name, const std::function<void()>& action, bool replacesTask = false);
    // The same for an action that starts and ends in two calls (a search).
    void BeginStep(const QString& name, bool replacesTask = false);
    void EndStep();

    // Typing into this box is a step of its own, named `name`, once the editing ends.
    void WatchTyping(TextBox& box, const QString& name);
    void WatchTyping(MultiLineTextBox& box, const QString& name);
    // A change the user made outside an action (a scroll bar, a tick): a step once editing ends.
    // The window before it is the one at the last key or mouse press on a watched widget.
    void NoteEdit(const QString& name);
    // Key and mouse presses on this widget take the window as it is before they change anything.
    void WatchPresses(QWidget* widget);
    // The editing of a box ends: what was typed becomes a step.
    void EndEdit();

    // "Rückgängig" and "Wiederherstellen"; during a search they stop it first and act once it has
    // recorded its row.
    void Undo();
    void Redo();
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    // The menu entries' texts: "&Rückgängig: Liste löschen", or "&Rückgängig" alone.
    QString undoEntry() const;
    QString redoEntry() const;
    int steps() const { return m_stack.count(); }
    qint64 bytesHeld() const { return m_bytes; }
    // A lower bound of the bytes than kMaxBytes (a small machine, a test of the bound).
    void SetByteLimit(qint64 bytes) { m_byteLimit = bytes; }

    // The window as it is now is what its file holds (after opening, saving, "Neu").
    void MarkSaved();
    // Nothing of the window is saved yet (a restored session).
    void MarkUnsaved();
    bool isModified() const { return m_modified; }

    // Runs after every change the history notices: a step, an undo, typing.
    std::function<void()> onChanged;

    WindowState Capture() const;
    // The window back to this state; with its file too when `withPath`.
    void Restore(const WindowState& state, bool withPath = false);

private:
    class Step;
    class KeyWatch;
    friend class Step;
    void push(const QString& name, std::shared_ptr<const WindowState> before,
              std::shared_ptr<const WindowState> after, bool replacesTask);
    void trim();
    void changed();
    bool ownUndo(QWidget* widget, bool redo) const;
    static void forgetOwnUndo(QWidget* widget);

    TaskDocument& m_document;
    StepTable& m_table;
    Walker& m_walker;
    TargetSearch& m_search;
    Controls m_c;
    QUndoStack m_stack;
    std::unique_ptr<KeyWatch> m_keys;

    int m_open = 0;  // steps begun and not ended; only the outermost counts
    QString m_openName;
    bool m_openReplaces = false;
    std::shared_ptr<const WindowState> m_openBefore;
    bool m_quiet = false;  // steps neither undo nor redo (the stack being rebuilt)
    bool m_restoring = false;

    // The editing under way: the box's step name and the window before the first key.
    QString m_editName;
    QWidget* m_editWidget = nullptr;
    std::shared_ptr<const WindowState> m_beforeEdit;

    // The window as its file holds it; its task and list are what counts.
    std::shared_ptr<const WindowState> m_saved;
    bool showsSaved() const;
    bool m_modified = false;
    qint64 m_bytes = 0;
    qint64 m_byteLimit = kMaxBytes;

    // Whether the list box holds the beginning of the text the states share, nothing appended
    // since it was taken or put back.
    bool listBoxHoldsSharedText() const;

    // The text the states share their list from; the list box's count of rewrites and its length
    // when its text was last taken or put back: while the count stays the same, the box holds
    // the first m_listShared characters of m_list with whatever was appended since.
    mutable std::shared_ptr<QString> m_list;
    mutable quint64 m_listRewrites = 0;
    mutable qsizetype m_listShared = 0;
};

}  // namespace korvanta
