// The cost of the undo history and of the recovery file, on the real window:
//   - the time of one recorded action ("+ 1" then "- 1", "next") beside the same routines unrecorded;
//   - the bytes each undo step holds with a list of 1,000 rows: typing in a box, "next", and a
//     search that adds a row;
//   - a row of the result list at 100, 1,000 and 100,000 rows: appended as a search does, its
//     search undone and redone, the list box's part of that, beside Qt's own append and tail
//     delete; the append at 100,000 rows against 100 rows;
//   - the bytes of a step that adds a row beside a "next" step, at 1,000 and 100,000 rows, and
//     the steps the history keeps after 150 such rows;
//   - writing the recovery file of a task of about 1 MiB (a list of 1,000,000 characters);
//   - the resident memory of "Alle Wege suchen" over the 24-step "90" cycle (8,433 rows, each
//     its own step): at its start and at its peak.
#include "measure.h"
#include "search_window.h"

#include "app/form1.h"
#include "lesson/recovery.h"
#include "toolkit/event_loop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace korvanta;

namespace {

// A list of `rows` rows of 28 codes, as a long search leaves it.
QString listOf(int rows, int codes)
{
    QString list;
    for (int row = 1; row <= rows; ++row) {
        list += QStringLiteral("%1.  ").arg(row, 3);
        for (int i = 0; i < codes; ++i)
            list += QStringLiteral(" %1").arg((row + i) % 4);
        list += QStringLiteral("\r\n");
    }
    return list;
}

void putList(Form1& form, const QString& list, int rows)
{
    Task task = form.document.CurrentTask();
    task.liste = list;
    task.anzahl = QString::number(rows);
    task.gefunden = rows;
    form.document.ApplyTask(task);
    form.history.MarkSaved();
}

double millisecondsPer(int count, const std::function<void()>& body)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        body();
    return double(timer.nsecsElapsed()) / 1e6 / count;
}

// The least of `rounds` figures, each from one call of `round`.
double bestOf(int rounds, const std::function<double()>& round)
{
    double best = round();
    for (int i = 1; i < rounds; ++i)
        best = std::min(best, round());
    return best;
}

double medianOf(std::vector<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

}  // namespace

