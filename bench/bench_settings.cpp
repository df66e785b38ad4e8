// What is kept between runs costs at start-up and at "Beenden": reading the settings with eight
// recent tasks into a new window (RememberBetweenRuns: the zoom and place, the recent tasks checked
// on disk and put into the menu), and the one write "Beenden" may do (a place not yet written).
// Also a task opened or saved: the recent tasks and the folder written through.
#include "measure.h"

#include "app/form1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace korvanta;

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    QApplication app(argc, argv);

    // Eight recent tasks on disk, a zoom and a place kept.
    {
        Form1 form;
        form.RememberBetweenRuns();
        for (int i = 0; i < Remembered::kRecentTasks; ++i) {
            const QString task = folder.filePath(QStringLiteral("aufgabe-%1.korvanta").arg(i));
            if (!form.document.SaveTask(task))
                return 2;
        }
        form.remembered.SetZoom(1.25);
        form.remembered.SetWindowPlace(QRect(100, 100, 1065, 852));
    }

    constexpr int kRounds = 50;
    double remember = 0;
    double keepPlace = 0;
    double taskUsed = 0;
    for (int round = 0; round < kRounds; ++round) {
        Form1 form;
        auto start = Clock::now();
        form.RememberBetweenRuns();
        remember += microseconds(start);

        form.show();
        form.move(200 + round, 150);  // a place not yet written, as after a drag
        QApplication::processEvents();
        start = Clock::now();
        form.zoom.KeepPlaceNow();
        keepPlace += microseconds(start);

        start = Clock::now();
        form.remembered.TaskUsed(folder.filePath(QStringLiteral("aufgabe-%1.korvanta").arg(round % 8)));
        taskUsed += microseconds(start);
    }
    std::printf("%-58s %8.1f µs\n", "RememberBetweenRuns, 8 recent tasks (mean)", remember / kRounds);
    std::printf("%-58s %8.1f µs\n", "the place written at \"Beenden\" (mean)", keepPlace / kRounds);
    std::printf("%-58s %8.1f µs\n", "a task opened or saved: recent tasks written (mean)",
                taskUsed / kRounds);
    return 0;
}
