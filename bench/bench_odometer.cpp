// "next" (NextCombination) through the window's real call path, the click handler of cmdWeiter:
// 24 steps, preset "90", "Lauf zeigen" cleared. Beside it a bare loop over plain arrays that
// advances the same combinations by the same odometer rule and evaluates each once (moves,
// endpoint texts, tally cell). Also counts the heap allocations on the program's path.
#include "bare_walk.h"
#include "count_allocations.h"
#include "measure.h"

#include "app/form1.h"
#include "toolkit/numbers.h"

#include <QApplication>

#include <array>
#include <memory>

using namespace korvanta;

namespace {

constexpr int kSteps = 24;

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    Form1 form;
    while (form.txtN.number() < kSteps - 1)
        form.cmdPlus.onClick();
    form.cmdOption[2].onClick();  // "90"
    form.Check1.setValue(0);
    auto bare = std::make_unique<bench::BareOdometer<kSteps>>();

    const double next = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            form.cmdWeiter.onClick();
    });
    const double nextBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            bare->next();
    });
    bench::report("next, 24 steps, preset 90, Lauf cleared", next, nextBare);

    const long before = bench::g_allocations;
    constexpr long kCalls = 100000;
    for (long k = 0; k < kCalls; ++k)
        form.cmdWeiter.onClick();
    std::printf("%-46s %14.3f per call\n", "heap allocations in next",
                double(bench::g_allocations - before) / kCalls);
    return 0;
}
