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
    // One step of the undo history, as typing the codes and pressing "Weg" would be.
    history.Record(QStringLiteral("Weg zeigen"), [this, &walk] {
        walker.TypeCodes(walk.row.values);
        cmdWegzeigen.onClick();
    });
    // The list's own hint: what the bar shows while the mouse is over the list, and no longer
    // a refusal of an earlier line.
    hints.ShowHint(kHintResults);
}

}  // namespace korvanta
