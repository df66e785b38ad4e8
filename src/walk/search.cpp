// The target search: "(Weiter) Suche" runs the odometer on from the current combination until a
// candidate ends at the target, the odometer is back at its lowest combination, or "Stop" was
// pressed, and records the combination it stands on as a numbered row of the result list.
#include "app/form1.h"
#include "toolkit/event_loop.h"
#include "toolkit/look.h"
#include "toolkit/numbers.h"
#include "walk/block_search.h"
#include "walk/step_table.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace korvanta {

namespace {

// Pixels around the drawable area in which a dot's centre can lie and still touch it.
constexpr double kMargin = 8;
// Beyond every endpoint of usable lengths: the bound of the dots' rectangle on a degenerate scale.
constexpr double kFar = 1099511627776.0;  // 2^40

// The grid points from the lower of two user coordinates to the higher one, kept within kFar;
// coordinates that are no numbers (a degenerate scale) give the whole range.
std::pair<std::int64_t, std::int64_t> gridRange(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return {-std::int64_t(kFar), std::int64_t(kFar)};
    return {std::int64_t(std::floor(std::clamp(std::min(a, b), -kFar, kFar))),
            std::int64_t(std::ceil(std::clamp(std::max(a, b), -kFar, kFar)))};
}

// Reads the step table as whole numbers: false when N or an active code, bound or length is not
// a usable whole number, or N leaves no hidden column to count the wraps.
bool readWholeTable(const Form1& form, WholeStepTable& table, WholeCodes& codes)
{
    const double n = form.txtN.number();
    if (!(n >= 0 && n <= kStepColumns - 2 && n == std::floor(n)))
        return false;
    table.last = int(n);
    for (int i = 0; i <= table.last; ++i) {
        const double low = form.txtVon[i].number();
        const double high = form.txtBis[i].number();
        const double length = form.txtds[i].number();
        const double code = form.txtSchritt[i].number();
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

// One search while it runs: the pacer that lets events run between its passes, whether to try
// passing blocks, and when the title last showed its progress. Searches run inside each other
// (searchDepth counts them); while any runs, the mouse shows the busy cursor and the title shows
// how far the odometer has come through its cycle, refreshed a few times a second. Both return to
// normal when the outermost search ends, and what waited for the search to end runs then (opening
// a task, "Neu").
class RunningSearch {
public:
    // What passing blocks left for the rest of the pass.
    enum class Blocks {
        FullPass,   // the candidate that comes next takes the full pass
        Target,     // the last candidate passed ends at the target: the search ends
        SliceOver,  // the time was up: events run next
    };

    explicit RunningSearch(Form1& form);
    ~RunningSearch();
    RunningSearch(const RunningSearch&) = delete;
    RunningSearch& operator=(const RunningSearch&) = delete;

    // Lets pending events run, paced to about once a millisecond and always in the first pass;
    // whenever they ran, the title's progress is refreshed when its time has come and blocks are
    // tried again, since the events may have changed the table.
    void letEventsRun();

    // Candidates that cannot end the search are passed block by block while nobody watches the
    // walks and "Stop" is not waiting; the one that ends it, a wrap of the odometer and the
    // candidate after "Stop" take the full pass.
    Blocks passBlocks();

private:
    using Clock = std::chrono::steady_clock;

    void showProgress();
    bool runBlockSearch(BlockSearch::Outcome& outcome);

    Form1& m_form;
    EventPacer m_pacer;
    bool m_tryBlocks = true;
    Clock::time_point m_shown;
};

RunningSearch::RunningSearch(Form1& form)
    : m_form(form)
{
    if (m_form.searchDepth++ == 0)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    showProgress();
}

RunningSearch::~RunningSearch()
{
    if (--m_form.searchDepth == 0) {
        QGuiApplication::restoreOverrideCursor();
        m_form.setWindowTitle(QString::fromUtf16(kWindowTitle));
        m_form.SearchEnded();
    }
}

void RunningSearch::letEventsRun()
{
    if (!m_pacer.pass())
        return;
    constexpr auto kProgressEvery = std::chrono::milliseconds(250);
    if (Clock::now() - m_shown >= kProgressEvery)
        showProgress();
    m_tryBlocks = true;
}

void RunningSearch::showProgress()
{
    m_shown = Clock::now();
    const int percent = int(std::floor(m_form.CycleShare() * 100));
    const QString title = QString::fromUtf16(kSearchTitle).arg(percent);
    if (title != m_form.windowTitle())
        m_form.setWindowTitle(title);
}

RunningSearch::Blocks RunningSearch::passBlocks()
{
    if (!m_tryBlocks || !m_form.blockSkipping || m_form.Check1.value() == 1 || m_form.stopRequested != 0)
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

}  // namespace

// The click of "(Weiter) Suche". Every pass first lets pending events run, so any other action of
// the window can run between two candidates and the search goes on with the state it leaves; a
// click on "(Weiter) Suche" then starts a search inside this one. The candidate is evaluated twice
// (once by "next") and tested against the target typed now; the combination the search started on
// is never tested.
void Form1::SearchTarget()
{
    if (searchDepth >= kMaxSearchDepth)
        return;
    RunningSearch search(*this);
    enumDone = 0;
    stopRequested = 0;
    for (;;) {
        search.letEventsRun();
        // Candidates that cannot end the search may pass block by block first.
        const RunningSearch::Blocks blocks = search.passBlocks();
        if (blocks == RunningSearch::Blocks::Target)
            break;
        if (blocks == RunningSearch::Blocks::SliceOver)
            continue;
        NextCombination();
        EvaluateWalk();
        if (Check1.value() == 1)
            DrawWalk();
        enumDone = AtLowestCombination() ? 1 : 0;
        if (enumDone == 1)
            txtSammlung.append(u"Stop");
        if (enumDone == 1 || stopRequested == 1)
            break;
        if (txtZielx.number() == txtxakt.number() && txtZiely.number() == txtyakt.number())
            break;
    }

    // The row: its number right-aligned in 3 characters (a longer number keeps every digit), a
    // full stop, two blanks, then the codes of columns 0..N, each with its leading blank or sign.
    ++foundCount;
    const NumberText count = FormatSignedText(double(foundCount));
    txtAnzahl.setText(count.view());
    QString row;
    AppendField(row, count, 3);
    row.append(u".  ");
    const int last = LastActiveColumn(txtN.number(), kStepColumns);
    for (int i = 0; i <= last; ++i)
        row.append(FormatSignedText(txtSchritt[i].number()).view());
    txtSammlung.append(row);
    DrawWalk();
    txtSammlung.append(u"\r\n");
    MarkLengthBoxes();
}

// Hands the step table to the block search and shows what its run leaves, as the full passes of
// the same candidates would have left it: the log emptied, the codes written, the endpoint in
// its boxes, the label of the step that moved last, the length boxes marked and coloured, and
// the endpoint dots of every candidate passed, in the colour and width of MarkEndpoint. The
// tally is owed their counts. When the run ends on the target the dots are left out: the search
// draws the walk on a fresh grid next, before anything can look at the surface. Returns false
// when the step table is not all whole numbers, so every candidate takes the full pass.
bool RunningSearch::runBlockSearch(BlockSearch::Outcome& outcome)
{
    Form1& form = m_form;
    WholeStepTable table;
    WholeCodes codes{};
    if (!readWholeTable(form, table, codes))
        return false;
    // A run that does not go on from what the tally is owed finds it paid, while the search still
    // has the tables it was owed under.
    if (!form.tallyOwed.continuedAt(table, codes))
        form.PayTally();
    BlockSearch::Run run =
        form.blockSearch->run(table, codes, form.txtZielx.number(), form.txtZiely.number(), m_pacer.due());
    outcome = run.outcome;
    form.OweTally(std::move(run.owed));
    const BlockSearch::Slice& passed = form.blockSearch->slice();
    if (passed.candidates == 0)
        return true;

    form.txtProtokoll.setText(QString());
    for (int i = 0; i <= table.last; ++i) {
        if (passed.written >> i & 1)
            form.txtSchritt[i].setText(FormatSignedText(double(codes[std::size_t(i)])).view());
    }
    form.digitIndex = passed.lastDigit;
    form.ShowEndpoint(double(passed.endX), double(passed.endY));
    if (passed.labelColumn >= 0)
        form.RememberStep(int(passed.labelCode), passed.labelColumn);
    form.MarkLengthBoxes();
    for (int i = 0; i <= table.last; ++i)
        form.ColourLengthBox(i, passed.colourCode[std::size_t(i)]);
    form.picWeg.setDrawWidth(6);
    form.picWeg.setForeColor(RGB(200, 50, 50));
    form.enumDone = 0;
    if (outcome == BlockSearch::Outcome::Target)
        return true;

    // The grid points whose dot can touch the drawable area (a dot is 6 pixels wide).
    const QSize area = form.picWeg.areaSize();
    const QPointF corner1 = form.picWeg.toUser(QPointF(-kMargin, -kMargin));
    const QPointF corner2 = form.picWeg.toUser(QPointF(area.width() + kMargin, area.height() + kMargin));
    const auto [x0, x1] = gridRange(corner1.x(), corner2.x());
    const auto [y0, y1] = gridRange(corner1.y(), corner2.y());
    form.blockSearch->forEachDot(x0, y0, x1, y1, [&form](std::int64_t x, std::int64_t y) {
        form.picWeg.PSet(Single(double(x)), Single(double(y)));
    });
    return true;
}

// The click of "Stop": the running search (and every search it runs inside) ends at the end of
// its current pass. Outside a search it changes nothing that shows, since a search clears both
// flags when it starts.
void Form1::StopSearch()
{
    stopRequested = 1;
    enumDone = 1;
}

}  // namespace korvanta
