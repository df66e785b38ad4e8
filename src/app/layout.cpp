// Creates every control of the window in its designer state, area by area, in the order of the
// layout tables. Positions and sizes are twips relative to the container; fonts are points.
// Within a container a control created later lies above the ones created before it; labels are
// drawn on their container's surface and so lie beneath every box and button.
#include "app/form1.h"

#include "lesson/designer_state.h"

namespace korvanta {

namespace {

// Red, green and blue, each from 0 to 255. The tints differ by how far a channel is lowered:
// kLightYellow takes blue to 192, kYellow to 128 and so looks stronger.
const QColor kLightYellow = RGB(255, 255, 192);
const QColor kYellow = RGB(255, 255, 128);
const QColor kGrey = RGB(224, 224, 224);
const QColor kLightBlue = RGB(192, 192, 255);
const QColor kLightOrange = RGB(255, 192, 128);
const QColor kWhite = RGB(255, 255, 255);
const QColor kRed = RGB(255, 0, 0);
const QColor kDarkGrey = RGB(64, 64, 64);
const QColor kBlack = RGB(0, 0, 0);

// Sizes are points and may be fractions. The quarter points come out as whole pixels at 96 dpi:
// 8.25 points give 11 pixels, 14.25 give 19 and 20.25 give 27.
QFont times(double points, bool bold = false)
{
    return MakeFont(Face::TimesNewRoman, points, bold);
}
QFont courier(double points)
{
    return MakeFont(Face::CourierNew, points);
}
QFont sansSerif(double points, bool bold = false)
{
    return MakeFont(Face::MsSansSerif, points, bold);
}

// Builds the name of one element of a control array: "txtBis" and 3 give "txtBis(3)". The name is
// filled in before the index, so it must not contain a place marker such as %2 itself, and it must
// be Latin-1.
QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace

// Needs the client area and m_shapes to exist, since both are used as containers at once. Inside,
// each container is created before its children, because its widget() or shapes() is handed to
// them. The order of siblings matters too: several rectangles overlap on purpose or by a pixel,
// and the later control covers the earlier one.
void Form1::createControls()
{
    // 15 twips are one pixel at zoom 1 (12780 / 852). Frame1, Text1, picWeg and txtHilfe share the
    // right edge 12495, for example 360 + 12135 for the frame and 7080 + 5415 for the drawing
    // surface; keep it when changing a left or a width.
    QWidget* window = clientArea();

    // The layout is a table, one control to a line or two: kept as written, not reflowed.
    // clang-format off

    // ---- Top bar ------------------------------------------------------------------------------
    Label6.create(window, "Label6", {.left = 360, .top = 360, .width = 855, .height = 375, .text = "Schritte: ", .font = times(12)});
    // Must agree with txtN below: the text here is N + 1, so "4" goes with "3" and the columns 0
    // to 3 are the active ones.
    txtSchritte.create(window, "txtSchritte", {.left = 1320, .top = 180, .width = 855, .height = 585, .text = "4",
        .font = times(20.25), .align = Qt::AlignHCenter, .back = kLightYellow, .locked = true});
    txtN.create(window, "txtN", {.left = 2280, .top = 0, .width = 495, .height = 405, .text = "3",
        .font = times(14.25), .align = Qt::AlignHCenter, .back = kYellow, .locked = true, .hidden = true});
    // The two buttons overlap by 15 twips, one pixel: this one ends at 2280 + 375 = 2655 and
    // cmdPlus begins at 2640, so their borders fall together.
    cmdMinus.create(window, "cmdMinus", {.left = 2280, .top = 360, .width = 375, .height = 435, .text = "- 1", .font = times(8.25)});
    cmdPlus.create(window, "cmdPlus", {.left = 2640, .top = 360, .width = 375, .height = 435, .text = "+ 1", .font = times(8.25)});
    // Line1 to Line3 form an arrow pointing down: a shaft and two short strokes that meet at
    // (3360, 840). The tip touches the top edge of Frame1, also at 840, so moving the frame means
    // moving all three lines.
    Line1.create(*m_shapes, "Line1", kBlack, 1, true, {3360, 240}, {3360, 840});
    Line2.create(*m_shapes, "Line2", kBlack, 1, true, {3240, 720}, {3360, 840});
    Line3.create(*m_shapes, "Line3", kBlack, 1, true, {3360, 840}, {3480, 720});
    Label9.create(window, "Label9", {.left = 3360, .top = 120, .width = 1215, .height = 375, .text = "Codierung:",
        .font = times(12), .back = kGrey});
    // These two texts are the key to the direction codes 0 to 3, the same range that the starting
    // "von" and "bis" of every column span.
    Label7.create(window, "Label7", {.left = 4560, .top = 120, .width = 2175, .height = 375,
        .text = "0 = links    2 = runter", .font = times(12), .back = kWhite});
    Label8.create(window, "Label8", {.left = 6720, .top = 120, .width = 2175, .height = 375,
        .text = "1 = rechts  3 =hoch", .font = times(12), .back = kWhite});
    Command9.create(window, "Command9", {.left = 9240, .top = 240, .width = 615, .height = 255, .text = "Command9",
        .font = sansSerif(8.25), .hidden = true});
    Command10.create(window, "Command10", {.left = 9360, .top = 600, .width = 495, .height = 255, .text = "Command10",
        .font = sansSerif(8.25), .hidden = true});
    Text1.create(window, "Text1", {.left = 12120, .top = 120, .width = 375, .height = 285, .text = "c",
        .font = times(9.75), .align = Qt::AlignHCenter, .back = kGrey, .flat = true});

    // ---- Step frame ---------------------------------------------------------------------------
    Frame1.create(window, "Frame1", {.left = 360, .top = 840, .width = 12135, .height = 2895});
    // From here on positions count from the frame's corner, not the window's: left 600 in the
    // frame is 360 + 600 = 960 in the client area.
    QWidget* frame = Frame1.widget();
    Label2.create(frame, "Label2", {.left = 120, .top = 360, .width = 375, .height = 375, .text = "bis",
        .font = times(9), .align = Qt::AlignRight});
    Label1.create(frame, "Label1", {.left = 120, .top = 720, .width = 375, .height = 375, .text = "von",
        .font = times(9), .align = Qt::AlignRight});
    Label3.create(frame, "Label3", {.left = 120, .top = 1320, .width = 375, .height = 375, .text = "Weg",
        .font = times(9.75, true), .align = Qt::AlignRight});
    Label4.create(frame, "Label4", {.left = 240, .top = 2040, .width = 255, .height = 495, .text = "ds",
        .font = times(12), .align = Qt::AlignRight});
    // Index 1 stands above index 0 on the screen. Both labels reach from 2640 to 4575 and overlap
    // the height of the "ds" row, so the boxes of columns in that stretch cover them; the lowering
    // at the end of this function keeps it so.
    Label14[1].create(frame, indexed("Label14", 1), {.left = 2640, .top = 1920, .width = 1935, .height = 255,
        .text = "    <---- hoch/runter         ", .font = times(9.75)});
    Label14[0].create(frame, indexed("Label14", 0), {.left = 2640, .top = 2280, .width = 1935, .height = 255,
        .text = "    <---- rechts/links         ", .font = times(9.75)});
    // Creates the four boxes of a column together, for every column and not just the four active
    // ones; none is hidden here. Qt's default Tab order would follow this creation order, column
    // by column; SetUpKeyboard sets the order row by row instead.
    for (int i = 0; i < kStepColumns; ++i) {
        // Columns are 360 apart but 375 wide, so neighbours share a one-pixel border: column 0
        // begins at 600 and ends at 975, column 1 begins at 960. The preset panel begins at 10920,
        // which leaves room for 28 columns: the last, index 27, ends at 600 + 9720 + 375 = 10695.
        const int left = 600 + 360 * i;
        txtBis[i].create(frame, indexed("txtBis", i), {.left = left, .top = 360, .width = 375, .height = 375,
            .text = "3", .font = times(12), .align = Qt::AlignHCenter, .back = kGrey});
        txtVon[i].create(frame, indexed("txtVon", i), {.left = left, .top = 720, .width = 375, .height = 375,
            .text = "0", .font = times(12), .align = Qt::AlignHCenter, .back = kGrey});
        // The code starts equal to "von", the lowest position of the column. When changing these
        // defaults, keep "von" <= "Weg" <= "bis" within 0 to 3.
        txtSchritt[i].create(frame, indexed("txtSchritt", i), {.left = left, .top = 1200, .width = 375, .height = 375,
            .text = "0", .font = times(14.25, true), .align = Qt::AlignHCenter, .back = kLightYellow});
        txtds[i].create(frame, indexed("txtds", i), {.left = left, .top = 2040, .width = 375, .height = 375,
            .text = "1", .font = times(12), .align = Qt::AlignHCenter, .flat = true});
    }
    // Created after the step boxes because it overlaps the "Weg" row: it begins at 1440, while
    // those boxes reach down to 1575. When shown, it therefore lies above them. It has no starting
    // text.
    txtKommentar.create(frame, "txtKommentar", {.left = 2880, .top = 1440, .width = 1455, .height = 330,
        .font = times(9.75), .align = Qt::AlignHCenter, .flat = true, .hidden = true});

    // The preset panel, top to bottom; the indices of cmdOption do not follow the screen order.
    picParameter.create(frame, "picParameter", {.left = 10920, .top = 240, .width = 1095, .height = 2535,
        .back = kWhite, .flat = true});
    // Within this function the local name panel hides the member panel, the ParameterPanel; reach
    // that one through this->panel.
    QWidget* panel = picParameter.widget();
    cmdOption[0].create(panel, indexed("cmdOption", 0), {.left = 240, .top = 120, .width = 615, .height = 225,
        .text = "0 - 1", .font = times(9.75), .back = kGrey});
    cmdOption[1].create(panel, indexed("cmdOption", 1), {.left = 240, .top = 360, .width = 615, .height = 225,
        .text = "1 - 2", .font = times(9.75), .back = kGrey});
    cmdOption[3].create(panel, indexed("cmdOption", 3), {.left = 240, .top = 600, .width = 615, .height = 225,
        .text = "0 - 3", .font = times(9.75), .back = kGrey});
    // QRect takes left, top, width and height, unlike the lines, which take two end points. Left,
    // top and width are those of cmdOption[2], so the outline belongs to the "90" button and has
    // to move with it; it is 30 twips higher than the button.
    Shape2.create(picParameter.shapes(), "Shape2", QRect(240, 960, 615, 255), kRed, 6);
    cmdOption[2].create(panel, indexed("cmdOption", 2), {.left = 240, .top = 960, .width = 615, .height = 225,
        .text = "90", .font = times(9.75), .back = kWhite});
    cmdWeiter.create(panel, "cmdWeiter", {.left = 240, .top = 1320, .width = 615, .height = 285, .text = "next",
        .font = times(9.75), .back = kLightYellow});
    // Begins at 1560, while cmdWeiter reaches down to 1320 + 285 = 1605. Being created later, this
    // button covers the lower 45 twips of "next"; swapping the two calls would turn that round.
    // Command2 and cmdNatZ overlap in the same way.
    cmdWegzeigen.create(panel, "cmdWegzeigen", {.left = 240, .top = 1560, .width = 615, .height = 285, .text = "Weg",
        .font = times(9.75), .back = kLightBlue});
    Command2.create(panel, "Command2", {.left = 240, .top = 1920, .width = 615, .height = 285, .text = "Reset",
        .font = times(9.75), .back = kWhite});
    cmdNatZ.create(panel, "cmdNatZ", {.left = 240, .top = 2160, .width = 615, .height = 225, .text = "IN",
        .font = times(9.75), .back = kWhite});

    // ---- Left column --------------------------------------------------------------------------
    Shape1.create(*m_shapes, "Shape1", QRect(360, 3960, 2055, 375), kRed, 8);
    // The same rectangle as Shape1, which outlines this button; change both together.
    cmdSuche.create(window, "cmdSuche", {.left = 360, .top = 3960, .width = 2055, .height = 375,
        .text = "(Weiter) Suche", .font = times(12), .back = kWhite});
    Command1.create(window, "Command1", {.left = 360, .top = 4560, .width = 1215, .height = 375, .text = "Stop",
        .font = times(12), .back = kLightYellow});
    Label11.create(window, "Label11", {.left = 1440, .top = 5040, .width = 255, .height = 375, .text = "x", .font = times(14.25)});
    Label12.create(window, "Label12", {.left = 2040, .top = 5040, .width = 255, .height = 375, .text = "y", .font = times(14.25)});
    Label5.create(window, "Label5", {.left = 480, .top = 5400, .width = 495, .height = 495, .text = "Ziel ", .font = times(12)});
    // Target and endpoint boxes stand in the same two columns, 1200 and 1800, beneath the labels
    // "x" and "y", so a shift of one box calls for a shift of its partner in the other row.
    txtZielx.create(window, "txtZielx", {.left = 1200, .top = 5400, .width = 615, .height = 435, .text = "0",
        .font = times(14.25), .align = Qt::AlignHCenter, .back = kLightBlue});
    txtZiely.create(window, "txtZiely", {.left = 1800, .top = 5400, .width = 615, .height = 435, .text = "0",
        .font = times(14.25), .align = Qt::AlignHCenter, .back = kLightBlue});
    Label10.create(window, "Label10", {.left = 480, .top = 6000, .width = 735, .height = 495, .text = "aktuell", .font = times(12)});
    txtxakt.create(window, "txtxakt", {.left = 1200, .top = 6000, .width = 615, .height = 435, .text = "0",
        .font = times(14.25), .align = Qt::AlignHCenter, .back = kGrey, .flat = true});
    txtyakt.create(window, "txtyakt", {.left = 1800, .top = 6000, .width = 615, .height = 435, .text = "0",
        .font = times(14.25), .align = Qt::AlignHCenter, .back = kGrey, .flat = true});
    // The text must match the starting value 12 given to hscSkala further down, as both show the
    // same scale.
    txtSkala.create(window, "txtSkala", {.left = 480, .top = 6960, .width = 735, .height = 405, .text = "12",
        .font = times(14.25), .align = Qt::AlignHCenter, .back = kLightYellow, .locked = true});
    Label13.create(window, "Label13", {.left = 1320, .top = 6960, .width = 855, .height = 255, .text = " Skala ", .font = times(9.75)});
    Command7.create(window, "Command7", {.left = 480, .top = 7320, .width = 375, .height = 330, .text = "- 1", .font = times(8.25)});
    Command6.create(window, "Command6", {.left = 840, .top = 7320, .width = 375, .height = 330, .text = "+ 1", .font = times(8.25)});
    Command5.create(window, "Command5", {.left = 1320, .top = 7290, .width = 1095, .height = 405, .text = "zeigen",
        .font = times(12), .back = kLightBlue});
    Check1.create(window, "Check1", {.left = 480, .top = 7920, .width = 1935, .height = 375, .text = "Lauf zeigen",
        .font = times(11.25), .back = kLightYellow, .fore = kBlack, .flat = true}, 1);
    cmdLauf.create(window, "cmdLauf", {.left = 480, .top = 8400, .width = 1935, .height = 405, .text = "x/y zeigen",
        .font = times(12), .back = kLightYellow});
    Command4.create(window, "Command4", {.left = 480, .top = 9000, .width = 1935, .height = 375, .text = "Beenden",
        .font = times(12), .back = kLightOrange});

    // ---- Result list and log ------------------------------------------------------------------
    Label15.create(window, "Label15", {.left = 2640, .top = 3960, .width = 2295, .height = 255,
        .text = "Liste der gefundenen Wege", .font = times(9)});
    txtSammlung.create(window, "txtSammlung", {.left = 2640, .top = 4200, .width = 4335, .height = 2775, .font = courier(9.75)});
    // Reaches down to 3960 + 285 = 4245 and so overlaps the top 45 twips of txtSammlung; created
    // after it, the count stays fully visible. Both end at 6975 on the right.
    txtAnzahl.create(window, "txtAnzahl", {.left = 6120, .top = 3960, .width = 855, .height = 285, .text = "0",
        .font = courier(9.75), .align = Qt::AlignRight});
    // Lies inside the rectangle of txtSammlung but is its sibling, not its child: it must be
    // created after the list or the list would cover it. It ends at 6735, leaving 240 twips, 16
    // pixels, free at the list's right edge.
    Command3.create(window, "Command3", {.left = 6480, .top = 4320, .width = 255, .height = 255, .text = "x", .font = times(9.75)});
    Label16.create(window, "Label16", {.left = 2640, .top = 7080, .width = 3735, .height = 255,
        .text = "Wegkoordinaten: Schritt - aktueller Ort", .font = times(9)});
    txtProtokoll.create(window, "txtProtokoll", {.left = 2640, .top = 7320, .width = 4335, .height = 2055, .font = courier(9.75)});
    // Sits on txtProtokoll as Command3 sits on the result list, and needs the same order of
    // creation.
    cmdclProt.create(window, "cmdclProt", {.left = 6480, .top = 7320, .width = 255, .height = 255, .text = "x", .font = times(9.75)});

    // ---- Drawing surface ----------------------------------------------------------------------
    picWeg.create(window, "picWeg", {.left = 7080, .top = 3960, .width = 5415, .height = 5415,
        .font = sansSerif(8.25, true), .back = kWhite, .fore = kBlack, .flat = true});
    // The controls below are children of the drawing surface and move with it. Their positions
    // count from its corner, and its side of 5415 is the limit: Command8 ends at 5040 + 375 =
    // 5415.
    QWidget* surface = picWeg.widget();
    txtKoordinate[0].create(surface, indexed("txtKoordinate", 0), {.left = 0, .top = 0, .width = 495, .height = 285,
        .text = "0", .font = times(9), .align = Qt::AlignHCenter, .back = kLightYellow, .flat = true});
    txtKoordinate[1].create(surface, indexed("txtKoordinate", 1), {.left = 480, .top = 0, .width = 495, .height = 285,
        .text = "0", .font = times(9), .align = Qt::AlignHCenter, .back = kLightYellow, .flat = true});
    Command11.create(surface, "Command11", {.left = 4560, .top = 0, .width = 375, .height = 255, .text = "cl", .font = times(9.75)});
    Command8.create(surface, "Command8", {.left = 5040, .top = 0, .width = 375, .height = 255, .text = "x", .font = times(9.75)});
    cmdB.create(surface, "cmdB", {.left = 4560, .top = 4920, .width = 375, .height = 255, .text = "B", .font = times(9.75)});
    cmdDelB.create(surface, "cmdDelB", {.left = 4920, .top = 4920, .width = 495, .height = 255, .text = "del", .font = times(9.75)});
    // Fills the bottom edge of the surface, 5160 + 255 = 5415, over its whole width. A change to
    // the surface's size has to be carried over here by hand.
    hscSkala.create(surface, "hscSkala", {.left = 0, .top = 5160, .width = 5415, .height = 255}, 6, 60, 12, 1);
    // These three start hidden and, unlike the arrow in the top bar, are given no end points here;
    // they need them before they are shown.
    Line5.create(picWeg.shapes(), "Line5", kBlack, 2, false);
    lineX.create(picWeg.shapes(), "lineX", kDarkGrey, 2, false);
    lineY.create(picWeg.shapes(), "lineY", kDarkGrey, 2, false);

    // ---- Hint bar -----------------------------------------------------------------------------
    txtHilfe.create(window, "txtHilfe", {.left = 480, .top = 9480, .width = 12015, .height = 360, .text = "Hilfe",
        .font = times(12), .align = Qt::AlignHCenter, .back = kLightYellow});

    // Labels are drawn on their container's surface, beneath its boxes and buttons.
    for (Label* label : {&Label6, &Label9, &Label7, &Label8, &Label2, &Label1, &Label3, &Label4, &Label14[0], &Label14[1],
                         &Label11, &Label12, &Label5, &Label10, &Label13, &Label15, &Label16})
        label->widget()->lower();
    // clang-format on
}

// Records what "Neu" and opening a task bring back: every single-line box, the result list and the
// log, the direction labels' places, "Lauf zeigen", the scale bar, and the line shapes hidden.
void Form1::RememberDesign()
{
    // Takes its values from the controls and not from the layout tables, so it has to run after
    // createControls and before anything changes a control. A changed default in the tables is
    // then picked up without an edit here.
    DesignerState design;
    // Hidden and locked boxes belong in this list as well. A new single-line box has to be added
    // by hand, or "Neu" will not bring it back.
    for (TextBox* box : {&txtSchritte, &txtN, &Text1, &txtKommentar, &txtZielx, &txtZiely, &txtxakt, &txtyakt,
                         &txtSkala, &txtAnzahl, &txtHilfe})
        design.RecordBox(*box);
    // Covers every column, whatever the step count is. The four arrays can share a loop because
    // they have the same type; txtKoordinate has two elements, hence another type, and gets its
    // own call.
    for (auto* row : {&txtBis, &txtVon, &txtSchritt, &txtds})
        row->each([&](int, TextBox& box) { design.RecordBox(box); });
    txtKoordinate.each([&](int, TextBox& box) { design.RecordBox(box); });
    design.RecordList(txtSammlung);
    design.RecordList(txtProtokoll);
    // Only the place is recorded, not the text.
    Label14.each([&](int, Label& label) { design.RecordPlace(label); });
    design.RecordCheckBox(Check1);
    design.RecordScrollBar(hscSkala);
    // Line1 to Line3 are left out: they are created visible, and this records lines as hidden.
    for (LineShape* line : {&Line5, &lineX, &lineY})
        design.RecordHiddenLine(*line);
    // Hands the finished record over by move, so this has to stay the last use of design; anything
    // recorded afterwards would not reach the document.
    document.RememberDesign(std::move(design));
}

}  // namespace korvanta
