// The recovery file on the real program: work changed and then killed (SIGKILL) or ended with
// "Beenden" comes back at the next start through "Letzte Sitzung wiederherstellen", exactly as it
// was; the offer comes once; two windows at once keep a file each; a damaged file is passed over
// with a note. Each case runs in a data folder of its own, never the user's.
#include "app/form1.h"
#include "lesson/lesson_texts.h"
#include "lesson/task_file.h"
#include "scratch_home.h"
#include "toolkit/event_loop.h"
#include "toolkit/zoom.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QStyleOptionFrame>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A run of the real program with the recovery shim in it.
class Run {
public:
    // `fileLimit`: the most bytes the program may write into any one file (0: no limit), as a
    // full disk would stop it: a write beyond fails, with SIGXFSZ ignored.
    Run(const QString& home, const QByteArray& act, const QByteArray& end = {}, rlim_t fileLimit = 0)
    {
        if (fileLimit > 0)
            m_child.setChildProcessModifier([fileLimit] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit most{fileLimit, fileLimit};
                setrlimit(RLIMIT_FSIZE, &most);
            });
        m_child.setProgram(qEnvironmentVariable("KORVANTA_BIN"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/daten"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/einstellungen"));
        environment.insert(QStringLiteral("LD_PRELOAD"),
                           QCoreApplication::applicationDirPath()
                               + QStringLiteral("/libkorvanta_recovery_shim.so"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           qEnvironmentVariable("ASAN_OPTIONS")
                               + QStringLiteral(":verify_asan_link_order=0"));
        environment.insert(QStringLiteral("KORVANTA_RECOVERY_ACT"), QString::fromLatin1(act));
        environment.insert(QStringLiteral("KORVANTA_RECOVERY_END"), QString::fromLatin1(end));
        m_child.setProcessEnvironment(environment);
        m_child.start();
    }
    ~Run()
    {
        if (m_child.state() != QProcess::NotRunning) {
            m_child.kill();
            m_child.waitForFinished();
        }
    }

    // The lines printed up to and including one that starts with `last`; empty when none came.
    QStringList linesUpTo(const QString& last)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            while (m_child.canReadLine()) {
                const QString line = QString::fromUtf8(m_child.readLine()).chopped(1);
                m_lines << line;
                if (line.startsWith(last))
                    return m_lines;
            }
            if (!m_child.waitForReadyRead(1000) && m_child.state() == QProcess::NotRunning
                && !m_child.canReadLine())
                break;
        }
        return {};
    }
    // Waits for the end: its exit code, or -1 when it did not end normally.
    int finished()
    {
        if (m_child.state() != QProcess::NotRunning && !m_child.waitForFinished(60000))
            return -2;
        return m_child.exitStatus() == QProcess::NormalExit ? m_child.exitCode() : -1;
    }
    void kill()
    {
        m_child.kill();  // SIGKILL: nothing runs on
        m_child.waitForFinished();
    }
    QStringList allLines()
    {
        finished();
        linesUpTo(QStringLiteral("\x01"));
        return m_lines;
    }

private:
    QProcess m_child;
    QStringList m_lines;
};

// What the window showed: the boxes, the list, the title and its mark, in the order printed.
QStringList shown(const QStringList& lines)
{
    QStringList window;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("box ")) || line.startsWith(QLatin1String("list "))
            || line.startsWith(QLatin1String("title ")) || line.startsWith(QLatin1String("modified ")))
            window << line;
    }
    return window;
}

// A first run in `home` that changes the window and ends with "Beenden", leaving its session
// behind: whether it reported its window and ended normally.
bool leftASession(const QString& home)
{
    Run first(home, "change", "beenden");
    const bool reported = !first.linesUpTo(QStringLiteral("ready")).isEmpty();
    return reported && first.finished() == 0;
}

