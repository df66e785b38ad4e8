// What the program keeps between runs: the recent tasks (newest first, at most eight, files that
// are gone taken off with a note), the folders of the file dialogs, values a damaged settings file
// holds, and, across two real processes of the program, the zoom, the window's place (only on a
// screen that exists now, the zoom only as far as the screen holds it), the recent tasks and a
// task that still starts in the start-up state.
#include "app/form1.h"
#include "lesson/lesson_texts.h"
#include "lesson/remembered.h"
#include "program_checks.h"
#include "toolkit/zoom.h"
#include "window_checks.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using korvanta::Form1;
using korvanta::Remembered;

namespace {

std::unique_ptr<QSettings> settingsIn(const QString& file)
{
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

QStringList entriesOf(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return entries;
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void recentTasksNewestFirstAtMostEight();
    void missingTasksDropped();
    void damagedValuesCountAsNotRemembered_data();
    void damagedValuesCountAsNotRemembered();
    void foldersFollowTheLastFile();
    void sheetChoicesKept_data();
    void sheetChoicesKept();

    void recentMenuOpensAndNotes();
    void recentEntryOfAGoneFile();
    void recentEntryOfAFifo();
    void fullDiskKeepsTheSettingsWhole();
    void fifoAsSettingsIsNotOpened();

    void zoomKeptAsFarAsTheScreenHolds_data();
    void zoomKeptAsFarAsTheScreenHolds();
    void keptAcrossRuns_data();
    void keptAcrossRuns();
    void recentTasksAcrossRuns();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Runs the program with its settings in `config` and `screens` as its screens; the report
    // shim takes `steps` and prints what the window shows.
    QStringList runProgram(const QString& config, const QString& screens, const QString& steps,
                           const QStringList& arguments = {});
    QString screensFile(const QString& name, const QString& json);

    QTemporaryDir m_dir;
};

// A task opened or saved goes to the top; one already listed moves there; the ninth drops the
// oldest. Paths are listed absolute and clean, each once.
void TestSettings::recentTasksNewestFirstAtMostEight()
{
    Remembered remembered;
    remembered.KeepIn(settingsIn(path(QStringLiteral("zuletzt.ini"))));
    int changes = 0;
    remembered.onRecentChanged = [&] { ++changes; };
    QStringList used;
    for (int i = 1; i <= 10; ++i) {
        used.prepend(path(QStringLiteral("a%1.korvanta").arg(i)));
        remembered.TaskUsed(used.first());
    }
    QCOMPARE(changes, 10);
    QCOMPARE(remembered.recentTasks(), used.mid(0, Remembered::kRecentTasks));

    // Used again, by another spelling of the same path: to the top, not twice.
    remembered.TaskUsed(m_dir.path() + QStringLiteral("/sub/../a5.korvanta"));
    QStringList expected = used.mid(0, Remembered::kRecentTasks);
    expected.removeAll(path(QStringLiteral("a5.korvanta")));
    expected.prepend(path(QStringLiteral("a5.korvanta")));
    QCOMPARE(remembered.recentTasks(), expected);

    remembered.ForgetTask(path(QStringLiteral("a8.korvanta")));
    expected.removeAll(path(QStringLiteral("a8.korvanta")));
    QCOMPARE(remembered.recentTasks(), expected);

    // Another Remembered on the same file (the next run) reads the same list.
    Remembered next;
    next.KeepIn(settingsIn(path(QStringLiteral("zuletzt.ini"))));
    QCOMPARE(next.recentTasks(), expected);
}

void TestSettings::missingTasksDropped()
{
    Remembered remembered;
    const QStringList files = {path(QStringLiteral("eins.korvanta")), path(QStringLiteral("zwei.korvanta")),
                               path(QStringLiteral("drei.korvanta"))};
    for (const QString& file : files) {
        touch(file);
        remembered.TaskUsed(file);
    }
    QVERIFY(QFile::remove(files[1]));
    QCOMPARE(remembered.DropMissingTasks(), QStringList{files[1]});
    QCOMPARE(remembered.recentTasks(), QStringList({files[2], files[0]}));
    QCOMPARE(remembered.DropMissingTasks(), QStringList());
}

void TestSettings::damagedValuesCountAsNotRemembered_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");  // as it stands in the file

    QTest::newRow("zoom not a number") << "Fenster/Zoom"
                                       << "Zoom=gross";
    QTest::newRow("zoom too large") << "Fenster/Zoom"
                                    << "Zoom=9";
    QTest::newRow("zoom not finite") << "Fenster/Zoom"
                                     << "Zoom=nan";
    QTest::newRow("place not a rectangle") << "Fenster/Ort"
                                           << "Ort=links oben";
    QTest::newRow("place empty") << "Fenster/Ort"
                                 << "Ort=@Rect(10 10 0 0)";
}

// A settings file edited by hand or damaged: the value counts as not remembered, the others stay.
void TestSettings::damagedValuesCountAsNotRemembered()
{
    QFETCH(QString, key);
    QFETCH(QString, line);
    const QString file = path(QStringLiteral("kaputt.ini"));
    QFile::remove(file);
    {
        QFile ini(file);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(
            QStringLiteral("[Fenster]\n%1\n[Aufgaben]\nZuletztGeoeffnet=relativ.korvanta, /abs/a.korvanta, "
                           "/abs/a.korvanta\n")
                .arg(line)
                .toUtf8());
    }
    Remembered remembered;
    remembered.KeepIn(settingsIn(file));
    if (key == QLatin1String("Fenster/Zoom"))
        QCOMPARE(remembered.zoom(), std::nullopt);
    else
        QCOMPARE(remembered.windowPlace(), std::nullopt);
    // Only absolute paths, each once.
    QCOMPARE(remembered.recentTasks(), QStringList{QStringLiteral("/abs/a.korvanta")});
}

void TestSettings::sheetChoicesKept_data()
{
    QTest::addColumn<QString>("damage");  // a line written over the kept one, or none
    QTest::addColumn<bool>("kept");
    QTest::newRow("as written") << QString() << true;
    QTest::newRow("kind out of range") << "Art=7" << false;
    QTest::newRow("key not a number") << "Loesungen=zweite" << false;
    QTest::newRow("name line neither yes nor no") << "Namenszeile=vielleicht" << false;
}

// The worksheet dialog's title and choices, read back by the next run from the file; a damaged
// value makes them count as not remembered.
void TestSettings::sheetChoicesKept()
{
    QFETCH(QString, damage);
    QFETCH(bool, kept);
    const QString file = path(QStringLiteral("blatt.ini"));
    QFile::remove(file);
    const korvanta::SheetChoices choices{QStringLiteral("Wege im Gitter – 8b"), false, 2, 1, true};
    {
        Remembered remembered;
        remembered.KeepIn(settingsIn(file));
        QCOMPARE(remembered.sheetChoices(), std::nullopt);
        remembered.SetSheetChoices(choices);
    }
    if (!damage.isEmpty()) {
        QSettings ini(file, QSettings::IniFormat);
        const QString name = damage.section(QLatin1Char('='), 0, 0);
        ini.setValue(QStringLiteral("Arbeitsblatt/") + name, damage.section(QLatin1Char('='), 1));
    }
    Remembered next;
    next.KeepIn(settingsIn(file));
    if (kept)
        QCOMPARE(next.sheetChoices(), std::optional<korvanta::SheetChoices>(choices));
    else
        QCOMPARE(next.sheetChoices(), std::nullopt);
}

// The folder a dialog starts in is where the last file of its kind went; a cancelled dialog
// changes nothing; the kinds are kept apart.
void TestSettings::foldersFollowTheLastFile()
{
    Remembered remembered;
    remembered.KeepIn(settingsIn(path(QStringLiteral("ordner.ini"))));
    QStringList startedIn;
    const auto answer = [&](const QString& file) {
        return [&startedIn, file](const QString& folder) {
            startedIn << folder;
            return file;
        };
    };
    remembered.AskInFolder(Remembered::Folder::Picture, answer(QStringLiteral("/bilder/weg.png")));
    remembered.AskInFolder(Remembered::Folder::Picture, answer(QString()));
    remembered.AskInFolder(Remembered::Folder::Picture, answer(QStringLiteral("/bilder/neu/weg2.png")));
    remembered.AskInFolder(Remembered::Folder::Worksheet, answer(QStringLiteral("/blaetter/blatt.pdf")));
    QCOMPARE(startedIn,
             QStringList({QString(), QStringLiteral("/bilder"), QStringLiteral("/bilder"), QString()}));
    QCOMPARE(remembered.folder(Remembered::Folder::Picture), QStringLiteral("/bilder/neu"));
    QCOMPARE(remembered.folder(Remembered::Folder::Worksheet), QStringLiteral("/blaetter"));
    QCOMPARE(remembered.folder(Remembered::Folder::Task), QString());

    // Saving a task through the window makes its folder the task folder.
    Form1 form;
    QVERIFY(QDir().mkpath(path(QStringLiteral("aufgaben"))));
    QVERIFY(form.document.SaveTask(path(QStringLiteral("aufgaben/eine.korvanta"))));
    QCOMPARE(form.remembered.folder(Remembered::Folder::Task), path(QStringLiteral("aufgaben")));
}

// "Zuletzt geöffnet" through the window: tasks opened and saved, newest first, numbered; an entry
// opens its task; a file deleted meanwhile is gone when the menu opens next, and a note at the end
// names it once.
void TestSettings::recentMenuOpensAndNotes()
{
    Form1 form;
    form.remembered.KeepIn(settingsIn(path(QStringLiteral("menu.ini"))));
    QMenu* menu = form.menus.menuZuletzt;
    emit menu->aboutToShow();
    QCOMPARE(entriesOf(menu), QStringList{korvanta::kRecentNone});
    QVERIFY(!menu->actions().first()->isEnabled());

    // Three tasks with different targets: saved, saved, opened.
    const QString one = path(QStringLiteral("eins.korvanta"));
    const QString two = path(QStringLiteral("zwei & drei.korvanta"));
    form.txtZielx.setText(QStringLiteral("1"));
    QVERIFY(form.document.SaveTask(one));
    form.txtZielx.setText(QStringLiteral("2"));
    QVERIFY(form.document.SaveTask(two));
    QVERIFY(form.document.OpenTask(one));
    const QString folder = QDir::toNativeSeparators(m_dir.path());
    QCOMPARE(entriesOf(menu),
             QStringList({QStringLiteral("&1  eins.korvanta  (%1)").arg(folder),
                          QStringLiteral("&2  zwei && drei.korvanta  (%1)").arg(folder)}));

    auto* second = form.findChild<QAction*>(QStringLiteral("actionZuletzt2"));
    QVERIFY(second);
    second->trigger();
    QCOMPARE(form.txtZielx.text(), QStringLiteral("2"));
    QCOMPARE(form.document.taskPath(), two);
    QCOMPARE(entriesOf(menu).first(), QStringLiteral("&1  zwei && drei.korvanta  (%1)").arg(folder));

    QVERIFY(QFile::remove(one));
    emit menu->aboutToShow();
    const QStringList withNote = entriesOf(menu);
    QCOMPARE(withNote,
             QStringList({QStringLiteral("&1  zwei && drei.korvanta  (%1)").arg(folder), QStringLiteral("—"),
                          korvanta::kRecentDropped.arg("eins.korvanta")}));
    QVERIFY(!menu->actions().last()->isEnabled());
    emit menu->aboutToShow();
    QCOMPARE(entriesOf(menu), withNote.mid(0, 1));
    QCOMPARE(form.remembered.recentTasks(), QStringList{two});
}

// An entry whose file went after the menu was filled: the message that it does not exist, the
// window as it was, and the entry taken off.
void TestSettings::recentEntryOfAGoneFile()
{
    Form1 form;
    const QString gone = path(QStringLiteral("weg.korvanta"));
    const QString kept = path(QStringLiteral("bleibt.korvanta"));
    QVERIFY(form.document.SaveTask(gone));
    QVERIFY(form.document.SaveTask(kept));
    form.txtZiely.setText(QStringLiteral("5"));
    QVERIFY(QFile::remove(gone));
    form.findChild<QAction*>(QStringLiteral("actionZuletzt2"))->trigger();
    auto* message = form.findChild<QMessageBox*>(QStringLiteral("taskMessage"));
    QVERIFY(message);
    QVERIFY2(message->text().contains(QStringLiteral("existiert nicht")), qPrintable(message->text()));
    QCOMPARE(form.txtZiely.text(), QStringLiteral("5"));
    QCOMPARE(form.remembered.recentTasks(), QStringList{kept});
}

// A FIFO in the recent list is no gone file: it stays listed, and choosing it says what it is,
// without waiting on it.
void TestSettings::recentEntryOfAFifo()
{
    Form1 form;
    const QString fifo = path(QStringLiteral("rohr.korvanta"));
    const QString kept = path(QStringLiteral("bleibt-auch.korvanta"));
    QVERIFY(form.document.SaveTask(fifo));
    QVERIFY(form.document.SaveTask(kept));
    QVERIFY(QFile::remove(fifo));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    form.recentTasks.DropMissingTasks();
    QCOMPARE(form.remembered.recentTasks(), (QStringList{kept, fifo}));
    for (QAction* entry : form.menus.menuZuletzt->actions())
        QVERIFY2(!entry->text().startsWith(QStringLiteral("Nicht mehr gefunden")), qPrintable(entry->text()));
    form.findChild<QAction*>(QStringLiteral("actionZuletzt2"))->trigger();
    auto* message = form.findChild<QMessageBox*>(QStringLiteral("taskMessage"));
    QVERIFY(message);
    QVERIFY2(message->text().contains(QStringLiteral("keine gewöhnliche Datei, sondern eine benannte Pipe")),
             qPrintable(message->text()));
    QFile::remove(fifo);
}

// korvanta.conf on a disk that fills up (a forked child that may write no more than 100 bytes to a
// file): the change is not kept, and the file keeps every byte it held.
void TestSettings::fullDiskKeepsTheSettingsWhole()
{
    QTemporaryDir config;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString file = korvanta::Remembered::StandardFile();
    {
        korvanta::Remembered remembered;
        remembered.KeepIn(korvanta::Remembered::StandardSettings());
        for (int i = 0; i < 4; ++i)
            remembered.TaskUsed(path(QStringLiteral("frueher%1.korvanta").arg(i)));
    }
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll();
    kept.close();
    QVERIFY(bytes.contains("frueher3.korvanta"));

    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit most{100, 100};
        setrlimit(RLIMIT_FSIZE, &most);
        korvanta::Remembered remembered;
        remembered.KeepIn(korvanta::Remembered::StandardSettings());
        remembered.TaskUsed(path(QStringLiteral("neu.korvanta")));
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (before.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", before);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"korvanta.conf"});
}

// A FIFO where korvanta.conf belongs is never opened (QSettings would wait in open() for ever):
// the values are kept for this run, and the reason names the FIFO.
void TestSettings::fifoAsSettingsIsNotOpened()
{
    QTemporaryDir config;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString file = korvanta::Remembered::StandardFile();
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    QString problem;
    const std::unique_ptr<QSettings> settings = korvanta::Remembered::StandardSettings(&problem);
    if (before.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", before);
    QVERIFY(!settings);
    QCOMPARE(problem, korvanta::kSettingsNotKept.arg(QStringLiteral("korvanta.conf"),
                                                     korvanta::kReadSpecial.arg(korvanta::kReadFifo)));
}

QString TestSettings::screensFile(const QString& name, const QString& json)
{
    const QString file = path(name + QStringLiteral(".json"));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(json.toUtf8());
    return file;
}

QStringList TestSettings::runProgram(const QString& config, const QString& screens, const QString& steps,
                                     const QStringList& arguments)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("HOME"), config);
    environment.insert(QStringLiteral("KORVANTA_SHIM_STEPS"), steps);
    const ProgramRun run = RunReported(arguments, environment);
    if (run.exitCode != 0)
        qWarning("the program ended with %d: %s", run.exitCode, run.errors.constData());
    return run.lines;
}

namespace {

// A screen as Qt's offscreen platform reads it from its configuration file.
QString screen(const char* name, int x, int width, int height)
{
    return QStringLiteral("{\"name\": \"%1\", \"x\": %2, \"y\": 0, \"width\": %3, \"height\": %4, "
                          "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}")
        .arg(QLatin1String(name))
        .arg(x)
        .arg(width)
        .arg(height);
}

QString screens(const QStringList& list)
{
    return QStringLiteral("{\"screens\": [%1]}").arg(list.join(QStringLiteral(", ")));
}

QString lineStarting(const QStringList& lines, const QString& start)
{
    for (const QString& line : lines)
        if (line.startsWith(start))
            return line;
    return {};
}

}  // namespace

void TestSettings::zoomKeptAsFarAsTheScreenHolds_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("wanted");
    QTest::addColumn<double>("zoom");
    // The client area of 852 x 666 and a menu bar of 20 pixels.
    QTest::newRow("fits") << QSize(2000, 1500) << 1.5 << 1.5;
    QTest::newRow("fits exactly") << QSize(1278, 999 + 20) << 1.5 << 1.5;
    QTest::newRow("as large as fits: by the height") << QSize(2000, 768) << 1.5 << 1.12;
    QTest::newRow("as large as fits: by the width") << QSize(1000, 1500) << 1.25 << 1.17;
    QTest::newRow("not below the legible zoom") << QSize(400, 300) << 1.5 << korvanta::kSmallestFittingZoom;
    QTest::newRow("a small zoom the user chose") << QSize(400, 300) << 0.5 << 0.5;
    QTest::newRow("the design's zoom") << QSize(1024, 768) << 1.0 << 1.0;
}

