// The window's change history: steps, undo and redo, and the changed mark of the title.
#include "lesson/task_history.h"

#include "lesson/task_document.h"
#include "walk/search.h"
#include "walk/step_table.h"
#include "walk/walker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QUndoCommand>

#include <algorithm>
#include <utility>
#include <vector>

namespace korvanta {

namespace {

qint64 textBytes(const QString& text, const QString* other)
{
    if (other && text.isSharedWith(*other))
        return 0;
    // The buffer as allocated: an appended list keeps room to grow.
    return qint64(std::max(text.capacity(), text.size())) * qint64(sizeof(QChar));
}

}  // namespace

qint64 WindowState::bytesBeyond(const WindowState* other) const
{
    qint64 bytes = sizeof(WindowState);
    if (other && listText && listText == other->listText)
        bytes += std::max<qint64>(0, listLength - other->listLength) * qint64(sizeof(QChar));
    else
        bytes += qint64(listLength) * qint64(sizeof(QChar));
    bytes += textBytes(log, other ? &other->log : nullptr);
    // The boxes' texts are a few characters each; counted whole.
    for (const TaskColumn& column : task.columns)
        bytes += (column.von.size() + column.bis.size() + column.weg.size() + column.ds.size()) * 2;
    if (!other || !picture.sharesWith(other->picture))
        bytes += picture.bytes();
    return bytes;
}

QString WindowState::list() const
{
    return listText ? listText->left(listLength) : QString();
}

bool WindowState::sameList(const WindowState& other) const
{
    if (listText == other.listText)
        return listLength == other.listLength;
    const QStringView mine = listText ? QStringView(*listText).left(listLength) : QStringView();
    const QStringView theirs = other.listText ? QStringView(*other.listText).left(other.listLength) : QStringView();
    return mine == theirs;
}

Task WindowState::wholeTask() const
{
    Task whole = task;
    whole.liste = list();
    return whole;
}

// One step on the stack: the window before and after the action. The first redo is the action
// itself, done already when the step is pushed.
class TaskHistory::Step : public QUndoCommand {
public:
    Step(TaskHistory& history, const QString& name, std::shared_ptr<const WindowState> before,
         std::shared_ptr<const WindowState> after, qint64 bytes, bool replacesTask)
        : QUndoCommand(name),
          m_history(history),
          m_before(std::move(before)),
          m_after(std::move(after)),
          m_bytes(bytes),
          m_replacesTask(replacesTask)
    {
        m_history.m_bytes += m_bytes;
    }
    ~Step() override { m_history.m_bytes -= m_bytes; }

    void undo() override
    {
        if (!m_history.m_quiet)
            m_history.Restore(*m_before, m_replacesTask);
    }
    void redo() override
    {
        if (m_done && !m_history.m_quiet)
            m_history.Restore(*m_after, m_replacesTask);
        m_done = true;
    }

    const std::shared_ptr<const WindowState>& before() const { return m_before; }
    const std::shared_ptr<const WindowState>& after() const { return m_after; }
    qint64 bytes() const { return m_bytes; }
    bool replacesTask() const { return m_replacesTask; }

private:
    TaskHistory& m_history;
    std::shared_ptr<const WindowState> m_before;
    std::shared_ptr<const WindowState> m_after;
    qint64 m_bytes;
    bool m_replacesTask;
    bool m_done = false;
};

// Watches the boxes whose typing is recorded: the window before the first key of an edit, the end
// of an edit when the focus leaves the box, and Strg+Z / Strg+Umschalt+Z left to the window's
// history when the box has nothing of its own to undo or redo.
class TaskHistory::KeyWatch : public QObject {
public:
    explicit KeyWatch(TaskHistory& history)
        : m_history(history)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
            if (old && old == m_history.m_editWidget)
                m_history.EndEdit();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool undo = key->matches(QKeySequence::Undo);
            const bool redo = key->matches(QKeySequence::Redo);
            // Not taken by the box: the key goes on to the menu entry's shortcut.
            if ((undo || redo) && !m_history.ownUndo(widget, redo)) {
                event->ignore();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress
                   || event->type() == QEvent::FocusIn) {
            // The window as it is before this key changes anything, unless an edit is under way.
            // While the window is put back (the focus given back), the state put back is that
            // window.
            if (m_history.m_editName.isEmpty() && m_history.m_open == 0 && !m_history.m_restoring)
                m_history.m_beforeEdit = std::make_shared<const WindowState>(m_history.Capture());
        }
        return false;
    }

private:
    TaskHistory& m_history;
};

