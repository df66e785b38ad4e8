// Checks shared by the tests that drive the window: a click on a control, keys queued as the window
// system queues them, the step table set and the texts of a row of it read, the drawing surface
// picWeg read back as pixels, the endpoint tally summed, the message about a task file, and the
// seed and count of a random test taken from the environment.
#pragma once

#include "app/form1.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

// The text of the window's message about a task file (objectName "taskMessage"), taken away so
// that the next message stands alone; empty when none shows.
inline QString messageOf(korvanta::Form1& form)
{
    auto* box = form.findChild<QMessageBox*>(QStringLiteral("taskMessage"));
    if (!box)
        return {};
    const QString text = box->text();
    delete box;
    return text;
}

// A click with the mouse on the middle of the control's widget.
inline void click(korvanta::Control& control, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(control.widget(), button);
}

// A key as the window system queues it: it reaches the widget when a routine lets events run.
inline void PostKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                    const QString& text = {})
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// Columns 0.. of the step table, as far as each list goes: the bounds first, since a changed
// "von" sets every code to its "von", then the codes.
inline void SetTable(korvanta::Form1& form, const QStringList& von, const QStringList& bis,
                     const QStringList& codes)
{
    for (int i = 0; i < bis.size(); ++i)
        form.txtBis[i].setText(bis[i]);
    for (int i = 0; i < von.size(); ++i)
        form.txtVon[i].setText(von[i]);
    for (int i = 0; i < codes.size(); ++i)
        form.txtSchritt[i].setText(codes[i]);
}

// The seed of a random test: the number in the environment variable, to replay a failure or try
// new seeds, or the test's own.
inline std::uint64_t SeedInUse(const char* variable, std::uint64_t fallback)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(variable).toULongLong(&ok);
    return ok ? value : fallback;
}

// How many cases or actions a random test runs: a positive number in the environment variable,
// for long runs by hand, or the test's own.
inline int CountInUse(const char* variable, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(variable, &ok);
    return ok && value > 0 ? value : fallback;
}

// The texts of columns from..to of one row of the step table.
inline QStringList TextsOf(const korvanta::ControlArray<korvanta::TextBox, korvanta::kStepColumns>& boxes,
                           int from, int to)
{
    QStringList texts;
    for (int i = from; i <= to; ++i)
        texts << boxes[i].text();
    return texts;
}

namespace surface {

// picWeg is 361 pixels square with a 1-pixel border; the grid is drawn in the 359 pixels inside.
constexpr int kArea = 359;

const QColor kWhite(255, 255, 255);
const QColor kGridGrey(200, 200, 200);
const QColor kAxisGrey(100, 100, 100);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kDarkRed(200, 50, 50);
const QColor kMagenta(128, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kCross(64, 64, 64);

// The pixel that a user coordinate falls into at scale a: (-a, a) is the top-left corner of the
// drawable area and (a, -a) its bottom-right corner; the far edges belong to the last pixel.
inline int column(double x, int a)
{
    return std::clamp(int(std::floor((x + a) * kArea / (2.0 * a))), 0, kArea - 1);
}
inline int row(double y, int a)
{
    return std::clamp(int(std::floor((a - y) * kArea / (2.0 * a))), 0, kArea - 1);
}

// The colour of a picture grabbed from a widget at a logical pixel: the device pixel at the
// logical pixel's centre, on screens of any device pixel ratio.
inline QColor logicalPixel(const QImage& image, int x, int y)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(std::floor((x + 0.5) * ratio)), int(std::floor((y + 0.5) * ratio)));
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colour of the pixel of user point (x, y) at scale a.
inline QColor at(const QImage& image, double x, double y, int a = 12)
{
    return image.pixelColor(column(x, a), row(y, a));
}

// How many pixels of the image have exactly this colour.
inline int countAll(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixelColor(x, y), colour, 0) ? 1 : 0;
    return count;
}

}  // namespace surface

// The sum of all counts of the endpoint tally.
inline quint64 TallyTotal(korvanta::Form1& form)
{
    quint64 total = 0;
    for (int i = 0; i < korvanta::EndpointTally::kSide; ++i)
        for (int j = 0; j < korvanta::EndpointTally::kSide; ++j)
            total += form.tally.PayAndRead().count(i, j);
    return total;
}

// A shown, active window, as a user meets it.
struct ShownForm {
    korvanta::Form1 form;
    ShownForm()
    {
        form.show();
        form.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&form); }
};

// The object name of the control that has the focus; a part of a control (the viewport of a
// multi-line box) counts as the control.
inline QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

// The screen of this name (the offscreen screens of tests/screens/*.json are named), or none.
inline QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// A window opened on the named screen, at the top-left corner of its available area or that far
// to the right of it. Two windows whose frames overlap would take each other's mouse moves.
inline std::unique_ptr<korvanta::Form1> openOn(const QString& name, int right = 0)
{
    QScreen* screen = screenNamed(name);
    if (!screen)
        qFatal("no screen %s: run with tests/screens/zoom.json", qPrintable(name));
    auto form = std::make_unique<korvanta::Form1>();
    form->setScreen(screen);
    form->move(screen->availableGeometry().topLeft() + QPoint(right, 0));
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the window on %s was never shown", qPrintable(name));
    return form;
}