QStringList recoveryFiles(const QString& home, const QString& pattern = QStringLiteral("sitzung-*.korvanta"))
{
    QStringList files;
    QDirIterator it(home + QStringLiteral("/daten"), {pattern}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Waits until the program has written this many recovery files (it writes within a few seconds of
// a change); returns them.
QStringList waitForFiles(const QString& home, qsizetype count)
{
    QElapsedTimer waited;
    waited.start();
    while (recoveryFiles(home).size() < count && waited.elapsed() < 30000)
        QTest::qWait(50);
    return recoveryFiles(home);
}

}  // namespace

class TestRecovery : public QObject {
    Q_OBJECT

    ScratchHome m_scratch;  // the data folder of the windows this program builds itself

private slots:
    void initTestCase();
    void workComesBack_data();
    void workComesBack();
    void beendenDuringASearch();
    void offeredUntilTakenOrDismissed();
    void twoWindowsKeepAFileEach();
    void damagedNewestKeepsTheOlder();
    void restoreThenKillKeepsTheSession();
    void typingDuringASearchIsKept_data();
    void typingDuringASearchIsKept();
    void longBoxComesBackCut();
    void listBeyondTheLimitComesBackCut();
    void failedWriteKeepsTheFileAndSaysSo();
    void unwritableDataFolderIsSaid();
    void fifosInTheFolderDoNotHang();
    void hintsFitTheHintBar();
    void offerInFullScreen_data();
    void offerInFullScreen();
    void damagedFileIsPassedOver();
    void killedCleanWindowLeavesNothing();
};

void TestRecovery::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("KORVANTA_BIN"))
        QSKIP("KORVANTA_BIN names no program");
}

void TestRecovery::workComesBack_data()
{
    QTest::addColumn<QByteArray>("end");  // empty: killed with SIGKILL
    QTest::newRow("SIGKILL after a change") << QByteArray();
    QTest::newRow("Beenden after a change") << QByteArray("beenden");
}

// The window of the first run, changed and then ended, is the window the second run restores: every
// box, the list, the title with its changed mark. The file the first run left is a valid task.
void TestRecovery::workComesBack()
{
    QFETCH(QByteArray, end);
    const bool killed = end.isEmpty();
    QTemporaryDir home;
    QVERIFY(home.isValid());

    QStringList before;
    {
        Run first(home.path(), "change", end);
        const QStringList lines = first.linesUpTo(QStringLiteral("ready"));
        QVERIFY2(!lines.isEmpty(), "the first run reported nothing");
        QCOMPARE(lines.constFirst(), QStringLiteral("offer 0"));
        before = shown(lines);
        QVERIFY(before.contains(QStringLiteral("box txtZielx 70")));
        QVERIFY(before.contains(QStringLiteral("modified 1")));
        if (killed) {
            QCOMPARE(waitForFiles(home.path(), 1).size(), 1);
            first.kill();
        } else
            QCOMPARE(first.finished(), 0);
    }
    const QStringList files = recoveryFiles(home.path());
    QCOMPARE(files.size(), 1);
    QFile file(files.constFirst());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const korvanta::TaskReading reading = korvanta::readTask(file.readAll());
    QVERIFY2(reading.task, qPrintable(reading.problem));
    QCOMPARE(reading.task->zielX, QStringLiteral("70"));
    file.close();

    Run second(home.path(), "restore");
    const QStringList lines = second.allLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    QCOMPARE(shown(lines), before);
}

// "Beenden" during a search ends the program at once (the search does not return) and keeps the
// window as it was at that moment: the next start offers it, with its 23 steps.
void TestRecovery::beendenDuringASearch()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        Run first(home.path(), "change", "search");
        QVERIFY(!first.linesUpTo(QStringLiteral("ending")).isEmpty());
        QCOMPARE(first.finished(), 0);
        QVERIFY(!first.allLines().contains(QStringLiteral("search returned")));
    }
    Run next(home.path(), "restore");
    const QStringList lines = next.allLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    QVERIFY2(shown(lines).contains(QStringLiteral("box txtSchritte  23")),
             qPrintable(shown(lines).filter(QStringLiteral("txtSchritte")).join(u'|')));
    QVERIFY(shown(lines).contains(QStringLiteral("box txtZielx 70")));
    QVERIFY(shown(lines).contains(QStringLiteral("box txtZiely 0.5")));
}

