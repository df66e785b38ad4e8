// Writing a file as a whole or not at all, with the reason in words when it fails; reading only
// regular files.
#include "lesson/checked_save.h"

#include "lesson/lesson_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvanta {

namespace {

// Why writing failed, from the error number the failing call left and the device's own words.
QString WriteReason(int error, const QFileDevice& file)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return kSaveDiskFull;
    case EFBIG:
        return kSaveTooLarge;
    default:
        return kSaveOther.arg(file.errorString());
    }
}

// The file's bytes are written: the buffer flushed, the size the file system holds compared with
// the bytes written, the data synced.
QString FinishChecked(QFileDevice& file, qint64 written)
{
    errno = 0;
    if (!file.flush())
        return WriteReason(errno, file);
    // The size the file system holds for the file, not what the buffer took.
    if (file.size() != written)
        return kSaveIncomplete;
    // A disk that fills up while the data go out from the cache says so only here.
    errno = 0;
    if (file.handle() >= 0 && ::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return WriteReason(errno, file);
    return {};
}

// The pieces of a file between the thread that makes them and the one that writes them: at most
// kInFlight copies at a time, their buffers used again.
class PiecesInFlight {
public:
    static constexpr std::size_t kInFlight = 3;

    // The maker's side: copies the piece for the writer, waiting while kInFlight are not written
    // yet. False once the writer stopped.
    bool Hand(QByteArrayView piece)
    {
        QByteArray copy;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopped || m_made < kInFlight; });
            if (m_stopped)
                return false;
            ++m_made;
            if (!m_spare.empty()) {
                copy = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        copy.resize(piece.size());
        std::memcpy(copy.data(), piece.data(), std::size_t(piece.size()));
        {
            const std::lock_guard lock(m_mutex);
            m_handed += piece.size();
            m_ready.push_back(std::move(copy));
        }
        m_changed.notify_all();
        return true;
    }
    // The maker is done: `whole` when it handed every piece.
    void Finish(bool whole)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
            m_whole = whole;
        }
        m_changed.notify_all();
    }

    // The writer's side: the next piece, or none once the maker is done and every piece taken.
    std::optional<QByteArray> Take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_finished || !m_ready.empty(); });
        if (m_ready.empty())
            return std::nullopt;
        QByteArray piece = std::move(m_ready.front());
        m_ready.pop_front();
        return piece;
    }
    // A piece written: its buffer goes back to the maker.
    void GiveBack(QByteArray piece)
    {
        {
            const std::lock_guard lock(m_mutex);
            --m_made;
            m_spare.push_back(std::move(piece));
        }
        m_changed.notify_all();
    }
    // Writing failed: the maker stops at its next piece.
    void Stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }
    bool whole() const
    {
        const std::lock_guard lock(m_mutex);
        return m_whole;
    }
    // The bytes the maker handed over.
    qint64 handed() const
    {
        const std::lock_guard lock(m_mutex);
        return m_handed;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_ready;
    std::vector<QByteArray> m_spare;
    std::size_t m_made = 0;  // pieces handed and not yet given back
    qint64 m_handed = 0;
    bool m_finished = false;
    bool m_whole = false;
    bool m_stopped = false;
};

// ---- korvanta.conf ----------------------------------------------------------------------------
// The INI text is Qt's own: it is written into and read from a scratch file by an INI QSettings,
// so files written by earlier versions read as before.

bool readIniBytes(const QByteArray& bytes, QSettings::SettingsMap& map)
{
    QTemporaryFile scratch;
    if (!scratch.open() || scratch.write(bytes) != bytes.size() || !scratch.flush())
        return false;
    scratch.close();
    const QSettings ini(scratch.fileName(), QSettings::IniFormat);
    for (const QString& key : ini.allKeys())
        map.insert(key, ini.value(key));
    return ini.status() == QSettings::NoError;
}

bool readConf(QIODevice& device, QSettings::SettingsMap& map)
{
    return readIniBytes(device.readAll(), map);
}

// A value read back as what was written: the INI text keeps numbers as text.
bool sameValue(const QVariant& written, const QVariant& read)
{
    if (written == read)
        return true;
    // Numbers and one-element lists come back as text.
    const QString writtenText = written.toString();
    const QString readText = read.toString();
    if (!writtenText.isEmpty() || !readText.isEmpty())
        return writtenText == readText;
    return written.toStringList() == read.toStringList();
}

// The map as INI bytes; the scratch file is read back and must give every key and value again,
// since the INI QSettings itself can leave a scratch cut short on a full disk.
bool iniBytes(const QSettings::SettingsMap& map, QByteArray& bytes)
{
    QTemporaryFile scratch;
    if (!scratch.open())
        return false;
    scratch.close();
    {
        QSettings ini(scratch.fileName(), QSettings::IniFormat);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            ini.setValue(it.key(), it.value());
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    QFile written(scratch.fileName());
    if (!written.open(QIODevice::ReadOnly))
        return false;
    bytes = written.readAll();
    QSettings::SettingsMap back;
    if (!readIniBytes(bytes, back) || back.size() != map.size())
        return false;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (!back.contains(it.key()) || !sameValue(it.value(), back.value(it.key())))
            return false;
    return true;
}

// QSettings writes into a QSaveFile and commits it only when this returns true.
bool writeConf(QIODevice& device, const QSettings::SettingsMap& map)
{
    QByteArray bytes;
    auto* file = qobject_cast<QFileDevice*>(&device);
    return file && iniBytes(map, bytes) && WriteChecked(*file, bytes).isEmpty();
}

// ---- Reading ------------------------------------------------------------------------------------

QString specialKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return kReadFifo;
    if (S_ISSOCK(mode))
        return kReadSocket;
    return kReadDevice;
}

