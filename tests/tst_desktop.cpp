// The real program on a real X desktop: an Xvfb screen (xvfb-run) with the openbox window manager,
// driven by xdotool, and read back only through the X server: the window's place and frame from
// xwininfo and xprop, what it shows from screenshots of the whole screen (ImageMagick's import).
// Vollbild is zoomed by the keys, shows its note, opens "Datei" by Alt+D with the menu bar hidden
// without typing into the focused box, shows a running search's progress and is left by Escape
// with the frame back on the screen; the offer of a session left unsaved stands above the whole
// client area in Vollbild; the window opens with its title bar on a 1366 x 768 screen
// at 125 %; zooming stops at the screen's edge; the board view fills the laptop's screen, sharp;
// maximized, the window shows the client area zoomed to fit in its middle, and Strg+0 brings it
// back; the comma key types a point into a length box (read back through the report shim
// preloaded into the program).
//
// Skips when a tool is missing (scripts/setup.sh installs them).
#include "scratch_home.h"
#include "toolkit/zoom.h"
#include "window_checks.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr QRgb kNoteBack = qRgb(40, 40, 40);
constexpr QRgb kProgressBack = qRgb(16, 64, 112);
constexpr QRgb kBlack = qRgb(0, 0, 0);
const QSize kDesignClient(852, 666);

// Waits, letting time pass in steps of 100 ms, until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 8000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(100);
    }
    return true;
}

// The bounding box of the pixels that are not black: in Vollbild, the client area.
QRect notBlack(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000u) != (kBlack | 0xff000000u))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the pixels in which two pictures of the same size differ.
QRect differences(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// One X display with a window manager and Korvanta on it.
class Desktop {
public:
    ~Desktop()
    {
        for (QProcess* process : {&m_program, &m_manager}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished(5000);
            }
        }
        // The command xvfb-run runs ends when its input closes; xvfb-run then ends its server.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.closeWriteChannel();
            if (!m_server.waitForFinished(10000)) {
                m_server.terminate();
                m_server.waitForFinished(5000);
            }
        }
    }

    // Starts the X server at this size, openbox on it, and Korvanta with the environment and
    // arguments given; returns an empty text, or what went wrong.
    QString start(QSize screen, const QStringList& programEnvironment = {}, const QStringList& arguments = {})
    {
        m_screen = QRect(QPoint(0, 0), screen);
        m_server.start(QStringLiteral("xvfb-run"),
                       {QStringLiteral("-a"), QStringLiteral("-s"),
                        QStringLiteral("-screen 0 %1x%2x24 -dpi 96").arg(screen.width()).arg(screen.height()),
                        QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("echo \"$DISPLAY $XAUTHORITY\"; exec cat >/dev/null")});
        if (!waitFor([this] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; },
                     20000)
            || !m_server.canReadLine())
            return QStringLiteral("xvfb-run did not start: ")
                + QString::fromLocal8Bit(m_server.readAllStandardError());
        const QStringList display =
            QString::fromLocal8Bit(m_server.readLine()).trimmed().split(QLatin1Char(' '));
        if (display.size() != 2)
            return QStringLiteral("xvfb-run said no display");
        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable :
             {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
              "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "WAYLAND_DISPLAY"})
            m_environment.remove(QLatin1String(variable));
        m_environment.insert(QStringLiteral("DISPLAY"), display[0]);
        m_environment.insert(QStringLiteral("XAUTHORITY"), display[1]);
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        // Settings and kept work of its own: a run starts as on a fresh account, whatever an
        // earlier run or the developer's own use left behind.
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_runtime.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_runtime.filePath(QStringLiteral("data")));

        m_manager.setProcessEnvironment(m_environment);
        m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!waitFor([this] {
                return run(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QLatin1String("window id"));
            }))
            return QStringLiteral("openbox did not start");

        QProcessEnvironment programs = m_environment;
        for (const QString& setting : programEnvironment)
            programs.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1, -1));
        m_program.setProcessEnvironment(programs);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(qEnvironmentVariable("KORVANTA_BIN"), arguments);
        if (!waitFor(
                [this] {
                    m_window = run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), QStringLiteral("Korvanta$")})
                                   .section(QLatin1Char('\n'), 0, 0)
                                   .trimmed();
                    return !m_window.isEmpty() && frameExtents().has_value();
                },
                20000))
            return QStringLiteral("Korvanta's window never showed framed");
        run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window});
        return {};
    }

    QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(program, arguments);
        if (!process.waitForFinished(15000)) {
            process.kill();
            process.waitForFinished(5000);
            return {};
        }
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    void keys(const QString& keys) { run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}); }

    QImage screenshot()
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
        process.waitForFinished(15000);
        return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
    }

    // The window's inside (its X window, the menu bar and client area), as the X server has it.
    QRect inside()
    {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), m_window});
        const auto number = [&info](const char* label) {
            const QRegularExpression pattern(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"));
            return pattern.match(info).captured(1).toInt();
        };
        return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                number("Height")};
    }

    // The frame the window manager put around the window: left, top, right, bottom.
    std::optional<QMargins> frameExtents()
    {
        const QString answer = run(QStringLiteral("xprop"),
                                   {QStringLiteral("-id"), m_window, QStringLiteral("_NET_FRAME_EXTENTS")});
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")).match(answer);
        if (!match.hasMatch())
            return std::nullopt;
        return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                        match.captured(4).toInt());
    }

    // The window with its frame, title bar included.
    QRect framed()
    {
        const std::optional<QMargins> frame = frameExtents();
        return inside().marginsAdded(frame.value_or(QMargins()));
    }

    bool frameOnScreen() { return m_screen.contains(framed()); }
    bool fullScreen() { return inside() == m_screen; }
    const QRect& screen() const { return m_screen; }

    // Whether a window of this name shows (a menu names itself while open on its own).
    QString shownWindow(const QString& name)
    {
        return run(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("^%1$").arg(name)})
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    }

    // What the program printed on its standard output, once it has ended (within the time).
    QString programOutput(int milliseconds)
    {
        if (!m_program.waitForFinished(milliseconds))
            return {};
        return QString::fromLocal8Bit(m_program.readAllStandardOutput());
    }

    QRect windowRect(const QString& id)
    {
        const QString saved = m_window;
        m_window = id;
        const QRect rect = inside();
        m_window = saved;
        return rect;
    }

