// The recovery file: the window's unsaved work kept in the user's data folder.
#include "lesson/recovery.h"

#include "lesson/task_document.h"
#include "lesson/task_history.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

namespace korvanta {

namespace {

constexpr char kPrefix[] = "sitzung-";

// A lock that only an ended process leaves behind: no age makes a living process's lock stale.
std::unique_ptr<QLockFile> lockAt(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

}  // namespace

SessionRecovery::SessionRecovery(TaskDocument& document, TaskHistory& history)
    : m_document(document),
      m_history(history)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kWriteDelay);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { WriteNow(); });
}

SessionRecovery::~SessionRecovery()
{
    if (active())
        AtExit();
}

QString SessionRecovery::Folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/wiederherstellung");
}

QString SessionRecovery::pathFile(const QString& taskFile)
{
    return QString(taskFile).replace(QLatin1String(".korvanta"), QLatin1String(".datei"));
}

QString SessionRecovery::lockFile(const QString& taskFile)
{
    return QString(taskFile).replace(QLatin1String(".korvanta"), QLatin1String(".lock"));
}

void SessionRecovery::Begin()
{
    if (active())
        return;
    const QString folder = Folder();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr,
                     "korvanta: der Ordner %s kann nicht angelegt werden; die Arbeit wird nicht "
                     "gesichert.\n",
                     qPrintable(QDir::toNativeSeparators(folder)));
        return;
    }
    // The process id and the start time name this process's file: ids come back, times do not.
    const QString base = QStringLiteral("%1/%2%3-%4")
                             .arg(folder, QLatin1String(kPrefix))
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    m_file = base + QStringLiteral(".korvanta");
    auto lock = lockAt(lockFile(m_file));
    if (!lock->tryLock(0)) {
        std::fprintf(stderr, "korvanta: die Sicherung %s ist belegt; die Arbeit wird nicht gesichert.\n",
                     qPrintable(QDir::toNativeSeparators(m_file)));
        m_file.clear();
        return;
    }
    m_lock = std::move(lock);
    lookForLeftSessions();
    // A change made before the start (a file named on the command line opening) is kept too.
    Changed();
}

// Every recovery file whose lock its process no longer holds was left by an ended process. The
// newest is offered; the others go.
void SessionRecovery::lookForLeftSessions()
{
    const QDir folder(Folder());
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("%1*.korvanta").arg(QLatin1String(kPrefix))}, QDir::Files,
                             QDir::Time);  // newest first
    for (const QFileInfo& info : files) {
        const QString file = info.absoluteFilePath();
        if (file == QFileInfo(m_file).absoluteFilePath())
            continue;
        auto lock = lockAt(lockFile(file));
        if (!lock->tryLock(0))
            continue;  // its window is still open
        if (m_offer || !m_note.isEmpty()) {
            QFile::remove(file);
            QFile::remove(pathFile(file));
            continue;  // the lock goes with the object
        }
        QFile in(file);
        QByteArray bytes;
        if (in.open(QIODevice::ReadOnly))
            bytes = in.read(kMaxTaskFileBytes + 1);
        TaskReading reading = readTask(bytes);
        if (!reading.task) {
            m_note =
                QStringLiteral("Die Sicherung der letzten Sitzung ist beschädigt und wurde übergangen. %1")
                    .arg(reading.problem);
            std::fprintf(stderr, "korvanta: %s (%s)\n", qPrintable(m_note),
                         qPrintable(QDir::toNativeSeparators(file)));
            QFile::remove(file);
            QFile::remove(pathFile(file));
            continue;
        }
        m_offer = std::move(reading.task);
        QFile named(pathFile(file));
        if (named.open(QIODevice::ReadOnly))
            m_offerPath = QString::fromUtf8(named.readAll());
        m_offerFile = file;
        m_offerLock = std::move(lock);
    }
    // A window that ended without running its end (killed, crashed) with nothing unsaved leaves
    // its lock alone: taking a lock whose process has ended removes it.
    for (const QFileInfo& info :
         folder.entryInfoList({QStringLiteral("%1*.lock").arg(QLatin1String(kPrefix))}, QDir::Files)) {
        const QString lockPath = info.absoluteFilePath();
        if (lockPath == QFileInfo(lockFile(m_file)).absoluteFilePath()
            || QFileInfo::exists(QString(lockPath).replace(QLatin1String(".lock"), QLatin1String(".korvanta"))))
            continue;
        auto orphan = lockAt(lockPath);
        if (orphan->tryLock(0))
            orphan->unlock();
    }
    if (m_offer && onOfferChanged)
        onOfferChanged();
}

void SessionRecovery::Changed()
{
    if (!active())
        return;
    m_dirty = true;
    // Not restarted by later changes: the file is never more than kWriteDelay behind.
    if (!m_timer.isActive())
        m_timer.start();
}

void SessionRecovery::WriteNow()
{
    m_timer.stop();
    if (!active() || !m_dirty)
        return;
    m_dirty = false;
    if (!m_history.isModified()) {
        // Nothing would be lost: no file to offer.
        if (m_kept) {
            QFile::remove(m_file);
            QFile::remove(pathFile(m_file));
            m_kept = false;
            m_writtenPath.clear();
        }
        return;
    }
    const QString path = m_document.taskPath();
    if (!m_kept || path != m_writtenPath) {
        if (path.isEmpty())
            QFile::remove(pathFile(m_file));
        else
            writeWhole(pathFile(m_file), path.toUtf8());
        m_writtenPath = path;
    }
    if (writeWhole(m_file, writeTask(m_document.CurrentTask())))
        m_kept = true;
    else
        std::fprintf(stderr, "korvanta: die Sicherung %s kann nicht geschrieben werden.\n",
                     qPrintable(QDir::toNativeSeparators(m_file)));
}

void SessionRecovery::AtExit()
{
    if (!active())
        return;
    WriteNow();
    // Offered once: a session not restored is not offered again.
    dropOffer();
    m_lock->unlock();
    m_lock.reset();
}

void SessionRecovery::dropOffer()
{
    if (!m_offerFile.isEmpty()) {
        QFile::remove(m_offerFile);
        QFile::remove(pathFile(m_offerFile));
    }
    m_offerFile.clear();
    m_offerLock.reset();
    const bool had = m_offer.has_value();
    m_offer.reset();
    if (had && onOfferChanged)
        onOfferChanged();
}

void SessionRecovery::RestoreOffer()
{
    if (!m_offer)
        return;
    m_document.WhenTaskMayGo([this] {
        if (!m_offer)
            return;
        m_document.ReplaceTask(*m_offer, m_offerPath, QStringLiteral("Letzte Sitzung wiederherstellen"), false);
        dropOffer();
    });
}

}  // namespace korvanta
