// The window's work kept across "Beenden" and crashes: the recovery file.
//
// While the window holds changes that are not saved, its task is kept in a file of its own in the
// user's data folder (QStandardPaths::AppDataLocation, folder "wiederherstellung"), written through
// the checked write (lesson/checked_save.h) within kWriteDelay of a change and once more when the
// program ends; a window without such changes keeps no file. Each process has its own file, named
// by its process id and start time, and holds a lock beside it while it runs, so two windows never
// write the same file. What is written is what reading takes back: a box or a list longer than a
// task file holds is cut to what it holds (and the restore says so), never the whole file refused.
//
// At the next start the window starts as always; every session an ended process left is offered,
// newest first, with its time and its task's name, until it is restored or dismissed: a session
// is deleted only then, never at start or at the end. Restoring brings back its task (and its file
// name) as an unsaved change that can be undone; the offered file stays until this window's own
// file holds the task. A file that cannot be read is set aside, not deleted, with a note.
//
// A data folder that cannot be written and a write that fails are said in the window: `problem`
// names them for the "Datei" menu, `onHint` for the hint bar.
#pragma once

#include "lesson/checked_save.h"
#include "lesson/task_file.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvanta {

class TaskDocument;
class TaskHistory;

class SessionRecovery {
public:
    // How soon after a change the file is written at the latest.
    static constexpr std::chrono::milliseconds kWriteDelay{1500};

    // A session an ended process left.
    struct Offer {
        Task task;
        QString path;       // its task's file, empty when it had none
        QDateTime written;  // when its recovery file was last written
        QString cut;        // what was cut to fit a task file, in German; empty when nothing
        QString file;       // its recovery file
        std::shared_ptr<QLockFile> lock;
    };

    SessionRecovery(TaskDocument& document, TaskHistory& history);
    ~SessionRecovery();
    SessionRecovery(const SessionRecovery&) = delete;
    SessionRecovery& operator=(const SessionRecovery&) = delete;

    // The folder of the recovery files.
    static QString Folder();

    // Starts keeping the window's work: takes this process's file and looks for the sessions that
    // ended processes left. Until then the window keeps nothing (tests build windows without it).
    void Begin();
    bool active() const { return m_lock != nullptr; }

    // The window changed: the file is written within kWriteDelay.
    void Changed();
    // Writes now what is not written yet (the timer's and the end's work).
    void WriteNow();
    // The program ends: the last changes written, the locks given back; offers not taken stay.
    void AtExit();

    // This process's file (empty before Begin).
    const QString& filePath() const { return m_file; }

    // The sessions offered, newest first.
    const std::vector<Offer>& offers() const { return m_offers; }
    bool hasOffer() const { return !m_offers.empty(); }
    // The newest offer in words: its time and task name, and how many there are.
    QString offerText() const;
    // Restores the newest offer, asking first when the window holds unsaved changes.
    void RestoreOffer();
    // Deletes the newest offer: "Verwerfen".
    void DismissOffer();
    // Runs when the offers or the problem change.
    std::function<void()> onOfferChanged;

    // Why the window's work is not kept now (the data folder cannot be written, the last write
    // failed), in German; empty while it is kept.
    const QString& problem() const { return m_problem; }
    // Runs with a line for the hint bar: a problem that came, a session set aside, what a restore
    // cut.
    std::function<void(const QString&)> onHint;
    // The note of the start about a file set aside; empty when none.
    const QString& note() const { return m_note; }

private:
    void lookForLeftSessions();
    std::optional<Offer> readOffer(const QString& file);
    void setAside(const QString& file, const QString& problem);
    void forget(const QString& file);
    void setProblem(const QString& problem, const QString& hint);
    void hint(const QString& text);
    void notify();
    bool write(const QString& path, const QByteArray& bytes);
    bool write(const QString& path, const FilePieces& pieces);
    static QString pathFile(const QString& taskFile);
    static QString cutFile(const QString& taskFile);
    static QString lockFile(const QString& taskFile);

    TaskDocument& m_document;
    TaskHistory& m_history;
    QTimer m_timer;
    std::unique_ptr<QLockFile> m_lock;
    QString m_file;
    QString m_writtenPath;  // the task's file name as last written beside the task
    QString m_writtenCut;   // the note on what was cut, as last written beside the task
    bool m_dirty = false;
    bool m_kept = false;  // this process's file exists and holds the window's work

    std::vector<Offer> m_offers;
    QString m_note;
    QString m_problem;
};

}  // namespace korvanta
