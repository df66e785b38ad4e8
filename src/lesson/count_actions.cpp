// "Auswerten": the counts, "Warum nicht?", the sorted walks and the whole cycle's tally.
#include "lesson/count_actions.h"

#include "hints/hint_bar.h"
#include "lesson/count_window_texts.h"
#include "lesson/icon.h"
#include "lesson/lesson_texts.h"
#include "lesson/walk_report.h"
#include "toolkit/text_box.h"
#include "view/walk_view.h"
#include "walk/count_texts.h"
#include "walk/search.h"
#include "walk/step_table.h"
#include "walk/tally.h"
#include "walk/walk_count.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <memory>

namespace korvanta {

namespace {

// The most work (table cells updated, as PlanCount estimates it) that "(Weiter) Suche" spends on
// its count before the search: at most some tens of milliseconds (28 columns of 0..3), so the
// button answers at once.
constexpr double kWorkBeforeSearch = 2e7;

// Grid of the progress dialog: a share of 0.25 reported by the count becomes step 250 of 1000.
constexpr int kProgressSteps = 1000;

}  // namespace

// Reads the step table and both target boxes afresh at each call and keeps nothing, so every
// action counts what stands in the main window at that moment.
CountTable CountActions::ReadTable() const
{
    return CountTableFromStepTable(m_in.table, m_in.txtZielx.number(), m_in.txtZiely.number());
}

// Returns nothing only when the user cancelled. Any other failure comes back as a result whose
// status is not Done and whose `problem` holds the reason, so callers have to test both. `tally`
// is passed on to the count as an option; only DrawCycleTally sets it.
std::optional<CountResult> CountActions::Count(const CountTable& table, bool tally)
{
    CountOptions options;
    options.tally = tally;
    std::unique_ptr<QProgressDialog> progress;
    if (!PlanCount(table).quick) {
        // Said before the count starts: it may take long, and "Abbrechen" ends it.
        // Over the window of "Auswerten" when it is open, so that it holds that window and the main
        // window alike.
        QWidget* over = m_window ? static_cast<QWidget*>(m_window.data()) : &m_in.window;
        progress = std::make_unique<QProgressDialog>(kCountProgress, kCountCancel, 0, kProgressSteps, over);
        progress->setObjectName(QStringLiteral("zaehlFortschritt"));
        progress->setWindowTitle(kCountWindowTitle);
        progress->setWindowModality(Qt::WindowModal);
        // QProgressDialog by default holds itself back for a few seconds; a minimum duration of 0
        // together with the first value makes it appear right away.
        progress->setMinimumDuration(0);
        progress->setValue(0);
        // Called from inside CountWalks, on this thread. Without processEvents a click on
        // "Abbrechen" would not be noticed; returning false is what ends the count. As events run
        // here, callers must check afterwards whatever a closed window may have taken away.
        options.progress = [&progress](double share) {
            progress->setValue(int(share * kProgressSteps));
            QCoreApplication::processEvents();
            return !progress->wasCanceled();
        };
    }
    CountResult result = CountWalks(table, options);
    if (result.status == CountStatus::Cancelled)
        return std::nullopt;
    return result;
}

// Keeps at most one window: while one is open it is only brought to the front. The window deletes
// itself on closing, which turns the QPointer null, so the next call builds a new one.
void CountActions::ShowWindow()
{
    if (!m_window) {
        m_window = new CountWindow(
            &m_in.window, {.showWalk =
                               [this](const std::vector<double>& codes) {
                                   // The window is not modal, so the table may have gained or lost
                                   // steps since the walks were sorted. A walk has one code per
                                   // step and last() is an index from 0: with last() == 4 only
                                   // walks of 5 codes are passed on.
                                   if (int(codes.size()) != m_in.table.last() + 1) {
                                       m_in.hints.ShowHint(kCountStepsChanged);
                                       return;
                                   }
                                   m_in.showWalk(codes);
                               },
                           .drawTally = [this] { DrawCycleTally(); },
                           .refresh = [this] { Evaluate(); }});
        m_window->setObjectName(QStringLiteral("auswerten"));
        m_window->setWindowIcon(KorvantaIcon());
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // Comes after the window is made and shown, because Evaluate returns at once without a window
    // and a long count uses it as the parent of its progress dialog.
    Evaluate();
}

void CountActions::Evaluate()
{
    if (!m_window)
        return;
    const CountTable table = ReadTable();
    const std::optional<CountResult> result = Count(table, false);
    if (!m_window)
        return;  // closed while a long count let events run
    CountAnswers answers;
    QStringList& lines = answers.lines;
    // Gates the figures and the sorting of the whole cycle only. The rows of the result list are
    // sorted below even when the count failed or was cancelled.
    const bool counted = result && result->status == CountStatus::Done;
    if (!result)
        lines << QString::fromUtf8(kCountCancelled);
    else if (!counted)
        lines << result->problem;
    else {
        lines << kCountWholeCycle.arg(CountDigits(result->wholeCycle))
              << kCountFromCurrent.arg(CountDigits(result->fromCurrent))
              << kCountCombinations.arg(CountDigits(result->combinations));
        // Also gives the reason when the cycle does hold walks to the target but none lies from
        // the current combination on.
        if (result->wholeCycle == 0 || result->fromCurrent == 0)
            lines << kCountWhyNot.arg(WhyNoWalk(table, *result));
    }

    // Both sortings need the lengths on one common scale; without it neither is made, and both
    // pointers in the answers stay null, which leaves the table empty.
    const std::optional<ScaledLengths> lengths = TableLengths(m_in.table);
    if (!lengths) {
        lines << QString() << kCountNoDecimals;
    } else {
        if (std::optional<SortedWalks> listed = SortListRows(m_in.table, m_in.txtSammlung.text())) {
            lines << QString();
            if (listed->tooManyLines > 0)
                lines << kCountListTooMany.arg(listed->tooManyLines).arg(kMaxListedWalks);
            else if (listed->codes.empty())
                lines << kCountListEmpty;
            else
                lines << kCountListHead.arg(listed->codes.size()) << SortingLines(listed->sorting, lengths->scale);
            if (listed->skippedRows > 0)
                lines << kCountListSkipped.arg(listed->skippedRows);
            // Moves the sorted list away, so every line that reads `listed` has to stand before
            // this.
            answers.listWalks = std::make_shared<const SortedWalks>(std::move(*listed));
        }
        if (counted && result->wholeCycle > 0) {
            lines << QString();
            // The count already made decides whether listing is worthwhile; exactly
            // kMaxListedWalks walks are still listed.
            if (result->wholeCycle > kMaxListedWalks) {
                lines << kCountTooMany.arg(CountDigits(result->wholeCycle)).arg(kMaxListedWalks);
            } else {
                const WalkListing listing = ListWalksToTarget(table, kMaxListedWalks);
                if (listing.status == CountStatus::Done && !listing.tooMany) {
                    auto cycle = std::make_shared<SortedWalks>(SortGivenWalks(*lengths, listing.walks));
                    lines << kCountCycleHead << SortingLines(cycle->sorting, lengths->scale);
                    answers.cycleWalks = std::move(cycle);
                } else {
                    lines << listing.problem;
                }
            }
        }
    }
    m_window->showAnswers(std::move(answers));
}

void CountActions::WhyNot()
{
    const CountTable table = ReadTable();
    const std::optional<CountResult> result = Count(table, false);
    if (!result)
        m_in.hints.ShowHint(QString::fromUtf8(kCountCancelled));
    else if (result->status != CountStatus::Done)
        m_in.hints.ShowHint(result->problem);
    else
        m_in.hints.ShowHint(WhyNoWalk(table, *result));
}

// Needs no window: the result goes to the surface and a failure to the hint bar, where a cancelled
// count has its own text as there is no result to ask.
void CountActions::DrawCycleTally()
{
    const CountTable table = ReadTable();
    const std::optional<CountResult> result = Count(table, true);
    if (!result || result->status != CountStatus::Done) {
        m_in.hints.ShowHint(result ? result->problem : QString::fromUtf8(kCountCancelled));
        return;
    }
    EndpointTally tally;
    AddCountsTo(*result, tally);
    m_in.view.ShowCounts(tally);
}

void CountActions::BeforeSearch()
{
    if (m_in.search.searchDepth() > 0)
        return;
    const CountTable table = ReadTable();
    const CountPlan plan = PlanCount(table);
    // The count below runs without progress or a way to cancel, so anything dearer than the limit
    // is left out and the search starts without a hint.
    if (plan.method == CountPlan::Method::NotCountable || plan.work > kWorkBeforeSearch)
        return;
    const CountResult result = CountWalks(table);
    // Only the count from the current combination matters here; the whole cycle may still hold
    // walks. A count that fails stays silent.
    if (result.status == CountStatus::Done && result.fromCurrent == 0)
        m_in.hints.ShowHint(WhyNoWalk(table, result));
}

}  // namespace korvanta
