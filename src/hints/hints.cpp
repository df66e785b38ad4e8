// The window explains itself while the mouse moves over it: each control writes its hint into
// the hint bar txtHilfe, and the boxes of the "Weg" and "ds" rows show the comment box
// txtKommentar beside them, naming the step's direction. The hint bar keeps the last hint
// written; only the bare window area empties it, and only the bare frame hides the comment.
// Controls without a behaviour here (labels, the result count, the endpoint and pointer boxes,
// the scroll bar, the plain buttons, the hint bar and the comment box themselves) take the
// mouse and change nothing.
#include "app/form1.h"
#include "hints/hint_texts.h"
#include "toolkit/numbers.h"

namespace korvanta {

namespace {

// Where the comment box lies from the top-left corner of the box it comments, in twips of Frame1:
// down and to the right, over the lower part of the boxes to its right.
constexpr int kCommentBelow = 240;
constexpr int kCommentRight = 360;

}  // namespace

std::vector<Form1::FixedHint> Form1::FixedHints()
{
    return {
        {&picParameter, &kHintParameter},
        {&cmdOption[0], &kHintPresets[0]},
        {&cmdOption[1], &kHintPresets[1]},
        {&cmdOption[2], &kHintPresets[2]},
        {&cmdOption[3], &kHintPresets[3]},
        {&cmdWeiter, &kHintNext},
        {&cmdWegzeigen, &kHintShowWalk},
        {&Command2, &kHintReset},
        {&cmdNatZ, &kHintNaturalLengths},
        {&txtSchritte, &kHintStepCount},
        {&cmdSuche, &kHintSearch},
        {&Command1, &kHintStop},
        {&txtZielx, &kHintTarget},
        {&txtZiely, &kHintTarget},
        {&txtSkala, &kHintScale},
        {&Command5, &kHintShowWalk},
        {&Check1, &kHintShowRun},
        {&cmdLauf, &kHintCoordinates},
        {&txtSammlung, &kHintResults},
        {&txtProtokoll, &kHintLog},
        {&cmdB, &kHintTally},
        {&cmdDelB, &kHintClearTally},
        {&Command8, &kHintClearAll},
        {&Command11, &kHintClearHand},
        {&Text1, &kHintCredit},
    };
}

void Form1::ShowHint(const QString& hint)
{
    txtHilfe.setText(hint);
}

// Empties the hint bar and hides the cursor cross of picWeg; the comment box stays as it is.
void Form1::BareWindowMoved()
{
    txtHilfe.setText(QString());
    lineX.setVisible(false);
    lineY.setVisible(false);
}

// The frame's hint, then the comment box goes: the mouse has left the step boxes.
void Form1::BareFrameMoved()
{
    txtHilfe.setText(kHintFrame);
    txtKommentar.setVisible(false);
}

// The same hint for the "von" and "bis" boxes of a column; the comment box is not touched.
void Form1::RangeBoxMoved(int index)
{
    txtHilfe.setText(RangeHint(index));
}

// The hint names the step and its length as the box shows it; the comment box moves beside the
// box and names the length with the direction of the step's code, rounded halves to even. A code
// without a direction name (outside 0..3 after rounding) leaves the comment's text as it was.
void Form1::LengthBoxMoved(int index)
{
    const TextBox& box = txtds[index];
    txtHilfe.setText(LengthHint(index, box.text()));
    PlaceComment(box);
    const int code = RoundToInt(txtSchritt[index].number());
    if (code >= 0 && code < int(directionNames.size()))
        txtKommentar.setText(box.text() + directionNames[std::size_t(code)]);
}

// A code that is exactly one of 0..3 writes its hint and then its comment; any other number
// writes neither. The comment box moves beside the box in every case.
void Form1::DirectionBoxMoved(int index)
{
    for (const DirectionHint& direction : kDirectionHints) {
        if (txtSchritt[index].number() == direction.code) {
            txtHilfe.setText(direction.hint);
            txtKommentar.setText(direction.comment);
        }
    }
    PlaceComment(txtSchritt[index]);
}

// Shows the comment box below and to the right of the box, from the box's current place, so it
// follows a length box that the marking has moved up or down.
void Form1::PlaceComment(const TextBox& box)
{
    txtKommentar.setVisible(true);
    txtKommentar.setTop(box.top() + kCommentBelow);
    txtKommentar.setLeft(box.left() + kCommentRight);
}

}  // namespace korvanta
