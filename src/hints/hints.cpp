// The window explains itself while the mouse moves over it: each control writes its hint into
// the hint bar txtHilfe, and the boxes of the "Weg" and "ds" rows show the comment box
// txtKommentar beside them, naming the step's direction. The hint bar keeps the last hint
// written; only the bare window area empties it, and only the bare frame hides the comment.
#include "hints/hint_bar.h"

#include "hints/hint_texts.h"
#include "toolkit/numbers.h"
#include "view/hand_drawing.h"
#include "walk/step_table.h"

#include <utility>

namespace korvanta {

namespace {

// Where the comment box lies from the top-left corner of the box it comments, in twips of Frame1:
// down and to the right, over the lower part of the boxes to its right.
constexpr int kCommentBelow = 240;
constexpr int kCommentRight = 360;

// The hint of a box, or what a box whose number is read reads while its text is not read whole.
QString HintOrReading(const TextBox& box, const QString& hint)
{
    if (box.textReadWhole())
        return hint;
    return ReadingNote(box.text());
}

}  // namespace

HintBar::HintBar(const StepTable& table, Boxes boxes, HandDrawing& hand)
    : m_table(table),
      txtHilfe(boxes.txtHilfe),
      txtKommentar(boxes.txtKommentar),
      m_hand(hand)
{
}

void HintBar::SetDirectionNames()
{
    m_directionNames = kDirectionNames;
}

void HintBar::ShowHint(const QString& hint)
{
    txtHilfe.setText(hint);
}

void HintBar::ShowHint(const QString& hint, const TextBox& box)
{
    txtHilfe.setText(HintOrReading(box, hint));
}

void HintBar::CommaTyped()
{
    if (std::exchange(m_commaTold, true))
        return;
    txtHilfe.setText(kHintCommaAsPoint);
}

void HintBar::ReadingChanged(const TextBox& box)
{
    if (!box.textReadWhole()) {
        // A note in place of another hint keeps that hint; a note in place of a note does not.
        if (m_readingShown.isEmpty() || txtHilfe.text() != m_readingShown)
            m_hintBeforeReading = txtHilfe.text();
        m_readingShown = ReadingNote(box.text());
        txtHilfe.setText(m_readingShown);
    } else if (!m_readingShown.isEmpty() && txtHilfe.text() == m_readingShown) {
        m_readingShown.clear();
        txtHilfe.setText(std::exchange(m_hintBeforeReading, QString()));
    }
}

void HintBar::SurfaceMoved()
{
    txtHilfe.setText(kHintDrawingSurface);
}

// Empties the hint bar and hides the cursor cross of picWeg; the comment box stays as it is.
void HintBar::BareWindowMoved()
{
    txtHilfe.setText(QString());
    m_hand.HideCross();
}

// The frame's hint, then the comment box goes: the mouse has left the step boxes.
void HintBar::BareFrameMoved()
{
    txtHilfe.setText(kHintFrame);
    txtKommentar.setVisible(false);
}

// The same hint for the "von" and "bis" boxes of a column; the comment box is not touched.
void HintBar::RangeBoxMoved(StepRow row, int index)
{
    const TextBox& box = row == StepRow::Upper ? m_table.txtBis[index] : m_table.txtVon[index];
    txtHilfe.setText(HintOrReading(box, RangeHint(index)));
}

// The hint names the step and its length as the box shows it; the comment box moves beside the
// box and names the length with the direction of the step's code, rounded halves to even. The
// length is the box's text while it is read whole, else the number the walk goes by ("2,5" goes
// 2: " 2  nach rechts"), so the comment says what is computed. A code without a direction name
// (outside 0..3 after rounding) leaves the comment's text as it was.
void HintBar::LengthBoxMoved(int index)
{
    const TextBox& box = m_table.txtds[index];
    txtHilfe.setText(HintOrReading(box, LengthHint(index, box.text())));
    PlaceComment(box);
    const int code = RoundToInt(m_table.txtSchritt[index].number());
    if (code >= 0 && code < int(m_directionNames.size())) {
        const QString length = box.textReadWhole() ? box.text() : FormatSigned(box.number());
        txtKommentar.setText(length + m_directionNames[std::size_t(code)]);
    }
}

// A code that is exactly one of 0..3 writes its hint and then its comment; any other number
// writes neither. A text that is not read whole writes what it reads in place of the hint, also
// when its number is no code. The comment box moves beside the box in every case.
void HintBar::DirectionBoxMoved(int index)
{
    const TextBox& box = m_table.txtSchritt[index];
    const bool readWhole = box.textReadWhole();
    for (const DirectionHint& direction : kDirectionHints) {
        if (box.number() == direction.code) {
            if (readWhole)
                txtHilfe.setText(direction.hint);
            txtKommentar.setText(direction.comment);
        }
    }
    if (!readWhole)
        txtHilfe.setText(ReadingNote(box.text()));
    PlaceComment(box);
}

// Shows the comment box below and to the right of the box, from the box's current place, so it
// follows a length box that the marking has moved up or down.
void HintBar::PlaceComment(const TextBox& box)
{
    txtKommentar.setVisible(true);
    txtKommentar.setTop(box.top() + kCommentBelow);
    txtKommentar.setLeft(box.left() + kCommentRight);
}

}  // namespace korvanta