// An offer not taken is made again at every start, until "Verwerfen" in the bar deletes it; a
// run without changes leaves no file.
void TestRecovery::offeredUntilTakenOrDismissed()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY2(leftASession(home.path()), "the first run reported nothing or did not end normally");
    QStringList clientSize;
    int barBottom = 0;
    const std::pair<const char*, const char*> runs[] = {
        {"look", "offer 1"}, {"look", "offer 1"}, {"dismiss", "offer 1"}, {"look", "offer 0"}};
    for (const auto& [act, offer] : runs) {
        Run next(home.path(), act);
        const QStringList lines = next.allLines();
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.constFirst(), QLatin1String(offer));
        QVERIFY(shown(lines).contains(QStringLiteral("modified 0")));
        // The bar shows the offer while it stands; after "Verwerfen" it is gone.
        const QStringList bar = lines.filter(QRegularExpression(QStringLiteral("^bar ")));
        QCOMPARE(bar.size(), 1);
        const bool barShown = QByteArray(act) == "look" && QByteArray(offer) == "offer 1";
        QCOMPARE(bar.constFirst().startsWith(QLatin1String("bar 1 Nicht gespeicherte Arbeit vom ")), barShown);
        // With the bar or without, the client area keeps its size right below what stands above
        // it, and the window is just as tall as both.
        const QStringList layout = lines.filter(QRegularExpression(QStringLiteral("^layout ")));
        QCOMPARE(layout.size(), 1);
        const QStringList numbers = layout.constFirst().split(u' ');
        QCOMPARE(numbers.size(), 7);
        QCOMPARE(numbers.mid(1, 2), (QStringList{"0", numbers[5]}));
        QCOMPARE(numbers[6].toInt(), numbers[5].toInt() + numbers[4].toInt());
        if (clientSize.isEmpty())
            clientSize = numbers.mid(3, 2);
        QCOMPARE(numbers.mid(3, 2), clientSize);
        if (barShown)
            barBottom = numbers[5].toInt();
        else
            QVERIFY(numbers[5].toInt() < barBottom);  // the menu bar alone ends higher
    }
    QCOMPARE(recoveryFiles(home.path()), QStringList());
}

// Two windows at once: each writes its own file, the second is offered nothing of the first while
// it runs, and after both were killed the next start offers their work.
void TestRecovery::twoWindowsKeepAFileEach()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QStringList second;
    {
        Run a(home.path(), "change");
        QVERIFY(!a.linesUpTo(QStringLiteral("ready")).isEmpty());
        QCOMPARE(waitForFiles(home.path(), 1).size(), 1);
        Run b(home.path(), "change");
        const QStringList lines = b.linesUpTo(QStringLiteral("ready"));
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.constFirst(), QStringLiteral("offer 0"));
        second = shown(lines);
        QCOMPARE(waitForFiles(home.path(), 2).size(), 2);
        a.kill();
        b.kill();
    }
    // Both are offered, the newest first; restoring it leaves the other offered at the next start.
    {
        Run next(home.path(), "restore");
        const QStringList lines = next.allLines();
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
        QCOMPARE(shown(lines), second);
    }
    Run last(home.path(), "look");
    const QStringList lines = last.allLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    const QStringList bar = lines.filter(QRegularExpression(QStringLiteral("^bar 1 ")));
    QCOMPARE(bar.size(), 1);
    QVERIFY2(bar.constFirst().contains(QStringLiteral("„Unbenannt“")), qPrintable(bar.constFirst()));
}

