// The program as a whole: the working state the window opens in, and "Beenden" and the window's
// close button, which end the process at once, also from inside a routine that lets events run.
#include "app/form1.h"
#include "window_checks.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>

using namespace korvanta;

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void startUpState();
    void startUpStepColumns();
    void startUpDrawing();
    void quitEndsProcessAtOnce_data();
    void quitEndsProcessAtOnce();
};

namespace {

QString widgetText(const Form1& form, const char* name)
{
    if (auto* edit = form.findChild<QLineEdit*>(QLatin1String(name)))
        return edit->text();
    if (auto* edit = form.findChild<QPlainTextEdit*>(QLatin1String(name)))
        return edit->toPlainText();
    return QStringLiteral("<no box %1>").arg(QLatin1String(name));
}

QColor baseColour(const Form1& form, const QString& name)
{
    return form.findChild<QWidget*>(name)->palette().color(QPalette::Base);
}

}  // namespace

// The texts, the log, the tally and the window state right after start-up, read from the widgets
// once the window has been shown.
void TestApp::startUpState()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(widgetText(form, "txtSchritte"), QStringLiteral("4"));
    QCOMPARE(widgetText(form, "txtN"), QStringLiteral("3"));
    QCOMPARE(widgetText(form, "txtxakt"), QStringLiteral("-10"));
    QCOMPARE(widgetText(form, "txtyakt"), QStringLiteral(" 0"));
    QCOMPARE(widgetText(form, "txtProtokoll"),
             QStringLiteral("\n(- 1, 0) -1  0\n(- 2, 0) -3  0\n(- 3, 0) -6  0\n(- 4, 0)-10  0"));
    QCOMPARE(widgetText(form, "txtAnzahl"), QStringLiteral("0"));
    QCOMPARE(widgetText(form, "txtSammlung"), QString());
    QCOMPARE(widgetText(form, "txtHilfe"), QStringLiteral("Hilfe"));
    QCOMPARE(widgetText(form, "txtSkala"), QStringLiteral("12"));
    QCOMPARE(form.results.foundCount(), 0);

    // One count, the default walk's endpoint, and nothing anywhere else.
    QCOMPARE(TallyTotal(form), quint64(1));
    QCOMPARE(form.tally.PayAndRead().countAt(-10, 0), quint64(1));

    const std::array<QString, 4> names = {QStringLiteral("  nach links"), QStringLiteral("  nach rechts"),
                                          QStringLiteral("  nach unten"), QStringLiteral("  nach oben")};
    QCOMPARE(form.hints.directionNames(), names);

    // The step count did not change, so the direction labels keep their designer place.
    for (const char* label : {"Label14(0)", "Label14(1)"})
        QCOMPARE(form.findChild<QWidget*>(QLatin1String(label))->x(), 2640 / 15);
}

// Columns 0..3 shown, the others hidden; lengths " 1" to " 29"; the four active length boxes on
// the lower row in light red, the hidden ones where and as the designer left them.
void TestApp::startUpStepColumns()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QColor designerBase =
        form.findChild<QWidget*>(QStringLiteral("txtds(28)"))->palette().color(QPalette::Base);
    QVERIFY(designerBase != QColor(255, 0, 0));
    for (int i = 0; i < kStepColumns; ++i) {
        const bool active = i <= 3;
        for (const char* rowName : {"txtBis", "txtVon", "txtSchritt", "txtds"}) {
            const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(rowName)).arg(i);
            QWidget* box = form.findChild<QWidget*>(name);
            QVERIFY2(box->isVisible() == active, qPrintable(name));
        }
        const QString length = QStringLiteral("txtds(%1)").arg(i);
        QCOMPARE(form.findChild<QLineEdit*>(length)->text(), QStringLiteral(" %1").arg(i + 1));
        QCOMPARE(form.findChild<QWidget*>(length)->y(), (active ? 2160 : 2040) / 15);
        QCOMPARE(baseColour(form, length), active ? QColor(255, 0, 0) : designerBase);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("txtSchritt(%1)").arg(i))->text(),
                 QStringLiteral("0"));
    }
    // What the user sees: a light-red box on the lower row.
    QWidget* frame = form.findChild<QWidget*>(QStringLiteral("Frame1"));
    const QImage frameImage = frame->grab().toImage();
    const QPoint inside =
        form.findChild<QWidget*>(QStringLiteral("txtds(2)"))->geometry().topLeft() + QPoint(4, 18);
    QVERIFY(surface::near(frameImage.pixelColor(inside), QColor(255, 0, 0)));
}

// The surface shows the grid at scale 12, the black origin dot and the dark-red endpoint dot at
// (-10, 0), and not the walk's path.
void TestApp::startUpDrawing()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = form.picWeg.image();
    using namespace surface;
    QVERIFY(near(at(image, 0, 0), kBlack));
    QVERIFY(near(at(image, -10, 0), kDarkRed));
    QVERIFY(near(at(image, 5, 5), kGridGrey, 0));
    QVERIFY(near(at(image, 0, 7.5), kAxisGrey, 0));
    QVERIFY(near(at(image, 7.5, 0), kAxisGrey, 0));
    QVERIFY(near(at(image, 5.5, 5.5), kWhite, 0));
    QCOMPARE(countAll(image, kBlue), 0);
    QCOMPARE(countAll(image, kRed), 0);
    // The screen shows the same picture.
    const QImage shown = form.picWeg.widget()->grab().toImage();
    QVERIFY(near(shown.pixelColor(1 + column(-10, 12), 1 + row(0, 12)), kDarkRed));
}

void TestApp::quitEndsProcessAtOnce_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("Beenden from the event loop") << "click";
    QTest::newRow("Beenden inside a running routine") << "busy-click";
    QTest::newRow("close button from the event loop") << "close";
    QTest::newRow("close button inside a running routine") << "busy-close";
    QTest::newRow("Beenden during a target search") << "search-click";
    QTest::newRow("close button during a target search") << "search-close";
    QTest::newRow("menu Beenden from the event loop") << "menu";
    QTest::newRow("menu Beenden during a target search") << "search-menu";
    QTest::newRow("Ctrl+Q from the event loop") << "shortcut";
    QTest::newRow("Ctrl+Q inside a running routine") << "busy-shortcut";
    QTest::newRow("Ctrl+Q during a target search") << "search-shortcut";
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
    // The busy routine would give up after 20 s and exit with 3, a search that ends would exit with
    // 3 too; the event loop would exit with 4.
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(!output.contains("resumed") && !output.contains("returned"), output.constData());
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
