// The task document: "Neu", "Öffnen…", "Speichern", "Speichern unter…" and opening a file named on
// the command line.
#include "lesson/task_document.h"

#include "lesson/checked_save.h"
#include "lesson/lesson_texts.h"
#include "lesson/task_history.h"
#include "lesson/task_words.h"
#include "panel/parameter_panel.h"
#include "toolkit/file_dialog.h"
#include "toolkit/numbers.h"
#include "view/hand_drawing.h"
#include "view/walk_view.h"
#include "walk/result_list.h"
#include "walk/search.h"
#include "walk/step_table.h"
#include "walk/tally_keeper.h"
#include "walk/walker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

namespace korvanta {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The file dialog for task files, in the folder of the current file, or where the last task went
// when the window has no file.
QString askWithDialog(QWidget* parent, const QString& current, const QString& lastFolder, bool forSaving)
{
    return AskFileName(parent, {.title = forSaving ? QStringLiteral("Aufgabe speichern") : QStringLiteral("Aufgabe öffnen"),
                                .folder = current.isEmpty() ? lastFolder : QFileInfo(current).path(),
                                .filters = {QStringLiteral("Korvanta-Aufgaben (*.korvanta)")},
                                .saving = forSaving,
                                .defaultSuffix = QLatin1String(kTaskSuffix)});
}

}  // namespace

TaskDocument::TaskDocument(QWidget& window, StepTable& table, Controls controls, Owners owners)
    : m_window(window),
      m_table(table),
      m_controls(controls),
      m_owners(std::move(owners))
{
}

// Every control back to its designer state, with no change behaviour running, and every owner's
// state as a new window has it before its load behaviour.
void TaskDocument::RestoreDesign()
{
    m_design.Restore();
    m_owners.walker.Reset();
    m_owners.hand.Reset();
    m_owners.search.Reset();
    m_owners.results.Reset();
}

// "Neu": the designer state, then the load behaviour, as in a window just created; the endpoint
// tally is cleared by the load behaviour. The window forgets its file.
void TaskDocument::NewTask()
{
    WhenTaskMayGo([this] {
        const auto replace = [this] {
            RestoreDesign();
            m_owners.load();
            m_taskPath.clear();
        };
        if (m_history) {
            m_history->Record(QStringLiteral("Neu"), replace, true);
            m_history->MarkSaved();
        } else
            replace();
        ShowTitle();
        m_controls.txtZielx.widget()->setFocus();
    });
}

void TaskDocument::WhenTaskMayGo(std::function<void()> action)
{
    m_owners.search.RunWhenIdle([this, action = std::move(action)] {
        if (MayDiscardChanges())
            action();
    });
}

// Asks only when the window holds changes that are not saved; typing under way counts.
bool TaskDocument::MayDiscardChanges()
{
    if (!m_history)
        return true;
    m_history->EndEdit();
    if (!m_history->isModified())
        return true;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    if (askSaveChanges)
        answer = askSaveChanges();
    else {
        QMessageBox box(QMessageBox::Question, QString::fromUtf16(kWindowTitle),
                        QStringLiteral("Änderungen speichern?"),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &m_window);
        box.setObjectName(QStringLiteral("saveChanges"));
        box.setInformativeText(
            QStringLiteral("Die Aufgabe „%1“ enthält Änderungen, die noch nicht gespeichert sind.")
                .arg(m_taskPath.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(m_taskPath).fileName()));
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        answer = QMessageBox::StandardButton(box.exec());
    }
    if (answer == QMessageBox::Save)
        return SaveCurrentTask();
    return answer == QMessageBox::Discard;
}

QString TaskDocument::WindowTitle() const
{
    const QString name =
        m_taskPath.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(m_taskPath).fileName();
    return QStringLiteral("%1[*] – %2").arg(name, QString::fromUtf16(kWindowTitle));
}

void TaskDocument::RestorePath(const QString& path)
{
    if (path == m_taskPath)
        return;
    m_taskPath = path;
    ShowTitle();
}

// While a search runs the title shows its progress; the search puts the task's title back.
void TaskDocument::ShowTitle()
{
    if (m_owners.search.searchDepth() == 0 && m_window.windowTitle() != WindowTitle())
        m_window.setWindowTitle(WindowTitle());
}

