// The target search through the window's real click path: "(Weiter) Suche" pressed again and
// again until the list shows "Stop", a full cycle of the odometer, with natural lengths. Beside it
// a bare loop over plain arrays that advances the same combinations, evaluates each candidate
// twice and tests it against the target.
//   - 24 steps, preset "90", target (0, 0), "Lauf zeigen" cleared: 2^24 candidates, 8432 hits
//     and the "Stop" row; the search passes whole blocks of candidates, and for comparison takes
//     every candidate one by one. Also the block search on its own, hit by hit, without window.
//   - 28 steps, all four directions, a target no walk reaches: 4^28 candidates in one press.
//   - 16 steps, preset "90", "Lauf zeigen" ticked: 2^16 candidates, the log and the walk of the
//     one that can be seen written out at each refresh; and, for comparison, every candidate
//     logged and drawn at once (TargetSearch::SetWalkHolding(false)).
// Each with a still mouse and with a mouse moving over the drawing surface every millisecond.
// Also: heap allocations per candidate, the time from a click on "Stop" (due on a timer) to its
// row on the screen, and the peak memory of the process.
#include "bare_walk.h"
#include "count_allocations.h"
#include "measure.h"
#include "search_window.h"

#include "app/form1.h"
#include "walk/block_search.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace korvanta;

