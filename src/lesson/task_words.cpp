// The task of the window in German words: the number of steps, the target, the lengths and the
// directions each step may take. It heads the copied result list and the worksheet.
#include "app/form1.h"
#include "lesson/lesson_texts.h"
#include "toolkit/numbers.h"
#include "walk/step_table.h"

#include <cmath>

namespace korvanta {

namespace {

// "a", "a oder b", "a, b oder c": the alternatives joined as a sentence joins them.
QString Alternatives(const QStringList& names)
{
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(kListSeparator) + kLastAlternative + names.last();
}

}  // namespace

// Whether the odometer lets column `column` take direction code `code` (0..3): it starts at the
// "von" number and goes up by one while the code is below the "bis" number, so the codes are
// von, von + 1, ... up to the first that reaches "bis".
bool Form1::AllowsCode(int column, int code) const
{
    const double from = txtVon[column].number();
    const double steps = code - from;
    if (steps < 0 || steps != std::floor(steps))
        return false;
    return steps == 0 || code - 1 < txtBis[column].number();
}

// One line per item: the task with its number of steps and its target, the lengths, then each
// active step with its length and the names of the directions it may take (directionNames).
QStringList Form1::TaskWords() const
{
    const int last = LastActiveColumn(txtN.number(), kStepColumns);
    QStringList lengths;
    QStringList steps;
    for (int i = 0; i <= last; ++i) {
        const QString length = FormatPlain(txtds[i].number());
        lengths << length;
        QStringList names;
        for (int code = 0; code < int(directionNames.size()); ++code)
            if (AllowsCode(i, code))
                names << directionNames[std::size_t(code)].trimmed();
        steps << kTaskStep.arg(i + 1).arg(length, names.isEmpty() ? kTaskNoDirection : Alternatives(names));
    }
    QStringList words;
    words << kTaskSteps.arg(last + 1).arg(FormatPlain(txtZielx.number()), FormatPlain(txtZiely.number()));
    words << kTaskLengths.arg(lengths.join(kListSeparator));
    words << steps;
    return words;
}

}  // namespace korvanta
