// The result list of the target search: its rows in txtSammlung and their count in txtAnzahl.
//
// A row is its number right-aligned in 3 characters (a longer number keeps every digit), a full
// stop, two blanks, then the codes of columns 0..N, each with its leading blank or sign:
// "  1.   0 1 0 1". A search that wrapped the odometer writes "Stop" in front of its row. The row is
// written and read here, so its format stands in one place.
#pragma once

#include "toolkit/text_box.h"

#include <QString>

#include <functional>
#include <vector>

namespace korvanta {

class StepTable;

// A row of the result list read back from its text.
struct ListRow {
    QString label;               // the number with its full stop as the list shows it: "1.", "000."
    QString codes;               // the codes' text as the list shows it: " 1 0 3 2"
    std::vector<double> values;  // the codes as numbers
    bool stop = false;           // the row follows "Stop"
};

// A line of the list read as a walk to put into the step table: its row, or why it is none.
struct ListedWalk {
    enum class Refusal {
        None,       // a row with one code for each of the table's steps
        NotARow,    // typed text, an empty line: nothing of a row's form
        AfterStop,  // the row after "Stop": where the odometer wrapped, no walk found
        StepCount,  // a row of another step count
    };
    Refusal refusal = Refusal::NotARow;
    ListRow row;
};

class ResultList {
public:
    ResultList(MultiLineTextBox& txtSammlung, TextBox& txtAnzahl)
        : txtSammlung(txtSammlung),
          txtAnzahl(txtAnzahl)
    {
    }

    // "Stop" in front of the row the search is about to write: the odometer has wrapped.
    void MarkWrap();
    // One more row: the count goes up and shows in txtAnzahl, and the row's number and the codes
    // of the active columns are written; the line is ended by EndRow, once the walk is drawn.
    void BeginRow(const StepTable& table);
    void EndRow();
    // Runs once EndRow has ended a row (after "Stop" too): the window keeps the row in sight.
    std::function<void()> onRowWritten;
    // The "x" at the list; also part of a change of the step count. The count box is left empty,
    // not "0", and the next row is numbered 1.
    void ClearResults();

    // Rows recorded since the list was last cleared.
    qint64 foundCount() const { return m_foundCount; }
    // The list as a task brings it: its text, the count box's text and the count.
    void Restore(const QString& list, const QString& count, qint64 found);
    // Back to the state of a window just created; the boxes are restored with the others.
    void Reset() { m_foundCount = 0; }

    // Every line of a list's text that has the form of a row; other lines (typed text, an empty
    // last line) are left out.
    static std::vector<ListRow> ReadRows(const QString& list);
    // One line of the list read as a walk of `steps` steps.
    static ListedWalk ReadWalk(const QString& line, int steps);

private:
    MultiLineTextBox& txtSammlung;
    TextBox& txtAnzahl;
    qint64 m_foundCount = 0;
};

}  // namespace korvanta