// The zoom a run opens at: the one kept, as far as the screen holds it, with the rules of a first
// start.
void TestSettings::zoomKeptAsFarAsTheScreenHolds()
{
    QFETCH(QSize, available);
    QFETCH(double, wanted);
    QFETCH(double, zoom);
    QCOMPARE(korvanta::FittingZoom(QSize(852, 666), QMargins(0, 20, 0, 0), available, wanted), zoom);
}

void TestSettings::keptAcrossRuns_data()
{
    QTest::addColumn<QString>("firstScreens");
    QTest::addColumn<QString>("steps");  // of the first run
    QTest::addColumn<QString>("secondScreens");
    // The start of the second run's line "window x y", or "" for where a new window opens.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("screenName");  // the second run's screen
    QTest::addColumn<double>("zoom");         // the second run's zoom; 0: fitted below the one kept

    const QString desk = screen("Desk", 0, 2560, 1440);
    const QString office = screen("Office", 2600, 1024, 768);
    QTest::newRow("same screens") << screens(
        {desk, office}) << "trigger actionVergroessern;trigger actionVergroessern;move 300 200;beenden"
                                  << screens({desk, office}) << "window 300 200"
                                  << "Desk" << 1.25;
    QTest::newRow("on the second screen")
        << screens({desk, office}) << "move 2700 40;wait 2000" << screens({desk, office}) << "window 2700 40"
        << "Office" << 1.0;
    QTest::newRow("zoomed out") << screens({desk}) << "trigger actionVerkleinern;move 50 60;beenden"
                                << screens({desk}) << "window 50 60"
                                << "Desk" << 0.9;
    // The second screen is gone: the window opens where a new window opens, on the screen there is.
    QTest::newRow("screen gone") << screens({desk, office})
                                 << "trigger actionVergroessern;move 2700 40;beenden" << screens({desk}) << ""
                                 << "Desk" << 1.1;
    // A zoom the screen cannot hold now: as large as fits, as at a first start; the window moved
    // up where it would stick out below.
    QTest::newRow("screen smaller now") << screens({desk})
                                        << "trigger actionVergroessern;trigger actionVergroessern;"
                                           "trigger actionVergroessern;move 20 30;beenden"
                                        << screens({screen("Beamer", 0, 1024, 768)}) << "window 20"
                                        << "Beamer" << 0.0;
}

