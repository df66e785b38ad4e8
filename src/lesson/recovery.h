// The window's work kept across "Beenden" and crashes: the recovery file.
//
// While the window holds changes that are not saved, its task is kept in a file of its own in the
// user's data folder (QStandardPaths::AppDataLocation, folder "wiederherstellung"), written whole
// and atomically within kWriteDelay of a change and once more when the program ends; a window
// without such changes keeps no file. Each process has its own file, named by its process id and
// start time, and holds a lock beside it while it runs, so two windows never write the same file.
//
// At the next start the window starts as always; when a process ended and left its file, the
// newest such file is offered once ("Letzte Sitzung wiederherstellen"); restoring it brings back
// its task (and its file name) as an unsaved change that can be undone. A damaged file is ignored
// with a note. Files of other ended processes are removed.
#pragma once

#include "lesson/task_file.h"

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

    SessionRecovery(TaskDocument& document, TaskHistory& history);
    ~SessionRecovery();
    SessionRecovery(const SessionRecovery&) = delete;
    SessionRecovery& operator=(const SessionRecovery&) = delete;

    // The folder of the recovery files.
    static QString Folder();

    // Starts keeping the window's work: takes this process's file and looks for one that an
    // ended process left. Until then the window keeps nothing (tests build windows without it).
    void Begin();
    bool active() const { return m_lock != nullptr; }

    // The window changed: the file is written within kWriteDelay.
    void Changed();
    // Writes now what is not written yet (the timer's and the end's work).
    void WriteNow();
    // The program ends: the last changes written, the offer not taken dropped, the lock given back.
    void AtExit();

    // This process's file (empty before Begin).
    const QString& filePath() const { return m_file; }

    // The offer of the last session: whether there is one, and taking it ("Letzte Sitzung
    // wiederherstellen"), which asks first when the window holds unsaved changes.
    bool hasOffer() const { return m_offer.has_value(); }
    void RestoreOffer();
    // Runs when the offer comes or goes.
    std::function<void()> onOfferChanged;
    // A note for the user about a recovery file that could not be read; empty when none.
    const QString& note() const { return m_note; }

private:
    void lookForLeftSessions();
    void dropOffer();
    static QString pathFile(const QString& taskFile);
    static QString lockFile(const QString& taskFile);

    TaskDocument& m_document;
    TaskHistory& m_history;
    QTimer m_timer;
    std::unique_ptr<QLockFile> m_lock;
    QString m_file;
    QString m_writtenPath;  // the task's file name as last written beside the task
    bool m_dirty = false;
    bool m_kept = false;  // this process's file exists

    std::optional<Task> m_offer;
    QString m_offerPath;  // the offered session's task file
    QString m_offerFile;  // the offered recovery file
    std::unique_ptr<QLockFile> m_offerLock;
    QString m_note;
};

}  // namespace korvanta
