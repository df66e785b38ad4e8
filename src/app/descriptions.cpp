// Names and descriptions for assistive technology: a screen reader says what the hint bar says.
// Every visible control gets a name of its own that says what it does: the toolkit names
// buttons, labels and the check box by their captions, and here the buttons whose caption is
// not enough get the caption followed by what they do, the boxes, containers and the drawing
// surface the names of what they hold. Every control that takes input gets a description: its
// hint where it has one, else a short sentence of what it does. The texts stand in the hint
// table (hints/hint_texts.h); the step table's boxes are described by the hint bar.
#include "app/form1.h"

#include "hints/hint_texts.h"

#include <QMenu>
#include <QMenuBar>

namespace korvanta {

void Form1::DescribeControls()
{
    const std::pair<Control*, const QString*> names[] = {
        {&txtSchritte, &kNameStepCount},
        {&txtN, &kNameLastColumn},
        {&cmdMinus, &kNameFewerSteps},
        {&cmdPlus, &kNameMoreSteps},
        {&Text1, &kNameCredit},
        {&Frame1, &kNameFrame},
        {&txtKommentar, &kNameComment},
        {&picParameter, &kNameParameter},
        {&cmdOption[0], &kNamePresets[0]},
        {&cmdOption[1], &kNamePresets[1]},
        {&cmdOption[2], &kNamePresets[2]},
        {&cmdOption[3], &kNamePresets[3]},
        {&cmdWeiter, &kNameNext},
        {&cmdWegzeigen, &kNameWalk},
        {&Command2, &kNameReset},
        {&cmdNatZ, &kNameNaturalLengths},
        {&Command1, &kNameStop},
        {&txtZielx, &kNameTargetX},
        {&txtZiely, &kNameTargetY},
        {&txtxakt, &kNameEndpointX},
        {&txtyakt, &kNameEndpointY},
        {&txtSkala, &kNameScale},
        {&Command7, &kNameScaleDown},
        {&Command6, &kNameScaleUp},
        {&Command5, &kNameShowWalk},
        {&cmdLauf, &kNameCoordinates},
        {&txtAnzahl, &kNameResultCount},
        {&txtSammlung, &kNameResults},
        {&Command3, &kNameClearResults},
        {&txtProtokoll, &kNameLog},
        {&cmdclProt, &kNameClearLog},
        {&picWeg, &kNameDrawingSurface},
        {&txtKoordinate[0], &kNamePointerX},
        {&txtKoordinate[1], &kNamePointerY},
        {&Command11, &kNameClearHand},
        {&Command8, &kNameClearAll},
        {&cmdB, &kNameTally},
        {&cmdDelB, &kNameClearTally},
        {&hscSkala, &kNameScaleBar},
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
    const std::pair<Control*, const QString*> descriptions[] = {
        {&cmdMinus, &kDescribeFewerSteps},       {&cmdPlus, &kDescribeMoreSteps},
        {&txtKommentar, &kDescribeComment},      {&txtxakt, &kDescribeEndpointX},
        {&txtyakt, &kDescribeEndpointY},         {&Command7, &kDescribeScaleDown},
        {&Command6, &kDescribeScaleUp},          {&Command4, &kDescribeQuit},
        {&txtAnzahl, &kDescribeResultCount},     {&Command3, &kDescribeClearResults},
        {&cmdclProt, &kDescribeClearLog},        {&txtKoordinate[0], &kDescribePointerX},
        {&txtKoordinate[1], &kDescribePointerY}, {&hscSkala, &kDescribeScaleBar},
        {&txtHilfe, &kDescribeHintBar},
    };
    for (const auto& [control, description] : descriptions)
        control->setAccessibleDescription(*description);
    hints.DescribeStepTable();
    // The other boxes whose numbers the routines read: marked while their text is not read whole,
    // their description followed by what they read.
    for (TextBox* box : {&txtN, &txtSchritte, &txtZielx, &txtZiely, &txtSkala, &txtxakt, &txtyakt})
        hints.WatchNumberBox(*box, box->widget()->accessibleDescription());
}

}  // namespace korvanta