Task TaskDocument::CurrentTask() const
{
    const Controls& c = m_controls;
    Task task;
    task.n = m_table.txtN.text();
    task.schritte = c.txtSchritte.text();
    for (int i = 0; i < kStepColumns; ++i)
        task.columns[std::size_t(i)] = {m_table.txtVon[i].text(), m_table.txtBis[i].text(),
                                        m_table.txtSchritt[i].text(), m_table.txtds[i].text()};
    task.zielX = c.txtZielx.text();
    task.zielY = c.txtZiely.text();
    task.skala = c.txtSkala.text();
    task.laufZeigen = c.Check1.value() == 1;
    task.liste = c.txtSammlung.text();
    task.anzahl = c.txtAnzahl.text();
    task.gefunden = m_owners.results.foundCount();
    return task;
}

// The order matters, since texts run change behaviours: the step count first (its cascade resets
// the codes, the lengths' marking and clears the list), then every column's bounds and lengths (a
// changed "von" copies all lower bounds into the codes), then the codes, the target, the scale,
// "Lauf zeigen" and the list. Last the walk is evaluated (the click of "x/y zeigen"), drawn (the
// click of "zeigen"), its endpoint and its length boxes marked.
void TaskDocument::ApplyTask(const Task& task)
{
    const Controls& c = m_controls;
    RestoreDesign();
    m_owners.load();

    // As "+ 1" and "- 1" do: txtN, whose change runs the cascade; the columns shown; the tally
    // cleared. The text of txtSchritte is taken as it stands in the file.
    m_table.txtN.setText(task.n);
    c.txtSchritte.setText(task.schritte);
    m_owners.walker.ShowStepColumns();
    m_owners.tally.ClearTally();

    for (int i = 0; i < kStepColumns; ++i) {
        const TaskColumn& column = task.columns[std::size_t(i)];
        m_table.txtVon[i].setText(column.von);
        m_table.txtBis[i].setText(column.bis);
        m_table.txtds[i].setText(column.ds);
    }
    for (int i = 0; i < kStepColumns; ++i)
        m_table.txtSchritt[i].setText(task.columns[std::size_t(i)].weg);
    c.txtZielx.setText(task.zielX);
    c.txtZiely.setText(task.zielY);

    // The scroll bar follows the scale up to its maximum 60 (its change writes the box); the box
    // then takes the file's text, which may lie above 60 or have a leading blank.
    c.hscSkala.setValue(std::min(int(ParseNumber(task.skala)), c.hscSkala.maximum()));
    c.txtSkala.setText(task.skala);
    c.Check1.setValue(task.laufZeigen ? 1 : 0);

    m_owners.results.Restore(task.liste, task.anzahl, task.gefunden);

    // The log emptied: the load behaviour logged the start-up walk, which is not the task's. Then
    // the clicks of "x/y zeigen" and "zeigen", and the marks.
    m_owners.walker.ClearLog();
    m_owners.walker.EvaluateWalk();
    m_owners.view.DrawWalk();
    m_owners.view.MarkEndpoint();
    m_owners.panel.MarkLengthBoxes();
    c.txtZielx.widget()->setFocus();
}

bool TaskDocument::OpenTask(const QString& path)
{
    const QString opening = QStringLiteral("Die Aufgabe „%1“ kann nicht geöffnet werden. %2");
    // Only a regular file is opened, and without waiting: a FIFO or a device is refused as a
    // file that holds no task, with what it is.
    // One byte beyond the limit is enough for readTask to refuse a file that is too large.
    FileReading file = ReadRegularFile(path, kMaxTaskFileBytes + 1);
    QString problem = file.problem;
    const QByteArray& bytes = file.bytes;
    std::optional<Task> task;
    QString note;
    bool notATask = file.special;
    if (problem.isEmpty()) {
        TaskReading reading = readTask(bytes);
        task = std::move(reading.task);
        problem = reading.problem;
        note = reading.note;
        notATask = reading.notATask;
    }
    if (!task) {
        ShowTaskMessage(notATask ? kNotATask.arg(shown(path)) + QLatin1Char('\n') + problem
                                 : opening.arg(shown(path), problem));
        return false;
    }
    ReplaceTask(std::move(*task), path, QStringLiteral("Öffnen „%1“").arg(QFileInfo(path).fileName()), true,
                [this, path, note] {
                    m_owners.remembered.TaskUsed(path);
                    if (!note.isEmpty())
                        ShowTaskMessage(
                            QStringLiteral("Die Aufgabe „%1“ wurde geöffnet. %2").arg(shown(path), note));
                });
    return true;
}

