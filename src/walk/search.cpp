// The target search: "(Weiter) Suche" and "Stop".
#include "walk/search.h"

#include "toolkit/event_loop.h"
#include "toolkit/numbers.h"
#include "walk/block_search.h"
#include "walk/result_list.h"
#include "walk/step_table.h"
#include "walk/tally_keeper.h"
#include "walk/walk_display.h"
#include "walk/walker.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace korvanta {

namespace {

// Reads the step table as whole numbers: false when N or an active code, bound or length is not
// a usable whole number, or N leaves no hidden column to count the wraps.
bool readWholeTable(const StepTable& steps, WholeStepTable& table, WholeCodes& codes)
{
    const double n = steps.txtN.number();
    if (!(n >= 0 && n <= kStepColumns - 2 && n == std::floor(n)))
        return false;
    table.last = int(n);
    for (int i = 0; i <= table.last; ++i) {
        const double low = steps.txtVon[i].number();
        const double high = steps.txtBis[i].number();
        const double length = steps.txtds[i].number();
        const double code = steps.txtSchritt[i].number();
        if (!BlockSearch::usable(low) || !BlockSearch::usable(high) || !BlockSearch::usable(length)
            || !BlockSearch::usable(code))
            return false;
        const std::size_t column = std::size_t(i);
        table.low[column] = std::int64_t(low);
        table.high[column] = std::int64_t(high);
        table.length[column] = std::int64_t(length);
        codes[column] = std::int64_t(code);
    }
    return true;
}

}  // namespace

// One search while it runs: the pacer that lets events run between its passes, whether to try
// passing blocks, and when its progress was last shown. Searches run inside each other
// (searchDepth counts them); while any runs, the mouse shows the busy cursor and the window shows
// how far the odometer has come through its cycle, refreshed a few times a second. Both return to
// normal when the outermost search ends.
class TargetSearch::Running {
public:
    // What passing blocks left for the rest of the pass.
    enum class Blocks {
        FullPass,   // the candidate that comes next takes the full pass
        Target,     // the last candidate passed ends at the target: the search ends
        SliceOver,  // the time was up: events run next
    };

    explicit Running(TargetSearch& search);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // Lets pending events run, paced to about once a millisecond and always in the first pass;
    // whenever they ran, the progress is refreshed when its time has come and blocks are tried
    // again, since the events may have changed the table.
    void letEventsRun();

    // While "Lauf zeigen" is ticked and a pace is set, waits until the walk drawn last has had
    // its share of the second, with the event loop running; "Stop" ends the wait at once.
    void keepPace();

    // Candidates that cannot end the search are passed block by block while nobody watches the
    // walks and "Stop" is not waiting; the one that ends it, a wrap of the odometer and the
    // candidate after "Stop" take the full pass.
    Blocks passBlocks();

    // While "Lauf zeigen" is ticked (and holding is on), the log and the drawing of the candidates
    // from here on are kept as data; payWalks writes out the last candidate's, as logging and
    // drawing every candidate would have left them. They are paid before events run, before a
    // pace's wait and when the loop ends: nothing else can run, read or draw in between.
    void holdWalks();
    void payWalks();
    bool holding() const { return m_holding; }

private:
    using Clock = std::chrono::steady_clock;

    void showProgress();
    bool runBlockSearch(BlockSearch::Outcome& outcome);

    TargetSearch& m_search;
    EventPacer m_pacer;
    bool m_tryBlocks = true;
    Clock::time_point m_shown;
    bool m_paced = false;  // a paced walk was drawn, the next waits for m_nextWalk
    Clock::time_point m_nextWalk;
    bool m_holding = false;
};

TargetSearch::Running::Running(TargetSearch& search)
    : m_search(search)
{
    m_pacer.beforeEvents = [this] { payWalks(); };
    if (m_search.m_searchDepth++ == 0)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    showProgress();
}

TargetSearch::Running::~Running()
{
    if (--m_search.m_searchDepth == 0) {
        QGuiApplication::restoreOverrideCursor();
        m_search.m_display.ShowSearchProgress(std::nullopt);
    }
}

