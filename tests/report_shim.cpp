// Loaded into the real program with LD_PRELOAD by tst_tasks' command-line tests. Once the window
// is exposed and the event loop has run, it prints what the window shows and ends the program:
//   box <objectName> <text>     every named single-line box, its text as shown
//   list <text>                 the result list as shown, line breaks as "|"
//   message <text>              the text of an open task message, if any
// The exit code is 0 after the report, 2 when no window was exposed in time.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

QWidget* exposedMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form1") && widget->isVisible() && widget->windowHandle()
            && widget->windowHandle()->isExposed())
            return widget;
    }
    return nullptr;
}

void report(QWidget* window)
{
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
            std::printf("message %s\n", qPrintable(box->text()));
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void watchForWindow()
{
    auto* poll = new QTimer(QCoreApplication::instance());
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited] {
        if (QWidget* window = exposedMainWindow()) {
            poll->stop();
            // One more turn of the event loop, so every widget shows the current state.
            QTimer::singleShot(50, [window] { report(window); });
        } else if (waited->elapsed() > 30000) {
            std::fputs("report shim: no window exposed\n", stderr);
            std::_Exit(2);
        }
    });
    poll->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
