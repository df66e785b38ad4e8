// The window's side of the worksheet: what the sheet shows, read from the window's controls, the
// dialog that asks how the sheet should look, its preview, and the two ways out,
// "Arbeitsblatt…" (a PDF file, written whole or not at all) and "Drucken…" (preview, then print).
#pragma once

#include "lesson/task_words.h"
#include "lesson/worksheet.h"

#include <QString>

class QPrinter;

namespace korvanta {

struct WorksheetOptions {
    QString title;          // empty: "Arbeitsblatt"
    bool nameLine = true;   // a line for name, class and date
    bool solutions = true;  // false: empty grids to draw in
    int blankGrids = 0;     // empty grids on the sheet without solutions; 0: as many as fit one page
};

class WorksheetActions {
public:
    explicit WorksheetActions(LessonInputs inputs)
        : m_in(inputs)
    {
    }

    // The sheet of the task in the window. With solutions: every row of the result list that
    // solves the task, each walk once, in the order of the list; rows left out are counted in a
    // note. Without: empty grids as large as the walks need, as many as asked.
    Worksheet MakeWorksheet(const WorksheetOptions& options) const;
    // How many empty grids fill the first page of the sheet without solutions.
    int DefaultBlankGrids(const WorksheetOptions& options) const;

    // Writes the sheet to `path` as PDF, showing progress with "Abbrechen" on long sheets. The
    // file is written whole or not at all: a failure is a message naming the file and the reason,
    // and an older file of that name stays as it was. Returns where the grids lie; no pages when
    // nothing was written (a failure, or "Abbrechen").
    WorksheetPages WriteWorksheet(const QString& path, const WorksheetOptions& options);
    // The same pages on a printer; a printer that writes a PDF file writes it as WriteWorksheet.
    WorksheetPages PrintWorksheet(QPrinter& printer, const WorksheetOptions& options);

    void WorksheetDialog();  // "Arbeitsblatt…"
    void PrintDialog();      // "Drucken…"
    // Qt's print preview of the sheet, window-modal over `parent`; its print button prints.
    void OpenPreview(const WorksheetOptions& options, QWidget* parent);

private:
    void OpenOptions(bool print);
    WorksheetPages WritePdf(const QString& path, const Worksheet& sheet, int resolution);

    LessonInputs m_in;
};

}  // namespace korvanta
