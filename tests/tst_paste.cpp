// Pasting into the result list and the log on a real X display (an Xvfb screen from xvfb-run, the
// xcb platform): the X clipboard and selection are what a teacher meets, never owned since login
// or left without an owner by a program that copied and quit. Every way of pasting (Strg+V,
// Umschalt+Einfg, the context menu's "Einfügen", the middle click) leaves the box as it was and the
// program running; while a program owns the text, each of them pastes it.
//
// The window runs in helper_paste, a child process, so that a crash shows as the child's signal.
// Skips when xvfb-run or Xvfb is missing (scripts/setup.sh installs them).
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

const QStringList kBoxes{QStringLiteral("txtSammlung"), QStringLiteral("txtProtokoll")};
const QStringList kWays{QStringLiteral("Strg+V"), QStringLiteral("Umschalt+Einfg"), QStringLiteral("Einfuegen"),
                        QStringLiteral("Mittelklick")};

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// One X display of its own, and the children started on it, each in a home and working folder of
// their own.
class TestDisplay {
public:
    ~TestDisplay()
    {
        for (QProcess* child : m_children) {
            child->kill();
            child->waitForFinished(5000);
            delete child;
        }
        if (m_server.state() != QProcess::NotRunning) {
            m_server.closeWriteChannel();  // the command xvfb-run runs ends; so does the server
            if (!m_server.waitForFinished(10000)) {
                m_server.terminate();
                m_server.waitForFinished(5000);
            }
        }
    }

    // Returns an empty text, or what went wrong.
    QString start()
    {
        if (!m_home.isValid())
            return QStringLiteral("no temporary folder");
        m_server.start(QStringLiteral("xvfb-run"),
                       {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                        QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("echo \"$DISPLAY $XAUTHORITY\"; exec cat >/dev/null")});
        if (!waitFor([this] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; }, 20000)
            || !m_server.canReadLine())
            return QStringLiteral("xvfb-run did not start: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        const QStringList display = QString::fromLocal8Bit(m_server.readLine()).trimmed().split(u' ');
        if (display.size() != 2)
            return QStringLiteral("xvfb-run said no display");
        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"QT_SCALE_FACTOR", "QT_QPA_PLATFORMTHEME", "WAYLAND_DISPLAY"})
            m_environment.remove(QLatin1String(variable));
        m_environment.insert(QStringLiteral("DISPLAY"), display[0]);
        m_environment.insert(QStringLiteral("XAUTHORITY"), display[1]);
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_environment.insert(QStringLiteral("HOME"), m_home.path());
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        return {};
    }

    QProcess* startHelper(const QStringList& arguments)
    {
        auto* child = new QProcess;
        m_children << child;
        child->setProcessEnvironment(m_environment);
        child->setWorkingDirectory(m_home.path());
        child->setProcessChannelMode(QProcess::SeparateChannels);
        child->start(QCoreApplication::applicationDirPath() + QStringLiteral("/helper_paste"), arguments);
        return child;
    }

private:
    QTemporaryDir m_home;
    QProcess m_server;
    QProcessEnvironment m_environment;
    QList<QProcess*> m_children;
};

// Runs the pasting child to its end and checks that it ended by itself and that every box holds
// `expected` after every way of pasting; `when` names the moment in the messages.
void checkPastes(TestDisplay& display, const QString& expected, const QString& when)
{
    QProcess* child = display.startHelper({QStringLiteral("paste")});
    QVERIFY2(child->waitForFinished(60000), qPrintable(QStringLiteral("the pasting window did not end ") + when));
    const QString output = QString::fromUtf8(child->readAllStandardOutput());
    QVERIFY2(child->exitStatus() == QProcess::NormalExit,
             qPrintable(QStringLiteral("the window crashed %1; it had printed:\n").arg(when) + output
                        + QString::fromLocal8Bit(child->readAllStandardError())));
    QVERIFY2(child->exitCode() == 0, qPrintable(output + QString::fromLocal8Bit(child->readAllStandardError())));
    QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.takeLast(), QStringLiteral("done"));
    QStringList wanted;
    for (const QString& box : kBoxes)
        for (const QString& way : kWays)
            wanted << QStringLiteral("%1 %2 %3").arg(box, way, expected);
    QCOMPARE(lines, wanted);
}

}  // namespace

class TestPaste : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* tool : {"xvfb-run", "Xvfb"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is missing (scripts/setup.sh installs it)").arg(QLatin1String(tool))));
    }

    // Nothing was copied on this display since it started: every paste finds nothing.
    void clipboardNeverOwned()
    {
        TestDisplay display;
        const QString failed = display.start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        checkPastes(display, QString(), QStringLiteral("with a clipboard never owned"));
    }

    // Another program copied two lines: each way pastes them, the line break as CR LF. Once that
    // program has quit, the clipboard and the selection have no owner, and each way pastes nothing.
    void ownerCopiesThenQuits()
    {
        TestDisplay display;
        const QString failed = display.start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QProcess* owner = display.startHelper({QStringLiteral("own"), QStringLiteral("eins\nzwei")});
        QVERIFY2(waitFor([owner] { return owner->canReadLine() || owner->state() == QProcess::NotRunning; }, 20000),
                 "the copying program did not start");
        QCOMPARE(QString::fromUtf8(owner->readLine()).trimmed(), QStringLiteral("owned"));
        checkPastes(display, QStringLiteral("eins\\r\\nzwei"), QStringLiteral("while the copying program runs"));
        if (QTest::currentTestFailed())
            return;

        owner->closeWriteChannel();
        QVERIFY2(owner->waitForFinished(20000), "the copying program did not quit");
        QCOMPARE(owner->exitCode(), 0);
        checkPastes(display, QString(), QStringLiteral("after the copying program quit"));
    }
};

QTEST_MAIN(TestPaste)
#include "tst_paste.moc"
