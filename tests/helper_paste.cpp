// A child process for tst_paste, on a real X display (the xcb platform), in one of two roles:
//   own TEXT  copies TEXT into the clipboard and the selection, prints "owned" and keeps them until
//             its input closes; then it quits, and the X server leaves them without an owner.
//   paste     opens the window and pastes into the result list and the log by each way there is:
//             Strg+V, Umschalt+Einfg, the context menu's "Einfügen" and the middle click. Each box
//             is emptied first; after each paste one line "BOX WAY TEXT" gives what the box holds
//             (line breaks as \r and \n). It prints "done" at the end; a crash prints no more.
#include "app/form1.h"
#include "toolkit/event_loop.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString escaped(QString text)
{
    return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

int own(QApplication& app, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    clipboard->setText(text, QClipboard::Selection);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    say(QStringLiteral("owned"));
    return app.exec();
}

// Opens the box's context menu from the keyboard and chooses "Einfügen" when the menu offers it.
void pasteFromMenu(QWidget* edit)
{
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        say(QStringLiteral("no context menu"));
        return;
    }
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste") && action->isEnabled())
            action->trigger();
    menu->close();
}

int paste()
{
    korvanta::Form1 form;
    form.show();
    // No window manager runs on the display: the window takes the focus itself.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        say(QStringLiteral("the window never became active"));
        return 5;
    }
    const struct {
        const char* name;
        korvanta::MultiLineTextBox& box;
    } boxes[] = {{"txtSammlung", form.txtSammlung}, {"txtProtokoll", form.txtProtokoll}};
    const struct {
        const char* name;
        void (*run)(QPlainTextEdit* edit);
    } ways[] = {
        {"Strg+V", [](QPlainTextEdit* edit) { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); }},
        {"Umschalt+Einfg", [](QPlainTextEdit* edit) { QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Einfuegen", [](QPlainTextEdit* edit) { pasteFromMenu(edit); }},
        {"Mittelklick",
         [](QPlainTextEdit* edit) { QTest::mouseClick(edit->viewport(), Qt::MiddleButton, {}, QPoint(5, 5)); }},
    };
    for (const auto& box : boxes) {
        for (const auto& way : ways) {
            box.box.setText(QString());
            korvanta::Refresher::flush();
            QPlainTextEdit* edit = box.box.textEdit();
            edit->setFocus();
            way.run(edit);
            QCoreApplication::processEvents();
            say(QStringLiteral("%1 %2 %3")
                    .arg(QLatin1String(box.name), QLatin1String(way.name), escaped(box.box.text())));
        }
    }
    say(QStringLiteral("done"));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString role = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (role == QLatin1String("own") && argc > 2)
        return own(app, QString::fromLocal8Bit(argv[2]));
    if (role == QLatin1String("paste"))
        return paste();
    say(QStringLiteral("usage: helper_paste own TEXT | paste"));
    return 2;
}
