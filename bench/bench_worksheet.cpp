// The worksheet of long result lists beside Qt's PDF writer drawing the same empty grids on the
// same pages: 112 walks of 16 steps (preset "90", target (0, 0)) found by real searches through
// clicks on "(Weiter) Suche", then 1,000 and 10,000 different walks of 28 steps to (0, 2) written
// into the list. For each: the time to write the sheet with solutions as PDF (and of it, reading the
// list and laying out the pages), the time of the bare PDF writer, and their ratio; then the sheet
// without solutions; and for the long lists the window's events while "Speichern…" writes the
// sheet: the first, the longest wait between two, and how soon "Abbrechen" stops the writing.
// Pass a file name to keep the PDF of the 112 walks.
#include "measure.h"
#include "search_window.h"

#include "app/form1.h"
#include "lesson/worksheet.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace korvanta;

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work, int times)
{
    double best = 1e9;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Qt's PDF writer drawing the grids of a laid-out sheet as the bare minimum: each grid's lines in
// one call, page after page, no text, into `device`.
void bareGrids(const WorksheetLayout& layout, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Millimeter));
    QPainter painter(&writer);
    const double mm = writer.logicalDpiX() / 25.4;
    painter.setPen(QPen(Qt::gray, 0.12 * mm));
    std::vector<QLineF> lines;
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const PlacedGrid& grid : layout.pages[p]) {
            lines.clear();
            const QRectF square(grid.square.topLeft() * mm, grid.square.size() * mm);
            const double side = grid.squareMm * mm;
            for (double x = square.left(); x <= square.right() + side / 2; x += side)
                lines.emplace_back(x, square.top(), x, square.bottom());
            for (double y = square.top(); y <= square.bottom() + side / 2; y += side)
                lines.emplace_back(square.left(), y, square.right(), y);
            painter.drawLines(lines.data(), int(lines.size()));
        }
    }
}

// The bare grids into a plain file, as QPdfWriter(path) writes it.
void bareGridsToFile(const WorksheetLayout& layout, const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        bareGrids(layout, file);
}

// The bare grids saved as the sheet is saved: through a QSaveFile, which syncs the file to disk
// before it takes the file's place.
void bareGridsSaved(const WorksheetLayout& layout, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    bareGrids(layout, file);
    file.commit();
}

// Up to `most` different walks of the "90" preset with natural lengths 1..steps from the origin
// to (0, up), as list rows: the horizontal lengths split into halves of equal sum, the vertical
// ones into two whose sums differ by `up`.
QString walkRows(int steps, int up, int most)
{
    auto halves = [steps](int first, int offset) {
        std::vector<unsigned> masks;
        int total = 0;
        for (int i = first; i < steps; i += 2)
            total += i + 1;
        const int count = (steps - first + 1) / 2;
        for (unsigned mask = 0; mask < (1u << count); ++mask) {
            int sum = 0;
            for (int j = 0; j < count; ++j)
                if (mask & (1u << j))
                    sum += first + 2 * j + 1;
            if (2 * sum == total + offset)
                masks.push_back(mask);
        }
        return masks;
    };
    const std::vector<unsigned> across = halves(0, 0);
    const std::vector<unsigned> upDown = halves(1, up);
    QString list;
    int number = 0;
    for (unsigned x : across)
        for (unsigned y : upDown) {
            if (number == most)
                return list;
            list += QStringLiteral("%1.  ").arg(++number, 3);
            for (int i = 0; i < steps; ++i) {
                const bool plus = ((i % 2 == 0 ? x : y) >> (i / 2)) & 1u;
                list += QLatin1Char(' ') + QString::number((i % 2 == 0 ? 0 : 2) + (plus ? 1 : 0));
            }
            list += QStringLiteral("\r\n");
        }
    return list;
}

