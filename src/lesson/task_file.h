// Task files ("Aufgaben", *.korvanta): what defines a task in the window and what its searches
// found, as versioned UTF-8 JSON (docs/task-format.md). Reading and writing know no widgets: the
// window turns a Task into control texts and back (lesson/task_document.cpp).
#pragma once

#include "walk/step_columns.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace korvanta {

// The format's name and the newest version this program reads and writes.
inline constexpr char kTaskFormat[] = "korvanta-aufgabe";
constexpr int kTaskVersion = 1;
// The file name extension, without the dot.
inline constexpr char kTaskSuffix[] = "korvanta";

// Limits of what a task file may hold: a larger file is refused before it is parsed; a text of a
// single-line box longer than kMaxBoxText characters is refused, as is a result list of more than
// kMaxListText characters (line breaks counted as two). The list's limit holds a million rows of
// 100 characters, more than a row of 28 one-digit codes and a 16-digit row number takes; the
// file's limit holds such a list as the program writes its rows (a byte a character, each line's
// quotes and indentation besides) with every box, and still keeps a hostile file from taking the
// machine's memory: parsing costs a few times the file's size. A list of characters that a file
// writes longer (escapes, umlauts) may pass the file's limit; saving then says so.
constexpr qint64 kMaxTaskFileBytes = 256 * 1024 * 1024;
constexpr int kMaxBoxText = 1000;
constexpr int kMaxListText = 100000000;
// The row count: a file keeps it as a JSON number, exact up to 2^53, and holds any count up to
// that. A task opens with a count of at most kMaxOpenedCount (10^15); a larger one is set to it,
// saying so. From there a window needs some 8 * 10^15 more searches (centuries of them) to pass
// 2^53, so every window the program holds can be saved again exactly.
constexpr qint64 kMaxFoundCount = 9007199254740992;  // 2^53
constexpr qint64 kMaxOpenedCount = 1000000000000000;

// Columns of the step table held by a task: every column of the window's table.
constexpr int kTaskColumns = kStepColumns;

// One column of the step table: the texts of its boxes exactly as they stand.
struct TaskColumn {
    QString von;  // txtVon(i)
    QString bis;  // txtBis(i)
    QString weg;  // txtSchritt(i)
    QString ds;   // txtds(i)
    bool operator==(const TaskColumn&) const = default;
};

// A task: the texts of the boxes that define it and the results found, exactly as they stand.
struct Task {
    QString n;         // txtN: the index of the last active column, a whole number 1..27
    QString schritte;  // txtSchritte: the number of steps, n + 1
    std::array<TaskColumn, kTaskColumns> columns;
    QString zielX;           // txtZielx
    QString zielY;           // txtZiely
    QString skala;           // txtSkala: a whole number 6..100
    bool laufZeigen = true;  // Check1 ticked
    QString liste;           // txtSammlung, line breaks CR LF
    QString anzahl;          // txtAnzahl
    qint64 gefunden = 0;     // foundCount, the rows recorded since the list was last cleared
    bool operator==(const Task&) const = default;
};

// What reading a file's bytes gave: the task, or none and the problem in German, one sentence
// that completes "… kann nicht geöffnet werden." for the user. A task that was changed to open
// (a row count above kMaxOpenedCount) comes with a note in German that says what changed. When the
// bytes are no task file at all (a picture, a PDF, empty, any text or JSON without the format's
// name), notATask is set and the problem says in one sentence what the bytes are instead.
struct TaskReading {
    std::optional<Task> task;
    QString problem;
    QString note;
    bool notATask = false;
};

// Reads a task from the bytes of a file. Every field is checked before anything is returned, so a
// task that comes back can be put into the window as it is.
TaskReading readTask(const QByteArray& bytes);

// Receives the bytes of a file piece by piece, in order; returns false when a piece could not be
// taken (writing failed), and no piece follows then.
using TaskPieces = std::function<bool(QByteArrayView piece)>;

// The bytes of the file holding this task: indented UTF-8 JSON, the keys of each object in
// alphabetical order, byte for byte what QJsonDocument writes for the task's object, except that a
// text starting with U+FEFF starts with the escape \ufeff (which reading keeps, where it drops the
// character written as UTF-8 at a text's start). Made straight
// from the texts and handed to `put` in pieces of a few hundred KiB, so no copy of the list is
// made as rows, JSON values or a whole file. False when `put` refused a piece.
bool writeTask(const Task& task, const TaskPieces& put);
// The same bytes, whole.
QByteArray writeTask(const Task& task);
// The pieces a save writes: writeTask's, but none that would take the file past what reading
// takes (kMaxTaskFileBytes), so a file too large to open is never written whole. False when the
// writing stopped; `tooLarge` says whether it stopped for the size (else `put` refused a piece).
bool writeTaskWithin(const Task& task, const TaskPieces& put, bool& tooLarge);
// Reading's sentence for a file larger than kMaxTaskFileBytes, which a save that stopped for the
// size says too.
QString fileTooLargeProblem();

// Why the bytes written for a task would not hold that task exactly, in German, one sentence that
// follows "… kann nicht … gespeichert werden." for the user; empty when they would: a row count
// beyond what a file holds exactly, or what reading the bytes would refuse (a text or the list
// beyond its limit, a number a box may not hold), but for the file's size, which only writing
// counts (writeTaskWithin).
QString writeProblem(const Task& task);

}  // namespace korvanta
