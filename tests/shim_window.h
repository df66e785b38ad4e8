// What the shims preloaded into the real program share: finding its main window once it is on
// the screen, and acting on it then: typing into its boxes and clicking its buttons as a user does.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>

// The program's main window once it is shown and exposed; none before.
inline QWidget* exposedMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form1") && widget->isVisible() && widget->windowHandle()
            && widget->windowHandle()->isExposed())
            return widget;
    }
    return nullptr;
}

// Looks for the main window every 20 ms and runs `act` on it one more turn of the event loop
// after it showed, so every widget shows the current state; ends the program with code 2 and a
// line naming `shim` when no window showed within 30 s.
inline void WhenWindowShows(const char* shim, std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, shim, act = std::move(act)] {
        if (QWidget* window = exposedMainWindow()) {
            poll->stop();
            QTimer::singleShot(50, [window, act] { act(window); });
        } else if (waited->elapsed() > 30000) {
            std::fprintf(stderr, "%s: no window exposed\n", shim);
            std::_Exit(2);
        }
    });
    poll->start(20);
}

// Types `text` at the end of the line box named `box`, as keys typed there would; nothing when the
// window has no such box.
inline void TypeInto(QWidget* window, const QString& box, const QString& text)
{
    auto* target = window->findChild<QLineEdit*>(box);
    if (!target)
        return;
    target->setFocus();
    target->end(false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Clicks the button named `name`; nothing when the window has none.
inline void ClickButton(QWidget* window, const char* name)
{
    if (auto* button = window->findChild<QPushButton*>(QLatin1String(name)))
        button->click();
}
