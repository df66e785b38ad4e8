// A walk of the result list shown on the surface with one action.
#include "app/form1.h"

#include "hints/hint_texts.h"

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

// One step of the undo history, as typing the codes and pressing "Weg" would be.
void Form1::ShowWalkCodes(const std::vector<double>& codes)
{
    history.Record(QStringLiteral("Weg zeigen"), [this, &codes] {
        walker.TypeCodes(codes);
        cmdWegzeigen.onClick();
    });
}

}  // namespace korvanta