// The first run zooms and moves the window and ends; the second run opens at that zoom and place,
// as far as its screens allow, with the task in the start-up state.
void TestSettings::keptAcrossRuns()
{
    QFETCH(QString, firstScreens);
    QFETCH(QString, steps);
    QFETCH(QString, secondScreens);
    QFETCH(QString, window);
    QFETCH(QString, screenName);
    QFETCH(double, zoom);
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString config = path(QStringLiteral("config-") + tag);
    QVERIFY(QDir().mkpath(config));
    const QString first = screensFile(tag + QStringLiteral("-1"), firstScreens);
    const QString second = screensFile(tag + QStringLiteral("-2"), secondScreens);

    // The first run works on a task too: the next run must not bring it back.
    Form1 source;
    source.txtZielx.setText(QStringLiteral("7"));
    click(source.cmdPlus);
    const QString task = path(tag + QStringLiteral(".korvanta"));
    QVERIFY(source.document.SaveTask(task));
    const QStringList before = runProgram(config, first, steps, {task});
    QVERIFY2(before.contains(QStringLiteral("box txtZielx 7")), qPrintable(before.join('\n')));
    QVERIFY2(QFile::exists(config + QStringLiteral("/korvanta/korvanta.conf")),
             qPrintable(before.join('\n')));

    const QStringList after = runProgram(config, second, QString());
    const QString report = after.join('\n');
    QVERIFY2(after.contains(QStringLiteral("box txtZielx 0")), qPrintable(report));
    QVERIFY2(after.contains(QStringLiteral("box txtSchritte 4")), qPrintable(report));
    QCOMPARE(lineStarting(after, QStringLiteral("screen ")), QStringLiteral("screen ") + screenName);
    const QStringList place = lineStarting(after, QStringLiteral("window ")).split(QLatin1Char(' '));
    const QStringList client = lineStarting(after, QStringLiteral("client ")).split(QLatin1Char(' '));
    QCOMPARE(place.size(), 5);
    QCOMPARE(client.size(), 3);
    if (!window.isEmpty()) {
        const QStringList expected = window.split(QLatin1Char(' '));
        QCOMPARE(place.mid(0, expected.size()), expected);
    } else {
        // Where a window opens that remembers no place: a run with settings of its own.
        const QString fresh = path(QStringLiteral("config-frisch-") + tag);
        QVERIFY(QDir().mkpath(fresh));
        const QStringList first = runProgram(fresh, second, QString());
        const QStringList freshPlace = lineStarting(first, QStringLiteral("window ")).split(QLatin1Char(' '));
        QCOMPARE(freshPlace.size(), 5);
        QVERIFY(!first.join('\n').isEmpty());
        QCOMPARE(place.mid(0, 3), freshPlace.mid(0, 3));
    }

    const QSize clientSize(client[1].toInt(), client[2].toInt());
    if (zoom > 0) {
        QCOMPARE(clientSize, korvanta::ZoomedSize(QSize(852, 666), zoom));
    } else {
        // Fitted into the 1024 x 768 screen with its frame and menu bar, as large as fits.
        const QStringList frame = lineStarting(after, QStringLiteral("frame ")).split(QLatin1Char(' '));
        QCOMPARE(frame.size(), 5);
        const QMargins around(frame[1].toInt(), frame[2].toInt() + place[4].toInt() - clientSize.height(),
                              frame[3].toInt(), frame[4].toInt());
        const QSize framed = clientSize.grownBy(around);
        QVERIFY2(framed.width() <= 1024 && framed.height() <= 768, qPrintable(report));
        const double fitted = korvanta::FittingZoom(QSize(852, 666), around, QSize(1024, 768), 1.5);
        QVERIFY(fitted < 1.5);
        QCOMPARE(clientSize, korvanta::ZoomedSize(QSize(852, 666), fitted));
        const QSize larger = korvanta::ZoomedSize(QSize(852, 666), fitted + 0.01).grownBy(around);
        QVERIFY(larger.width() > 1024 || larger.height() > 768);
    }
}