// This process's resident memory now (VmRSS) or at its peak so far (VmHWM), in KiB.
long residentKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);

    {
        // "Alle Wege suchen" over the 24-step "90" cycle to (0, 0), as the menu entry runs it; first,
        // while the process holds nothing else.
        auto form = bench::searchWindow(24, false);
        const long start = residentKiB("VmRSS:");
        const long peakBefore = residentKiB("VmHWM:");
        QElapsedTimer timer;
        timer.start();
        form->search.SearchAll();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const long peak = residentKiB("VmHWM:");
        std::printf("\"Alle Wege suchen\", 24 steps, \"90\": %.2f s, %lld characters of list, %d steps kept, "
                    "%lld bytes held\n",
                    seconds, static_cast<long long>(form->txtSammlung.text().size()), form->history.steps(),
                    static_cast<long long>(form->history.bytesHeld()));
        std::printf("  resident at its start %ld KiB, peak %ld KiB (peak before it %ld KiB): + %.1f MiB\n", start,
                    peak, peakBefore, double(peak - start) / 1024);
        std::fflush(stdout);
    }


    {
        Form1 form;
        // "+ 1" and "- 1" as the user clicks them (recorded), and the routines alone.
        const double recorded = millisecondsPer(200, [&] {
            form.cmdPlus.onClick();
            form.cmdMinus.onClick();
        });
        const double bare = millisecondsPer(200, [&] {
            form.panel.AddStep();
            form.panel.RemoveStep();
        });
        std::printf("%-52s %8.3f ms   unrecorded %8.3f ms\n", "\"+ 1\" and \"- 1\", recorded as two steps",
                    recorded, bare);
        const double next = millisecondsPer(500, [&] { form.cmdWeiter.onClick(); });
        const double nextBare = millisecondsPer(500, [&] { form.walker.NextCombination(); });
        std::printf("%-52s %8.3f ms   unrecorded %8.3f ms\n", "\"next\", recorded", next, nextBare);
        std::fflush(stdout);
    }

    {
        // Bytes per step with 1,000 rows in the list (28 steps).
        Form1 form;
        while (form.txtN.number() < 27)
            form.panel.AddStep();
        putList(form, listOf(1000, 28), 1000);
        std::printf("list of 1,000 rows: %lld characters, picture %lld bytes\n",
                    static_cast<long long>(form.txtSammlung.text().size()),
                    static_cast<long long>(form.picWeg.image().sizeInBytes()));
        const auto perStep = [&](const char* what, const std::function<void()>& action) {
            const qint64 before = form.history.bytesHeld();
            const int steps = form.history.steps();
            action();
            std::printf("%-52s %10lld bytes (%d step)\n", what,
                        static_cast<long long>(form.history.bytesHeld() - before),
                        form.history.steps() - steps);
            std::fflush(stdout);
        };
        perStep("typing into \"Ziel x\"", [&] {
            form.history.NoteEdit(QStringLiteral("Eingabe „Ziel x“"));
            form.txtZielx.setText(QStringLiteral("7"));
            form.history.EndEdit();
        });
        perStep("\"next\"", [&] { form.cmdWeiter.onClick(); });
        perStep("\"Reset\"", [&] { form.Command2.onClick(); });
        perStep("\"x\" of the log", [&] { form.cmdclProt.onClick(); });
        // The first walk that ends at the target the walk ends at after two more "next".
        form.Check1.setValue(0);
        form.walker.NextCombination();
        form.walker.NextCombination();
        form.txtZielx.setText(form.txtxakt.text());
        form.txtZiely.setText(form.txtyakt.text());
        form.Command2.onClick();
        perStep("a search adding row 1,001", [&] { form.cmdSuche.onClick(); });
        perStep("\"x\" of the list", [&] { form.Command3.onClick(); });
    }

    {
        // A row of the result list at 100, 1,000 and 100,000 rows, in a shown window: the program
        // appending it as a search does (its step taken, the row written and shown) and the
        // widget showing it; undoing and redoing the search that added it, the window brought up
        // to date; the list box's part of that. As the anchor, Qt's own append, tail delete and
        // append of that row in a bare widget that holds the same list. Each figure is the best
        // of several rounds (the median for undo and redo), after the first rows; the first row
        // after the list was put copies it once, and the mean of the 200 rows after it is shown
        // apart.
        double appendAt100 = 0;
        double qtAppendAt100 = 0;
        for (const int rows : {100, 1000, 100000}) {
            Form1 form;
            while (form.txtN.number() < 27)
                form.panel.AddStep();
            const QString list = listOf(rows, 28);
            putList(form, list, rows);
            form.show();
            Refresher::flush();
            QApplication::processEvents();
            const QString row = listOf(1, 28);
            MultiLineTextBox& box = form.txtSammlung;
            const auto appendRow = [&] {
                form.history.BeginStep(QStringLiteral("Suche"));
                box.append(row);
                Refresher::flush();
                form.history.EndStep();
            };
            const double first = millisecondsPer(1, appendRow);
            // The mean of the rows that follow: a text copied without room would be copied again.
            const double following = millisecondsPer(200, appendRow);
            const double append = bestOf(7, [&] { return millisecondsPer(100, appendRow); });
            // Its parts: the step alone (the window taken twice), and the row shown.
            const double stepAlone = bestOf(7, [&] {
                return millisecondsPer(20, [&] {
                    form.history.BeginStep(QStringLiteral("Suche"));
                    form.history.EndStep();
                });
            });
            const double shown = bestOf(7, [&] {
                return millisecondsPer(20, [&] {
                    form.history.BeginStep(QStringLiteral("Suche"));
                    box.append(row);
                    Refresher::flush();
                    form.history.EndStep();
                }) - stepAlone;
            });
            std::printf("%7d rows: of a row appended, the step alone %7.4f ms, the row appended and shown %7.4f ms\n",
                        rows, stepAlone, shown);

            form.Check1.setValue(0);
            form.walker.NextCombination();
            form.walker.NextCombination();
            form.txtZielx.setText(form.txtxakt.text());
            form.txtZiely.setText(form.txtyakt.text());
            form.Command2.onClick();
            form.cmdSuche.onClick();
            Refresher::flush();
            QApplication::processEvents();
            std::vector<double> undos;
            std::vector<double> redos;
            for (int i = 0; i < 31; ++i) {
                undos.push_back(millisecondsPer(1, [&] {
                    form.history.Undo();
                    Refresher::flush();
                }));
                redos.push_back(millisecondsPer(1, [&] {
                    form.history.Redo();
                    Refresher::flush();
                }));
            }
            const double undo = medianOf(undos);
            const double redo = medianOf(redos);
            // The box alone: the list cut to its beginning without the last row, and continued
            // with it again, as an undo and a redo put it back.
            const QString longer = box.text();
            const qsizetype shorter = longer.size() - row.size();
            std::vector<double> cuts;
            std::vector<double> continuations;
            for (int i = 0; i < 31; ++i) {
                cuts.push_back(millisecondsPer(1, [&] {
                    box.setTextFrom(longer, shorter);
                    Refresher::flush();
                }));
                continuations.push_back(millisecondsPer(1, [&] {
                    box.setTextFrom(longer, longer.size());
                    Refresher::flush();
                }));
            }
            QPlainTextEdit bare;
            bare.setLineWrapMode(QPlainTextEdit::NoWrap);
            bare.resize(form.txtSammlung.widget()->size());
            bare.setPlainText(QString(longer).replace(QLatin1String("\r\n"), QLatin1String("\n")));
            bare.show();
            QApplication::processEvents();
            const QString shownRow = QString(row).replace(QLatin1String("\r\n"), QLatin1String("\n"));
            std::vector<double> qtTails;
            for (int i = 0; i < 31; ++i) {
                qtTails.push_back(millisecondsPer(1, [&] {
                    QTextCursor cursor(bare.document());
                    cursor.movePosition(QTextCursor::End);
                    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(shownRow.size()));
                    cursor.removeSelectedText();
                    cursor.movePosition(QTextCursor::End);
                    cursor.insertText(shownRow);
                }) / 2);
            }
            const double qtTail = medianOf(qtTails);
            const double qtAppend = bestOf(7, [&] {
                return millisecondsPer(100, [&] {
                    QTextCursor cursor(bare.document());
                    cursor.movePosition(QTextCursor::End);
                    cursor.insertText(shownRow);
                });
            });
            if (rows == 100) {
                appendAt100 = append;
                qtAppendAt100 = qtAppend;
            }
            std::printf("%7d rows: append %7.4f ms (Qt's own %7.4f ms)  first row after the list was put %6.2f ms,"
                        " the 200 after it %7.4f ms each  steps kept %d\n",
                        rows, append, qtAppend, first, following, form.history.steps());
            std::printf("%7d rows: undo of a search %7.4f ms, redo %7.4f ms  the box's cut %7.4f ms, continuation"
                        " %7.4f ms  Qt's tail delete %7.4f ms  (undo %4.1fx, redo %4.1fx)\n",
                        rows, undo, redo, medianOf(cuts), medianOf(continuations), qtTail, undo / qtTail,
                        redo / qtTail);
            if (rows == 100000)
                std::printf("append at 100,000 rows against 100 rows: %.2fx (Qt's own append: %.2fx)\n",
                            append / appendAt100, qtAppend / qtAppendAt100);
            std::fflush(stdout);
        }
    }

    {
        // A step that adds a row beside a "next" step, with 1,000 and 100,000 rows in the list;
        // then 150 more rows, each its own step, and the steps the history keeps.
        for (const int rows : {1000, 100000}) {
            Form1 form;
            while (form.txtN.number() < 27)
                form.panel.AddStep();
            putList(form, listOf(rows, 28), rows);
            Refresher::flush();
            const QString row = listOf(1, 28);
            // The first step holds the window whole; the second what "next" changes.
            form.cmdWeiter.onClick();
            qint64 before = form.history.bytesHeld();
            form.cmdWeiter.onClick();
            const qint64 next = form.history.bytesHeld() - before;
            // The rows' steps while none has gone yet; then more until the oldest go.
            constexpr int kMeasured = 50;
            constexpr int kRows = 150;
            before = form.history.bytesHeld();
            for (int i = 0; i < kRows; ++i) {
                if (i == kMeasured)
                    before = form.history.bytesHeld() - before;
                form.history.BeginStep(QStringLiteral("Suche"));
                form.txtSammlung.append(row);
                form.history.EndStep();
            }
            Refresher::flush();
            const double perRow = double(before) / kMeasured;
            const qint64 rowBytes = row.size() * qint64(sizeof(QChar));
            std::printf("%7d rows: \"next\" %6lld bytes  a row's step %9.0f bytes  (%.2f x (next + row's %lld))"
                        "  steps kept after %d rows %d, %lld bytes\n",
                        rows, static_cast<long long>(next), perRow, perRow / double(next + rowBytes),
                        static_cast<long long>(rowBytes), kRows, form.history.steps(),
                        static_cast<long long>(form.history.bytesHeld()));
            std::fflush(stdout);
        }
    }

    {
        // The recovery write of a task of about 1 MiB.
        Form1 form;
        while (form.txtN.number() < 27)
            form.panel.AddStep();
        const int rows = 15600;
        QString list = listOf(rows, 28);
        list.truncate(1000000 - 110000);  // with the escaped line breaks, just below 1 MiB
        putList(form, list, rows);
        form.recovery.Begin();
        form.txtZielx.setText(QStringLiteral("3"));
        form.history.NoteEdit(QStringLiteral("x"));
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            form.recovery.Changed();
            QElapsedTimer timer;
            timer.start();
            form.recovery.WriteNow();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        std::printf("recovery write of %lld bytes: median %.2f ms, best %.2f ms\n",
                    static_cast<long long>(QFile(form.recovery.filePath()).size()), times[times.size() / 2],
                    times.front());
    }
    {
        // What the start adds: taking this process's recovery file and looking for one left by an
        // ended process (here one is left, and offered).
        Form1 left;
        left.recovery.Begin();
        left.history.NoteEdit(QStringLiteral("x"));
        left.recovery.WriteNow();
        QFile::remove(
            QString(left.recovery.filePath()).replace(QStringLiteral(".korvanta"), QStringLiteral(".lock")));
        Form1 form;
        QElapsedTimer timer;
        timer.start();
        form.recovery.Begin();
        std::printf("%-52s %8.2f ms (offered: %d)\n", "start: recovery file taken, left sessions looked for",
                    double(timer.nsecsElapsed()) / 1e6, form.recovery.hasOffer() ? 1 : 0);
    }
    {
        // What "Beenden" adds before the process ends: the last write when a change is not yet
        // written (1 MiB task), and nothing when it is.
        for (const bool pending : {false, true}) {
            Form1 form;
            while (form.txtN.number() < 27)
                form.panel.AddStep();
            QString list = listOf(15600, 28);
            list.truncate(1000000 - 110000);
            putList(form, list, 15600);
            form.recovery.Begin();
            form.history.NoteEdit(QStringLiteral("x"));
            form.recovery.WriteNow();
            if (pending)
                form.recovery.Changed();
            QElapsedTimer timer;
            timer.start();
            form.recovery.AtExit();
            std::printf("%-52s %8.2f ms\n",
                        pending ? "\"Beenden\" with a change not yet written (1 MiB)"
                                : "\"Beenden\" with all written",
                        double(timer.nsecsElapsed()) / 1e6);
        }
    }
    return 0;
}
