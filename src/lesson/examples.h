// The ready tasks built into the program, "Datei" → "Beispiele": each a task to start a lesson
// from, with a German title (the menu entry) and a one-line description shown when it opens. An
// example is the start-up task with its own step count, allowed directions, lengths, codes,
// target, scale and "Lauf zeigen"; everything else (the hidden columns, the empty list) stays as
// the window starts.
#pragma once

#include "lesson/task_file.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace korvanta {

struct Example {
    // The "von" and "bis" texts of a column.
    struct Range {
        QString von;
        QString bis;
    };

    const char* name;     // ASCII; the menu entry's objectName is "actionBeispiel" + name
    QString title;        // the menu entry and the title of the description's box
    QString description;  // one line: what to look at, how many walks the search finds, and how
                          // "Auswerten" sorts them (their classes, the kreuzungsfrei ones, their areas)
    int steps;            // 2..28: the active columns 0..steps - 1
    Range even;           // the allowed codes of the columns 0, 2, 4, …
    Range odd;            // … and of the columns 1, 3, 5, …
    QStringList lengths;  // the lengths of the active columns; empty: as the window starts (1, 2, 3, …)
    QStringList codes;    // the codes of the active columns; empty: each column's "von"
    QString targetX;
    QString targetY;
    QString scale;  // 6..60, the scroll bar follows it
    bool showRun;   // "Lauf zeigen"
};

// The examples in the order of the menu.
const std::vector<Example>& Examples();

// The task of an example: `startUp` (the task of the window as it starts) with the example's
// texts in the active columns and boxes.
Task ExampleTask(const Example& example, Task startUp);

}  // namespace korvanta
