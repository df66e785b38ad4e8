// Loaded into the real program with LD_PRELOAD by tst_recovery. Once the window is exposed it
// prints whether the last session is offered ("offer 1" / "offer 0"), then acts as the
// environment variable KORVANTA_RECOVERY_ACT says:
//   change   types "7" into the target box and clicks "+ 1", reports, prints "ready" and waits;
//            with KORVANTA_RECOVERY_END=beenden it then chooses "Beenden" at once; with
//            KORVANTA_RECOVERY_END=search it adds 18 steps, starts a search and chooses "Beenden"
//            while the search runs
//   restore  chooses "Letzte Sitzung wiederherstellen" when offered, reports, chooses "Beenden"
//   restore-kill  chooses "Letzte Sitzung wiederherstellen" when offered, reports, prints "ready"
//            and waits (to be killed at once)
//   dismiss  chooses "Verwerfen" in the bar when offered, reports, chooses "Beenden"
//   look     reports and chooses "Beenden"
//   wait     reports, prints "ready" and waits, changing nothing
//   search-type  adds 19 steps and types ".5" into the target's y (no walk reaches it), 2 s later
//            starts a search and types "7" into the target's x while it runs; 2.5 s later reports and
//            prints "ready" (to be killed), or with KORVANTA_RECOVERY_END=beenden chooses
//            "Beenden"
//   long     types 1500 digits into the target's y and clicks "+ 1", reports, prints "ready"
//   grow     as change; 2.5 s later types 600 digits into the target's y, 2.5 s later reports
//            and prints "ready"
// The report: every named single-line box as "box <name> <text>" (the hint bar as "hint <text>"),
// "list <text>" with line breaks as "|", "title <title>", "modified <0|1>", the "Datei" menu's
// recovery entry as "entry <0|1 enabled> <text>", the bar as "bar <0|1 shown> <text>" and
// "layout <client x y width height> <bottom of the menu bar and the bar> <window height>".
#include "shim_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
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
    if (auto* entry = window->findChild<QAction*>(QStringLiteral("actionSitzung")); entry && entry->isVisible())
        std::printf("entry %d %s\n", entry->isEnabled() ? 1 : 0, qPrintable(entry->text()));
    if (auto* bar = window->findChild<QWidget*>(QStringLiteral("recoveryBar")))
        if (auto* text = window->findChild<QLabel*>(QStringLiteral("recoveryText")))
            std::printf("bar %d %s\n", bar->isVisible() ? 1 : 0, qPrintable(text->text()));
    // The client area's place and size in the window, and the bottom of what stands above it.
    if (auto* client = window->findChild<QWidget*>(QStringLiteral("clientArea"))) {
        int above = 0;
        for (const char* name : {"menuBar", "recoveryBar"})
            if (auto* part = window->findChild<QWidget*>(QLatin1String(name)); part && part->isVisible())
                above = std::max(above, part->geometry().bottom() + 1);
        std::printf("layout %d %d %d %d %d %d\n", client->x(), client->y(), client->width(), client->height(),
                    above, window->height());
    }
    std::fflush(stdout);
}

void trigger(QWidget* window, const char* name)
{
    if (auto* action = window->findChild<QAction*>(QLatin1String(name)))
        action->trigger();
}

void readyLater(QWidget* window, int ms)
{
    QTimer::singleShot(ms, window, [window] {
        report(window);
        std::puts("ready");
        std::fflush(stdout);
        if (qgetenv("KORVANTA_RECOVERY_END") == "beenden")
            trigger(window, "actionBeenden");
    });
}

void act(QWidget* window)
{
    const QByteArray what = qgetenv("KORVANTA_RECOVERY_ACT");
    auto* offer = window->findChild<QAction*>(QStringLiteral("actionSitzung"));
    const bool offered = offer && offer->isVisible() && offer->isEnabled();
    std::printf("offer %d\n", offered ? 1 : 0);
    std::fflush(stdout);
    if (what == "restore-kill" || what == "dismiss") {
        if (offered && what == "dismiss")
            ClickButton(window, "recoveryDismiss");
        else if (offered)
            offer->trigger();
        QTimer::singleShot(0, window, [window, what] {
            report(window);
            std::puts("ready");
            std::fflush(stdout);
            if (what == "dismiss")
                trigger(window, "actionBeenden");
        });
        return;
    }
    if (what == "search-type") {
        for (int i = 0; i < 19; ++i)
            ClickButton(window, "cmdPlus");
        TypeInto(window, QStringLiteral("txtZiely"), QStringLiteral(".5"));
        // The file holds these changes before the search starts; what is typed during the search
        // must come after them.
        QTimer::singleShot(2000, window, [window] {
            QTimer::singleShot(300, window, [window] {
                TypeInto(window, QStringLiteral("txtZielx"), QStringLiteral("7"));
                readyLater(window, 2500);
            });
            ClickButton(window, "cmdSuche");
        });
        return;
    }
    if (what == "long") {
        TypeInto(window, QStringLiteral("txtZiely"), QString(1500, QLatin1Char('1')));
        ClickButton(window, "cmdPlus");
        readyLater(window, 50);
        return;
    }
    if (what == "grow") {
        TypeInto(window, QStringLiteral("txtZielx"), QStringLiteral("7"));
        ClickButton(window, "cmdPlus");
        QTimer::singleShot(2500, window, [window] {
            TypeInto(window, QStringLiteral("txtZiely"), QString(600, QLatin1Char('1')));
            readyLater(window, 2500);
        });
        return;
    }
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