private:
    QTemporaryDir m_runtime;
    QProcess m_server;
    QProcess m_manager;
    QProcess m_program;
    QProcessEnvironment m_environment;
    QString m_window;
    QRect m_screen;
};

// The inside of the hint bar, light yellow, in a screenshot: the lowest run of its colour across
// more than half of the window's inside, and the rows above it of the same run.
QRect hintBarIn(const QImage& shot, const QRect& inside)
{
    constexpr QRgb kLightYellow = qRgb(255, 255, 192);
    QRect bar;
    for (int y = inside.bottom(); y >= inside.top(); --y) {
        int bestLeft = 0;
        int bestLength = 0;
        for (int x = inside.left(); x <= inside.right();) {
            if ((shot.pixel(x, y) | 0xff000000u) != kLightYellow) {
                ++x;
                continue;
            }
            const int left = x;
            while (x <= inside.right() && (shot.pixel(x, y) | 0xff000000u) == kLightYellow)
                ++x;
            if (x - left > bestLength) {
                bestLength = x - left;
                bestLeft = left;
            }
        }
        const QRect run(bestLeft, y, bestLength, 1);
        if (bestLength > inside.width() / 2 && (bar.isNull() || qAbs(run.left() - bar.left()) <= 1))
            bar |= run;
        else if (!bar.isNull())
            break;
    }
    return bar;
}

// The line of the report shim that begins with these words, without them.
QString reported(const QString& report, const QString& words)
{
    for (const QString& line : report.split(QLatin1Char('\n'))) {
        if (line.startsWith(words + QLatin1Char(' ')))
            return line.mid(words.size() + 1);
    }
    return QStringLiteral("(nothing reported)");
}

// Waits until the window stands still: the same place and frame twice, half a second apart.
QRect settled(Desktop& desktop)
{
    QRect last = desktop.framed();
    waitFor([&] {
        QTest::qWait(400);
        const QRect now = desktop.framed();
        const bool still = now == last;
        last = now;
        return still;
    });
    return last;
}

