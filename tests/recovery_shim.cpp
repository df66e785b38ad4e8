// Loaded into the real program with LD_PRELOAD by tst_recovery. Once the window is exposed it
// prints whether the last session is offered ("offer 1" / "offer 0"), then acts as the
// environment variable KORVANTA_RECOVERY_ACT says:
//   change   types "7" into the target box and clicks "+ 1", reports, prints "ready" and waits;
//            with KORVANTA_RECOVERY_END=beenden it then chooses "Beenden" at once; with
//            KORVANTA_RECOVERY_END=search it adds 18 steps, starts a search and chooses "Beenden"
//            while the search runs
//   restore  chooses "Letzte Sitzung wiederherstellen" when offered, reports, chooses "Beenden"
//   look     reports and chooses "Beenden"
//   wait     reports, prints "ready" and waits, changing nothing
// The report: every named single-line box as "box <name> <text>" (the hint bar as "hint <text>"),
// "list <text>" with line breaks as "|", "title <title>" and "modified <0|1>".
#include "shim_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

void report(QWidget* window)
{
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        if (name == QLatin1String("txtHilfe"))
            std::printf("hint %s\n", qPrintable(box->text()));
        else if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            std::printf("box %s %s\n", qPrintable(name), qPrintable(box->text()));
    }
    if (auto* list = window->findChild<QPlainTextEdit*>(QStringLiteral("txtSammlung")))
        std::printf("list %s\n",
                    qPrintable(list->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('|'))));
    std::printf("title %s\nmodified %d\n", qPrintable(window->windowTitle()),
                window->isWindowModified() ? 1 : 0);
    std::fflush(stdout);
}

void trigger(QWidget* window, const char* name)
{
    if (auto* action = window->findChild<QAction*>(QLatin1String(name)))
        action->trigger();
}

void act(QWidget* window)
{
    const QByteArray what = qgetenv("KORVANTA_RECOVERY_ACT");
    auto* offer = window->findChild<QAction*>(QStringLiteral("actionSitzung"));
    std::printf("offer %d\n", offer && offer->isVisible() ? 1 : 0);
    std::fflush(stdout);
    if (what == "change") {
        auto* target = window->findChild<QLineEdit*>(QStringLiteral("txtZielx"));
        target->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(target, &release);
        window->findChild<QPushButton*>(QStringLiteral("cmdPlus"))->click();
        QTimer::singleShot(50, window, [window] {
            report(window);
            std::puts("ready");
            std::fflush(stdout);
            const QByteArray end = qgetenv("KORVANTA_RECOVERY_END");
            if (end == "beenden")
                trigger(window, "actionBeenden");
            if (end == "search") {
                // A search that runs for ages (23 steps, a target no walk reaches), and "Beenden"
                // chosen while it runs.
                for (int i = 0; i < 18; ++i)
                    window->findChild<QPushButton*>(QStringLiteral("cmdPlus"))->click();
                window->findChild<QLineEdit*>(QStringLiteral("txtZiely"))->setText(QStringLiteral("0.5"));
                QTimer::singleShot(300, window, [window] {
                    std::puts("ending");
                    std::fflush(stdout);
                    trigger(window, "actionBeenden");
                });
                window->findChild<QPushButton*>(QStringLiteral("cmdSuche"))->click();
                std::puts("search returned");
                std::fflush(stdout);
            }
        });
        return;
    }
    if (what == "wait") {
        report(window);
        std::puts("ready");
        std::fflush(stdout);
        return;
    }
    if (what == "restore" && offer && offer->isVisible())
        offer->trigger();
    QTimer::singleShot(50, window, [window] {
        report(window);
        trigger(window, "actionBeenden");
    });
}

void watchForWindow()
{
    WhenWindowShows("recovery shim", act);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
