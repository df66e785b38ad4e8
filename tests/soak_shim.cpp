// Loaded into the real program with LD_PRELOAD by scripts/kill_soak.py. Once the window is
// exposed it writes a snapshot of everything a task keeps every 100 ms ("snap <ms since epoch>
// <fields>"), and works on the window as KORVANTA_SOAK_MODE says, seeded by KORVANTA_SOAK_SEED:
//   quiet   a few changes at once, then nothing
//   change  a change every 0.3 to 1 s, each announced as "changed <ms>"
//   search  23 steps, a target no walk reaches, a search, and while it runs digits typed into the
//           length boxes and the target's x every 0.2 to 0.8 s, each announced as "changed <ms>"
//   restore takes the offer of the last session when there is one ("offer 0|1"), prints
//           "restored <fields>" and chooses "Beenden"
// The fields: every single-line box of the task by name and the list, joined by U+001F.
#include "shim_window.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

namespace {

QRandomGenerator random;

QString fields(QWidget* window)
{
    QStringList parts;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        if (name.startsWith(QLatin1String("txtZiel")) || name.startsWith(QLatin1String("txtds"))
            || name.startsWith(QLatin1String("txtVon")) || name.startsWith(QLatin1String("txtBis"))
            || name.startsWith(QLatin1String("txtSchritt")) || name == QLatin1String("txtSkala")
            || name == QLatin1String("txtAnzahl"))
            parts << name + QLatin1Char('=') + box->text();
    }
    parts.sort();
    if (auto* list = window->findChild<QPlainTextEdit*>(QStringLiteral("txtSammlung")))
        parts << QStringLiteral("list=") + list->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('|'));
    return parts.join(QChar(0x1f));
}

void snap(QWidget* window)
{
    std::printf("snap %lld %s\n", QDateTime::currentMSecsSinceEpoch(), qPrintable(fields(window)));
    std::fflush(stdout);
}

void announce()
{
    std::printf("changed %lld\n", QDateTime::currentMSecsSinceEpoch());
    std::fflush(stdout);
}

// One change a teacher makes: a digit into a length or the target, or a step more or less.
void someChange(QWidget* window)
{
    switch (random.bounded(4)) {
    case 0:
        TypeInto(window, QStringLiteral("txtds(%1)").arg(random.bounded(4)), QString::number(random.bounded(10)));
        break;
    case 1:
        TypeInto(window, QStringLiteral("txtZielx"), QString::number(random.bounded(10)));
        break;
    case 2:
        ClickButton(window, random.bounded(2) ? "cmdPlus" : "cmdMinus");
        break;
    default:
        TypeInto(window, QStringLiteral("txtZiely"), QString::number(random.bounded(10)));
        break;
    }
    announce();
}

void changeNowAndThen(QWidget* window, int from, int to, bool inSearch)
{
    QTimer::singleShot(from + int(random.bounded(to - from)), window, [window, from, to, inSearch] {
        if (inSearch) {
            if (random.bounded(2))
                TypeInto(window, QStringLiteral("txtds(%1)").arg(random.bounded(20)), QString::number(random.bounded(10)));
            else
                TypeInto(window, QStringLiteral("txtZielx"), QString::number(random.bounded(10)));
            announce();
        } else
            someChange(window);
        changeNowAndThen(window, from, to, inSearch);
    });
}

void act(QWidget* window)
{
    random.seed(qEnvironmentVariableIntValue("KORVANTA_SOAK_SEED"));
    auto* snaps = new QTimer(window);
    QObject::connect(snaps, &QTimer::timeout, window, [window] { snap(window); });
    snaps->start(100);
    snap(window);
    const QByteArray mode = qgetenv("KORVANTA_SOAK_MODE");
    if (mode == "restore") {
        snaps->stop();
        auto* offer = window->findChild<QAction*>(QStringLiteral("actionSitzung"));
        const bool offered = offer && offer->isVisible() && offer->isEnabled();
        std::printf("offer %d\n", offered ? 1 : 0);
        if (offered)
            offer->trigger();
        QTimer::singleShot(200, window, [window] {
            std::printf("restored %s\n", qPrintable(fields(window)));
            std::fflush(stdout);
            if (auto* end = window->findChild<QAction*>(QStringLiteral("actionBeenden")))
                end->trigger();
        });
        return;
    }
    if (mode == "quiet") {
        for (int i = 0; i < 3; ++i)
            someChange(window);
    } else if (mode == "change") {
        changeNowAndThen(window, 300, 1000, false);
    } else if (mode == "search") {
        for (int i = 0; i < 19; ++i)
            ClickButton(window, "cmdPlus");
        TypeInto(window, QStringLiteral("txtZiely"), QStringLiteral(".5"));
        announce();
        changeNowAndThen(window, 200, 800, true);
        QTimer::singleShot(0, window, [window] { ClickButton(window, "cmdSuche"); });
    }
}

void watchForWindow()
{
    WhenWindowShows("soak shim", act);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