// The bar names how many sessions wait; a damaged newest file is set aside (not deleted) and the
// older good one is still offered.
void TestRecovery::damagedNewestKeepsTheOlder()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        Run a(home.path(), "change");
        QVERIFY(!a.linesUpTo(QStringLiteral("ready")).isEmpty());
        QCOMPARE(waitForFiles(home.path(), 1).size(), 1);
        Run b(home.path(), "change");
        QVERIFY(!b.linesUpTo(QStringLiteral("ready")).isEmpty());
        QCOMPARE(waitForFiles(home.path(), 2).size(), 2);
        a.kill();
        b.kill();
    }
    {
        Run look(home.path(), "look");
        const QStringList bar = look.allLines().filter(QRegularExpression(QStringLiteral("^bar 1 ")));
        QCOMPARE(bar.size(), 1);
        QVERIFY2(bar.constFirst().endsWith(QStringLiteral("(die neueste von 2 Sitzungen)")),
                 qPrintable(bar.constFirst()));
    }
    QStringList files = recoveryFiles(home.path());
    std::sort(files.begin(), files.end(), [](const QString& x, const QString& y) {
        return QFileInfo(x).lastModified() > QFileInfo(y).lastModified();
    });
    QCOMPARE(files.size(), 2);
    QFile newest(files.constFirst());
    QVERIFY(newest.open(QIODevice::ReadWrite));
    newest.resize(newest.size() / 2);
    // Still the newest, whatever the clock did between the two writes.
    QVERIFY(newest.setFileTime(QFileInfo(files.constLast()).lastModified().addSecs(60),
                               QFileDevice::FileModificationTime));
    newest.close();

    Run next(home.path(), "look");
    const QStringList lines = next.allLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    const QStringList hints = lines.filter(QRegularExpression(QStringLiteral("^hint ")));
    QCOMPARE(hints, QStringList{QStringLiteral("hint ") + korvanta::kRecoverySetAside});
    QCOMPARE(recoveryFiles(home.path()), QStringList{files.constLast()});
    const QFileInfo newestInfo(files.constFirst());
    QVERIFY(QFileInfo::exists(newestInfo.path() + QStringLiteral("/beiseite-") + newestInfo.fileName()));
}

// Restoring writes this window's own file before the offered one goes: killed right after the
// restore, the next start offers the session still.
void TestRecovery::restoreThenKillKeepsTheSession()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QStringList before;
    {
        Run first(home.path(), "change", "beenden");
        before = shown(first.linesUpTo(QStringLiteral("ready")));
        QCOMPARE(first.finished(), 0);
    }
    {
        Run restoring(home.path(), "restore-kill");
        const QStringList lines = restoring.linesUpTo(QStringLiteral("ready"));
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
        restoring.kill();
    }
    Run next(home.path(), "restore");
    const QStringList lines = next.allLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    QCOMPARE(shown(lines), before);
}

void TestRecovery::typingDuringASearchIsKept_data()
{
    QTest::addColumn<QByteArray>("end");  // empty: killed with SIGKILL
    QTest::newRow("SIGKILL") << QByteArray();
    QTest::newRow("Beenden") << QByteArray("beenden");
}

// A key typed into a box while a search runs reaches the recovery file within the usual delay and
// at "Beenden": the next start brings back the target typed during the search.
void TestRecovery::typingDuringASearchIsKept()
{
    QFETCH(QByteArray, end);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        Run first(home.path(), "search-type", end);
        const QStringList lines = first.linesUpTo(QStringLiteral("ready"));
        QVERIFY(!lines.isEmpty());
        QVERIFY2(shown(lines).contains(QStringLiteral("box txtZielx 07")), qPrintable(lines.join(u'\n')));
        if (end.isEmpty())
            first.kill();
        else
            QCOMPARE(first.finished(), 0);
    }
    Run next(home.path(), "restore");
    const QStringList lines = next.allLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    QVERIFY2(shown(lines).contains(QStringLiteral("box txtZielx 07")), qPrintable(lines.join(u'\n')));
    QVERIFY(shown(lines).contains(QStringLiteral("box txtZiely 0.5")));
    QVERIFY(shown(lines).contains(QStringLiteral("box txtSchritte  23")));
}

// A box longer than a task file holds is kept cut to what it holds, and the rest of the session
// with it; the restore says what was cut.
void TestRecovery::longBoxComesBackCut()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        Run first(home.path(), "long");
        QVERIFY(!first.linesUpTo(QStringLiteral("ready")).isEmpty());
        QCOMPARE(waitForFiles(home.path(), 1).size(), 1);
        QTest::qWait(2000);  // the write after "+ 1"
        first.kill();
    }
    Run next(home.path(), "restore");
    const QStringList lines = next.allLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    // The digits typed after the box's "0", cut to the box's limit.
    const QString typed = (QStringLiteral("0") + QString(1500, u'1')).left(korvanta::kMaxBoxText);
    QVERIFY2(shown(lines).contains(QStringLiteral("box txtZiely ") + typed),
             qPrintable(shown(lines).filter(QStringLiteral("txtZiely")).join(u'|').left(200)));
    QVERIFY(shown(lines).contains(QStringLiteral("box txtSchritte  5")));
    QVERIFY(shown(lines).contains(QStringLiteral("modified 1")));
    const QStringList hints = lines.filter(QRegularExpression(QStringLiteral("^hint ")));
    QCOMPARE(hints.size(), 1);
    QCOMPARE(hints.constFirst(),
             QStringLiteral("hint ") + korvanta::kRecoveryCutBox.arg(QStringLiteral("ziel.y")).arg(korvanta::kMaxBoxText));
}

