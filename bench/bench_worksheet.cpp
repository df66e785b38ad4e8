// The worksheet of a full result list: 16 steps, preset "90", target (0, 0), the 112 walks found
// by real searches through clicks on "(Weiter) Suche"; then the time to write the worksheet as
// PDF, with and without solutions, and its size. Pass a file name to keep the PDF with solutions.
#include "measure.h"
#include "search_window.h"

#include "app/form1.h"
#include "lesson/worksheet.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace korvanta;

namespace {

double secondsToWrite(Form1& form, const QString& path, bool solutions, int times, std::size_t& pages)
{
    using Clock = std::chrono::steady_clock;
    double best = 1e9;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        pages = form.worksheet.WriteWorksheet(path, solutions).size();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("blatt.pdf"));

    auto form = bench::searchWindow(16, false);
    while (form->results.foundCount() < 112 && !form->txtSammlung.text().contains(QStringLiteral("Stop")))
        QTest::mouseClick(form->cmdSuche.widget(), Qt::LeftButton);
    const qsizetype walks = qsizetype(form->worksheet.MakeWorksheet(true).walks.size());

    std::size_t pages = 0;
    const double first = secondsToWrite(*form, path, true, 1, pages);
    const double with = secondsToWrite(*form, path, true, 5, pages);
    const qint64 bytes = QFileInfo(path).size();
    std::printf("%-46s %lld walks, %zu pages, %lld KiB\n", "worksheet, 16 steps, preset 90, target (0, 0)",
                static_cast<long long>(walks), pages, static_cast<long long>(bytes / 1024));
    std::printf("%-46s %11.1f ms (first %.1f ms)\n", "  written as PDF with solutions, best of 5", with * 1e3,
                first * 1e3);
    const QString blank = dir.filePath(QStringLiteral("leer.pdf"));
    const double without = secondsToWrite(*form, blank, false, 5, pages);
    std::printf("%-46s %11.1f ms\n", "  without solutions, best of 5", without * 1e3);
    return walks == 112 ? 0 : 1;
}
