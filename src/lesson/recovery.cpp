// The recovery file: the window's unsaved work kept in the user's data folder.
#include "lesson/recovery.h"

#include "lesson/checked_save.h"
#include "lesson/lesson_texts.h"
#include "lesson/task_document.h"
#include "lesson/task_history.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace korvanta {

namespace {

constexpr char kPrefix[] = "sitzung-";
// The name a file that cannot be read is set aside under, in the same folder.
constexpr char kAsidePrefix[] = "beiseite-";

// A lock that only an ended process leaves behind: no age makes a living process's lock stale.
std::unique_ptr<QLockFile> lockAt(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

// A box text cut to what a task file holds; says so in `cut`.
void fitBox(QString& text, const QString& field, QStringList& cut)
{
    if (text.size() <= kMaxBoxText)
        return;
    text.truncate(kMaxBoxText);
    cut << kRecoveryCutBox.arg(field).arg(kMaxBoxText);
}

// The list cut after its last whole row that a task file holds (rows counted as the file counts
// them: each row's characters and two for each line break between rows).
void fitList(QString& list, QStringList& cut)
{
    if (list.size() <= kMaxListText)
        return;
    const QStringList rows = list.split(QStringLiteral("\r\n"));
    qsizetype length = 0;
    qsizetype kept = 0;
    for (const QString& row : rows) {
        const qsizetype more = row.size() + (kept > 0 ? 2 : 0);
        if (length + more > kMaxListText)
            break;
        length += more;
        ++kept;
    }
    if (kept == rows.size())
        return;
    list = rows.mid(0, kept).join(QStringLiteral("\r\n"));
    cut << kRecoveryCutList.arg(kMaxListText).arg(kept);
}

// The task as a task file holds it: every text within the limits reading takes.
QStringList fitTask(Task& task)
{
    QStringList cut;
    fitBox(task.n, QStringLiteral("n"), cut);
    fitBox(task.schritte, QStringLiteral("schritte"), cut);
    for (std::size_t i = 0; i < task.columns.size(); ++i) {
        TaskColumn& column = task.columns[i];
        const QString at = QStringLiteral("spalten[%1].").arg(i);
        fitBox(column.von, at + QStringLiteral("von"), cut);
        fitBox(column.bis, at + QStringLiteral("bis"), cut);
        fitBox(column.weg, at + QStringLiteral("weg"), cut);
        fitBox(column.ds, at + QStringLiteral("ds"), cut);
    }
    fitBox(task.zielX, QStringLiteral("ziel.x"), cut);
    fitBox(task.zielY, QStringLiteral("ziel.y"), cut);
    fitBox(task.skala, QStringLiteral("skala"), cut);
    fitBox(task.anzahl, QStringLiteral("anzahl"), cut);
    fitList(task.liste, cut);
    return cut;
}

// A file an earlier version wrote beyond the limits: every text cut to what reading takes, the
// list's rows to what the list holds. Returns the bytes to read again, or none when nothing was
// cut (or the bytes are no JSON object at all).
std::optional<QByteArray> fitBytes(const QByteArray& bytes, QStringList& cut)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const qsizetype before = cut.size();
    const std::function<QJsonValue(const QJsonValue&, const QString&)> fit =
        [&](const QJsonValue& value, const QString& field) -> QJsonValue {
        if (value.isString()) {
            QString text = value.toString();
            fitBox(text, field, cut);
            return text;
        }
        if (value.isArray()) {
            QJsonArray array;
            for (qsizetype i = 0; i < value.toArray().size(); ++i)
                array.append(fit(value.toArray()[i], QStringLiteral("%1[%2]").arg(field).arg(i)));
            return array;
        }
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                const QString inner = field.isEmpty() ? it.key() : field + QLatin1Char('.') + it.key();
                if (inner == QLatin1String("liste") && it.value().isArray()) {
                    QStringList rows;
                    for (const QJsonValue& row : it.value().toArray())
                        rows << row.toString();
                    QString list = rows.join(QStringLiteral("\r\n"));
                    fitList(list, cut);
                    it.value() = QJsonArray::fromStringList(list.split(QStringLiteral("\r\n")));
                } else
                    it.value() = fit(it.value(), inner);
            }
            return object;
        }
        return value;
    };
    const QJsonObject fitted = fit(document.object(), QString()).toObject();
    if (cut.size() == before)
        return std::nullopt;
    return QJsonDocument(fitted).toJson();
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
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

QString SessionRecovery::cutFile(const QString& taskFile)
{
    return QString(taskFile).replace(QLatin1String(".korvanta"), QLatin1String(".gekuerzt"));
}

