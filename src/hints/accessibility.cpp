// The step table's boxes for assistive technology: each box is named by its step and row, and
// described by the hint it writes. The hints of the "Weg" and "ds" boxes depend on their texts, so
// their descriptions follow the texts; so does what a box reads while its text is not read whole.
#include "hints/hint_bar.h"

#include "hints/hint_texts.h"
#include "walk/step_table.h"

#include <functional>
#include <utility>

namespace korvanta {

namespace {

// The hint a "Weg" box writes for its number; a number that is no direction code writes none,
// and the box is described by the codes instead.
QString DirectionDescription(double code)
{
    for (const DirectionHint& direction : kDirectionHints) {
        if (code == direction.code)
            return direction.hint;
    }
    return kDescribeDirectionCode;
}

// A description, and on a line of its own what the box reads while its text is not read whole.
QString DescribedWithReading(const TextBox& box, const QString& description)
{
    if (box.textReadWhole())
        return description;
    const QString note = ReadingNote(box.text());
    return description.isEmpty() ? note : description + u'\n' + note;
}

// Marks the box while its text is not read whole and describes it by the description of the
// moment and what it reads; the hint bar hears of its comma key and of what it reads.
void Watch(HintBar& hints, TextBox& box, std::function<QString()> description)
{
    box.setReadsNumber(true);
    box.onCommaTyped = [&hints] { hints.CommaTyped(); };
    box.onReadingChanged = [&hints, &box] { hints.ReadingChanged(box); };
    box.describe = [&box, description = std::move(description)] {
        return DescribedWithReading(box, description());
    };
    box.setAccessibleDescription(box.describe());
}

}  // namespace

void HintBar::WatchNumberBox(TextBox& box, const QString& description)
{
    Watch(*this, box, [description] { return description; });
}

void HintBar::DescribeStepTable()
{
    StepTableRow& txtBis = m_table.txtBis;
    StepTableRow& txtVon = m_table.txtVon;
    StepTableRow& txtSchritt = m_table.txtSchritt;
    StepTableRow& txtds = m_table.txtds;
    for (int i = 0; i < kStepColumns; ++i) {
        txtBis[i].setAccessibleName(StepBoxName(StepRow::Upper, i));
        txtVon[i].setAccessibleName(StepBoxName(StepRow::Lower, i));
        txtSchritt[i].setAccessibleName(StepBoxName(StepRow::Direction, i));
        txtds[i].setAccessibleName(StepBoxName(StepRow::Length, i));
        WatchNumberBox(txtBis[i], RangeHint(i));
        WatchNumberBox(txtVon[i], RangeHint(i));
        const TextBox& direction = txtSchritt[i];
        Watch(*this, txtSchritt[i], [&direction] { return DirectionDescription(direction.number()); });
        const TextBox& length = txtds[i];
        Watch(*this, txtds[i], [&length, i] { return LengthHint(i, length.text()); });
    }
}

}  // namespace korvanta
