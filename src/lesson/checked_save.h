// Writing a file as a whole or not at all, with the reason in words when it fails; reading only
// regular files, never waiting on a pipe or a device.
//
// Every file the program writes goes through WriteChecked: the task, the recovery file and the
// path beside it, the pictures, and korvanta.conf (through CheckedSettingsFormat).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSettings>
#include <QString>

#include <functional>

class QFileDevice;

namespace korvanta {

// Writes `bytes` to the file at `path`: into a temporary file beside it, whose size on disk is
// checked against the bytes and which replaces the file only once every byte is written and
// synced. On any failure the file keeps what it held before (or stays absent) and no temporary
// file is left. Returns an empty text on success, else why it failed as a German sentence.
QString SaveChecked(const QString& path, const QByteArray& bytes);

// Hands a file's bytes to `put` piece by piece, in order, and stops at the first piece `put`
// refuses; returns false then.
using FilePieces = std::function<bool(const std::function<bool(QByteArrayView piece)>& put)>;

// As above, with the bytes made while they are written (see WriteChecked), so that a large file is
// never held whole.
QString SaveChecked(const QString& path, const FilePieces& pieces);

// Writes `bytes` into a file opened for writing and empty, and makes sure they are on the disk:
// every byte written and flushed, the size the file system holds equal to the bytes, the data
// synced (a full disk may report itself only there). Returns an empty text on success, else why
// it failed. The caller decides what happens to the file then (SaveChecked drops it).
QString WriteChecked(QFileDevice& file, const QByteArray& bytes);
// As above, with the bytes handed over in pieces; the size checked is the sum of the pieces. The
// pieces are made on a thread of their own (`pieces` runs there, and must read only what nothing
// changes until this returns) while the calling thread writes those made before.
QString WriteChecked(QFileDevice& file, const FilePieces& pieces);

// The settings format of korvanta.conf: the INI text QSettings writes natively, written through
// WriteChecked, so that a write that fails (a full disk) leaves the file as it was. Registered
// once; the file name stays <name>.conf.
QSettings::Format CheckedSettingsFormat();

// What reading a file gave: its bytes (at most the bytes asked for), or none and the reason in
// German, one sentence that completes "… kann nicht geöffnet werden.". `special` is set when
// the path names something that is no file to be read (a pipe, a device, a socket).
struct FileReading {
    bool ok = false;
    QByteArray bytes;
    QString problem;
    bool special = false;
};

// Reads up to `maxBytes` bytes of the regular file at `path`. The type is checked before the file
// is opened and the file is opened without waiting, so a FIFO or a device never holds the
// program. A missing file, a link that leads nowhere or in a circle, a folder, a special file and
// a file that may not be read each name their own reason.
FileReading ReadRegularFile(const QString& path, qint64 maxBytes);

// Why `path` is not a regular file the program may open, as ReadRegularFile would say it; empty
// when it is one (or does not exist at all and `missingIsFine`).
QString NotARegularFile(const QString& path, bool missingIsFine, bool* special = nullptr);

}  // namespace korvanta
