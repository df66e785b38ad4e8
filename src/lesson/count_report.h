// "korvanta --zaehlen DATEI": the count of the walks of a task file, printed in German lines,
// without a window. The lines are built here, from the task's texts, so the program and its tests
// build the same ones.
#pragma once

#include "lesson/task_file.h"

#include <QString>
#include <QStringList>

namespace korvanta {

// What the command prints and the status it ends with: 0 when counted, 1 when the table cannot
// be counted (the reason in `err`), 2 when the file cannot be read as a task.
struct CountReport {
    int exitCode = 0;
    QStringList lines;  // standard output, one line each
    QString err;        // standard error
};

// The lines of a task: first "Wege zum Ziel im ganzen Zyklus: N", then "Wege zum Ziel ab der
// aktuellen Kombination: N", then the further figures.
CountReport CountReportOfTask(const Task& task);

// Reads the file as "Öffnen…" reads a task, then counts.
CountReport CountReportOfFile(const QString& path);

}  // namespace korvanta