QString SessionRecovery::lockFile(const QString& taskFile)
{
    return QString(taskFile).replace(QLatin1String(".korvanta"), QLatin1String(".lock"));
}

void SessionRecovery::notify()
{
    if (onOfferChanged)
        onOfferChanged();
}

void SessionRecovery::hint(const QString& text)
{
    if (onHint)
        onHint(text);
}

void SessionRecovery::setProblem(const QString& problem, const QString& hintText)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    if (!hintText.isEmpty())
        hint(hintText);
    notify();
}

void SessionRecovery::Begin()
{
    if (active())
        return;
    const QString folder = Folder();
    const auto folderProblem = [&] {
        std::fprintf(stderr, "korvanta: der Ordner %s kann nicht beschrieben werden; die Arbeit wird nicht "
                             "gesichert.\n",
                     qPrintable(shown(folder)));
        setProblem(kRecoveryFolderShort, kRecoveryFolderHint);
    };
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        folderProblem();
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
        // A folder that takes no new file (read-only, or another user's) refuses the lock first.
        m_file.clear();
        folderProblem();
        return;
    }
    m_lock = std::move(lock);
    lookForLeftSessions();
    // A change made before the start (a file named on the command line opening) is kept too.
    Changed();
}

// A recovery file that cannot be read: renamed, so that it is neither offered again nor lost.
void SessionRecovery::setAside(const QString& file, const QString& problem)
{
    const QFileInfo info(file);
    const QString aside = info.absolutePath() + QLatin1Char('/') + QLatin1String(kAsidePrefix) + info.fileName();
    QFile::rename(file, aside);
    QFile::rename(pathFile(file), pathFile(aside));
    QFile::remove(cutFile(file));
    std::fprintf(stderr, "korvanta: die Sicherung %s ist beschädigt (%s) und liegt nun als %s beiseite.\n",
                 qPrintable(shown(file)), qPrintable(problem), qPrintable(shown(aside)));
    m_note = kRecoverySetAside;
}

// A recovery file, read back: its task (cut to the limits when an earlier version wrote beyond
// them), its file name and what was cut. None when the file is no task.
std::optional<SessionRecovery::Offer> SessionRecovery::readOffer(const QString& file)
{
    const FileReading in = ReadRegularFile(file, kMaxTaskFileBytes + 1);
    TaskReading reading = readTask(in.bytes);
    QStringList cut;
    if (!reading.task) {
        if (const std::optional<QByteArray> fitted = fitBytes(in.bytes, cut))
            reading = readTask(*fitted);
    }
    if (!in.ok || !reading.task) {
        setAside(file, in.ok ? reading.problem : in.problem);
        return std::nullopt;
    }
    Offer offer;
    offer.task = std::move(*reading.task);
    offer.written = QFileInfo(file).lastModified();
    offer.file = file;
    if (const FileReading named = ReadRegularFile(pathFile(file), 64 * 1024); named.ok)
        offer.path = QString::fromUtf8(named.bytes);
    if (const FileReading told = ReadRegularFile(cutFile(file), 64 * 1024); told.ok)
        cut.prepend(QString::fromUtf8(told.bytes));
    offer.cut = cut.join(QLatin1Char('\n'));
    return offer;
}