// A file an earlier run wrote with a list beyond what a task file holds is offered with the list cut
// after its last whole row, not set aside.
void TestRecovery::listBeyondTheLimitComesBackCut()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY2(leftASession(home.path()), "the first run reported nothing or did not end normally");
    const QStringList files = recoveryFiles(home.path());
    QCOMPARE(files.size(), 1);
    QFile file(files.constFirst());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject task = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    const QString row = QStringLiteral("1 | 0 1 2 3 3 | ") + QString(80, u'x');
    QJsonArray rows;
    for (qsizetype length = 0; length <= korvanta::kMaxListText; length += row.size() + 2)
        rows.append(row);
    task[QStringLiteral("liste")] = rows;
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(task).toJson());
    file.close();
    const qsizetype kept = (korvanta::kMaxListText + 2) / (row.size() + 2);

    Run next(home.path(), "restore");
    const QStringList lines = next.allLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    const QStringList list = lines.filter(QRegularExpression(QStringLiteral("^list ")));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.constFirst().mid(5).split(u'|').size(), 3 * kept);  // two "|" in a row, one between rows
    QVERIFY(shown(lines).contains(QStringLiteral("box txtZielx 70")));
    const QStringList hints = lines.filter(QRegularExpression(QStringLiteral("^hint ")));
    QCOMPARE(hints, QStringList{QStringLiteral("hint ") + korvanta::kRecoveryCutList.arg(korvanta::kMaxListText).arg(kept)});
}

// A write of the recovery file that fails (the program may write no more into a file than its
// first recovery file takes) keeps the file it wrote before whole, and the window says so: the
// hint bar, and the "Datei" entry while nothing is offered.
void TestRecovery::failedWriteKeepsTheFileAndSaysSo()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qint64 size = 0;
    {
        Run measure(home.path(), "change");
        QVERIFY(!measure.linesUpTo(QStringLiteral("ready")).isEmpty());
        const QStringList files = waitForFiles(home.path(), 1);
        QCOMPARE(files.size(), 1);
        size = QFileInfo(files.constFirst()).size();
        measure.kill();
        QVERIFY(QFile::remove(files.constFirst()));
    }
    QStringList before;
    {
        Run first(home.path(), "grow", {}, rlim_t(size + 100));
        const QStringList lines = first.linesUpTo(QStringLiteral("ready"));
        QVERIFY(!lines.isEmpty());
        const QString report = lines.join(u'\n');
        QVERIFY2(lines.contains(QStringLiteral("hint ") + korvanta::kRecoveryWriteHint.arg(korvanta::kSaveTooLarge)),
                 qPrintable(report));
        QVERIFY2(lines.contains(QStringLiteral("entry 0 ")
                                + korvanta::kMenuRecoveryOff.arg(korvanta::kRecoveryWriteShort + QStringLiteral(" – ")
                                                                 + korvanta::kSaveTooLarge)),
                 qPrintable(report));
        first.kill();
    }
    const QStringList files = recoveryFiles(home.path());
    QCOMPARE(files.size(), 1);
    QFile file(files.constFirst());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const korvanta::TaskReading reading = korvanta::readTask(file.readAll());
    QVERIFY2(reading.task, qPrintable(reading.problem));
    QCOMPARE(reading.task->zielY, QStringLiteral("0"));
    QCOMPARE(reading.task->schritte.trimmed(), QStringLiteral("5"));
}

