// The recovery file on the real program: work changed and then killed (SIGKILL) or ended with
// "Beenden" comes back at the next start through "Letzte Sitzung wiederherstellen", exactly as it
// was; the offer comes once; two windows at once keep a file each; a damaged file is passed over
// with a note. Each case runs in a data folder of its own, never the user's.
#include "lesson/task_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A run of the real program with the recovery shim in it.
class Run {
public:
    Run(const QString& home, const QByteArray& act, const QByteArray& end = {})
    {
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

private slots:
    void initTestCase();
    void workComesBack_data();
    void workComesBack();
    void beendenDuringASearch();
    void offeredOnce();
    void twoWindowsKeepAFileEach();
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

// An offer not taken is not made again; a run without changes leaves no file.
void TestRecovery::offeredOnce()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        Run first(home.path(), "change", "beenden");
        QVERIFY(!first.linesUpTo(QStringLiteral("ready")).isEmpty());
        QCOMPARE(first.finished(), 0);
    }
    for (const char* offer : {"offer 1", "offer 0"}) {
        Run next(home.path(), "look");
        const QStringList lines = next.allLines();
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.constFirst(), QLatin1String(offer));
        QVERIFY(shown(lines).contains(QStringLiteral("modified 0")));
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
    Run next(home.path(), "restore");
    const QStringList lines = next.allLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.constFirst(), QStringLiteral("offer 1"));
    QCOMPARE(shown(lines), second);
}

// A recovery file that is no task is passed over with a note in the hint bar and removed; the
// window starts as always.
void TestRecovery::damagedFileIsPassedOver()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Where the program keeps its files: learnt from a run that leaves one.
    {
        Run first(home.path(), "change", "beenden");
        QVERIFY(!first.linesUpTo(QStringLiteral("ready")).isEmpty());
        QCOMPARE(first.finished(), 0);
    }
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
