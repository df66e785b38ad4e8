// Loaded into the real program with LD_PRELOAD by the command-line tests. Once the window is
// exposed and the event loop has run, it takes the steps of KORVANTA_SHIM_STEPS (if set; steps
// separated by ";", the event loop runs after each), prints what the window shows and ends the
// program:
//   box <objectName> <text>     every named single-line box, its text as shown
//   list <text>                 the result list as shown, line breaks as "|"
//   message <text>              the text of an open task message, if any, line breaks as "|"
//   window <x> <y> <w> <h>      the window's frame position and its size
//   frame <l> <t> <r> <b>       the window frame's margins
//   client <w> <h>              the size of the client area
//   screen <name>               the screen the window is on
//   menu <objectName> <texts>   every named menu, its entries' texts joined by " | "
//   box-open <objectName> <text> | <more text>   every other message box shown
// Steps: "trigger NAME" triggers the action of that objectName, "show NAME" lets the menu of that
// objectName announce that it opens, "move X Y" moves the window, "wait MS" lets the event loop run
// that long, "until PATH MS" lets it run until a file at PATH exists (a test driving the window
// from outside says so), at most MS, and "beenden" as the last step ends the program after the report by a click on the
// button "Beenden" instead of at once.
// The exit code is 0 after the report, 2 when no window was exposed in time, 3 after a step it
// cannot take.
#include "shim_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char('|'));
}

[[noreturn]] void failStep(const QString& step)
{
    std::fprintf(stderr, "report shim: cannot take the step \"%s\"\n", qPrintable(step));
    std::_Exit(3);
}

// Takes one step; returns whether the program is to end by "Beenden" after the report.
bool takeStep(QWidget* window, const QString& step)
{
    const QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    if (verb == QLatin1String("trigger") && words.size() == 2) {
        auto* action = window->findChild<QAction*>(words[1]);
        if (!action)
            failStep(step);
        action->trigger();
    } else if (verb == QLatin1String("show") && words.size() == 2) {
        auto* menu = window->findChild<QMenu*>(words[1]);
        if (!menu)
            failStep(step);
        emit menu->aboutToShow();
    } else if (verb == QLatin1String("move") && words.size() == 3) {
        window->move(words[1].toInt(), words[2].toInt());
    } else if (verb == QLatin1String("wait") && words.size() == 2) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < words[1].toInt())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } else if (verb == QLatin1String("until") && words.size() == 3) {
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(words[1]) && waited.elapsed() < words[2].toInt())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } else if (verb == QLatin1String("beenden") && words.size() == 1) {
        return true;
    } else {
        failStep(step);
    }
    QCoreApplication::processEvents();
    return false;
}

void report(QWidget* window)
{
    bool endByBeenden = false;
    for (const QString& step :
         qEnvironmentVariable("KORVANTA_SHIM_STEPS").split(QLatin1Char(';'), Qt::SkipEmptyParts))
        endByBeenden = takeStep(window, step.trimmed());

    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->objectName().isEmpty() && !box->objectName().startsWith(QLatin1String("qt_")))
            std::printf("box %s %s\n", qPrintable(box->objectName()), qPrintable(box->text()));
    }
    if (auto* list = window->findChild<QPlainTextEdit*>(QStringLiteral("txtSammlung")))
        std::printf("list %s\n",
                    qPrintable(list->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('|'))));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget);
            box && box->objectName() == QLatin1String("taskMessage"))
            std::printf("message %s\n", qPrintable(oneLine(box->text())));
        else if (box && box->isVisible())
            std::printf("box-open %s %s | %s\n", qPrintable(box->objectName()),
                        qPrintable(oneLine(box->text())), qPrintable(oneLine(box->informativeText())));
    }
    std::printf("window %d %d %d %d\n", window->x(), window->y(), window->width(), window->height());
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins frame = handle->frameMargins();
        std::printf("frame %d %d %d %d\n", frame.left(), frame.top(), frame.right(), frame.bottom());
    }
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
        std::printf("client %d %d\n", main->centralWidget()->width(), main->centralWidget()->height());
    if (window->screen())
        std::printf("screen %s\n", qPrintable(window->screen()->name()));
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->objectName().isEmpty() || menu->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("—") : action->text());
        std::printf("menu %s %s\n", qPrintable(menu->objectName()),
                    qPrintable(entries.join(QStringLiteral(" | "))));
    }
    std::fflush(nullptr);
    if (endByBeenden) {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Beenden"))
                button->click();
        }
        std::fputs("report shim: no button \"Beenden\" ended the program\n", stderr);
        std::_Exit(3);
    }
    std::_Exit(0);
}

void watchForWindow()
{
    WhenWindowShows("report shim", report);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
