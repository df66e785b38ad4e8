// The target search: "(Weiter) Suche" runs the odometer on from the current combination until a
// candidate ends at the target, the odometer is back at its lowest combination, or "Stop" was
// pressed, and records the combination it stands on as a numbered row of the result list.
//
// Every pass first lets pending events run, so any other action of the window can run between two
// candidates and the search goes on with the state it leaves; a click on "(Weiter) Suche" then
// starts a search inside this one. Candidates that cannot end the search are passed whole blocks
// at a time by the block search, with exactly the results of taking them one by one.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/text_box.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class QEventLoop;

namespace korvanta {

class BlockSearch;
class ResultList;
class StepTable;
class TallyKeeper;
class WalkDisplay;
class Walker;

// How many searches may run inside each other (a click on "(Weiter) Suche" during a search
// starts one more). Each one holds an event dispatch on the stack; a click beyond this depth
// does nothing.
constexpr int kMaxSearchDepth = 8;

class TargetSearch {
public:
    // The boxes the search reads besides the step table.
    struct Boxes {
        TextBox& txtZielx;  // the target
        TextBox& txtZiely;
        TextBox& txtxakt;  // the endpoint of the walk evaluated last
        TextBox& txtyakt;
        CheckBox& Check1;  // "Lauf zeigen": every candidate's walk is drawn
    };

    TargetSearch(StepTable& table, Boxes boxes, Walker& walker, TallyKeeper& tally, ResultList& results,
                 WalkDisplay& display);
    ~TargetSearch();
    TargetSearch(const TargetSearch&) = delete;
    TargetSearch& operator=(const TargetSearch&) = delete;

    void SearchTarget();  // click of cmdSuche, "(Weiter) Suche"
    void StopSearch();    // click of Command1, "Stop"
    // "Alle Wege suchen": "(Weiter) Suche" again and again, each search recording its row, until
    // a search ends on the odometer's wrap (its row follows "Stop"), "Stop" is pressed, the window
    // is reset, or no search could start (kMaxSearchDepth). The rows, counts, tally and final state
    // are those of pressing "(Weiter) Suche" that often.
    void SearchAll();

    // Runs the action now or, while a search runs, stops the search and runs the action once the
    // outermost search has recorded its row and ended; the latest action waiting wins. Opening a
    // task and "Neu" wait like this.
    void RunWhenIdle(std::function<void()> action);
    // Run when the outermost search starts, and when it has recorded its row, before what waited
    // for it runs: a search is one action from its click to its row.
    std::function<void()> onSearchStarting;
    std::function<void()> onSearchEnded;

    // How many searches run inside each other now; 0 when none runs.
    int searchDepth() const { return m_searchDepth; }
    // 1 when the candidate of the latest pass is the lowest combination (or after "Stop"), else 0.
    qint32 enumDone() const { return m_enumDone; }
    // 1 after "Stop" until the next search starts.
    qint32 stopRequested() const { return m_stopRequested; }

    // Whether whole blocks of candidates are passed at once (on unless switched off to compare
    // with the search that takes every candidate one by one).
    void SetBlockSkipping(bool on) { m_blockSkipping = on; }
    bool blockSkipping() const { return m_blockSkipping; }
    BlockSearch& blockSearch() { return *m_blockSearch; }

    // Whether a search with "Lauf zeigen" ticked logs and draws only the walk that can be seen:
    // each candidate's log and walk are kept as data and written out when events run next (the
    // widgets are refreshed only then), before a pace's wait and when the search ends, with the
    // texts, pixels and shapes of logging and drawing every candidate. On unless switched off to
    // compare with the search that logs and draws each candidate at once.
    void SetWalkHolding(bool on) { m_walkHolding = on; }
    bool walkHolding() const { return m_walkHolding; }

    // How many walks a second the search shows while "Lauf zeigen" is ticked, so that a class
    // can watch the odometer walk by walk; 0 (the default) shows them as fast as it can. The
    // search waits for each walk's turn with the event loop running, so every action (and
    // "Stop" at once) comes through while it waits; it finds the same rows at every pace.
    void SetRunPace(int walksPerSecond);
    int runPace() const { return m_runPace; }

    // Back to the state of a window just created (a task being opened, "Neu"); only while no
    // search runs.
    void Reset();

private:
    class Running;

    StepTable& m_table;
    Boxes m_boxes;
    Walker& m_walker;
    TallyKeeper& m_tally;
    ResultList& m_results;
    WalkDisplay& m_display;

    qint32 m_enumDone = 0;
    qint32 m_stopRequested = 0;
    quint64 m_stops = 0;  // counts "Stop" and resets: SearchAll ends when it changes
    int m_searchDepth = 0;
    bool m_blockSkipping = true;
    bool m_walkHolding = true;
    std::unique_ptr<BlockSearch> m_blockSearch;
    std::function<void()> m_whenIdle;  // waits for the running search to end
    int m_runPace = 0;
    // The event loops of the searches waiting for their next walk's turn, innermost last.
    std::vector<QEventLoop*> m_waits;
    void EndWaits();
};

}  // namespace korvanta