namespace {

using Clock = std::chrono::steady_clock;

using bench::kPresetAll;
using bench::searchWindow;

struct Cycle {
    double seconds = 0;
    long rows = 0;
    long allocations = 0;
};

// Presses "(Weiter) Suche" until a row starts with "Stop"; or, for comparison, calls the routine
// directly, without the click and the repaint that follows each row.
Cycle searchCycle(Form1& form, bool click = true)
{
    Cycle cycle;
    const long allocationsBefore = bench::g_allocations;
    const auto start = Clock::now();
    do {
        if (click)
            QTest::mouseClick(form.cmdSuche.widget(), Qt::LeftButton);
        else
            form.search.SearchTarget();
        ++cycle.rows;
    } while (form.search.enumDone() != 1);
    cycle.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    cycle.allocations = bench::g_allocations - allocationsBefore;
    return cycle;
}

template <int steps>
Cycle bareCycle()
{
    auto bare = std::make_unique<bench::BareOdometer<steps>>();
    Cycle cycle;
    const auto start = Clock::now();
    for (;;) {
        const bool wrapped = bare->next();
        bare->evaluate();
        if (wrapped || (bare->x == 0 && bare->y == 0))
            ++cycle.rows;
        if (wrapped)
            break;
    }
    cycle.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    bench::keep(bare->tally);
    return cycle;
}

// The block search on its own over the 24-step "90" cycle to (0, 0), hit by hit as the window's
// searches run it: each run goes on from the hit before, until the next candidate wraps. The tally
// is read at the end, so the counts owed are paid inside the time.
Cycle engineCycle(int steps)
{
    EndpointTally tally;
    TallyDebt owed;
    BlockSearch search;
    WholeStepTable table;
    WholeCodes codes{};
    table.last = steps - 1;
    for (int i = 0; i < steps; ++i) {
        const std::size_t column = std::size_t(i);
        table.low[column] = i % 2 == 0 ? 0 : 2;
        table.high[column] = table.low[column] + 1;
        table.length[column] = i + 1;
        codes[column] = table.low[column];
    }
    Cycle cycle;
    const auto start = Clock::now();
    for (;;) {
        // Owned as the window owns it: the debts of runs in a row join, paid once they are due.
        if (!owed.continuedAt(table, codes))
            owed.payInto(tally);
        BlockSearch::Run run = search.run(table, codes, 0, 0, Clock::time_point::max());
        owed.join(std::move(run.owed));
        if (owed.due())
            owed.payInto(tally);
        if (run.outcome != BlockSearch::Outcome::Target)
            break;
        ++cycle.rows;
    }
    ++cycle.rows;  // the wrap, which takes the window's full pass
    owed.payInto(tally);
    bench::keep(tally.count(500, 500));
    cycle.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return cycle;
}

void reportCycle(const char* what, long candidates, const Cycle& program, const Cycle& bare)
{
    bench::report(what, double(candidates) / program.seconds, double(candidates) / bare.seconds);
    std::printf("%-46s %14ld rows (bare loop %ld), %.4f allocations per candidate\n", "", program.rows,
                bare.rows, double(program.allocations) / double(candidates));
}

// From a "Stop" due on a timer to its row on the screen, for a search that would run for hours:
// the timer waits for the search's next look at the events, the click ends the pass, the search
// records the row, and the widgets are refreshed when control is back in the event loop.
std::vector<double> stopLatencies(Form1& form, int samples)
{
    form.txtZielx.setText(QStringLiteral("0.5"));  // no walk ends there
    QTest::mouseClick(form.cmdDelB.widget(), Qt::LeftButton);
    std::vector<double> latencies;
    for (int k = 0; k < samples; ++k) {
        const auto delay = std::chrono::milliseconds(50 + k % 7);
        QTimer::singleShot(delay, Qt::PreciseTimer,
                           [&] { QTest::mouseClick(form.Command1.widget(), Qt::LeftButton); });
        const auto due = Clock::now() + delay;
        const QString row = QStringLiteral("%1.").arg(form.results.foundCount() + 1);
        QTest::mouseClick(form.cmdSuche.widget(), Qt::LeftButton);
        // Back in the event loop: wait until the list widget shows the row, in its last line
        // (the text ends with a line break, so the last block is empty).
        const QTextDocument* shown = form.txtSammlung.textEdit()->document();
        while (!shown->findBlockByNumber(shown->blockCount() - 2).text().contains(row))
            QCoreApplication::processEvents();
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
    }
    return latencies;
}

long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// A search cycle (as searchCycle) while the mouse rests or moves over the drawing surface: a
// timer posts a move every millisecond, as a hand on the mouse does, and each move runs the
// surface's mouse-move behaviour (hint, cursor cross, coordinate boxes). Counts the moves
// delivered and the surface's repaints.
struct MouseCycle {
    Cycle cycle;
    long moves = 0;
    long paints = 0;
};

MouseCycle mouseCycle(Form1& form, bool moving)
{
    struct PaintCounter : QObject {
        long paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    QWidget* surface = form.picWeg.widget();
    surface->installEventFilter(&counter);
    long moves = 0;
    QTimer mover;
    mover.setTimerType(Qt::PreciseTimer);
    mover.setInterval(1);
    QObject::connect(&mover, &QTimer::timeout, [&] {
        const QPointF at(100 + moves % 50, 120 + moves % 30);
        QCoreApplication::postEvent(surface,
                                    new QMouseEvent(QEvent::MouseMove, at, surface->mapToGlobal(at),
                                                    Qt::NoButton, Qt::NoButton, Qt::NoModifier));
        ++moves;
    });
    // Every cycle starts from an empty result list, as the first one did: rows kept from the
    // cycles before would make each one slower and the process larger than the one before.
    QTest::mouseClick(form.Command3.widget(), Qt::LeftButton);
    if (moving)
        mover.start();
    MouseCycle run;
    run.cycle = searchCycle(form);
    mover.stop();
    QCoreApplication::processEvents();
    surface->removeEventFilter(&counter);
    run.moves = moves;
    run.paints = counter.paints;
    return run;
}

// The best of three alternating cycles with a still and a moving mouse, side by side.
void reportMouse(const char* what, Form1& form, long candidates)
{
    MouseCycle best[2];
    for (int round = 0; round < 3; ++round) {
        for (bool moving : {false, true}) {
            const MouseCycle run = mouseCycle(form, moving);
            MouseCycle& kept = best[moving];
            if (kept.cycle.seconds == 0 || run.cycle.seconds < kept.cycle.seconds)
                kept = run;
        }
    }
    for (bool moving : {false, true}) {
        const MouseCycle& run = best[moving];
        std::printf("%-46s %14.0f /s   %6ld moves, %5.0f surface repaints a second\n",
                    moving ? "  mouse moving every millisecond" : what,
                    double(candidates) / run.cycle.seconds, run.moves,
                    double(run.paints) / run.cycle.seconds);
    }
    std::printf("%-46s %13.1f %%\n", "  moving mouse costs",
                (best[1].cycle.seconds / best[0].cycle.seconds - 1) * 100);
    std::fflush(stdout);
}

void reportLatencies(const char* what, std::vector<double> latencies)
{
    std::sort(latencies.begin(), latencies.end());
    std::printf("%-46s %11.2f ms median, %.2f ms worst of %zu\n", what, latencies[latencies.size() / 2],
                latencies.back(), latencies.size());
}

// ---------------------------------------------------------------------------------------------
// "Lauf zeigen" on a zoomed window: the ticked 16-step search of the "90" preset at 100, 150 and
// 300 %, its walks a second beside the rate at 100 % on the same screen, and the longest the event
// loop waited between two looks (a timer due every millisecond) while the search ran. The rates
// are the best of alternating rounds, so that a busy machine slows every zoom alike. Each screen
// (one pixel per logical pixel, and two) runs in a process of its own, started from the bench
// with the screen's configuration.

struct ZoomedRun {
    double walksPerSecond = 0;
    double longestWaitMs = 0;
};

ZoomedRun zoomedRun(Form1& form)
{
    QTest::mouseClick(form.Command3.widget(), Qt::LeftButton);  // an empty list, as at the start
    QCoreApplication::processEvents();
    auto last = Clock::now();
    double longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    ticker.start();
    last = Clock::now();
    const Cycle cycle = searchCycle(form);
    ticker.stop();
    return {double(1L << 16) / cycle.seconds, longest};
}

void zoomedSearchOnThisScreen(std::vector<double> zooms)
{
    std::vector<ZoomedRun> best(zooms.size());
    auto form = searchWindow(16, true);
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < zooms.size(); ++k) {
            form->zoom.SetZoom(zooms[k]);
            QCoreApplication::processEvents();
            const ZoomedRun run = zoomedRun(*form);
            best[k].walksPerSecond = std::max(best[k].walksPerSecond, run.walksPerSecond);
            // The worst wait of any round: a stall that happens once counts.
            best[k].longestWaitMs = std::max(best[k].longestWaitMs, run.longestWaitMs);
        }
    }
    const qreal screen = form->picWeg.widget()->devicePixelRatioF();
    for (std::size_t k = 0; k < zooms.size(); ++k) {
        std::printf("  screen ratio %.0f, zoom %3.0f %%  %10.0f walks/s   %.2f x the rate at 100 %%,"
                    "   longest wait %5.1f ms\n",
                    screen, zooms[k] * 100, best[k].walksPerSecond,
                    best[k].walksPerSecond / best[0].walksPerSecond, best[k].longestWaitMs);
    }
    std::fflush(stdout);
}

