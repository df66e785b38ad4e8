// Names and descriptions for assistive technology: a screen reader says what the hint bar says.
// Buttons, labels and the check box are named by their captions (the toolkit does that); here
// the boxes, containers and the drawing surface get the names of what they hold, and every
// control with a hint gets that hint as its description. The step boxes' hints depend on their
// texts, so their descriptions follow the texts.
#include "app/form1.h"
#include "hints/hint_texts.h"

#include <QMenu>
#include <QMenuBar>

namespace korvanta {

namespace {

// The hint a "Weg" box writes for its number, or none for a number that is no direction code.
QString DirectionDescription(double code)
{
    for (const DirectionHint& direction : kDirectionHints) {
        if (code == direction.code)
            return direction.hint;
    }
    return {};
}

}  // namespace

void Form1::DescribeControls()
{
    const std::pair<Control*, const QString*> names[] = {
        {&txtSchritte, &kNameStepCount},
        {&txtN, &kNameLastColumn},
        {&Text1, &kNameCredit},
        {&Frame1, &kNameFrame},
        {&txtKommentar, &kNameComment},
        {&picParameter, &kNameParameter},
        {&txtZielx, &kNameTargetX},
        {&txtZiely, &kNameTargetY},
        {&txtxakt, &kNameEndpointX},
        {&txtyakt, &kNameEndpointY},
        {&txtSkala, &kNameScale},
        {&txtAnzahl, &kNameResultCount},
        {&txtSammlung, &kNameResults},
        {&txtProtokoll, &kNameLog},
        {&picWeg, &kNameDrawingSurface},
        {&txtKoordinate[0], &kNamePointerX},
        {&txtKoordinate[1], &kNamePointerY},
        {&hscSkala, &kNameScale},
        {&txtHilfe, &kNameHintBar},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(*name);
    // The window's own parts: the client area, the menu bar and its menus, named by their titles.
    clientArea()->setAccessibleName(kNameClientArea);
    menuBar()->setAccessibleName(kNameMenuBar);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setAccessibleName(QString(menu->title()).remove(QLatin1Char('&')));

    for (const FixedHint& fixed : FixedHints())
        fixed.control->setAccessibleDescription(*fixed.hint);
    picWeg.setAccessibleDescription(kHintDrawingSurface);
    Frame1.setAccessibleDescription(kHintFrame);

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