// A data folder that cannot be made (a file stands where it belongs) is said in the hint bar and
// in the greyed "Datei" entry; the window works on.
void TestRecovery::unwritableDataFolderIsSaid()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("daten"))));
    QFile blocker(home.filePath(QStringLiteral("daten/korvanta")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Run run(home.path(), "change", "beenden");
    const QStringList lines = run.linesUpTo(QStringLiteral("ready"));
    QVERIFY(!lines.isEmpty());
    QCOMPARE(run.finished(), 0);
    QVERIFY2(lines.contains(QStringLiteral("hint ") + korvanta::kRecoveryFolderHint), qPrintable(lines.join(u'\n')));
    QVERIFY(lines.contains(QStringLiteral("entry 0 ") + korvanta::kMenuRecoveryOff.arg(korvanta::kRecoveryFolderShort)));
    QVERIFY(shown(lines).contains(QStringLiteral("box txtZielx 70")));
}

// FIFOs in the recovery folder, as a session's file, its lock or its file name, never hold the
// start: the regular sessions are offered, the FIFOs are left alone.
void TestRecovery::fifosInTheFolderDoNotHang()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY2(leftASession(home.path()), "the first run reported nothing or did not end normally");
    const QStringList files = recoveryFiles(home.path());
    QCOMPARE(files.size(), 1);
    const QString folder = QFileInfo(files.constFirst()).path();
    const QString beside = QString(files.constFirst()).replace(QStringLiteral(".korvanta"), QStringLiteral(".datei"));
    QFile::remove(beside);
    for (const QString& fifo : {folder + QStringLiteral("/sitzung-1-1.korvanta"), folder + QStringLiteral("/sitzung-2-2.lock"),
                                beside})
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QVERIFY(QFile::copy(files.constFirst(), folder + QStringLiteral("/sitzung-2-2.korvanta")));

    Run next(home.path(), "restore");
    const QStringList lines = next.allLines();
    QVERIFY2(!lines.isEmpty(), "the start hung on a FIFO");
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    QVERIFY(shown(lines).contains(QStringLiteral("box txtZielx 70")));
    QCOMPARE(next.finished(), 0);
}

// Every line the recovery writes into the hint bar stands there whole, with the longest reasons it
// names.
void TestRecovery::hintsFitTheHintBar()
{
    using namespace korvanta;
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList hints{kRecoveryFolderHint, kRecoverySetAside, kRecoveryWriteBack, kRecoveryCutSeveral,
                      kRecoveryCutBox.arg(QStringLiteral("spalten[28].weg")).arg(kMaxBoxText),
                      kRecoveryCutList.arg(kMaxListText).arg(kMaxListText / 2)};
    for (const QString& reason : {kSaveDiskFull, kSaveTooLarge, kSaveIncomplete, kSaveFolderLocked.arg(QStringLiteral("/home/lehrer/.local/share/korvanta"))})
        hints << kRecoveryWriteHint.arg(reason);
    auto* bar = form.findChild<QLineEdit*>(QStringLiteral("txtHilfe"));
    QVERIFY(bar);
    for (const QString& hint : hints) {
        form.hints.ShowHint(hint);
        Refresher::flush();
        QCOMPARE(bar->text(), hint);
        QStyleOptionFrame option;
        option.initFrom(bar);
        const QRect inside = bar->style()->subElementRect(QStyle::SE_LineEditContents, &option, bar);
        QVERIFY2(bar->fontMetrics().horizontalAdvance(hint) <= inside.width() - 4,
                 qPrintable(QStringLiteral("%1: %2 of %3 px").arg(hint).arg(bar->fontMetrics().horizontalAdvance(hint)).arg(inside.width())));
    }
}

// In Vollbild the offer stands right above the client area, which takes the room below it at the
// largest zoom that fits, in the middle: nothing of it covered or cut. The bar's buttons stay on the
// screen and take their keys; the menus' keys still open their menus. Leaving Vollbild brings back
// the window as it was; "Verwerfen" in Vollbild gives the room back to the client area (at the
// screen's height when it stood at the largest zoom, at its own zoom when it was zoomed down), and
// the window left afterwards is the window without the bar.
void TestRecovery::offerInFullScreen_data()
{
    QTest::addColumn<bool>("zoomedDown");
    QTest::newRow("at the largest zoom") << false;
    QTest::newRow("zoomed down a step") << true;
}