// Every recovery file whose lock its process no longer holds was left by an ended process: each
// is offered, newest first.
void SessionRecovery::lookForLeftSessions()
{
    const QDir folder(Folder());
    // Only regular files are listed (no FIFO, no device): nothing here waits in open().
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("%1*.korvanta").arg(QLatin1String(kPrefix))}, QDir::Files,
                             QDir::Time);  // newest first
    for (const QFileInfo& info : files) {
        const QString file = info.absoluteFilePath();
        if (file == QFileInfo(m_file).absoluteFilePath())
            continue;
        // QLockFile reads an existing lock: only a regular file (or none) is taken for one.
        if (!NotARegularFile(lockFile(file), true).isEmpty())
            continue;
        std::shared_ptr<QLockFile> lock = lockAt(lockFile(file));
        if (!lock->tryLock(0))
            continue;  // its window is still open
        std::optional<Offer> offer = readOffer(file);
        if (!offer)
            continue;  // the lock goes with the object
        offer->lock = std::move(lock);
        m_offers.push_back(std::move(*offer));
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
    if (!m_note.isEmpty())
        hint(m_note);
    if (!m_offers.empty())
        notify();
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

// One file written through the checked write; a failure is said once in the window, and the next
// write that works says that the work is kept again.
bool SessionRecovery::write(const QString& path, const QByteArray& bytes)
{
    return write(path, [&bytes](const auto& put) { return put(QByteArrayView(bytes)); });
}

bool SessionRecovery::write(const QString& path, const FilePieces& pieces)
{
    const QString reason = SaveChecked(path, pieces);
    if (reason.isEmpty())
        return true;
    std::fprintf(stderr, "korvanta: die Sicherung %s kann nicht geschrieben werden: %s\n",
                 qPrintable(shown(path)), qPrintable(reason));
    setProblem(kRecoveryWriteShort + QStringLiteral(" – ") + reason, kRecoveryWriteHint.arg(reason));
    // Tried again soon: a disk with room again keeps the work again.
    m_dirty = true;
    if (!m_timer.isActive())
        m_timer.start();
    return false;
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
            forget(m_file);
            m_kept = false;
            m_writtenPath.clear();
            m_writtenCut.clear();
        }
        return;
    }
    Task task = m_document.CurrentTask();
    const QString cut = fitTask(task).join(QLatin1Char('\n'));
    const QString path = m_document.taskPath();
    // The task first: a file name or a note beside an older task would only mislead.
    // Made while it is written: the list is never held a second time, as rows or as the file.
    if (!write(m_file, [&task](const auto& put) { return writeTask(task, put); })) {
        m_kept = false;
        return;
    }
    bool besideWritten = true;
    if (path != m_writtenPath || !m_kept) {
        if (path.isEmpty())
            QFile::remove(pathFile(m_file));
        else
            besideWritten = write(pathFile(m_file), path.toUtf8());
        m_writtenPath = besideWritten ? path : QString();
    }
    if (besideWritten && (cut != m_writtenCut || !m_kept)) {
        if (cut.isEmpty())
            QFile::remove(cutFile(m_file));
        else
            besideWritten = write(cutFile(m_file), cut.toUtf8());
        m_writtenCut = besideWritten ? cut : QString();
    }
    m_kept = true;
    if (besideWritten && !m_problem.isEmpty())
        setProblem({}, kRecoveryWriteBack);
}

void SessionRecovery::AtExit()
{
    if (!active())
        return;
    WriteNow();
    // The offers not taken stay for the next start; their locks go with the objects.
    m_offers.clear();
    m_lock->unlock();
    m_lock.reset();
}

void SessionRecovery::forget(const QString& file)
{
    QFile::remove(file);
    QFile::remove(pathFile(file));
    QFile::remove(cutFile(file));
}

QString SessionRecovery::offerText() const
{
    if (m_offers.empty())
        return {};
    const Offer& offer = m_offers.front();
    const QLocale german(QLocale::German, QLocale::Germany);
    QString text = kRecoveryOffer.arg(german.toString(offer.written.date(), QStringLiteral("d.M.yyyy")),
                                      german.toString(offer.written.time(), QStringLiteral("HH:mm")),
                                      offer.path.isEmpty() ? kRecoveryUnnamed : QFileInfo(offer.path).fileName());
    if (m_offers.size() > 1)
        text += kRecoveryMore.arg(m_offers.size());
    return text;
}

void SessionRecovery::DismissOffer()
{
    if (m_offers.empty())
        return;
    forget(m_offers.front().file);
    m_offers.erase(m_offers.begin());
    notify();
}

// The offered file is deleted only once this window's own file holds the restored task: a crash
// in between leaves the session offered still.
void SessionRecovery::RestoreOffer()
{
    if (m_offers.empty())
        return;
    const QString file = m_offers.front().file;
    m_document.WhenTaskMayGo([this, file] {
        const auto offer = std::find_if(m_offers.begin(), m_offers.end(),
                                        [&](const Offer& o) { return o.file == file; });
        if (offer == m_offers.end())
            return;
        const QString cut = offer->cut;
        m_document.ReplaceTask(offer->task, offer->path, QStringLiteral("Letzte Sitzung wiederherstellen"), false,
                               [this, file, cut] {
                                   Changed();
                                   WriteNow();
                                   const auto taken = std::find_if(m_offers.begin(), m_offers.end(),
                                                                   [&](const Offer& o) { return o.file == file; });
                                   if (taken == m_offers.end())
                                       return;
                                   if (m_kept)
                                       forget(file);
                                   m_offers.erase(taken);
                                   notify();
                                   // One cut is said whole; several in one line that fits the hint bar.
                                   if (!cut.isEmpty())
                                       hint(cut.contains(QLatin1Char('\n')) ? kRecoveryCutSeveral : cut);
                               });
    });
}

}  // namespace korvanta
