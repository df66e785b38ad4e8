// The keyboard: the order in which Tab moves the focus, the focus ring, and Escape.
#include "app/form1.h"

#include "toolkit/focus_ring.h"

#include <QShortcut>

#include <vector>

namespace korvanta {

// Tab follows the window's reading order in groups: the target and the endpoint beside it, the
// search and "Stop", the result list and the log with their "x" buttons, the step count and the
// step table row by row (bis, von, Weg, ds, each left to right, hidden columns skipped), the
// presets top to bottom, the scale, "Lauf zeigen", then the buttons of the walk, the controls on
// the drawing surface, the two boxes of the hints and "Beenden" last; from there back to the
// target. Every visible control that takes the focus is in this chain, so the chain closes on
// itself. The hidden controls take the focus only from a click, never from Tab.
void Form1::SetUpKeyboard()
{
    // The scroll bar takes the focus from Tab, so the arrow keys change the scale; a click on it
    // leaves the focus where it is, as before.
    hscSkala.widget()->setFocusPolicy(Qt::TabFocus);
    std::vector<Control*> order{&txtZielx,  &txtZiely,    &txtxakt,     &txtyakt,  &cmdSuche,
                                &Command1,  &txtAnzahl,   &txtSammlung, &Command3, &txtProtokoll,
                                &cmdclProt, &txtSchritte, &cmdMinus,    &cmdPlus};
    for (auto* row : {&txtBis, &txtVon, &txtSchritt, &txtds})
        row->each([&order](int, TextBox& box) { order.push_back(&box); });
    for (Control* control :
         std::initializer_list<Control*>{&cmdOption[0],     &cmdOption[1], &cmdOption[3], &cmdOption[2],
                                         &cmdWeiter,        &cmdWegzeigen, &Command2,     &cmdNatZ,
                                         &txtSkala,         &Command7,     &Command6,     &hscSkala,
                                         &Check1,           &Command5,     &cmdLauf,      &txtKoordinate[0],
                                         &txtKoordinate[1], &Command11,    &Command8,     &cmdB,
                                         &cmdDelB,          &Text1,        &txtHilfe,     &Command4})
        order.push_back(control);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
    for (Control* hidden : std::initializer_list<Control*>{&txtN, &Command9, &Command10, &txtKommentar})
        hidden->widget()->setFocusPolicy(Qt::ClickFocus);

    new FocusRing(clientArea());

    // Escape presses "Stop" while a search runs; otherwise it leaves Vollbild, and does nothing
    // in a normal window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (search.searchDepth() > 0)
            Command1.button()->click();
        else if (zoom.fullScreen())
            zoom.ShowFullScreen(false);
    });
}

}  // namespace korvanta
