// The result list seen from the window: a walk of the list shown on the surface with one action,
// and the row the program wrote last kept in sight.
#include "app/form1.h"

#include "hints/hint_texts.h"

#include <QScrollBar>

namespace korvanta {

void Form1::ShowListedWalk(const QString& line)
{
    const int stepCount = table.last() + 1;
    const ListedWalk walk = ResultList::ReadWalk(line, stepCount);
    if (walk.refusal != ListedWalk::Refusal::None) {
        hints.ListedWalkRefused(walk, stepCount);
        return;
    }
    ShowWalkCodes(walk.row.values);
    // The list's own hint: what the bar shows while the mouse is over the list, and no longer
    // a refusal of an earlier line.
    hints.ShowHint(kHintResults);
}

void RowInSight::sync()
{
    QPlainTextEdit* edit = m_list.textEdit();
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
    edit->horizontalScrollBar()->setValue(edit->horizontalScrollBar()->minimum());
}

// One step of the undo history, as emptying the log, typing the codes, pressing "x/y zeigen" and
// "Weg" would be; then the length boxes are marked by the new codes. So the log, "aktuell" and the
// length boxes show the walk drawn, not the one the table held before.
void Form1::ShowWalkCodes(const std::vector<double>& codes)
{
    history.Record(QStringLiteral("Weg zeigen"), [this, &codes] {
        walker.ClearLog();
        walker.TypeCodes(codes);
        cmdLauf.onClick();
        cmdWegzeigen.onClick();
        Command9.onClick();
    });
}

}  // namespace korvanta