bool measureSheet(Form1& form, const QString& what, const QString& path, int times, std::size_t expected)
{
    WorksheetPages pages;
    const double sheet = secondsOf([&] { pages = form.worksheet.WriteWorksheet(path, {}); }, times);
    std::size_t grids = 0;
    for (const auto& page : pages)
        grids += page.size();
    const qint64 bytes = QFileInfo(path).size();

    QPdfWriter measuring(path + QStringLiteral(".probe"));
    Worksheet made;
    const double making = secondsOf([&] { made = form.worksheet.MakeWorksheet({}); }, times);
    WorksheetLayout layout;
    const double laying = secondsOf([&] { layout = LayOutWorksheet(made, measuring); }, times);
    const QString barePath = path + QStringLiteral(".grids.pdf");
    const double bare = secondsOf([&] { bareGridsToFile(layout, barePath); }, times);
    const double bareSaved = secondsOf([&] { bareGridsSaved(layout, barePath); }, times);

    WorksheetOptions blank;
    blank.kind = WorksheetOptions::Kind::Blank;
    blank.blankGrids = int(std::min<std::size_t>(grids, 999));
    const double without = secondsOf([&] { form.worksheet.WriteWorksheet(path, blank); }, times);

    std::printf("%-44s %6zu walks, %5zu pages, %6lld KiB\n", qPrintable(what), grids, pages.size(),
                static_cast<long long>(bytes / 1024));
    std::printf("  %-42s %10.1f ms\n",
                qPrintable(QStringLiteral("sheet with solutions, best of %1").arg(times)), sheet * 1e3);
    std::printf("  %-42s %10.1f ms\n", "of which reading the list", making * 1e3);
    std::printf("  %-42s %10.1f ms\n", "of which laying out the pages", laying * 1e3);
    std::printf("  %-42s %10.1f ms\n", "PDF writer, the same empty grids", bare * 1e3);
    std::printf("  %-42s %10.1f ms\n", "PDF writer, the same, saved as the sheet is", bareSaved * 1e3);
    std::printf("  %-42s %10.2f\n", "ratio sheet / PDF writer", sheet / bare);
    std::printf("  %-42s %10.2f\n", "ratio sheet / PDF writer saved the same way", sheet / bareSaved);
    std::printf("  %-42s %10.1f ms (%d grids)\n", "sheet without solutions", without * 1e3, blank.blankGrids);
    return grids == expected;
}

// The window while "Speichern…" writes the sheet: how long after the start the first event runs,
// the longest wait between two events, and how long the writing goes on after "Abbrechen".
void measureEvents(Form1& form, const QString& path)
{
    std::vector<double> ran;
    Clock::time_point start;
    double clicked = -1;
    bool cancel = false;
    QTimer events;
    events.setInterval(0);
    QObject::connect(&events, &QTimer::timeout, [&] {
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        ran.push_back(now);
        if (!cancel || clicked >= 0 || now < 0.05)
            return;
        if (auto* progress = form.findChild<QProgressDialog*>(QStringLiteral("worksheetProgress"))) {
            for (QPushButton* button : progress->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("Abbrechen")) {
                    clicked = now;
                    button->click();
                }
        }
    });
    for (bool stop : {false, true}) {
        cancel = stop;
        ran.clear();
        clicked = -1;
        events.start();
        start = Clock::now();
        const bool written = !form.worksheet.WriteWorksheet(path, {}).empty();
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        events.stop();
        double longest = ran.empty() ? total : ran.front();
        for (std::size_t i = 1; i < ran.size(); ++i)
            longest = std::max(longest, ran[i] - ran[i - 1]);
        if (!ran.empty())
            longest = std::max(longest, total - ran.back());
        if (!stop) {
            std::printf("  %-42s %10.1f ms\n", "first event after \"Speichern…\"",
                        (ran.empty() ? total : ran.front()) * 1e3);
            std::printf("  %-42s %10.1f ms (%zu events in %.0f ms)\n", "longest wait between events",
                        longest * 1e3, ran.size(), total * 1e3);
        } else if (clicked >= 0) {
            std::printf("  %-42s %10.1f ms (%s)\n", "writing on after \"Abbrechen\"", (total - clicked) * 1e3,
                        written ? "written" : "stopped");
        } else {
            std::printf("  %-42s %10s\n", "writing on after \"Abbrechen\"", "no progress to cancel");
        }
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("blatt.pdf"));

    bool right = true;
    auto form = bench::searchWindow(16, false);
    while (form->results.foundCount() < 112 && !form->txtSammlung.text().contains(QStringLiteral("Stop")))
        QTest::mouseClick(form->cmdSuche.widget(), Qt::LeftButton);
    right = measureSheet(*form, QStringLiteral("16 steps, found by searches"), path, 5, 112) && right;

    // "Alle Wege suchen" on 24 steps: every walk of the cycle, each its own row.
    auto every = bench::searchWindow(24, false);
    const auto start = Clock::now();
    every->search.SearchAll();
    const double all = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%-44s %6lld rows in %.1f ms\n", "\"Alle Wege suchen\", 24 steps, preset 90",
                static_cast<long long>(every->results.foundCount()), all * 1e3);
    right = every->results.foundCount() == 8433 && right;  // 8432 walks and the row after "Stop"

    // 28 steps, the most the table has, to (0, 2): more than 10,000 different walks.
    auto longer = bench::searchWindow(28, false);
    longer->txtZiely.setText(QStringLiteral("2"));
    const QString more = dir.filePath(QStringLiteral("lang.pdf"));
    for (int walks : {1000, 10000}) {
        longer->txtSammlung.setText(walkRows(28, 2, walks));
        right = measureSheet(*longer, QStringLiteral("28 steps to (0, 2), written into the list"), more,
                             walks > 1000 ? 3 : 5, std::size_t(walks))
            && right;
        measureEvents(*longer, more);
    }
    return right ? 0 : 1;
}
