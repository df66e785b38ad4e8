// The count of the walks that end at the target (walk/walk_count.h), without listing them: the
// time of a count and the most heap memory it held at once, for 29 columns of 0..3 and for the
// "90" preset at 24 and 28 steps; beside them the count with the cycle's tally, the listing of the
// 8432 closed walks of 24 steps, each also over the plane (the way tables that split along no axes
// take), and decimal lengths counted on the program's doubles.
// Each must stay within a second; no bare loop: listing the 4^29 combinations one by one is what
// the count replaces.
#include "walk/walk_count.h"

#include <QCoreApplication>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_heap{0};
std::atomic<long long> g_peak{0};

void noteAllocation(void* p)
{
    const long long now = g_heap += (long long)malloc_usable_size(p);
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    noteAllocation(p);
    return p;
}
void operator delete(void* p) noexcept
{
    if (p)
        g_heap -= (long long)malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

using namespace korvanta;

namespace {

CountTable allDirections(int steps)
{
    CountTable table;
    table.n = steps - 1;
    for (int i = 0; i < kStepColumns; ++i)
        table.columns[std::size_t(i)] = {0, 3, 0, double(i + 1)};
    return table;
}

CountTable ninetyDegrees(int steps)
{
    CountTable table;
    table.n = steps - 1;
    for (int i = 0; i < kStepColumns; ++i) {
        const double von = i % 2 == 0 ? 0 : 2;
        table.columns[std::size_t(i)] = {von, von + 1, von, double(i + 1)};
    }
    return table;
}

// Runs `count` a few times; prints the best time, the heap it held at most and what it found.
template <class Count>
void measure(const char* what, Count&& count)
{
    using Clock = std::chrono::steady_clock;
    double best = 1e9;
    long long peak = 0;
    QString found;
    for (int round = 0; round < 3; ++round) {
        const long long before = g_heap.load();
        g_peak = before;
        const auto start = Clock::now();
        found = count();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        peak = std::max(peak, g_peak.load() - before);
    }
    std::printf("%-62s %9.4f s   peak heap %8.1f MiB   %s%s\n", what, best, double(peak) / (1 << 20),
                found.toUtf8().constData(), best <= 1.0 ? "" : "   (over a second)");
    std::fflush(stdout);
}

QString wholeAndCurrent(const CountTable& table, bool tally = false,
                        CountPlan::Method method = CountPlan::Method::NotCountable)
{
    CountOptions options;
    options.tally = tally;
    options.method = method;
    const CountResult result = CountWalks(table, options);
    if (result.status != CountStatus::Done)
        return result.problem;
    QString text = QStringLiteral("%1 Wege von %2 Kombinationen")
                       .arg(CountDigits(result.wholeCycle), CountDigits(result.combinations));
    if (tally)
        text += QStringLiteral(", %1 Endpunkte").arg(result.tally.size());
    return text;
}

CountTable withBis(CountTable table, double bis)
{
    for (CountColumn& column : table.columns)
        column.bis = bis;
    return table;
}

CountTable inTenths(CountTable table)
{
    for (int i = 0; i < kStepColumns; ++i)
        table.columns[std::size_t(i)].length = (i + 1) / 10.0;
    return table;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    using Method = CountPlan::Method;
    measure("29 columns of 0..3, lengths 1..29, target (0, 0)", [] { return wholeAndCurrent(allDirections(29)); });
    measure("  the same over the plane", [] { return wholeAndCurrent(allDirections(29), false, Method::WholeNumbers); });
    measure("  the same with the cycle's tally", [] { return wholeAndCurrent(allDirections(29), true); });
    measure("28 columns of 0..3, target (0, 0)", [] { return wholeAndCurrent(allDirections(28)); });
    measure("  the same over the plane", [] { return wholeAndCurrent(allDirections(28), false, Method::WholeNumbers); });
    measure("29 columns of 0..2 (over the plane), target (0, 0)",
            [] { return wholeAndCurrent(withBis(allDirections(29), 2)); });
    measure("\"90\" at 24 steps, target (0, 0)", [] { return wholeAndCurrent(ninetyDegrees(24)); });
    measure("\"90\" at 28 steps, target (0, 0)", [] { return wholeAndCurrent(ninetyDegrees(28)); });
    measure("  the same over the plane", [] { return wholeAndCurrent(ninetyDegrees(28), false, Method::WholeNumbers); });
    measure("\"90\" at 28 steps, target (2, 0)", [] {
        CountTable table = ninetyDegrees(28);
        table.targetX = 2;
        return wholeAndCurrent(table);
    });
    measure("  the 8432 closed walks of \"90\" at 24 steps listed", [] {
        const WalkListing listing = ListWalksToTarget(ninetyDegrees(24));
        return QStringLiteral("%1 Wege").arg(listing.walks.size());
    });
    measure("\"90\" at 24 steps, lengths 0.1..2.4 (doubles, x and y apart)",
            [] { return wholeAndCurrent(inTenths(ninetyDegrees(24))); });
    measure("12 columns of 0..3, lengths 0.1..1.2 (doubles)", [] { return wholeAndCurrent(inTenths(allDirections(12))); });
    measure("16 columns of 0..3, lengths 0.1..1.6 (doubles)", [] { return wholeAndCurrent(inTenths(allDirections(16))); });
    return 0;
}
