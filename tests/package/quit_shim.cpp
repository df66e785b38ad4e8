// Loaded into the unpacked, unchanged program with LD_PRELOAD by test_package.sh. Once the
// application object exists, it waits for the top-level window to be exposed, prints its title
// and clicks the button "Beenden" with the mouse. Lines on stdout:
//   window: <title>    the window is exposed
//   click: Beenden     the click follows; the program must end inside it with exit code 0
// The shim's own exit codes, with a line on stderr: 2 when no window was exposed in time, 3 when
// there is not exactly one visible, enabled button "Beenden", 4 when the program still runs long
// after the click.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPollMs = 20;
constexpr qint64 kWindowWaitMs = 30000;
constexpr int kExitWaitMs = 10000;

[[noreturn]] void fail(int code, const QString& message)
{
    std::fprintf(stderr, "quit shim: %s\n", qPrintable(message));
    std::fflush(nullptr);
    std::_Exit(code);
}

QWidget* exposedWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed())
            return widget;
    }
    return nullptr;
}

void clickBeenden(QWidget* window)
{
    std::printf("window: %s\n", qPrintable(window->windowTitle()));
    QAbstractButton* beenden = nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text() != QLatin1String("Beenden") || !button->isVisible() || !button->isEnabled())
            continue;
        if (beenden)
            fail(3,
                 QStringLiteral("two buttons \"Beenden\": %1 and %2")
                     .arg(beenden->objectName(), button->objectName()));
        beenden = button;
    }
    if (!beenden)
        fail(3, QStringLiteral("no visible, enabled button \"Beenden\" in the window"));

    std::printf("click: Beenden\n");
    std::fflush(nullptr);
    QTimer::singleShot(kExitWaitMs, [] {
        fail(4, QStringLiteral("still running %1 ms after the click on \"Beenden\"").arg(kExitWaitMs));
    });
    QTest::mouseClick(beenden, Qt::LeftButton);
}

// Runs inside the application's constructor; the polling starts with the event loop.
void watchForWindow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        fail(2, QStringLiteral("the program made no QApplication"));
    auto* poll = new QTimer(QCoreApplication::instance());
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited] {
        if (QWidget* window = exposedWindow()) {
            poll->stop();
            clickBeenden(window);
        } else if (waited->elapsed() > kWindowWaitMs) {
            fail(2, QStringLiteral("no window exposed after %1 ms").arg(kWindowWaitMs));
        }
    });
    poll->start(kPollMs);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