TaskHistory::TaskHistory(TaskDocument& document, StepTable& table, Walker& walker, TargetSearch& search,
                         Controls controls)
    : m_document(document),
      m_table(table),
      m_walker(walker),
      m_search(search),
      m_c(controls),
      m_keys(std::make_unique<KeyWatch>(*this))
{
    m_stack.setUndoLimit(kMaxSteps);
}

TaskHistory::~TaskHistory()
{
    // The steps leave before the byte count they keep up.
    m_quiet = true;
    m_stack.clear();
}

WindowState TaskHistory::Capture() const
{
    WindowState state;
    state.task = m_document.CurrentTask();
    // The list leaves the task: a state that shared the box's text would make the box copy it at
    // the next row. A list that only grew since it was last taken shares the text of the states
    // before: rows appended at the shared text's end are added to it; rows appended where the
    // box held only the text's beginning (after an undo) are shared when the text goes on with
    // them (the same rows again). Another list is copied into a text of its own.
    const QString list = std::exchange(state.task.liste, QString());
    const quint64 rewrites = m_c.txtSammlung.rewrites();
    bool shared = m_list && rewrites == m_listRewrites && list.size() >= m_listShared;
    if (shared) {
        const QStringView added = QStringView(list).sliced(m_listShared);
        if (m_listShared == m_list->size())
            AppendGrowing(*m_list, added);
        else if (!added.isEmpty())
            shared = QStringView(*m_list).sliced(m_listShared).startsWith(added);
    }
    if (!shared)
        m_list = std::make_shared<QString>(QStringView(list).toString());
    m_listRewrites = rewrites;
    m_listShared = list.size();
    state.listText = m_list;
    state.listLength = list.size();
    state.path = m_document.taskPath();
    state.log = m_c.txtProtokoll.text();
    state.endX = m_walker.curX();
    state.endY = m_walker.curY();
    state.endXText = m_c.txtxakt.text();
    state.endYText = m_c.txtyakt.text();
    state.picture = m_c.picWeg.TakePicture();
    for (int i = 0; i < kStepColumns; ++i) {
        state.lengthTops[std::size_t(i)] = m_table.txtds[i].top();
        state.lengthColours[std::size_t(i)] = m_table.txtds[i].backColor().rgba();
    }
    for (int i = 0; i < 2; ++i)
        state.labelLefts[std::size_t(i)] = m_c.Label14[i].left();
    return state;
}

// The task through its change behaviours, as opening it would; then what the window showed
// beside it, which no change behaviour runs for. The focus stays where it was.
void TaskHistory::Restore(const WindowState& state, bool withPath)
{
    QWidget* focus = QApplication::focusWidget();
    m_restoring = true;
    // A list in the text the box holds the beginning of (Undo and Redo of a row) is not copied:
    // the task goes through its restore with the box's own text, which the box then cuts or
    // continues to the state's list.
    const bool shared = state.listText && state.listText == m_list && listBoxHoldsSharedText();
    {
        Task whole = state.task;
        whole.liste = shared ? m_c.txtSammlung.text() : state.list();
        m_document.ApplyTask(whole);
    }
    if (shared)
        m_c.txtSammlung.setTextFrom(*m_list, state.listLength);
    // The box holds the beginning of the state's text now: the states that share it are put back
    // so too, and rows that follow are added to it.
    if (state.listText) {
        m_list = std::const_pointer_cast<QString>(state.listText);
        m_listRewrites = m_c.txtSammlung.rewrites();
        m_listShared = state.listLength;
    }
    if (withPath)
        m_document.RestorePath(state.path);
    m_c.txtProtokoll.setText(state.log);
    m_walker.ShowEndpoint(state.endX, state.endY);
    m_c.txtxakt.setText(state.endXText);
    m_c.txtyakt.setText(state.endYText);
    m_c.picWeg.PutPicture(state.picture);
    for (int i = 0; i < kStepColumns; ++i) {
        m_table.txtds[i].setTop(state.lengthTops[std::size_t(i)]);
        m_table.txtds[i].setBackRgb(state.lengthColours[std::size_t(i)]);
    }
    for (int i = 0; i < 2; ++i)
        m_c.Label14[i].setLeft(state.labelLefts[std::size_t(i)]);
    m_restoring = false;
    if (focus && focus->isVisible()) {
        focus->setFocus();
        forgetOwnUndo(focus);
    }
    m_beforeEdit = std::make_shared<const WindowState>(state);
}

