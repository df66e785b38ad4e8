// Writing a file as a whole or not at all, with the reason in words when it fails.
#include "lesson/checked_save.h"

#include "lesson/lesson_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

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

}  // namespace

QString SaveChecked(const QString& path, const QByteArray& bytes)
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
    // Each step reads errno right after the call that may fail, before anything else can set it.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        file.cancelWriting();
        return WriteReason(error, file);
    }
    // The size the file system holds for the temporary file, not what the buffer took.
    if (file.size() != bytes.size()) {
        file.cancelWriting();
        return kSaveIncomplete;
    }
    errno = 0;
    if (!file.commit())
        return WriteReason(errno, file);
    return {};
}

}  // namespace korvanta
