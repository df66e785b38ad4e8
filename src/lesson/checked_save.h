// Writing a file as a whole or not at all, with the reason in words when it fails.
#pragma once

#include <QByteArray>
#include <QString>

namespace korvanta {

// Writes `bytes` to the file at `path`: into a temporary file beside it, whose size on disk is
// checked against the bytes and which replaces the file only once every byte is written and
// synced. On any failure the file keeps what it held before (or stays absent) and no temporary
// file is left. Returns an empty text on success, else why it failed as a German sentence.
QString SaveChecked(const QString& path, const QByteArray& bytes);

}  // namespace korvanta