// A task with a search that runs far longer than the test: 28 steps in all four directions,
// towards a target out of reach.
QString writeLongTask(const QString& folder)
{
    QString columns;
    for (int i = 0; i < 29; ++i)
        columns += QStringLiteral("%1{\"bis\": \"3\", \"ds\": \" %2\", \"von\": \"0\", \"weg\": \"0\"}")
                       .arg(i ? QStringLiteral(", ") : QString())
                       .arg(i + 1);
    const QString text =
        QStringLiteral("{\"anzahl\": \"0\", \"format\": \"korvanta-aufgabe\", \"gefunden\": 0, "
                       "\"laufZeigen\": true, \"liste\": [\"\"], \"n\": \"27\", "
                       "\"schritte\": \"28\", \"skala\": \"12\", \"spalten\": [%1], "
                       "\"version\": 1, \"ziel\": {\"x\": \"1000\", \"y\": \"0\"}}")
            .arg(columns);
    const QString path = folder + QStringLiteral("/lang.korvanta");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toUtf8());
    return path;
}

// A session an ended window left in the data folder `data`: the long task of writeLongTask as
// its recovery file, which the next start offers. Whether it is there.
bool leaveASession(const QString& data)
{
    const QString folder = data + QStringLiteral("/korvanta/wiederherstellung");
    const QString task = writeLongTask(data);
    return !task.isEmpty() && QDir().mkpath(folder)
        && QFile::copy(task, folder + QStringLiteral("/sitzung-1-1.korvanta"));
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

    ScratchHome m_scratch;  // the home and working folder of this run

private slots:
    void initTestCase();
    void fullScreenAtTheLaptop();
    void searchProgressInFullScreen();
    void offerInFullScreenAtTheLaptop();
    void barGivesItsRoomBack_data();
    void barGivesItsRoomBack();
    void zoomStopsAtTheScreensEdge();
    void boardFillsTheLaptopScreen();
    void maximizedAndTheCommaAtTheLaptop();
};

void TestDesktop::initTestCase()
{
    for (const char* tool : {"xvfb-run", "Xvfb", "openbox", "xdotool", "import", "xwininfo", "xprop"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("%1 is missing (scripts/setup.sh installs it)").arg(QLatin1String(tool))));
    QVERIFY2(!qEnvironmentVariable("KORVANTA_BIN").isEmpty(), "KORVANTA_BIN names the program");
}

