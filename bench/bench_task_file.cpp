// Saving and opening a task whose list holds 1,000 and 1,000,000 rows of 28 codes, on the real
// window, beside the anchors measured in the same run:
//   - save beside writing the file's bytes as a save writes them: into a QSaveFile over a file of
//     the same size, flushed, synced and committed. Five rounds of each, taken in turn; the medians
//     and their ratio are printed (the page cache makes single writes vary several-fold);
//   - open beside reading the bytes plus setPlainText of the list into a bare QPlainTextEdit;
//   - the recovery file of the million-row window: one write's time and how much the process's
//     resident memory grows while it writes (its peak reset before), beside the list's own size.
#include "measure.h"

#include "app/form1.h"
#include "toolkit/event_loop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

using namespace korvanta;

namespace {

QString listOf(int rows)
{
    QString list;
    list.reserve(qsizetype(rows) * 70);
    for (int row = 1; row <= rows; ++row) {
        list += QString::number(row).rightJustified(7);
        list += QLatin1String(".  ");
        for (int i = 0; i < 28; ++i) {
            list += QLatin1Char(' ');
            list += QChar(u'0' + (row + i) % 4);
        }
        list += QLatin1String("\r\n");
    }
    return list;
}

double millisecondsOf(const std::function<void()>& body)
{
    QElapsedTimer timer;
    timer.start();
    body();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The bytes written as a save writes a file: beside the old one, flushed, synced, then replacing it.
void writeAsASave(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()
        || ::fsync(out.handle()) != 0 || !out.commit())
        std::printf("writing the anchor failed\n");
}

// This process's resident memory now (VmRSS) or at its peak since the last reset (VmHWM), in KiB.
long residentKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The peak that VmHWM reports starts again from the resident memory now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        std::printf("the peak could not be reset\n");
}

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QTemporaryDir dir;

    for (const int rows : {1000, 1000000}) {
        const QString list = listOf(rows);
        const QString path = dir.filePath(QStringLiteral("aufgabe-%1.korvanta").arg(rows));
        const QString copy = dir.filePath(QStringLiteral("kopie.korvanta"));
        std::vector<double> saves;
        std::vector<double> writes;
        QByteArray bytes;
        {
            Form1 form;
            while (form.txtN.number() < 27)
                form.panel.AddStep();
            form.results.Restore(list, QString::number(rows), rows);
            Refresher::flush();
            for (int round = 0; round < 5; ++round) {
                saves.push_back(millisecondsOf([&] {
                    if (!form.document.SaveTask(path))
                        std::printf("saving failed\n");
                }));
                if (bytes.isEmpty()) {
                    QFile file(path);
                    file.open(QIODevice::ReadOnly);
                    bytes = file.readAll();
                    writeAsASave(copy, bytes);  // so that every round replaces a file, as a save does
                }
                writes.push_back(millisecondsOf([&] { writeAsASave(copy, bytes); }));
            }
        }
        const double save = median(saves);
        const double write = median(writes);

        double open = 0;
        {
            Form1 form;
            open = millisecondsOf([&] {
                if (!form.document.OpenTask(path))
                    std::printf("opening failed\n");
                while (form.txtSammlung.text().size() != list.size())
                    QApplication::processEvents();
                Refresher::flush();
            });
            if (form.txtSammlung.text() != list)
                std::printf("the list opened differs\n");
        }
        QPlainTextEdit bare;
        bare.setLineWrapMode(QPlainTextEdit::NoWrap);
        bare.resize(300, 400);
        const double read = millisecondsOf([&] {
            QFile in(copy);
            in.open(QIODevice::ReadOnly);
            const QByteArray read = in.readAll();
            bench::keep(read);
            bare.setPlainText(QString(list).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        });
        std::printf("%7d rows, %9lld bytes: save %8.1f ms, write as a save %8.1f ms (%5.2fx);  open %8.1f ms, "
                    "read + setPlainText %8.1f ms (%5.2fx)\n",
                    rows, static_cast<long long>(bytes.size()), save, write, save / write, open, read,
                    open / read);
        std::fflush(stdout);
    }

    {
        // The recovery file of a window with a million unsaved rows.
        const QString list = listOf(1000000);
        Form1 form;
        while (form.txtN.number() < 27)
            form.panel.AddStep();
        form.results.Restore(list, QString::number(1000000), 1000000);
        form.history.MarkUnsaved();
        form.recovery.Begin();
        Refresher::flush();
        std::vector<double> times;
        long grown = 0;
        for (int round = 0; round < 5; ++round) {
            form.recovery.Changed();
            const long before = residentKiB("VmRSS:");
            resetPeak();
            times.push_back(millisecondsOf([&] { form.recovery.WriteNow(); }));
            grown = std::max(grown, residentKiB("VmHWM:") - before);
        }
        std::printf("recovery file of 1000000 rows, %9lld bytes: write %8.1f ms (median of 5), resident memory "
                    "+ %.1f MiB at most while writing (the list itself: %.1f MiB)\n",
                    static_cast<long long>(QFile(form.recovery.filePath()).size()), median(times),
                    double(grown) / 1024, double(list.size()) * 2 / (1 << 20));
        form.recovery.AtExit();
    }
    return 0;
}
