// "Lauf zeigen" at each pace: how many walks a second a search shows, and how long "Stop" takes
// from its click to the search's end and to its row on the screen, measured on a search that would
// run for hours. The click comes at a random moment of a walk's turn, so it finds the search
// waiting for the next walk as a teacher's click would.
#include "app/form1.h"
#include "measure.h"
#include "search_window.h"

#include <QAction>
#include <QApplication>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using korvanta::Form1;
using Clock = std::chrono::steady_clock;

namespace {

struct Stops {
    std::vector<double> toEnd;  // ms from the click to the end of the search's routine
    std::vector<double> toRow;  // ms from the click to the row shown in the list
};

Stops measureStops(Form1& form, int samples, int turnMs)
{
    Stops stops;
    for (int k = 0; k < samples; ++k) {
        // A moment spread over a turn, after the first walks.
        const int delay = 2 * turnMs + (turnMs * (k * 37 % 100)) / 100 + 5;
        Clock::time_point clicked;
        QTimer::singleShot(delay, Qt::PreciseTimer, &form, [&] {
            clicked = Clock::now();
            QTest::mouseClick(form.Command1.widget(), Qt::LeftButton);
        });
        const QString row = QStringLiteral("%1.").arg(form.results.foundCount() + 1);
        QTest::mouseClick(form.cmdSuche.widget(), Qt::LeftButton);
        stops.toEnd.push_back(std::chrono::duration<double, std::milli>(Clock::now() - clicked).count());
        // Back in the event loop: wait until the list widget shows the row in its last line (the
        // text ends with a line break, so the last block is empty).
        const QTextDocument* shown = form.txtSammlung.textEdit()->document();
        while (!shown->findBlockByNumber(shown->blockCount() - 2).text().contains(row))
            QCoreApplication::processEvents();
        stops.toRow.push_back(std::chrono::duration<double, std::milli>(Clock::now() - clicked).count());
    }
    return stops;
}

void reportStops(const char* what, Stops stops)
{
    std::sort(stops.toEnd.begin(), stops.toEnd.end());
    std::sort(stops.toRow.begin(), stops.toRow.end());
    std::printf("%-34s Stop to the search's end %7.2f ms median, %7.2f ms worst; to its row on screen %7.2f "
                "ms median, "
                "%7.2f ms worst (%zu stops)\n",
                what, stops.toEnd[stops.toEnd.size() / 2], stops.toEnd.back(),
                stops.toRow[stops.toRow.size() / 2], stops.toRow.back(), stops.toEnd.size());
    std::fflush(stdout);
}

// Walks a search at this pace takes a second after its first, which comes at once; counted by
// the endpoint tally, where every candidate counts its endpoint twice (all endpoints of these
// walks lie inside it). At a set pace each is shown; at the fastest only the one a refresh finds.
double walksPerSecond(Form1& form, int seconds)
{
    QTest::mouseClick(form.cmdDelB.widget(), Qt::LeftButton);
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &form,
                       [&] { QTest::mouseClick(form.Command1.widget(), Qt::LeftButton); });
    const auto start = Clock::now();
    QTest::mouseClick(form.cmdSuche.widget(), Qt::LeftButton);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    quint64 counts = 0;
    for (int i = 0; i < korvanta::EndpointTally::kSide; ++i)
        for (int j = 0; j < korvanta::EndpointTally::kSide; ++j)
            counts += form.tally.PayAndRead().count(i, j);
    return double(counts / 2 - 1) / elapsed;
}

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);

    struct Pace {
        const char* name;
        const char* what;
        int turnMs;  // the turn of one walk; the fastest pace has none, its clicks come as the others'
        int samples;
    };
    for (const Pace pace : {Pace{"actionLaufSchnell", "pace: so schnell wie möglich", 50, 20},
                            Pace{"actionLauf10", "pace: 10 walks a second", 100, 20},
                            Pace{"actionLauf3", "pace: 3 walks a second", 333, 12},
                            Pace{"actionLauf1", "pace: 1 walk a second", 1000, 6}}) {
        // 28 steps, all four directions: no search of these ends by itself.
        auto form = bench::searchWindow(28, true, bench::kPresetAll);
        form->findChild<QAction*>(QLatin1String(pace.name))->trigger();
        form->txtZielx.setText(QStringLiteral("0.5"));  // no walk ends there
        const double walks = walksPerSecond(*form, pace.turnMs >= 1000 ? 4 : 2);
        std::printf("%-34s %10.1f walks a second\n", pace.what, walks);
        reportStops(pace.what, measureStops(*form, pace.samples, pace.turnMs));
    }
    return 0;
}
