// The target search through the window's real click path: "(Weiter) Suche" pressed again and
// again until the list shows "Stop", a full cycle of the odometer, with preset "90", natural
// lengths and target (0, 0). Beside it a bare loop over plain arrays that advances the same
// combinations, evaluates each candidate twice and tests it against the target.
//   - 24 steps, "Lauf zeigen" cleared: 2^24 candidates, 8432 rows.
//   - 16 steps, "Lauf zeigen" ticked: 2^16 candidates, each one logged and drawn.
// Also: heap allocations per candidate, the time from a click on "Stop" (due on a timer) to its
// row on the screen, and the peak memory of the process.
#include "bare_walk.h"
#include "count_allocations.h"
#include "measure.h"

#include "app/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace korvanta;

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<Form1> searchWindow(int steps, bool lauf)
{
    auto form = std::make_unique<Form1>();
    form->show();
    while (form->txtN.number() < steps - 1)
        QTest::mouseClick(form->cmdPlus.widget(), Qt::LeftButton);
    QTest::mouseClick(form->cmdOption[2].widget(), Qt::LeftButton);  // "90"
    QTest::mouseClick(form->cmdNatZ.widget(), Qt::LeftButton);       // "IN"
    if ((form->Check1.value() == 1) != lauf)
        QTest::mouseClick(form->Check1.widget(), Qt::LeftButton);
    QCoreApplication::processEvents();
    return form;
}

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
            form.SearchTarget();
        ++cycle.rows;
    } while (form.enumDone != 1);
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

void reportCycle(const char* what, long candidates, const Cycle& program, const Cycle& bare)
{
    bench::report(what, double(candidates) / program.seconds, double(candidates) / bare.seconds);
    std::printf("%-46s %14ld rows (bare loop %ld), %.4f allocations per candidate\n", "", program.rows, bare.rows,
                double(program.allocations) / double(candidates));
}

// From a "Stop" due on a timer to its row on the screen, for a search that would run for hours:
// the timer waits for the search's next look at the events, the click ends the pass, the search
// records the row, and the widgets are refreshed when control is back in the event loop.
std::vector<double> stopLatencies(Form1& form, int samples)
{
    form.txtZielx.setText(QStringLiteral("0.5"));  // no walk ends there
    std::vector<double> latencies;
    for (int k = 0; k < samples; ++k) {
        const auto delay = std::chrono::milliseconds(50 + k % 7);
        QTimer::singleShot(delay, Qt::PreciseTimer, [&] { QTest::mouseClick(form.Command1.widget(), Qt::LeftButton); });
        const auto due = Clock::now() + delay;
        const QString row = QStringLiteral("%1.").arg(form.foundCount + 1);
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

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);

    {
        auto form = searchWindow(24, false);
        const Cycle program = searchCycle(*form);
        const Cycle bare = bareCycle<24>();
        reportCycle("search, 24 steps, preset 90, Lauf cleared", 1L << 24, program, bare);
        std::printf("%-46s %14ld KiB\n", "peak memory after the full cycle", peakKiB());
        const Cycle direct = searchCycle(*form, false);
        reportCycle("  the same, routine called without clicks", 1L << 24, direct, bare);

        // What a row costs on its own: searches that end at their first candidate ("Stop" is
        // waiting when they start), each recording a row and repainting.
        const double rows = bench::rate([&](long n) {
            for (long k = 0; k < n; ++k) {
                QTimer::singleShot(0, form.get(), [&] { form->StopSearch(); });
                QTest::mouseClick(form->cmdSuche.widget(), Qt::LeftButton);
            }
        }, 2.0);
        std::printf("%-46s %11.3f ms per row\n", "a row on its own (click, row, repaint)", 1000.0 / rows);

        // A search without hits, stopped after half a second: the candidates come from the tally,
        // which counts each twice (all endpoints of these walks lie inside it). The allocations
        // are those of letting events run once a millisecond and of the screen refreshes; the
        // candidates themselves allocate nothing (see bench_odometer for "next").
        {
            form->txtZielx.setText(QStringLiteral("0.5"));
            QTest::mouseClick(form->cmdDelB.widget(), Qt::LeftButton);
            QTimer::singleShot(500, form.get(), [&] { QTest::mouseClick(form->Command1.widget(), Qt::LeftButton); });
            const long before = bench::g_allocations;
            QTest::mouseClick(form->cmdSuche.widget(), Qt::LeftButton);
            const long allocations = bench::g_allocations - before;
            quint64 counts = 0;
            for (int i = 0; i < EndpointTally::kSide; ++i)
                for (int j = 0; j < EndpointTally::kSide; ++j)
                    counts += form->endpointTally.count(i, j);
            std::printf("%-46s %14.5f per candidate (%ld in %llu candidates)\n", "allocations in a search without hits, all told",
                        double(allocations) / double(counts / 2), allocations, static_cast<unsigned long long>(counts / 2));
        }

        std::vector<double> latencies = stopLatencies(*form, 40);
        std::sort(latencies.begin(), latencies.end());
        std::printf("%-46s %11.2f ms median, %.2f ms worst of %zu\n", "Stop to its row on the screen",
                    latencies[latencies.size() / 2], latencies.back(), latencies.size());
    }
    {
        auto form = searchWindow(16, true);
        const Cycle program = searchCycle(*form);
        const Cycle bare = bareCycle<16>();
        reportCycle("search, 16 steps, preset 90, Lauf ticked", 1L << 16, program, bare);
    }
    std::fflush(stdout);
    return 0;
}