void TaskDocument::ReplaceTask(Task task, const QString& path, const QString& stepName, bool saved,
                               std::function<void()> then)
{
    m_owners.search.RunWhenIdle([this, task = std::move(task), path, stepName, saved, then] {
        const auto replace = [this, &task, &path] {
            ApplyTask(task);
            m_taskPath = path;
        };
        if (m_history) {
            m_history->Record(stepName, replace, true);
            if (saved)
                m_history->MarkSaved();
            else
                m_history->MarkUnsaved();
        } else
            replace();
        ShowTitle();
        if (then)
            then();
    });
}

void TaskDocument::OpenRecentTask(const QString& path)
{
    WhenTaskMayGo([this, path] {
        if (!OpenTask(path) && !QFileInfo(path).isFile())
            m_owners.remembered.ForgetTask(path);
    });
}

// The example is the task of the window as it starts, with the example's texts. It has no file,
// and nothing of it counts as unsaved until the user changes it.
void TaskDocument::OpenExample(const Example& example)
{
    WhenTaskMayGo([this, example] {
        const auto open = [this, &example] {
            RestoreDesign();
            m_owners.load();
            ApplyTask(ExampleTask(example, CurrentTask()));
            m_taskPath.clear();
        };
        if (m_history) {
            m_history->Record(example.title, open, true);
            m_history->MarkSaved();
        } else
            open();
        ShowTitle();
        ShowExampleNote(example);
    });
}
// One box for the description, reused while it is open; not modal, so the window goes on.
void TaskDocument::ShowExampleNote(const Example& example)
{
    auto* note = m_window.findChild<QMessageBox*>(QStringLiteral("exampleNote"), Qt::FindDirectChildrenOnly);
    if (!note) {
        note = new QMessageBox(&m_window);
        note->setObjectName(QStringLiteral("exampleNote"));
        note->setAttribute(Qt::WA_DeleteOnClose);
        note->setModal(false);
        note->setIcon(QMessageBox::Information);
        note->setStandardButtons(QMessageBox::Ok);
    }
    note->setWindowTitle(example.title);
    note->setText(example.title);
    note->setInformativeText(example.description);
    note->show();
}

QString TaskDocument::lastFolder() const
{
    return m_owners.remembered.folder(Remembered::Folder::Task);
}

bool TaskDocument::SaveTask(const QString& path)
{
    const QString saving = QStringLiteral("Die Aufgabe kann nicht in „%1“ gespeichert werden. %2");
    if (m_history)
        m_history->EndEdit();  // what is being typed is saved, and no longer a change
    const Task task = CurrentTask();
    // What is saved must hold the window exactly: a window whose texts exceed the file's limits is
    // not written at all, and the message says why.
    const QString unsaveable = writeProblem(task);
    if (!unsaveable.isEmpty()) {
        ShowTaskMessage(saving.arg(shown(path), unsaveable));
        return false;
    }
    // The file is written beside the old one, made piece by piece while it is written, and
    // replaces the old one only when complete, so a failure leaves the old file as it was. Its
    // size is known only as it is made: a file too large to open again is not completed.
    bool tooLarge = false;
    const QString problem =
        SaveChecked(path, [&](const auto& put) { return writeTaskWithin(task, put, tooLarge); });
    if (tooLarge) {
        ShowTaskMessage(saving.arg(shown(path), fileTooLargeProblem()));
        return false;
    }
    if (!problem.isEmpty()) {
        ShowTaskMessage(saving.arg(shown(path), problem + QLatin1Char(' ') + kSaveOldKept));
        return false;
    }
    m_taskPath = path;
    m_owners.remembered.TaskUsed(path);
    if (m_history)
        m_history->MarkSaved();
    ShowTitle();
    return true;
}

void TaskDocument::OpenTaskDialog()
{
    WhenTaskMayGo([this] {
        const QString path =
            askTaskFile ? askTaskFile(false) : askWithDialog(&m_window, m_taskPath, lastFolder(), false);
        if (!path.isEmpty())
            OpenTask(path);
    });
}

bool TaskDocument::SaveCurrentTask()
{
    if (m_taskPath.isEmpty())
        return SaveTaskAs();
    return SaveTask(m_taskPath);
}

bool TaskDocument::SaveTaskAs()
{
    const QString path =
        askTaskFile ? askTaskFile(true) : askWithDialog(&m_window, m_taskPath, lastFolder(), true);
    return !path.isEmpty() && SaveTask(path);
}

void TaskDocument::ShowTaskMessage(const QString& text)
{
    OpenWarning(m_window, QStringLiteral("taskMessage"), text);
}

}  // namespace korvanta