// A school laptop, 1366 x 768 at 125 %: the window opens with its title bar on the screen. In
// Vollbild the client area fills the screen's height in its middle, the note shows and fades,
// Strg − and Strg + zoom it within the screen, Alt+D opens "Datei" and types nothing, and Escape
// brings the window back where it stood, its frame on the screen.
void TestDesktop::fullScreenAtTheLaptop()
{
    Desktop desktop;
    const QString failed = desktop.start({1366, 768}, {QStringLiteral("QT_SCALE_FACTOR=1.25")});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const QRect before = settled(desktop);
    QVERIFY2(desktop.frameOnScreen(), qPrintable(describe(before)));
    const QRect insideBefore = desktop.inside();

    desktop.keys(QStringLiteral("F11"));
    QVERIFY(waitFor([&] { return desktop.fullScreen(); }));
    QImage shot;
    // A busy machine may show the note before the rest of the screen is painted black: the shot
    // is taken once the note shows and the painted part is as wide as the client area.
    waitFor([&] {
        shot = desktop.screenshot();
        const QRect painted = notBlack(shot);
        return surface::countAll(shot, QColor(kNoteBack)) > 2000
               && qAbs(painted.width() - painted.height() * 852.0 / 666) <= 3;
    });
    QVERIFY(surface::countAll(shot, QColor(kNoteBack)) > 2000);
    // The client area fills the height, in the middle, the rest black.
    const QRect filled = notBlack(shot);
    QVERIFY2(filled.height() >= desktop.screen().height() - 1, qPrintable(describe(filled)));
    QVERIFY2(qAbs(filled.left() - (desktop.screen().width() - 1 - filled.right())) <= 2,
             qPrintable(describe(filled)));
    QVERIFY2(qAbs(filled.width() - filled.height() * 852.0 / 666) <= 3, qPrintable(describe(filled)));

    // Strg − twice: two steps smaller.
    desktop.keys(QStringLiteral("ctrl+minus"));
    desktop.keys(QStringLiteral("ctrl+minus"));
    QRect smaller;
    QVERIFY(waitFor([&] {
        smaller = notBlack(desktop.screenshot());
        return smaller.height() < filled.height() - 50;
    }));
    QVERIFY2(qAbs(smaller.left() - (desktop.screen().width() - 1 - smaller.right())) <= 2,
             qPrintable(describe(smaller)));
    QVERIFY2(qAbs(smaller.top() - (desktop.screen().height() - 1 - smaller.bottom())) <= 2,
             qPrintable(describe(smaller)));
    // Strg + three times: back to the screen's height and no further.
    for (int i = 0; i < 3; ++i)
        desktop.keys(QStringLiteral("ctrl+plus"));
    QVERIFY(waitFor([&] { return notBlack(desktop.screenshot()) == filled; }));
    QVERIFY(desktop.fullScreen());

    // The note fades and is gone.
    // (A few pixels of the window's smoothed letters share its colour.)
    QVERIFY(waitFor([&] { return surface::countAll(desktop.screenshot(), QColor(kNoteBack)) < 500; }, 10000));

    // Alt+D opens "Datei" with the menu bar hidden; Escape closes it; nothing was typed.
    // Once it has faded out completely, the screen stands still but for the text cursor.
    QImage quiet = desktop.screenshot();
    QVERIFY(waitFor([&] {
        const QImage now = desktop.screenshot();
        const bool still = differences(quiet, now).width() <= 3;
        quiet = now;
        return still;
    }));
    desktop.keys(QStringLiteral("alt+d"));
    QString menu;
    QVERIFY(waitFor([&] { return !(menu = desktop.shownWindow(QStringLiteral("Datei"))).isEmpty(); }));
    const QRect menuRect = desktop.windowRect(menu);
    QVERIFY2(desktop.screen().contains(menuRect), qPrintable(describe(menuRect)));
    const QRect changed = differences(quiet, desktop.screenshot());
    QVERIFY2(changed.intersects(menuRect) && changed.width() > 50, qPrintable(describe(changed)));
    desktop.keys(QStringLiteral("Escape"));
    QVERIFY(waitFor([&] { return desktop.shownWindow(QStringLiteral("Datei")).isEmpty(); }));
    QVERIFY(desktop.fullScreen());
    // At most the blinking text cursor differs: a letter typed would widen the box's text.
    const QRect afterMenu = differences(quiet, desktop.screenshot());
    QVERIFY2(afterMenu.isEmpty() || afterMenu.width() <= 3, qPrintable(describe(afterMenu)));

    // Escape leaves Vollbild: the window where it stood, its frame on the screen.
    desktop.keys(QStringLiteral("Escape"));
    QVERIFY(waitFor([&] { return !desktop.fullScreen(); }));
    const QRect after = settled(desktop);
    QVERIFY2(desktop.frameOnScreen(), qPrintable(describe(after)));
    QCOMPARE(desktop.inside(), insideBefore);
}

