// The hint bar and the comment box: the window explains itself while the mouse moves over it.
// Each control writes its hint into the hint bar txtHilfe, and the boxes of the "Weg" and "ds"
// rows show the comment box txtKommentar beside them, naming the step's direction. The hint bar
// keeps the last hint written; only the bare window area empties it, and only the bare frame
// hides the comment. The texts stand in hints/hint_texts.h; which control writes which fixed hint
// is the window's wiring.
#pragma once

#include "hints/hint_texts.h"
#include "toolkit/text_box.h"
#include "view/step_drawing.h"
#include "walk/result_list.h"

#include <QString>

#include <array>

namespace korvanta {

class HandDrawing;
class StepTable;

class HintBar {
public:
    struct Boxes {
        TextBox& txtHilfe;      // the hint bar
        TextBox& txtKommentar;  // the comment box (hidden until a step box shows it)
    };

    HintBar(const StepTable& table, Boxes boxes, HandDrawing& hand);

    // Fills directionNames: the comment box's names of the four directions (start-up).
    void SetDirectionNames();
    // The names of the directions by code 0..3; empty before start-up.
    const std::array<QString, 4>& directionNames() const { return m_directionNames; }

    void ShowHint(const QString& hint);  // mouse move over a control with a fixed hint
    // Mouse move over a box with a fixed hint: a box whose number is read writes what it reads
    // instead while its text is not read whole (ReadingNote).
    void ShowHint(const QString& hint, const TextBox& box);
    void SurfaceMoved();                         // mouse move over picWeg: its hint, before the cross moves
    void BareWindowMoved();                      // mouse move over the window where no control lies
    void BareFrameMoved();                       // mouse move over Frame1 where none of its controls lies
    void RangeBoxMoved(StepRow row, int index);  // mouse move over txtBis(index) (Upper) or txtVon(index)
    void LengthBoxMoved(int index);              // mouse move over txtds(index)
    void DirectionBoxMoved(int index);           // mouse move over txtSchritt(index)

    // hints/shown_walk.cpp: why a line of the result list shows no walk (`steps`: the table's
    // step count); the step drawn last while the walk is drawn step by step.
    void ListedWalkRefused(const ListedWalk& walk, int steps);
    void StepDrawn(const StepDrawing::Step& step);

    // hints/accessibility.cpp: the names of the step table's boxes for assistive technology and
    // their descriptions, which follow the boxes' texts as their hints do.
    void DescribeStepTable();
    // A box whose number the routines read: marked while its text is not read whole, and described
    // by the description and, while the text is not read whole, what it reads; its comma key
    // types a point (CommaTyped) and what it reads is told at once (ReadingChanged). The step
    // table's boxes are watched by DescribeStepTable.
    void WatchNumberBox(TextBox& box, const QString& description);

    // The comma key typed a point into a number box: the hint bar says so, the first time only.
    void CommaTyped();
    // The text of a number box changed while or after it was not read whole (typed, pasted, from
    // a file): the hint bar says at once what the text reads as; once the text is read whole again
    // and the bar still says that, the bar shows again the hint it showed before.
    void ReadingChanged(const TextBox& box);

private:
    void PlaceComment(const TextBox& box);

    const StepTable& m_table;
    TextBox& txtHilfe;
    TextBox& txtKommentar;
    HandDrawing& m_hand;
    std::array<QString, 4> m_directionNames;
    bool m_commaTold = false;  // the hint bar has said once that the comma key types a point
    QString m_readingShown;    // what the hint bar was last told of a text not read whole
    QString m_hintBeforeReading;  // the hint bar's text before m_readingShown took its place
};

}  // namespace korvanta
