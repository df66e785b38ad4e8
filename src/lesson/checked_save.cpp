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
    return WriteChecked(file, [&bytes](const auto& put) { return put(QByteArrayView(bytes)); });
}

QString WriteChecked(QFileDevice& file, const FilePieces& pieces)
{
    // Each step reads errno right after the call that may fail, before anything else can set it.
    qint64 written = 0;
    int error = 0;
    const bool whole = pieces([&](QByteArrayView piece) {
        errno = 0;
        if (file.write(piece.data(), piece.size()) != piece.size()) {
            error = errno;
            return false;
        }
        written += piece.size();
        return true;
    });
    if (!whole)
        return WriteReason(error, file);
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

QString SaveChecked(const QString& path, const QByteArray& bytes)
{
    return SaveChecked(path, [&bytes](const auto& put) { return put(QByteArrayView(bytes)); });
}

QString SaveChecked(const QString& path, const FilePieces& pieces)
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
    const QString reason = WriteChecked(file, pieces);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit())
        return WriteReason(errno, file);
    return {};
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
