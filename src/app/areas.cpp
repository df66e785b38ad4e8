// The window's areas for F6 and Umschalt+F6: a keyboard user skips from area to area instead of
// through every control of the step table.
#include "app/form1.h"

#include "toolkit/focus_areas.h"

namespace korvanta {

// The areas in the order Tab passes them (keyboard.cpp), each starting at its first control in
// that order: "90" is two F6 away from the target instead of 33 Tabs.
void Form1::SetUpAreas()
{
    auto widgets = [](std::initializer_list<Control*> controls) {
        std::vector<QWidget*> list;
        for (Control* control : controls)
            list.push_back(control->widget());
        return list;
    };
    std::vector<QWidget*> table;
    for (auto* row : {&txtBis, &txtVon, &txtSchritt, &txtds})
        row->each([&table](int, TextBox& box) { table.push_back(box.widget()); });
    new FocusAreas(
        this,
        {
            {QStringLiteral("Ziel und Suche"),
             widgets({&txtZielx, &txtZiely, &txtxakt, &txtyakt, &cmdSuche, &Command1, &txtAnzahl})},
            {QStringLiteral("Liste und Protokoll"),
             widgets({&txtSammlung, &Command3, &txtProtokoll, &cmdclProt})},
            {QStringLiteral("Schrittzahl"), widgets({&txtSchritte, &cmdMinus, &cmdPlus})},
            {QStringLiteral("Schritttabelle"), table},
            {QStringLiteral("Voreinstellungen"),
             widgets({&cmdOption[0], &cmdOption[1], &cmdOption[3], &cmdOption[2], &cmdWeiter, &cmdWegzeigen,
                      &Command2, &cmdNatZ})},
            {QStringLiteral("Maßstab und Zeichenfläche"),
             widgets({&txtSkala, &Command7, &Command6, &hscSkala, &Check1, &Command5, &cmdLauf,
                      &txtKoordinate[0], &txtKoordinate[1], &Command11, &Command8, &cmdB, &cmdDelB})},
            {QStringLiteral("Hinweiszeile"), widgets({&Text1, &txtHilfe, &Command4})},
        });
}

}  // namespace korvanta