// The reason a failed open() or stat() gives for a path whose own entry exists.
QString errnoReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kReadMissing;
    case ELOOP:
        return kReadLinkLoop;
    case EACCES:
    case EPERM:
        return kReadNoPermission;
    default:
        return kReadFailed;
    }
}

}  // namespace

QString WriteChecked(QFileDevice& file, const QByteArray& bytes)
{
    // Each step reads errno right after the call that may fail, before anything else can set it.
    errno = 0;
    if (file.write(bytes) != bytes.size())
        return WriteReason(errno, file);
    return FinishChecked(file, bytes.size());
}

QString WriteChecked(QFileDevice& file, const FilePieces& pieces)
{
    PiecesInFlight flight;
    // The pieces are made on a thread of their own while this one writes those made before, so
    // a large file costs little more than writing its bytes. Only this thread writes: errno and
    // the signal a file size limit raises stay with the call that failed.
    std::thread maker([&flight, &pieces] {
        const bool whole = pieces([&flight](QByteArrayView piece) { return flight.Hand(piece); });
        flight.Finish(whole);
    });
    qint64 written = 0;
    int error = 0;
    bool failed = false;
    while (std::optional<QByteArray> piece = flight.Take()) {
        errno = 0;
        if (file.write(*piece) != piece->size()) {
            error = errno;
            failed = true;
            flight.Stop();
            break;
        }
        written += piece->size();
        flight.GiveBack(std::move(*piece));
    }
    maker.join();
    if (failed || !flight.whole())
        return WriteReason(error, file);
    // Every byte made went to the file, none twice.
    if (written != flight.handed())
        return kSaveIncomplete;
    return FinishChecked(file, written);
}

namespace {

// The file at `path` written whole by `write` into a temporary file beside it, or not at all.
QString SaveWith(const QString& path, const std::function<QString(QFileDevice&)>& write)
{
    const QFileInfo target(path);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    if (!QFileInfo(target.absolutePath()).isDir())
        return kSaveNoFolder.arg(folder);
    if (target.isDir())
        return kSaveIsFolder.arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        if (!QFileInfo(target.absolutePath()).isWritable())
            return kSaveFolderLocked.arg(folder);
        if (target.exists() && !target.isWritable())
            return kSaveFileLocked;
        return WriteReason(errno, file);
    }
    const QString reason = write(file);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit())
        return WriteReason(errno, file);
    return {};
}

}  // namespace

QString SaveChecked(const QString& path, const QByteArray& bytes)
{
    return SaveWith(path, [&bytes](QFileDevice& file) { return WriteChecked(file, bytes); });
}

QString SaveChecked(const QString& path, const FilePieces& pieces)
{
    return SaveWith(path, [&pieces](QFileDevice& file) { return WriteChecked(file, pieces); });
}

QSettings::Format CheckedSettingsFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), readConf, writeConf, Qt::CaseSensitive);
    return format;
}

QString NotARegularFile(const QString& path, bool missingIsFine, bool* special)
{
    if (special)
        *special = false;
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) {
        if ((errno == ENOENT || errno == ENOTDIR) && missingIsFine)
            return {};
        return errno == EACCES ? kReadFolderClosed : errnoReason(errno);
    }
    struct stat target = entry;
    if (S_ISLNK(entry.st_mode) && ::stat(name.constData(), &target) != 0) {
        if (errno == ELOOP)
            return kReadLinkLoop;
        if (errno == ENOENT || errno == ENOTDIR)
            return kReadDangling.arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget()));
        return errnoReason(errno);
    }
    if (S_ISDIR(target.st_mode))
        return kReadFolder;
    if (!S_ISREG(target.st_mode)) {
        if (special)
            *special = true;
        return kReadSpecial.arg(specialKind(target.st_mode));
    }
    return {};
}

FileReading ReadRegularFile(const QString& path, qint64 maxBytes)
{
    FileReading reading;
    reading.problem = NotARegularFile(path, false, &reading.special);
    if (!reading.problem.isEmpty())
        return reading;
    // Opened without waiting: what was checked above may have been replaced by a pipe since.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reading.problem = errnoReason(errno);
        return reading;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        reading.special = S_ISDIR(opened.st_mode) ? false : true;
        reading.problem = S_ISDIR(opened.st_mode) ? kReadFolder : kReadSpecial.arg(specialKind(opened.st_mode));
        ::close(fd);
        return reading;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reading.problem = kReadFailed;
        return reading;
    }
    reading.bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        reading.bytes.clear();
        reading.problem = kReadFailed;
        return reading;
    }
    reading.ok = true;
    return reading;
}

}  // namespace korvanta