void TestRecovery::offerInFullScreen()
{
    using namespace korvanta;
    QFETCH(bool, zoomedDown);
    const QSize design(852, 666);
    // A session an ended window left: its file, with no window holding its lock.
    QVERIFY(QDir().mkpath(SessionRecovery::Folder()));
    QFile left(SessionRecovery::Folder() + QStringLiteral("/sitzung-1-1.korvanta"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    {
        Form1 other;
        left.write(writeTask(other.document.CurrentTask()));
    }
    left.close();

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.recovery.Begin();
    QVERIFY(form.recovery.hasOffer());
    auto* bar = form.findChild<QToolBar*>(QStringLiteral("recoveryBar"));
    auto* restore = form.findChild<QPushButton*>(QStringLiteral("recoveryRestore"));
    auto* dismiss = form.findChild<QPushButton*>(QStringLiteral("recoveryDismiss"));
    auto* text = form.findChild<QLabel*>(QStringLiteral("recoveryText"));
    QVERIFY(bar && restore && dismiss && text);
    QVERIFY(bar->isVisible());
    const auto rectIn = [&form](QWidget* widget) { return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size()); };
    // The offer in words stands whole in the bar, left of its buttons.
    const auto checkText = [&] {
        QVERIFY(text->isVisible());
        QVERIFY2(text->contentsRect().width() >= text->fontMetrics().horizontalAdvance(text->text()),
                 qPrintable(QStringLiteral("%1 px for %2").arg(text->contentsRect().width()).arg(text->text())));
        QVERIFY(rectIn(bar).contains(rectIn(text)));
        QVERIFY(rectIn(text).right() < rectIn(restore).left());
    };
    QVERIFY(text->text().startsWith(QStringLiteral("Nicht gespeicherte Arbeit vom ")));
    Refresher::flush();
    checkText();
    if (QTest::currentTestFailed())
        return;
    const QRect normal = form.geometry();
    const double zoomBefore = form.zoom.factor();
    const QRect clientBefore = rectIn(form.clientArea());
    const QRect screen = form.screen()->geometry();
    const auto press = [&form](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form, key, modifiers);
    };

    // The bar right above the client area, as wide as it; the client area whole, at its zoom, in
    // the middle of the room below the bar; every part on the screen.
    const auto checkFullScreen = [&](double zoom, bool withBar) {
        QTRY_COMPARE(form.geometry(), screen);
        Refresher::flush();
        QCOMPARE(bar->isVisible(), withBar);
        const QRect client = rectIn(form.clientArea());
        QCOMPARE(client.size(), ZoomedSize(design, zoom));
        const int barHeight = withBar ? bar->height() : 0;
        QVERIFY(QRect(QPoint(0, barHeight), screen.size() - QSize(0, barHeight)).contains(client));
        QVERIFY2(qAbs(client.left() - (screen.width() - 1 - client.right())) <= 1, qPrintable(QString::number(zoom)));
        QVERIFY2(qAbs(client.top() - barHeight - (screen.height() - 1 - client.bottom())) <= 1,
                 qPrintable(QString::number(zoom)));
        if (withBar) {
            QVERIFY(barHeight > 0);
            QCOMPARE(rectIn(bar), QRect(client.left(), client.top() - barHeight, client.width(), barHeight));
            for (QPushButton* button : {restore, dismiss})
                QVERIFY(rectIn(bar).contains(rectIn(button)));
            checkText();
        }
    };

    press(Qt::Key_F11);
    QVERIFY(form.zoom.fullScreen());
    const double withBar = FillingZoom(design, screen.size() - QSize(0, bar->sizeHint().height()));
    QCOMPARE(form.zoom.factor(), withBar);
    checkFullScreen(withBar, true);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(withBar < FillingZoom(design, screen.size()));

    // The menus' keys open their menus with the bar's buttons beside them.
    form.txtZielx.widget()->setFocus(Qt::OtherFocusReason);
    for (const auto& [key, name] : {std::pair{Qt::Key_D, "menuDatei"}, std::pair{Qt::Key_W, "menuAuswerten"}}) {
        QTest::keyClick(form.txtZielx.widget(), key, Qt::AltModifier);
        auto* opened = form.findChild<QMenu*>(QLatin1String(name));
        QTRY_COMPARE(QApplication::activePopupWidget(), opened);
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QVERIFY(form.recovery.hasOffer());
    // Tab goes round the window and through the bar's buttons.
    bool restoreReached = false;
    bool dismissReached = false;
    for (int i = 0; i < 400 && !(restoreReached && dismissReached); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        restoreReached |= QApplication::focusWidget() == restore;
        dismissReached |= QApplication::focusWidget() == dismiss;
    }
    QVERIFY(restoreReached && dismissReached);
    QVERIFY(form.recovery.hasOffer());
    form.txtZielx.widget()->setFocus(Qt::OtherFocusReason);

    // Left with the bar: the window as it was.
    press(Qt::Key_F11);
    QVERIFY(!form.zoom.fullScreen());
    QTRY_COMPARE(form.geometry(), normal);
    QCOMPARE(form.zoom.factor(), zoomBefore);
    QCOMPARE(rectIn(form.clientArea()), clientBefore);
    QVERIFY(bar->isVisible() && form.menuBar()->isVisible());

    // "Verwerfen" by its key in Vollbild gives the room back: the client area fills the screen's
    // height when it stood at the largest zoom, and keeps its zoom when it was zoomed down.
    press(Qt::Key_F11);
    checkFullScreen(withBar, true);
    if (QTest::currentTestFailed())
        return;
    if (zoomedDown) {
        press(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form.zoom.factor(), ZoomStepDown(withBar));
        checkFullScreen(ZoomStepDown(withBar), true);
        if (QTest::currentTestFailed())
            return;
    }
    QTest::keyClick(form.txtZielx.widget(), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(!form.recovery.hasOffer());
    const double after = zoomedDown ? ZoomStepDown(withBar) : FillingZoom(design, screen.size());
    QCOMPARE(form.zoom.factor(), after);
    checkFullScreen(after, false);
    if (QTest::currentTestFailed())
        return;

    // Left without the bar: the client area right below the menu bar, at the zoom before.
    press(Qt::Key_F11);
    QVERIFY(!form.zoom.fullScreen());
    QCOMPARE(form.zoom.factor(), zoomBefore);
    QTRY_COMPARE(form.size(), normal.size() - QSize(0, bar->height()));
    QCOMPARE(rectIn(form.clientArea()), clientBefore.translated(0, -bar->height()));
    QCOMPARE(rectIn(form.clientArea()).top(), form.menuBar()->geometry().bottom() + 1);
}

// A recovery file that is no task is passed over with a note in the hint bar and removed; the
// window starts as always.
void TestRecovery::damagedFileIsPassedOver()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Where the program keeps its files: learnt from a run that leaves one.
    QVERIFY2(leftASession(home.path()), "the first run reported nothing or did not end normally");
    const QStringList files = recoveryFiles(home.path());
    QCOMPARE(files.size(), 1);
    QFile damaged(files.constFirst());
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("{\"format\": \"korvanta-aufgabe\", \"vers");
    damaged.close();

    Run next(home.path(), "look");
    const QStringList lines = next.allLines();
    QCOMPARE(next.finished(), 0);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 0"));
    const QStringList hints = lines.filter(QRegularExpression(QStringLiteral("^hint ")));
    QCOMPARE(hints.size(), 1);
    QVERIFY2(hints.constFirst().contains(QStringLiteral("beschädigt")), qPrintable(hints.constFirst()));
    QVERIFY(shown(lines).contains(QStringLiteral("box txtZielx 0")));
    QCOMPARE(recoveryFiles(home.path()), QStringList());
}

// A window killed with nothing unsaved keeps no recovery file, only the lock its process held;
// the next start takes that lock from the ended process and removes it, and its own end removes
// its own: nothing gathers in the folder run after run.
void TestRecovery::killedCleanWindowLeavesNothing()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        Run killed(home.path(), "wait");
        QVERIFY(!killed.linesUpTo(QStringLiteral("ready")).isEmpty());
        QCOMPARE(recoveryFiles(home.path(), QStringLiteral("sitzung-*.lock")).size(), 1);
        killed.kill();
    }
    QCOMPARE(recoveryFiles(home.path(), QStringLiteral("sitzung-*")).size(), 1);
    Run next(home.path(), "look");
    QVERIFY(!next.allLines().isEmpty());
    QCOMPARE(next.finished(), 0);
    QCOMPARE(recoveryFiles(home.path(), QStringLiteral("sitzung-*")), QStringList());
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