// A search started in Vollbild shows its progress inside the client area, in the middle of the
// screen; Escape stops it and the progress is gone, Vollbild stays; the next Escape leaves it.
void TestDesktop::searchProgressInFullScreen()
{
    QTemporaryDir folder;
    const QString task = writeLongTask(folder.path());
    QVERIFY(!task.isEmpty());
    Desktop desktop;
    const QString failed = desktop.start({1366, 768}, {}, {task});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    settled(desktop);
    desktop.keys(QStringLiteral("F11"));
    QVERIFY(waitFor([&] { return desktop.fullScreen(); }));
    QVERIFY(surface::countAll(desktop.screenshot(), QColor(kProgressBack)) < 100);

    // Enter in the target box, which has the focus after the task opened, starts the search.
    desktop.keys(QStringLiteral("Return"));
    QImage shot;
    QVERIFY(waitFor([&] {
        shot = desktop.screenshot();
        return surface::countAll(shot, QColor(kProgressBack)) > 1000;
    }));
    // Inside the client area, which stands in the middle of the black screen.
    QRect progress;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if ((shot.pixel(x, y) | 0xff000000u) == (kProgressBack | 0xff000000u))
                progress |= QRect(x, y, 1, 1);
    const QRect client = notBlack(shot);
    QVERIFY2(client.contains(progress) && client.left() > 0,
             qPrintable(describe(progress) + " in " + describe(client)));

    desktop.keys(QStringLiteral("Escape"));
    QVERIFY(waitFor([&] { return surface::countAll(desktop.screenshot(), QColor(kProgressBack)) < 100; }));
    QVERIFY2(desktop.fullScreen(), qPrintable(describe(desktop.inside())));
    desktop.keys(QStringLiteral("Escape"));
    QVERIFY(waitFor([&] { return !desktop.fullScreen(); }));
    settled(desktop);
    QVERIFY(desktop.frameOnScreen());
}

// The laptop at 125 % with a session left unsaved: in Vollbild its bar stands above the client
// area, which is whole below it (the screen shows the two together, the client area in its own
// shape beneath a strip as tall as the bar), in the middle of the screen; Alt+V ("Verwerfen") gives
// the room back, the client area filling the screen's height; Escape brings the window back.
void TestDesktop::offerInFullScreenAtTheLaptop()
{
    QTemporaryDir data;
    QVERIFY(leaveASession(data.path()));

    Desktop desktop;
    const QString failed = desktop.start(
        {1366, 768}, {QStringLiteral("QT_SCALE_FACTOR=1.25"), QStringLiteral("XDG_DATA_HOME=") + data.path()});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    settled(desktop);
    const QRect insideBefore = desktop.inside();

    // What the screen shows in Vollbild once the screen around the window is painted black (a
    // busy machine may show the window first): the painted part, how much taller it is than the
    // client area of its width, and whether the hint bar at the client area's bottom shows.
    QRect shown;
    int above = 0;
    bool hintBar = false;
    const auto painted = [&] {
        return waitFor([&] {
            const QImage shot = desktop.screenshot();
            shown = notBlack(shot);
            above = shown.height() - int(std::lround(shown.width() * 666.0 / 852));
            hintBar = !hintBarIn(shot, shown).isNull();
            return shown.height() > 600 && shown.width() < desktop.screen().width() - 100;
        });
    };
    desktop.keys(QStringLiteral("F11"));
    QVERIFY(waitFor([&] { return desktop.fullScreen(); }));
    QVERIFY2(painted(), qPrintable(describe(shown)));
    // The bar, some 30 pixels at 125 %, above the whole client area.
    QVERIFY2(above >= 25 && above <= 60, qPrintable(describe(shown)));
    QVERIFY2(hintBar, qPrintable(describe(shown)));
    QVERIFY2(shown.top() >= 0 && shown.bottom() <= desktop.screen().bottom(), qPrintable(describe(shown)));
    QVERIFY2(qAbs(shown.left() - (desktop.screen().width() - 1 - shown.right())) <= 2, qPrintable(describe(shown)));

    // "Verwerfen": the client area alone, as tall as the screen.
    desktop.keys(QStringLiteral("alt+v"));
    QVERIFY2(waitFor([&] { return painted() && qAbs(above) <= 3 && shown.height() >= desktop.screen().height() - 1; }),
             qPrintable(describe(shown)));
    QVERIFY2(hintBar, qPrintable(describe(shown)));
    QVERIFY2(qAbs(shown.left() - (desktop.screen().width() - 1 - shown.right())) <= 2, qPrintable(describe(shown)));

    desktop.keys(QStringLiteral("Escape"));
    QVERIFY(waitFor([&] { return !desktop.fullScreen(); }));
    settled(desktop);
    QVERIFY(desktop.frameOnScreen());
    // The window without the bar: the zoom the bar took is back, so it is wider than before, and
    // it still fits the screen with its frame.
    const QRect insideAfter = desktop.inside();
    QVERIFY2(insideAfter.width() > insideBefore.width(),
             qPrintable(describe(insideAfter) + QStringLiteral(" with the bar ") + describe(insideBefore)));
}

