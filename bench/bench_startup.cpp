// Start-up: how long creating the window with all its controls takes, and until it is shown and
// painted, and the process's peak memory afterwards.
#include "measure.h"

#include "app/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <sys/resource.h>

using namespace korvanta;

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    const double application = sinceStart.nsecsElapsed() / 1e6;

    QElapsedTimer timer;
    timer.start();
    auto first = std::make_unique<Form1>();
    const double created = timer.nsecsElapsed() / 1e6;
    first->show();
    if (!QTest::qWaitForWindowExposed(first.get()))
        return 1;
    first->grab();  // one full paint of every widget
    const double shown = timer.nsecsElapsed() / 1e6;
    std::printf("%-46s %10.1f ms\n", "QApplication", application);
    std::printf("%-46s %10.1f ms\n", "first window created", created);
    std::printf("%-46s %10.1f ms\n", "first window created, shown and painted", shown);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-46s %10.1f MiB\n", "peak resident memory, one window", usage.ru_maxrss / 1024.0);
    first.reset();

    // Later windows, with fonts and styles already loaded.
    const double windows = bench::rate([](long n) {
        for (long k = 0; k < n; ++k) {
            Form1 form;
            bench::keep(form);
        }
    }, 1.0);
    std::printf("%-46s %10.2f ms\n", "window created (warm)", 1000.0 / windows);
    return 0;
}
