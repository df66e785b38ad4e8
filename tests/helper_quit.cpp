// A child process for the quit tests: opens the window, then ends it the way the first argument
// says, while a routine is running that lets events run ("busy-…"), while a target search runs
// ("search-…") or from the event loop.
//   click / busy-click / search-click: "Beenden" is clicked;  close / …-close: the window is closed;
//   menu / …-menu: the entry "Beenden" of the menu "Datei" is chosen;  shortcut / …-shortcut: its
//   shortcut Ctrl+Q is pressed.
// Exit codes: 0 from End; 3 when the busy routine or the search ran on after the quit; 4 when the
// event loop returned. After the quit nothing may be printed: "resumed" or "returned" shows that
// the program went on.
#include "app/form1.h"
#include "toolkit/event_loop.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    korvanta::Form1 form;
    form.show();
    // The window takes the keys once it is active; the clicks below may take longer than the
    // timer's delay.
    if (!QTest::qWaitForWindowActive(&form))
        return 5;

    QTimer::singleShot(50, [&] {
        if (mode.endsWith(QLatin1String("click")))
            QTest::mouseClick(form.Command4.widget(), Qt::LeftButton);
        else if (mode.endsWith(QLatin1String("menu")))
            form.menus.actionBeenden->trigger();
        else if (mode.endsWith(QLatin1String("shortcut")))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        else
            form.close();
        std::puts("resumed");
    });

    if (mode.startsWith(QLatin1String("search"))) {
        // 28 steps in all four directions to a target no walk reaches: the search would run for
        // centuries, or until the cycle wraps.
        while (form.txtN.number() < 27)
            QTest::mouseClick(form.cmdPlus.widget(), Qt::LeftButton);
        form.txtZielx.setText(QStringLiteral("0.5"));
        QTest::mouseClick(form.cmdSuche.widget(), Qt::LeftButton);
        std::printf("resumed: the search recorded %lld rows\n", static_cast<long long>(form.results.foundCount()));
        return 3;
    }

    if (mode.startsWith(QLatin1String("busy"))) {
        // A long routine: it lets events run on every pass, as the search does.
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 20000) {
            korvanta::DoEvents();
            form.walker.EvaluateWalk();
        }
        std::puts("resumed");
        return 3;
    }
    app.exec();
    std::puts("returned");
    return 4;
}
