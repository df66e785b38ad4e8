// Saving and opening a task whose list holds 1,000 and 1,000,000 rows of 28 codes, on the real
// window, beside the anchors measured in the same run: writing the file's bytes with QFile, and
// reading them plus setPlainText of the list into a bare QPlainTextEdit of the list's size.
#include "measure.h"

#include "app/form1.h"
#include "toolkit/event_loop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>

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
        double save = 0;
        {
            Form1 form;
            while (form.txtN.number() < 27)
                form.panel.AddStep();
            form.results.Restore(list, QString::number(rows), rows);
            Refresher::flush();
            save = millisecondsOf([&] {
                if (!form.document.SaveTask(path))
                    std::printf("saving failed\n");
            });
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        file.close();
        const QString copy = dir.filePath(QStringLiteral("kopie.korvanta"));
        const double write = millisecondsOf([&] {
            QFile out(copy);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            out.close();
        });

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
        std::printf("%7d rows, %9lld bytes: save %9.1f ms, write %8.1f ms (%5.2fx);  open %9.1f ms, "
                    "read + setPlainText %8.1f ms (%5.2fx)\n",
                    rows, static_cast<long long>(bytes.size()), save, write, save / write, open, read,
                    open / read);
        std::fflush(stdout);
    }
    return 0;
}
