// The program as a whole: "Beenden" and the window's close button end the process at once, also
// from inside a routine that lets events run.
#include <QProcess>
#include <QtTest>

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void quitEndsProcessAtOnce_data();
    void quitEndsProcessAtOnce();
};

void TestApp::quitEndsProcessAtOnce_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("Beenden from the event loop") << "click";
    QTest::newRow("Beenden inside a running routine") << "busy-click";
    QTest::newRow("close button from the event loop") << "close";
    QTest::newRow("close button inside a running routine") << "busy-close";
}

void TestApp::quitEndsProcessAtOnce()
{
    QFETCH(QString, mode);
    QProcess child;
    child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/helper_quit"));
    child.setArguments({mode});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start();
    QVERIFY(child.waitForStarted());
    // The busy routine would give up after 20 s and exit with 3; the event loop would exit with 4.
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(!output.contains("resumed") && !output.contains("returned"), output.constData());
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
