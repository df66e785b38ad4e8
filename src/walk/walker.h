// The walker: evaluates the walk the step table describes and runs the odometer over it.
//
// EvaluateWalk follows the active columns from the origin, writes the endpoint into txtxakt and
// txtyakt, logs every step into txtProtokoll while "Lauf zeigen" is ticked and counts the endpoint
// in the tally. NextCombination ("next") advances the direction codes like an odometer whose
// lowest digit is column 0; ResetWalk ("Reset") and every change of a lower bound go back to the
// lowest combination. What the odometer asks of the view and the panel it asks through the
// WalkDisplay the window hands it.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/text_box.h"
#include "walk/block_search.h"
#include "walk/step_table.h"
#include "walk/whole_table.h"

#include <QString>

#include <vector>

namespace korvanta {

class TallyKeeper;
class WalkDisplay;

class Walker {
public:
    // The boxes the walker writes besides the step table's codes.
    struct Boxes {
        TextBox& txtxakt;                // the endpoint's x
        TextBox& txtyakt;                // the endpoint's y
        MultiLineTextBox& txtProtokoll;  // the log
        CheckBox& Check1;                // "Lauf zeigen": the log is written while it is ticked
    };

    Walker(StepTable& table, Boxes boxes, TallyKeeper& tally, WalkDisplay& display);

    // walk/evaluation.cpp
    void EvaluateWalk();                      // click of cmdLauf, "x/y zeigen"
    void ShowEndpoint(double x, double y);    // curX, curY, txtxakt and txtyakt
    void RememberStep(int code, int column);  // lastStepText becomes the label of this step
    void ClearLog();                          // click of cmdclProt, the "x" at the log
    void ShowStepColumns();                   // columns 0..N shown, the others hidden

    // While the log is held, an evaluation that would log its walk only notes that it is owed:
    // a search that shows every walk writes the log of the one walk that can be seen, not of
    // every walk in between. PayLog writes what the owed evaluations would have written, entry
    // for entry, and ends the hold. The owed evaluations are of the walk the table holds when
    // they are paid, so whoever holds the log pays it before anything else can run (events, a
    // change of the table other than the odometer's own); emptying the log drops what is owed.
    void HoldLog() { m_logHeld = true; }
    void PayLog();
    // The walk just evaluated, evaluated once more while the log is held and nothing has changed
    // the table since: the same endpoint and label, counted in the tally again, its log entries
    // owed once more. Without a hold (or before any evaluation is owed) it is EvaluateWalk.
    void EvaluateHeldWalkAgain();
    bool logHeld() const { return m_logHeld; }

    // walk/typed_codes.cpp: the codes of columns 0.. written into the "Weg" row as the user
    // would type them (as "next" writes a code: " 1"); writing a code runs nothing.
    void TypeCodes(const std::vector<double>& codes);

    // walk/odometer.cpp
    void NextCombination();    // click of cmdWeiter, "next"
    void ResetWalk();          // click of Command2, "Reset"
    void LowerBoundChanged();  // change behaviour of every txtVon(i)
    bool AtLowestCombination() const;
    // How far the odometer has come through its cycle: 0 at the lowest combination, below 1 at
    // the highest.
    double CycleShare() const;

    // Takes what a run of the block search leaves, as the full passes of the same candidates
    // would have left it: the log emptied, the codes that changed written, the column the
    // odometer stands at, the endpoint and the label of the step that moved last. `codes` are the
    // codes of every column after the run.
    void TakeBlockRun(const BlockSearch::Slice& passed, const WholeCodes& codes);

    // The endpoint after the latest evaluation.
    double curX() const { return m_curX; }
    double curY() const { return m_curY; }
    // The label of the most recent step that moved: "(-" + length text + ", 0)" and the like. It
    // survives from one evaluation to the next.
    QString lastStepText() const;
    // The column the odometer stood at when "next" ended.
    int digitIndex() const { return m_digitIndex; }

    // Back to the state of a window just created (a task being opened, "Neu").
    void Reset();

private:
    StepTable& m_table;
    Boxes m_boxes;
    TallyKeeper& m_tally;
    WalkDisplay& m_display;

    double m_curX = 0;
    double m_curY = 0;
    // The step that moved last, kept as its direction code (-1: none yet) and length text, which
    // are cheap to store; lastStepText() writes the label out.
    int m_lastStepCode = -1;
    QString m_lastStepLength;
    int m_digitIndex = 0;
    // One evaluation's log entries before they go to txtProtokoll; kept so that logging every
    // candidate of a search allocates nothing.
    QString m_logEntries;

    // Appends the log entries of the walk from the origin (when Logging) and follows it to its
    // endpoint; movedCode and movedLength start as the label of the last step that moved and end
    // as it. Returns the column of the last step that moved in this walk, or -1.
    template <bool Logging>
    int FollowWalk(QString& entries, int& movedCode, const QString*& movedLength, double& x, double& y) const;
    void EmptyLog();  // the log emptied, nothing owed

    bool m_logHeld = false;
    int m_logOwed = 0;  // evaluations logged in the hold, not yet written
    // The label of the last step that moved before the first evaluation owed.
    int m_owedStepCode = -1;
    QString m_owedStepLength;
};

}  // namespace korvanta