void zoomedSearch(const char* program)
{
    std::printf("search, 16 steps, preset 90, Lauf ticked, zoomed\n");
    std::fflush(stdout);
    for (const char* screens : {"large.json", "dense.json"}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=" KORVANTA_SCREENS_DIR "/")
                               + QLatin1String(screens));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(program), {QStringLiteral("--zoomed")});
        child.waitForFinished(-1);
    }
}
// ---------------------------------------------------------------------------------------------

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    // "--zoomed": only the zoomed searches on this process's screen; "--zoomed-all": only those,
    // on each screen.
    // "--zoomed 300": only at that zoom, as for a profile of one zoom.
    if (argc > 1 && qstrcmp(argv[1], "--zoomed") == 0) {
        std::vector<double> zooms{1.0, 1.5, 3.0};
        if (argc > 2)
            zooms = {QByteArray(argv[2]).toDouble() / 100};
        zoomedSearchOnThisScreen(zooms);
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], "--zoomed-all") == 0) {
        zoomedSearch(argv[0]);
        return 0;
    }
    // "--lauf": only the searches with "Lauf zeigen" ticked, each beside the bare loop of the same
    // round, and the same search logging and drawing every walk, three rounds, so that the ratios
    // can be read on a busy machine; the best ratio of each comes last.
    if (argc > 1 && qstrcmp(argv[1], "--lauf") == 0) {
        auto form = searchWindow(16, true);
        double best = 0;
        double bestEvery = 0;
        for (int round = 0; round < 3; ++round) {
            QTest::mouseClick(form->Command3.widget(), Qt::LeftButton);
            const Cycle program = searchCycle(*form);
            const Cycle bare = bareCycle<16>();
            reportCycle("search, 16 steps, preset 90, Lauf ticked", 1L << 16, program, bare);
            form->search.SetWalkHolding(false);
            QTest::mouseClick(form->Command3.widget(), Qt::LeftButton);
            const Cycle every = searchCycle(*form);
            form->search.SetWalkHolding(true);
            reportCycle("  the same, every walk logged and drawn", 1L << 16, every, bare);
            const double ratio = program.seconds / bare.seconds;
            const double ratioEvery = every.seconds / bare.seconds;
            best = round == 0 ? ratio : std::min(best, ratio);
            bestEvery = round == 0 ? ratioEvery : std::min(bestEvery, ratioEvery);
        }
        std::printf("%-46s %14.2f\n%-46s %14.2f, %.1f times the time\n", "best ratio, Lauf ticked", best,
                    "best ratio, every walk logged and drawn", bestEvery, bestEvery / best);
        return 0;
    }

    {
        auto form = searchWindow(24, false);
        const Cycle program = searchCycle(*form);
        const Cycle bare = bareCycle<24>();
        reportCycle("search, 24 steps, preset 90, Lauf cleared", 1L << 24, program, bare);
        std::printf("%-46s %14ld KiB\n", "peak memory after the full cycle", peakKiB());
        const Cycle direct = searchCycle(*form, false);
        reportCycle("  the same, routine called without clicks", 1L << 24, direct, bare);
        const Cycle engine = engineCycle(24);
        std::printf("%-46s %11.3f ms for the cycle, %.2f us per hit, %.0f times faster than the bare loop\n",
                    "  the block search alone, hit by hit", engine.seconds * 1e3,
                    engine.seconds * 1e6 / double(engine.rows), bare.seconds / engine.seconds);
        std::printf("%-46s %14d levels, %.2f MiB of tables\n", "", form->search.blockSearch().levels(),
                    double(form->search.blockSearch().tableBytes()) / (1 << 20));

        reportMouse("  block by block, mouse still", *form, 1L << 24);

        form->search.SetBlockSkipping(false);
        QTest::mouseClick(form->Command3.widget(), Qt::LeftButton);
        const Cycle oneByOne = searchCycle(*form);
        reportCycle("  every candidate one by one, with clicks", 1L << 24, oneByOne, bare);
        reportMouse("  one by one, mouse still", *form, 1L << 24);

        // What a row costs on its own: searches that end at their first candidate ("Stop" is
        // waiting when they start), each recording a row and repainting.
        const double rows = bench::rate(
            [&](long n) {
                for (long k = 0; k < n; ++k) {
                    QTimer::singleShot(0, form.get(), [&] { form->search.StopSearch(); });
                    QTest::mouseClick(form->cmdSuche.widget(), Qt::LeftButton);
                }
            },
            2.0);
        std::printf("%-46s %11.3f ms per row\n", "a row on its own (click, row, repaint)", 1000.0 / rows);

        // A search without hits, one by one, stopped after half a second: the candidates come from
        // the tally, which counts each twice (all endpoints of these walks lie inside it). The
        // allocations are those of letting events run once a millisecond and of the screen
        // refreshes; the candidates themselves allocate nothing (see bench_odometer for "next").
        {
            form->txtZielx.setText(QStringLiteral("0.5"));
            QTest::mouseClick(form->cmdDelB.widget(), Qt::LeftButton);
            QTimer::singleShot(500, form.get(),
                               [&] { QTest::mouseClick(form->Command1.widget(), Qt::LeftButton); });
            const long before = bench::g_allocations;
            QTest::mouseClick(form->cmdSuche.widget(), Qt::LeftButton);
            const long allocations = bench::g_allocations - before;
            quint64 counts = 0;
            for (int i = 0; i < EndpointTally::kSide; ++i)
                for (int j = 0; j < EndpointTally::kSide; ++j)
                    counts += form->tally.PayAndRead().count(i, j);
            std::printf("%-46s %14.5f per candidate (%ld in %llu candidates)\n",
                        "allocations in a search without hits, all told",
                        double(allocations) / double(counts / 2), allocations,
                        static_cast<unsigned long long>(counts / 2));
        }

        reportLatencies("Stop to its row, one by one", stopLatencies(*form, 40));
    }
    {
        // A search of 28 steps that would run for ages even block by block: the tables may hold
        // level 0 only, so the search passes single candidates.
        auto form = searchWindow(28, false, kPresetAll);
        form->search.blockSearch().setTableBudget(0);
        reportLatencies("Stop to its row, candidates passed singly", stopLatencies(*form, 40));
    }
    {
        auto form = searchWindow(28, false, kPresetAll);
        form->txtZielx.setText(QStringLiteral("1000"));  // no walk reaches it
        for (int press = 1; press <= 2; ++press) {
            QTest::mouseClick(form->cmdDelB.widget(), Qt::LeftButton);
            const auto start = Clock::now();
            QTest::mouseClick(form->cmdSuche.widget(), Qt::LeftButton);
            bench::keep(form->tally.PayAndRead().count(500, 500));  // pays the counts owed
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            std::printf("%-46s %11.3f ms, %s\n",
                        press == 1 ? "28 steps, 4 directions, 4^28 walks, tables built"
                                   : "  the same again, tables ready",
                        seconds * 1e3, qPrintable(form->txtSammlung.text().trimmed()));
        }
        std::printf("%-46s %14d levels, %.2f MiB of tables\n", "", form->search.blockSearch().levels(),
                    double(form->search.blockSearch().tableBytes()) / (1 << 20));
        std::printf("%-46s %14ld KiB\n", "peak memory after it", peakKiB());
    }
    {
        auto form = searchWindow(16, true);
        const Cycle program = searchCycle(*form);
        const Cycle bare = bareCycle<16>();
        reportCycle("search, 16 steps, preset 90, Lauf ticked", 1L << 16, program, bare);
        reportMouse("  mouse still", *form, 1L << 16);
        form->search.SetWalkHolding(false);
        QTest::mouseClick(form->Command3.widget(), Qt::LeftButton);
        const Cycle every = searchCycle(*form);
        reportCycle("  every walk logged and drawn", 1L << 16, every, bare);
    }
    zoomedSearch(argv[0]);
    std::fflush(stdout);
    return 0;
}