void TestDesktop::barGivesItsRoomBack_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("Verwerfen in the window") << QStringLiteral("alt+v");
    QTest::newRow("Verwerfen in Vollbild") << QStringLiteral("F11 alt+v Escape");
}

// 1366 x 768 at 100 %: the offer's bar takes room the window at its own size does not have, so the
// client area is zoomed down while it shows; once the offer is dismissed, in the window or in
// Vollbild, the window is back at its own size, 852 pixels wide.
void TestDesktop::barGivesItsRoomBack()
{
    QFETCH(QString, keys);
    QTemporaryDir data;
    QVERIFY(leaveASession(data.path()));

    Desktop desktop;
    const QString failed = desktop.start({1366, 768}, {QStringLiteral("XDG_DATA_HOME=") + data.path()});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    settled(desktop);
    const QRect withBar = desktop.inside();
    for (const QString& key : keys.split(u' ')) {
        desktop.keys(key);
        QTest::qWait(600);
    }
    QVERIFY(waitFor([&] { return !desktop.fullScreen(); }));
    settled(desktop);
    QVERIFY(desktop.frameOnScreen());
    const QRect without = desktop.inside();
    QVERIFY2(without.width() == 852, qPrintable(describe(without) + QStringLiteral(" with the bar ") + describe(withBar)));
}

