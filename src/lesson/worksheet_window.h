// The window's side of the worksheet: what the sheet and its key show, read from the window's
// controls, the dialog that asks how the sheet should look (and remembers it), its preview, and
// the two ways out, "Arbeitsblatt…" (PDF files, written whole or not at all) and "Drucken…"
// (preview, then print).
#pragma once

#include "lesson/task_words.h"
#include "lesson/worksheet.h"

#include <QString>

#include <optional>

class QPrinter;

namespace korvanta {

struct WorksheetOptions {
    enum class Kind {
        Solutions,   // the walks of the list drawn in their grids
        Blank,       // empty grids to draw in
        GivenCodes,  // the codes of the walks of the list under empty grids
    };
    enum class Key {
        None,
        AfterSheet,  // the key's pages follow the sheet's in the same file
        SecondFile,  // the key in a file of its own beside the sheet ("blatt-Lösungen.pdf")
    };
    QString title;         // empty: "Arbeitsblatt"
    bool nameLine = true;  // a line for name, class and date
    Kind kind = Kind::Solutions;
    int blankGrids = 0;  // empty grids on the sheet without solutions; 0: as many as fit one page
    Key key = Key::None;  // the key of a sheet without solutions or of given codes
    bool compact = false;  // several grids a page (Worksheet::compact), sheet and key alike
};

// A pupils' sheet and, when one is asked for and the sheet has one, its key: the walks of the list
// drawn in grids that lie where the sheet's grids lie.
struct WorksheetAndKey {
    Worksheet sheet;
    std::optional<Worksheet> key;
};

class WorksheetActions {
public:
    explicit WorksheetActions(LessonInputs inputs)
        : m_in(inputs)
    {
    }

    // The sheet of the task in the window. With solutions: every row of the result list that
    // solves the task, each walk once, in the order of the list; rows left out are counted in a
    // note. Without: empty grids as large as the walks need, as many as asked. Given codes: those
    // walks' codes under empty grids as large as each walk needs. The key, asked for a sheet
    // without solutions or of given codes, shows the same walks drawn, each in a grid as the
    // sheet's (the common size of the empty grids, or the walk's own), with the notes. The
    // progress is told as the rows are read; nothing when it stops the work.
    std::optional<WorksheetAndKey> MakeSheetAndKey(const WorksheetOptions& options,
                                                   const WorksheetProgress& progress = {}) const;
    Worksheet MakeWorksheet(const WorksheetOptions& options) const;
    // How many empty grids fill the first page of the sheet without solutions.
    int DefaultBlankGrids(const WorksheetOptions& options) const;

    // Writes the sheet to `path` as PDF, and its key after it or into KeyPath(path), showing
    // progress with "Abbrechen": at once for long lists, so the window's events run while the rows
    // are read, laid out and drawn. The files are written whole or not at all: a failure is a
    // message naming the file and the reason, and older files of those names stay as they were.
    // Returns where the sheet's grids lie, and the key's in `keyPages`; no pages when nothing was
    // written (a failure, or "Abbrechen").
    WorksheetPages WriteWorksheet(const QString& path, const WorksheetOptions& options,
                                  WorksheetPages* keyPages = nullptr);
    // The file the key goes to beside the sheet's file `path`.
    static QString KeyPath(const QString& path);
    // The same pages on a printer; a printer that writes a PDF file writes it as WriteWorksheet.
    WorksheetPages PrintWorksheet(QPrinter& printer, const WorksheetOptions& options);

    void WorksheetDialog();  // "Arbeitsblatt…"
    void PrintDialog();      // "Drucken…"
    // Qt's print preview of the sheet, window-modal over `parent`; its print button prints.
    void OpenPreview(const WorksheetOptions& options, QWidget* parent);

private:
    void OpenOptions(bool print);
    WorksheetPages WritePdf(const QString& path, const WorksheetOptions& options, int resolution,
                            WorksheetPages* keyPages);

    LessonInputs m_in;
};

}  // namespace korvanta