bool TaskHistory::listBoxHoldsSharedText() const
{
    return m_list && m_c.txtSammlung.rewrites() == m_listRewrites && m_c.txtSammlung.text().size() == m_listShared;
}

void TaskHistory::Record(const QString& name, const std::function<void()>& action, bool replacesTask)
{
    BeginStep(name, replacesTask);
    action();
    EndStep();
}

void TaskHistory::BeginStep(const QString& name, bool replacesTask)
{
    if (m_open++ > 0 || m_restoring)
        return;
    EndEdit();
    m_openName = name;
    m_openReplaces = replacesTask;
    m_openBefore = std::make_shared<const WindowState>(Capture());
}

void TaskHistory::EndStep()
{
    if (m_open == 0 || --m_open > 0 || m_restoring)
        return;
    // Typing during the step (into the search) is part of it.
    m_editName.clear();
    m_editWidget = nullptr;
    auto after = std::make_shared<const WindowState>(Capture());
    push(m_openName, std::exchange(m_openBefore, nullptr), after, m_openReplaces);
    m_beforeEdit = after;
    changed();
}

void TaskHistory::WatchTyping(TextBox& box, const QString& name)
{
    QObject::connect(box.lineEdit(), &QLineEdit::textEdited, m_keys.get(), [this, name, &box] {
        NoteEdit(name);
        m_editWidget = box.widget();
    });
    WatchPresses(box.widget());
}

void TaskHistory::WatchTyping(MultiLineTextBox& box, const QString& name)
{
    // The widget tells of the user's edits only: the box shows the program's texts with its
    // signals blocked.
    QObject::connect(box.textEdit(), &QPlainTextEdit::textChanged, m_keys.get(), [this, name, &box] {
        NoteEdit(name);
        m_editWidget = box.widget();
    });
    WatchPresses(box.widget());
}

void TaskHistory::WatchPresses(QWidget* widget)
{
    widget->installEventFilter(m_keys.get());
}

void TaskHistory::NoteEdit(const QString& name)
{
    if (m_restoring)
        return;
    if (m_open > 0) {
        // Typing during a step (into a running search) becomes part of that step; the window
        // holds a change all the same, and whoever follows the changes hears of it now.
        if (!m_modified) {
            m_modified = true;
            m_c.window.setWindowModified(true);
        }
        if (onChanged)
            onChanged();
        return;
    }
    if (!m_editName.isEmpty() && m_editName != name)
        EndEdit();
    if (m_editName.isEmpty()) {
        m_editName = name;
        m_editWidget = nullptr;
        if (!m_beforeEdit)
            m_beforeEdit = std::make_shared<const WindowState>(Capture());
    }
    if (!m_modified) {
        m_modified = true;
        m_c.window.setWindowModified(true);
    }
    if (onChanged)
        onChanged();
}

void TaskHistory::EndEdit()
{
    if (m_editName.isEmpty() || m_open > 0)
        return;
    const QString name = std::exchange(m_editName, QString());
    m_editWidget = nullptr;
    auto after = std::make_shared<const WindowState>(Capture());
    push(name, m_beforeEdit, after, false);
    m_beforeEdit = after;
    changed();
}

void TaskHistory::push(const QString& name, std::shared_ptr<const WindowState> before,
                       std::shared_ptr<const WindowState> after, bool replacesTask)
{
    if (!before
        || (before->task == after->task && before->sameList(*after) && before->log == after->log
            && (!replacesTask || before->path == after->path)))
        return;
    const WindowState* previous = nullptr;
    if (m_stack.index() > 0)
        previous = static_cast<const Step*>(m_stack.command(m_stack.index() - 1))->after().get();
    const qint64 bytes = before->bytesBeyond(previous) + after->bytesBeyond(before.get());
    m_stack.push(new Step(*this, name, std::move(before), std::move(after), bytes, replacesTask));
    if (m_bytes > m_byteLimit)
        trim();
}