// 1366 x 768 at 100 %: Strg + grows the window while it fits with its frame, then stops at the
// screen's edge with the frame on the screen, and the hint bar says so; F11 twice brings it back
// to the same place and size.
void TestDesktop::zoomStopsAtTheScreensEdge()
{
    Desktop desktop;
    const QString failed = desktop.start({1366, 768});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const QRect start = settled(desktop);
    QVERIFY(desktop.frameOnScreen());
    const QRect insideStart = desktop.inside();
    // The hint bar: the bottom strip of the client area, as tall as the hint bar at this zoom.
    const auto hintDarkPixels = [&desktop] {
        const QRect inside = desktop.inside();
        const double zoom = inside.width() / 852.0;
        const QRect bar(inside.left(), inside.bottom() - int(60 * zoom), inside.width(), int(56 * zoom));
        const QImage shot = desktop.screenshot();
        int dark = 0;
        for (int y = bar.top(); y <= bar.bottom(); ++y)
            for (int x = bar.left(); x <= bar.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 90 ? 1 : 0;
        return dark;
    };
    const int hintBefore = hintDarkPixels();

    QRect last = start;
    for (int i = 0; i < 4; ++i) {
        desktop.keys(QStringLiteral("ctrl+plus"));
        last = settled(desktop);
        QVERIFY2(desktop.frameOnScreen(), qPrintable(describe(last)));
    }
    const QRect inside = desktop.inside();
    QVERIFY2(inside.width() > insideStart.width(), qPrintable(describe(inside)));
    // One step more would not fit the screen's height with the frame and the menu bar.
    const double zoom = inside.width() / 852.0;
    const int growth = korvanta::ZoomedSize(kDesignClient, korvanta::ZoomStepUp(zoom)).height()
        - korvanta::ZoomedSize(kDesignClient, zoom).height();
    QVERIFY2(last.height() + growth > desktop.screen().height(), qPrintable(describe(last)));
    QVERIFY2(hintDarkPixels() > 2 * hintBefore + 50, "the hint bar says nothing of the screen's edge");

    desktop.keys(QStringLiteral("F11"));
    QVERIFY(waitFor([&] { return desktop.fullScreen(); }));
    desktop.keys(QStringLiteral("F11"));
    QVERIFY(waitFor([&] { return !desktop.fullScreen(); }));
    settled(desktop);
    QVERIFY(desktop.frameOnScreen());
    QCOMPARE(desktop.inside(), inside);
}

// The board view on the school laptop, 1366 x 768 at 125 %: Strg+T shows a window of its own that
// covers the whole screen; its grid, read from the screen, has 25 vertical lines, each one device
// pixel wide and evenly spaced over most of the screen's height; the axis numbers left of it are
// as tall as a text read across the room; Escape brings back the window.
void TestDesktop::boardFillsTheLaptopScreen()
{
    Desktop desktop;
    const QString failed = desktop.start({1366, 768}, {QStringLiteral("QT_SCALE_FACTOR=1.25")});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    settled(desktop);
    desktop.keys(QStringLiteral("ctrl+t"));
    QString board;
    QVERIFY(waitFor([&] { return !(board = desktop.shownWindow(QStringLiteral("Korvanta – Tafelbild"))).isEmpty(); }));
    QVERIFY(waitFor([&] { return desktop.windowRect(board) == desktop.screen(); }));

    // The grid: the pixels of its light and dark grey.
    const auto grey = [](QRgb p) {
        p |= 0xff000000u;
        return p == qRgb(200, 200, 200) || p == qRgb(100, 100, 100);
    };
    // The grid's lines: the columns and rows that are grey over more than half the screen's height.
    QImage shot;
    QRect grid;
    QVERIFY(waitFor([&] {
        shot = desktop.screenshot();
        grid = QRect();
        std::vector<int> columns(std::size_t(shot.width()), 0);
        std::vector<int> rows(std::size_t(shot.height()), 0);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (grey(shot.pixel(x, y))) {
                    ++columns[std::size_t(x)];
                    ++rows[std::size_t(y)];
                }
        const int half = desktop.screen().height() / 2;
        const auto longLines = [half](const std::vector<int>& counts) {
            int first = -1;
            int last = -1;
            for (int k = 0; k < int(counts.size()); ++k)
                if (counts[std::size_t(k)] > half) {
                    first = first < 0 ? k : first;
                    last = k;
                }
            return std::pair{first, last};
        };
        const auto [left, right] = longLines(columns);
        const auto [top, bottom] = longLines(rows);
        if (left >= 0 && top >= 0)
            grid = QRect(QPoint(left, top), QPoint(right, bottom));
        return grid.height() >= 0.8 * desktop.screen().height();
    }));
    QVERIFY2(qAbs(grid.width() - grid.height()) <= 1, qPrintable(describe(grid)));

    // A row between two horizontal lines crosses only the vertical ones: 25 runs of grey, each
    // one pixel wide, spaced as evenly as whole pixels allow.
    const int unit = grid.height() / 24;
    const int y = grid.top() + unit * 5 + unit / 2;
    std::vector<int> lines;
    for (int x = grid.left(); x <= grid.right(); ++x) {
        if (!grey(shot.pixel(x, y)))
            continue;
        QVERIFY2(!grey(shot.pixel(x + 1, y)), qPrintable(QStringLiteral("a line two pixels wide at %1").arg(x)));
        lines.push_back(x);
    }
    QCOMPARE(int(lines.size()), 25);
    for (std::size_t k = 1; k < lines.size(); ++k)
        QVERIFY2(qAbs((lines[k] - lines[k - 1]) - grid.width() / 24.0) <= 1.0, qPrintable(QString::number(lines[k])));

    // The numbers of the horizontal lines, left of the grid: groups of rows with black pixels, each
    // at least 14 pixels tall, at least one every four lines.
    int groups = 0;
    int tallest = 0;
    int height = 0;
    for (int row = grid.top() - unit; row <= grid.bottom() + unit; ++row) {
        bool black = false;
        for (int x = std::max(0, grid.left() - 6 * unit); x < grid.left() - 2; ++x)
            black = black || qGray(shot.pixel(x, row)) < 60;
        if (black) {
            ++height;
        } else if (height > 0) {
            ++groups;
            tallest = std::max(tallest, height);
            height = 0;
        }
    }
    QVERIFY2(groups >= 7 && tallest >= 14, qPrintable(QStringLiteral("%1 numbers, %2 pixels").arg(groups).arg(tallest)));

    desktop.keys(QStringLiteral("Escape"));
    QVERIFY(waitFor([&] { return desktop.shownWindow(QStringLiteral("Korvanta – Tafelbild")).isEmpty(); }));
    QVERIFY(!desktop.fullScreen());
}

// The laptop at the projector, 1366 x 768 at 125 %: maximized by a double click on its title bar,
// the window shows the client area at the largest zoom that fits, in the middle (the hint bar as
// far from the window's sides as the design has it from the client area's, and the client area's
// foot within half a hundredth's growth of the window's); Strg+0 brings the window back where and
// as large as it stood. A comma typed into a length box shows as a point, and "x/y zeigen" goes
// the 2.5: the report shim preloaded into the program says what the boxes show.
void TestDesktop::maximizedAndTheCommaAtTheLaptop()
{
    const QString shim = qEnvironmentVariable("KORVANTA_REPORT_SHIM");
    if (shim.isEmpty())
        QSKIP("KORVANTA_REPORT_SHIM names no report shim");
    QTemporaryDir folder;
    const QString done = folder.filePath(QStringLiteral("fertig"));
    Desktop desktop;
    const QString failed = desktop.start(
        {1366, 768},
        {QStringLiteral("QT_SCALE_FACTOR=1.25"), QStringLiteral("LD_PRELOAD=") + shim,
         // In the sanitizer build the preloaded shim comes before the sanitizer's runtime.
         QStringLiteral("ASAN_OPTIONS=") + qEnvironmentVariable("ASAN_OPTIONS")
             + QStringLiteral(":verify_asan_link_order=0"),
         QStringLiteral("KORVANTA_SHIM_STEPS=until %1 60000").arg(done)});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const QRect framedBefore = settled(desktop);
    const QRect insideBefore = desktop.inside();

    // A double click on the title bar maximizes the window.
    const QPoint title(framedBefore.center().x(), (framedBefore.top() + insideBefore.top()) / 2);
    desktop.run(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
                 QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                 QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")});
    QVERIFY2(waitFor([&] { return desktop.inside().width() > insideBefore.width() + 200; }),
             qPrintable(describe(desktop.inside())));
    settled(desktop);
    const QRect inside = desktop.inside();
    // The mouse away from the window's controls, so that no hint changes what is read.
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    QRect bar;
    const auto centred = [&] {
        bar = hintBarIn(desktop.screenshot(), inside);
        if (bar.isNull())
            return false;
        // Device pixels per design pixel: the bar's inside is 801 design pixels less its edges.
        const double scale = bar.width() / 797.0;
        const double leftGap = bar.left() - inside.left();
        const double rightGap = inside.right() - bar.right();
        const double footGap = inside.bottom() - (bar.bottom() + 12 * scale);
        return qAbs(leftGap - rightGap - 13 * scale) <= 4 && footGap >= -2 && footGap <= 0.005 * 666 * scale + 3;
    };
    QVERIFY2(waitFor(centred), qPrintable(describe(bar) + " in " + describe(inside)));

    // Strg+0: the window as it stood before.
    desktop.keys(QStringLiteral("ctrl+0"));
    QVERIFY2(waitFor([&] { return desktop.inside() == insideBefore; }),
             qPrintable(describe(desktop.inside()) + " after Strg+0, before " + describe(insideBefore)));
    settled(desktop);
    QCOMPARE(desktop.inside(), insideBefore);

    // The comma typed into the first length box ("ds"), then "x/y zeigen": the walk of the
    // start-up window, four steps to the left, 2.5 + 2 + 3 + 4.
    const double scale = insideBefore.width() / 852.0;
    const int menu = int(std::lround(insideBefore.height() - 666 * scale));
    const auto clickAt = [&](double x, double y) {
        desktop.run(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(int(insideBefore.left() + x * scale)),
                     QString::number(int(insideBefore.top() + menu + y * scale)), QStringLiteral("click"),
                     QStringLiteral("1")});
    };
    clickAt(76.5, 212.5);
    desktop.keys(QStringLiteral("ctrl+a"));
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"),
                                            QStringLiteral("2,5")});
    clickAt(96.5, 573.5);
    QFile flag(done);
    QVERIFY(flag.open(QIODevice::WriteOnly));
    flag.close();
    const QString report = desktop.programOutput(20000);
    QCOMPARE(reported(report, QStringLiteral("box txtds(0)")), QStringLiteral("2.5"));
    QCOMPARE(reported(report, QStringLiteral("box txtxakt")), QStringLiteral("-11.5"));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
