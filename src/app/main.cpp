#include "app/form1.h"
#include "app/qt_texts.h"
#include "lesson/count_report.h"
#include "lesson/lesson_texts.h"
#include "lesson/version.h"
#include "toolkit/event_loop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

// The answers on the command line, in German.
constexpr char kUsage[] =
    "Aufruf: korvanta [AUFGABE]\n"
    "        korvanta --zaehlen AUFGABE\n"
    "\n"
    "Korvanta erkundet Wege auf dem Zahlengitter, deren Schritte vorgegebene Längen und\n"
    "gewählte Richtungen haben.\n"
    "\n"
    "  AUFGABE        öffnet diese Aufgabendatei (*.korvanta) beim Start\n"
    "  --zaehlen AUFGABE\n"
    "                 zählt ohne Fenster die Wege der Aufgabe, die am Ziel enden, und\n"
    "                 schreibt: Wege zum Ziel im ganzen Zyklus, Wege zum Ziel ab der\n"
    "                 aktuellen Kombination, die Zahl der Kombinationen und, wenn kein\n"
    "                 Weg mehr ans Ziel führt, warum nicht; dann, wie sich die Wege\n"
    "                 sortieren: Klassen, kreuzungsfreie Wege, Umfang und Flächen\n"
    "  -h, --help     zeigt diese Hilfe und endet\n"
    "  -v, --version  zeigt die Version und endet\n";
constexpr char kUnknownOption[] = "korvanta: unbekannte Option „%s“\nHilfe: korvanta --help\n";
constexpr char kTooMany[] = "korvanta: nur eine Aufgabendatei kann geöffnet werden\nHilfe: korvanta --help\n";

// "korvanta --zaehlen DATEI": counts without a window, so it needs no display.
int countWalks(int argc, char* argv[], int at)
{
    QCoreApplication app(argc, argv);
    if (at + 1 >= argc) {
        std::fputs(korvanta::kCountNoFile, stderr);
        return 2;
    }
    const korvanta::CountReport report = korvanta::CountReportOfFile(QString::fromLocal8Bit(argv[at + 1]));
    for (const QString& line : report.lines)
        std::printf("%s\n", line.toUtf8().constData());
    if (!report.err.isEmpty())
        std::fprintf(stderr, "%s\n", report.err.toUtf8().constData());
    std::fflush(stdout);
    return report.exitCode;
}

bool is(const char* argument, const char* shortForm, const char* longForm)
{
    return std::strcmp(argument, shortForm) == 0 || std::strcmp(argument, longForm) == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Help and version answer before any window exists, so they work without a display.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (is(argv[i], "-h", "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (is(argv[i], "-v", "--version")) {
            std::printf("Korvanta %s\n", korvanta::kVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "--zaehlen") == 0)
            return countWalks(argc, argv, i);
    }

    QApplication app(argc, argv);
    // Lets the desktop match the window with its menu entry and icon (korvanta.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("korvanta"));

    // Qt has taken its own options (-platform, -style, …); what is left is at most one task file.
    // After "--" every argument is a file name.
    QStringList files;
    bool optionsEnd = false;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnd && argument == QLatin1String("--"))
            optionsEnd = true;
        else if (!optionsEnd && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            std::fprintf(stderr, kUnknownOption, qPrintable(argument));
            return 2;
        } else
            files << argument;
    }
    if (files.size() > 1) {
        std::fputs(kTooMany, stderr);
        return 2;
    }

    korvanta::UseGermanQtTexts();
    korvanta::Form1 window;
    window.RememberBetweenRuns();
    window.show();
    if (!files.isEmpty())
        window.document.OpenTask(files.constFirst());
    // The window's unsaved work is kept from now on; a session an ended process left is offered.
    window.recovery.Begin();
    korvanta::AtEnd([&window] { window.recovery.AtExit(); });
    return app.exec();
}