void TargetSearch::Running::letEventsRun()
{
    if (!m_pacer.pass())
        return;
    constexpr auto kProgressEvery = std::chrono::milliseconds(250);
    if (Clock::now() - m_shown >= kProgressEvery)
        showProgress();
    m_tryBlocks = true;
}

void TargetSearch::Running::keepPace()
{
    TargetSearch& s = m_search;
    if (s.m_runPace <= 0 || s.m_boxes.Check1.value() != 1 || s.m_stopRequested != 0) {
        m_paced = false;
        return;
    }
    const auto turn =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / s.m_runPace));
    const auto now = Clock::now();
    if (m_paced && now < m_nextWalk) {
        payWalks();
        QEventLoop wait;
        QTimer due;
        due.setSingleShot(true);
        due.setTimerType(Qt::PreciseTimer);
        QObject::connect(&due, &QTimer::timeout, &wait, &QEventLoop::quit);
        due.start(std::chrono::ceil<std::chrono::milliseconds>(m_nextWalk - now));
        s.m_waits.push_back(&wait);
        wait.exec();
        std::erase(s.m_waits, &wait);
    }
    m_paced = true;
    m_nextWalk = Clock::now() + turn;
}

void TargetSearch::Running::holdWalks()
{
    TargetSearch& s = m_search;
    if (m_holding || !s.m_walkHolding || s.m_boxes.Check1.value() != 1)
        return;
    m_holding = true;
    s.m_walker.HoldLog();
    s.m_display.HoldDrawing();
}

void TargetSearch::Running::payWalks()
{
    if (!m_holding)
        return;
    m_holding = false;
    m_search.m_walker.PayLog();
    m_search.m_display.PayDrawing();
}

void TargetSearch::Running::showProgress()
{
    m_shown = Clock::now();
    m_search.m_display.ShowSearchProgress(int(std::floor(m_search.m_walker.CycleShare() * 100)));
}

TargetSearch::Running::Blocks TargetSearch::Running::passBlocks()
{
    if (!m_tryBlocks || !m_search.m_blockSkipping || m_search.m_boxes.Check1.value() == 1
        || m_search.m_stopRequested != 0)
        return Blocks::FullPass;
    BlockSearch::Outcome outcome{};
    if (!runBlockSearch(outcome)) {
        m_tryBlocks = false;
        return Blocks::FullPass;
    }
    if (outcome == BlockSearch::Outcome::Target)
        return Blocks::Target;
    if (outcome == BlockSearch::Outcome::SliceOver) {
        m_pacer.yieldNext();
        return Blocks::SliceOver;
    }
    return Blocks::FullPass;
}

// Hands the step table to the block search and shows what its run leaves, as the full passes of
// the same candidates would have left it: the walk as the walker takes it (log, codes, endpoint,
// label of the last step), the length boxes marked and coloured, and the endpoint dots of every
// candidate passed. The tally is owed their counts. When the run ends on the target the dots are
// left out: the search draws the walk on a fresh grid next, before anything can look at the
// surface. Returns false when the step table is not all whole numbers, so every candidate takes
// the full pass.
bool TargetSearch::Running::runBlockSearch(BlockSearch::Outcome& outcome)
{
    TargetSearch& s = m_search;
    WholeStepTable table;
    WholeCodes codes{};
    if (!readWholeTable(s.m_table, table, codes))
        return false;
    // A run that does not go on from what the tally is owed finds it paid, while the search still
    // has the tables it was owed under.
    if (!s.m_tally.owed().continuedAt(table, codes))
        s.m_tally.PayTally();
    BlockSearch::Run run = s.m_blockSearch->run(table, codes, s.m_boxes.txtZielx.number(),
                                                s.m_boxes.txtZiely.number(), m_pacer.due());
    outcome = run.outcome;
    s.m_tally.OweTally(std::move(run.owed));
    const BlockSearch::Slice& passed = s.m_blockSearch->slice();
    if (passed.candidates == 0)
        return true;

    s.m_walker.TakeBlockRun(passed, codes);
    s.m_display.MarkLengthBoxes();
    for (int i = 0; i <= table.last; ++i)
        s.m_display.ColourLengthBox(i, passed.colourCode[std::size_t(i)]);
    s.m_enumDone = 0;
    if (outcome != BlockSearch::Outcome::Target)
        s.m_display.DotEndpoints(*s.m_blockSearch);
    return true;
}