// The recent tasks across runs: the tasks opened in two runs, newest first; a file deleted before
// the third run is gone from the menu there, with the note naming it.
void TestSettings::recentTasksAcrossRuns()
{
    const QString config = path(QStringLiteral("config-zuletzt"));
    QVERIFY(QDir().mkpath(config));
    const QString screensJson =
        screensFile(QStringLiteral("zuletzt"), screens({screen("Desk", 0, 2560, 1440)}));
    Form1 source;
    const QString older = path(QStringLiteral("alt.korvanta"));
    const QString newer = path(QStringLiteral("neu.korvanta"));
    QVERIFY(source.document.SaveTask(older));
    QVERIFY(source.document.SaveTask(newer));

    runProgram(config, screensJson, QString(), {older});
    QStringList lines = runProgram(config, screensJson, QString(), {newer});
    const QString folder = QDir::toNativeSeparators(m_dir.path());
    QCOMPARE(lineStarting(lines, QStringLiteral("menu menuZuletzt ")),
             QStringLiteral("menu menuZuletzt &1  neu.korvanta  (%1) | &2  alt.korvanta  (%1)").arg(folder));

    QVERIFY(QFile::remove(older));
    lines = runProgram(config, screensJson, QStringLiteral("show menuZuletzt"));
    QCOMPARE(lineStarting(lines, QStringLiteral("menu menuZuletzt ")),
             QStringLiteral("menu menuZuletzt &1  neu.korvanta  (%1) | — | %2")
                 .arg(folder, korvanta::kRecentDropped.arg(QStringLiteral("alt.korvanta"))));
    // The start-up state, whatever was opened before.
    QVERIFY(lines.contains(QStringLiteral("list ")));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
