// The step table's boxes for assistive technology: each box is named by its step and row, and
// described by the hint it writes. The hints of the "Weg" and "ds" boxes depend on their texts, so
// their descriptions follow the texts.
#include "hints/hint_bar.h"

#include "hints/hint_texts.h"
#include "walk/step_table.h"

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

}  // namespace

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
        txtBis[i].setAccessibleDescription(RangeHint(i));
        txtVon[i].setAccessibleDescription(RangeHint(i));
        TextBox& direction = txtSchritt[i];
        direction.describe = [&direction] { return DirectionDescription(direction.number()); };
        direction.setAccessibleDescription(direction.describe());
        TextBox& length = txtds[i];
        length.describe = [&length, i] { return LengthHint(i, length.text()); };
        length.setAccessibleDescription(length.describe());
    }
}

}  // namespace korvanta