TargetSearch::TargetSearch(StepTable& table, Boxes boxes, Walker& walker, TallyKeeper& tally,
                           ResultList& results, WalkDisplay& display)
    : m_table(table),
      m_boxes(boxes),
      m_walker(walker),
      m_tally(tally),
      m_results(results),
      m_display(display),
      m_blockSearch(std::make_unique<BlockSearch>())
{
}

TargetSearch::~TargetSearch() = default;

// The click of "(Weiter) Suche". Every pass first lets pending events run; the candidate is
// evaluated twice (once by "next") and tested against the target typed now; the combination the
// search started on is never tested. Once the outermost search has recorded its row, what waited
// for it to end runs.
void TargetSearch::SearchTarget()
{
    if (m_searchDepth >= kMaxSearchDepth)
        return;
    if (m_searchDepth == 0 && onSearchStarting)
        onSearchStarting();
    {
        Running search(*this);
        m_enumDone = 0;
        m_stopRequested = 0;
        for (;;) {
            search.keepPace();
            search.letEventsRun();
            // Candidates that cannot end the search may pass block by block first.
            const Running::Blocks blocks = search.passBlocks();
            if (blocks == Running::Blocks::Target)
                break;
            if (blocks == Running::Blocks::SliceOver)
                continue;
            search.holdWalks();
            m_walker.NextCombination();
            // The walk NextCombination evaluated last, evaluated again: while it is held, the
            // table cannot have changed in between.
            if (search.holding())
                m_walker.EvaluateHeldWalkAgain();
            else
                m_walker.EvaluateWalk();
            if (m_boxes.Check1.value() == 1)
                m_display.DrawWalk();
            m_enumDone = m_walker.AtLowestCombination() ? 1 : 0;
            if (m_enumDone == 1)
                m_results.MarkWrap();
            if (m_enumDone == 1 || m_stopRequested == 1)
                break;
            if (EndsAtTarget(m_boxes.txtxakt.number(), m_boxes.txtyakt.number(), m_boxes.txtZielx.number(),
                             m_boxes.txtZiely.number()))
                break;
        }

        search.payWalks();
        m_results.BeginRow(m_table);
        m_display.DrawWalk();
        m_results.EndRow();
        m_display.MarkLengthBoxes();
    }
    if (m_searchDepth == 0) {
        if (onSearchEnded)
            onSearchEnded();
        if (std::function<void()> action = std::exchange(m_whenIdle, nullptr))
            action();
    }
}

// The click of "Stop": the running search (and every search it runs inside) ends at the end of
// its current pass. Outside a search it changes nothing that shows, since a search clears both
// flags when it starts.
void TargetSearch::StopSearch()
{
    ++m_stops;
    m_stopRequested = 1;
    m_enumDone = 1;
    EndWaits();
}

void TargetSearch::SetRunPace(int walksPerSecond)
{
    m_runPace = std::max(walksPerSecond, 0);
    // A wait at the old pace ends now; the next walk waits at the new one.
    EndWaits();
}

void TargetSearch::EndWaits()
{
    for (QEventLoop* wait : m_waits)
        wait->quit();
}

void TargetSearch::SearchAll()
{
    const quint64 stops = m_stops;
    for (;;) {
        const int depth = m_searchDepth;
        if (depth >= kMaxSearchDepth)
            return;
        SearchTarget();
        // A search ends on the wrap with m_enumDone set and no "Stop" counted.
        if (m_stops != stops || m_enumDone == 1)
            return;
    }
}

void TargetSearch::RunWhenIdle(std::function<void()> action)
{
    if (m_searchDepth == 0) {
        action();
        return;
    }
    // Like "Stop": the search notices it at the end of its pass and records its row.
    StopSearch();
    m_whenIdle = std::move(action);
}

void TargetSearch::Reset()
{
    ++m_stops;
    m_enumDone = 0;
    m_stopRequested = 0;
}

}  // namespace korvanta