// The oldest steps go until the rest holds three quarters of the bytes allowed. QUndoStack drops
// old steps only by its step limit, so the stack is built anew from the steps that stay.
void TaskHistory::trim()
{
    struct Kept {
        QString name;
        std::shared_ptr<const WindowState> before;
        std::shared_ptr<const WindowState> after;
        qint64 bytes;
        bool replacesTask;
    };
    const int count = m_stack.count();
    const int index = m_stack.index();
    qint64 bytes = m_bytes;
    int first = 0;
    while (first < count - 1 && bytes > m_byteLimit / 4 * 3) {
        bytes -= static_cast<const Step*>(m_stack.command(first))->bytes();
        ++first;
    }
    std::vector<Kept> kept;
    for (int i = first; i < count; ++i) {
        const auto* step = static_cast<const Step*>(m_stack.command(i));
        kept.push_back({step->text(), step->before(), step->after(), step->bytes(), step->replacesTask()});
    }
    m_quiet = true;
    m_stack.clear();
    m_stack.setUndoLimit(kMaxSteps);
    for (Kept& step : kept)
        m_stack.push(new Step(*this, step.name, std::move(step.before), std::move(step.after), step.bytes,
                              step.replacesTask));
    m_stack.setIndex(std::max(0, index - first));
    m_quiet = false;
}

void TaskHistory::Undo()
{
    m_search.RunWhenIdle([this] {
        EndEdit();
        if (!m_stack.canUndo())
            return;
        m_stack.undo();
        changed();
    });
}

void TaskHistory::Redo()
{
    m_search.RunWhenIdle([this] {
        EndEdit();
        if (!m_stack.canRedo())
            return;
        m_stack.redo();
        changed();
    });
}

namespace {

// A step's name as part of a menu entry: an & is shown, not taken as the accelerator.
QString entryName(const QString& name)
{
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

QString TaskHistory::undoEntry() const
{
    const QString text = m_stack.canUndo() ? entryName(m_stack.undoText()) : QString();
    return text.isEmpty() ? QStringLiteral("&Rückgängig") : QStringLiteral("&Rückgängig: %1").arg(text);
}

QString TaskHistory::redoEntry() const
{
    const QString text = m_stack.canRedo() ? entryName(m_stack.redoText()) : QString();
    return text.isEmpty() ? QStringLiteral("&Wiederherstellen")
                          : QStringLiteral("&Wiederherstellen: %1").arg(text);
}

// After the window's undo or redo, Strg+Z and Strg+Umschalt+Z in the box in focus go on through
// the window's history: the box forgets its own, which lies before the state now shown.
void TaskHistory::forgetOwnUndo(QWidget* widget)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        const QSignalBlocker quiet(line);  // the same text: no typing
        const int cursor = line->cursorPosition();
        line->setText(line->text());
        line->setCursorPosition(cursor);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        text->document()->clearUndoRedoStacks();
}

// Whether the box has typing of its own to take back (or bring back) with this key.
bool TaskHistory::ownUndo(QWidget* widget, bool redo) const
{
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return !line->isReadOnly() && (redo ? line->isRedoAvailable() : line->isUndoAvailable());
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        return !text->isReadOnly()
            && (redo ? text->document()->isRedoAvailable() : text->document()->isUndoAvailable());
    return false;
}

void TaskHistory::MarkSaved()
{
    if (m_open == 0) {
        m_editName.clear();
        m_editWidget = nullptr;
    }
    m_beforeEdit = std::make_shared<const WindowState>(Capture());
    m_saved = m_beforeEdit;
    changed();
}

void TaskHistory::MarkUnsaved()
{
    m_saved.reset();
    changed();
}

// The task as the window holds it against the one saved; the list, the longest part, as its
// length first, and not at all when the box holds the beginning of the saved state's text.
bool TaskHistory::showsSaved() const
{
    const QString& list = m_c.txtSammlung.text();
    if (list.size() != m_saved->listLength)
        return false;
    Task task = m_document.CurrentTask();
    task.liste = QString();
    if (task != m_saved->task)
        return false;
    if (!m_saved->listText || (m_saved->listText == m_list && listBoxHoldsSharedText()))
        return true;
    return QStringView(list) == QStringView(*m_saved->listText).first(m_saved->listLength);
}

void TaskHistory::changed()
{
    const bool modified = !m_editName.isEmpty() || !m_saved || !showsSaved();
    if (modified != m_modified || m_c.window.isWindowModified() != modified) {
        m_modified = modified;
        m_c.window.setWindowModified(modified);
    }
    if (onChanged)
        onChanged();
}

}  // namespace korvanta
