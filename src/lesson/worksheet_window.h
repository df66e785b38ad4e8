// The window's side of the worksheet: what the sheet shows, read from the window's controls, and
// the two ways out, "Arbeitsblatt…" (a PDF file) and "Drucken…" (the print dialog).
#pragma once

#include "lesson/task_words.h"
#include "lesson/worksheet.h"

#include <QString>

#include <functional>

class QPrinter;

namespace korvanta {

class WorksheetActions {
public:
    explicit WorksheetActions(LessonInputs inputs)
        : m_in(inputs)
    {
    }

    Worksheet MakeWorksheet(bool solutions) const;
    // Both return where the grids lie on the pages, no pages when nothing could be written.
    WorksheetPages WriteWorksheet(const QString& path, bool solutions);
    WorksheetPages PrintWorksheet(QPrinter& printer, bool solutions);
    void WorksheetDialog();  // "Arbeitsblatt…"
    void PrintDialog();      // "Drucken…"

private:
    void AskWorksheetKind(const QString& title, const std::function<void(bool solutions)>& then);

    LessonInputs m_in;
};

}  // namespace korvanta
