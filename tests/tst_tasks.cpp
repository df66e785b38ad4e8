// Task files through the real window and its menu: round trips, bad files, failed saves, the menu
// entries during a search, "Neu", and the command line of the real program.
#include "app/form1.h"
#include "lesson/task_file.h"
#include "toolkit/event_loop.h"
#include "toolkit/numbers.h"
#include "program_checks.h"
#include "window_checks.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <limits>
#include <memory>

using korvanta::Form1;
using korvanta::kStepColumns;
using korvanta::TextBox;

namespace {

// Every single-line box of the window with its name, the result list, the count, "Lauf zeigen", the
// scroll bar and which columns are shown: what the user reads of a task. The log is left out: it
// holds what the last action wrote, which a file does not keep.
QStringList textsOf(Form1& form)
{
    QStringList texts;
    const auto add = [&](const TextBox& box) {
        texts << QStringLiteral("%1=%2").arg(box.widget()->objectName(), box.text());
    };
    for (const TextBox* box : {&form.txtSchritte, &form.txtN, &form.Text1, &form.txtKommentar, &form.txtZielx,
                               &form.txtZiely, &form.txtxakt, &form.txtyakt, &form.txtSkala, &form.txtAnzahl,
                               &form.txtHilfe, &form.txtKoordinate[0], &form.txtKoordinate[1]})
        add(*box);
    for (int i = 0; i < kStepColumns; ++i) {
        for (const TextBox* box : {&form.txtVon[i], &form.txtBis[i], &form.txtSchritt[i], &form.txtds[i]})
            add(*box);
        texts << QStringLiteral("column %1 shown=%2").arg(i).arg(form.txtds[i].visible());
    }
    texts << QStringLiteral("txtSammlung=") + form.txtSammlung.text();
    texts << QStringLiteral("foundCount=%1").arg(form.results.foundCount());
    texts << QStringLiteral("Check1=%1").arg(form.Check1.value());
    texts << QStringLiteral("hscSkala=%1").arg(form.hscSkala.value());
    return texts;
}

// The texts above but the hint bar's, which no task holds: what a task brings back. (A search
// that can find nothing, for one, leaves its reason in the hint bar.)
QStringList taskTextsOf(Form1& form)
{
    QStringList texts = textsOf(form);
    texts.removeIf([](const QString& text) { return text.startsWith(QLatin1String("txtHilfe=")); });
    return texts;
}

// Everything of the window a routine can change: the texts above, the log, where the length
// boxes and the direction labels stand and their colours, the endpoint tally, the window state and
// the drawing. Two windows with equal snapshots look and act alike.
QStringList snapshotOf(Form1& form)
{
    korvanta::Refresher::flush();
    QStringList state = textsOf(form);
    state << QStringLiteral("txtProtokoll=") + form.txtProtokoll.text();
    for (int i = 0; i < kStepColumns; ++i)
        state << QStringLiteral("txtds(%1) top=%2 back=%3")
                     .arg(i)
                     .arg(form.txtds[i].top())
                     .arg(form.txtds[i].backColor().name());
    state << QStringLiteral("Label14 left=%1,%2").arg(form.Label14[0].left()).arg(form.Label14[1].left());
    state << QStringLiteral("txtKommentar shown=%1").arg(form.txtKommentar.visible());
    state << QStringLiteral("tally=%1").arg(TallyTotal(form));
    state << QStringLiteral("endpoint=%1,%2 handClick=%3").arg(form.walker.curX()).arg(form.walker.curY()).arg(form.hand.handClick());
    state << QStringLiteral("lines=%1%2%3")
                 .arg(form.Line5.visible())
                 .arg(form.lineX.visible())
                 .arg(form.lineY.visible());
    state << QStringLiteral("drawing=%1")
                 .arg(qHash(QByteArrayView(reinterpret_cast<const char*>(form.picWeg.image().constBits()),
                                           form.picWeg.image().sizeInBytes())));
    return state;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The window a teacher leaves after some work: preset "90", 5 steps, a target, three searches, the
// scale one up and "Lauf zeigen" cleared.
void workOn(Form1& form)
{
    click(form.cmdOption[2]);
    click(form.cmdPlus);
    form.txtZielx.setText(QStringLiteral("3"));
    form.txtZiely.setText(QStringLiteral("-2"));
    for (int i = 0; i < 3; ++i)
        click(form.cmdSuche);
    click(form.Command6);
    click(form.Check1);
}

// A list of rows as the search writes them, numbered 1..rows, each ending in CR LF.
QString rowsOf(int rows, int steps)
{
    QString list;
    for (int row = 1; row <= rows; ++row) {
        list += korvanta::RightAlign(korvanta::FormatSigned(row), 3) + QStringLiteral(".  ");
        for (int i = 0; i < steps; ++i)
            list += korvanta::FormatSigned((row + i) % 4);
        list += QStringLiteral("\r\n");
    }
    return list;
}

// Texts no routine writes but a user can type or paste.
const QStringList kOddTexts = {
    QString(),
    QStringLiteral(" "),
    QStringLiteral("-1"),
    QStringLiteral("1e300"),
    QStringLiteral("&H1C"),
    QStringLiteral("abc"),
    QStringLiteral("Ä ö ß € 𝄞"),
    QStringLiteral("\"\\/\t"),
    QStringLiteral("{\"format\": 1}"),
    QStringLiteral(" .5"),
    QStringLiteral("\u0001"),
    QString(korvanta::kMaxBoxText, QLatin1Char('9')),
};

// ---- The bytes of a file -----------------------------------------------------------------------

// The bytes QJsonDocument writes for the task's object, indented: what every task file held before
// the bytes were made straight from the texts, and what reading takes.
QByteArray writtenByQJsonDocument(const korvanta::Task& task)
{
    QJsonArray columns;
    for (const korvanta::TaskColumn& column : task.columns)
        columns.append(QJsonObject{{QStringLiteral("von"), column.von},
                                   {QStringLiteral("bis"), column.bis},
                                   {QStringLiteral("weg"), column.weg},
                                   {QStringLiteral("ds"), column.ds}});
    QJsonArray lines;
    for (const QString& line : task.liste.split(QStringLiteral("\r\n")))
        lines.append(line);
    const QJsonObject root{
        {QStringLiteral("format"), QStringLiteral("korvanta-aufgabe")},
        {QStringLiteral("version"), 1},
        {QStringLiteral("n"), task.n},
        {QStringLiteral("schritte"), task.schritte},
        {QStringLiteral("spalten"), columns},
        {QStringLiteral("ziel"), QJsonObject{{QStringLiteral("x"), task.zielX}, {QStringLiteral("y"), task.zielY}}},
        {QStringLiteral("skala"), task.skala},
        {QStringLiteral("laufZeigen"), task.laufZeigen},
        {QStringLiteral("liste"), lines},
        {QStringLiteral("anzahl"), task.anzahl},
        {QStringLiteral("gefunden"), double(task.gefunden)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Where two byte strings first differ, with a few bytes of each around it; empty when equal.
QString differenceOf(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return {};
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 20);
    return QStringLiteral("sizes %1 and %2, first difference at byte %3: %4 instead of %5")
        .arg(actual.size())
        .arg(expected.size())
        .arg(at)
        .arg(QString::fromLatin1(actual.mid(from, 40).toPercentEncoding(" {}[]\":,")),
             QString::fromLatin1(expected.mid(from, 40).toPercentEncoding(" {}[]\":,")));
}

QString unitsOf(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

// One row far longer than a piece the writer hands on, with a character to escape, an umlaut and a
// surrogate pair at places that fall on every offset within a block of sixteen and across the
// pieces' borders.
QString longRow(qsizetype length)
{
    QString row;
    row.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        if (i % 4099 == 17)
            row += QLatin1Char('"');
        else if (i % 7919 == 5)
            row += QChar(0xe9);
        else if (i % 10007 == 3)
            row += unitsOf({0xd83d, 0xde00});
        else if (i % 65537 == 9)
            row += QChar(0x1f);
        else
            row += QLatin1Char(char('a' + i % 26));
    }
    return row;
}

enum Setup { StartUp, AfterSearches, OddTexts, ThousandRows };

void prepare(Form1& form, Setup setup)
{
    switch (setup) {
    case StartUp:
        break;
    case AfterSearches:
        workOn(form);
        break;
    case OddTexts: {
        click(form.cmdMinus);
        for (int i = 0; i < kStepColumns; ++i) {
            const qsizetype k = kOddTexts.size();
            form.txtVon[i].setText(kOddTexts[i % k]);
            form.txtBis[i].setText(kOddTexts[(i + 1) % k]);
            form.txtds[i].setText(kOddTexts[(i + 2) % k]);
        }
        for (int i = 0; i < kStepColumns; ++i)
            form.txtSchritt[i].setText(kOddTexts[(i + 3) % kOddTexts.size()]);
        form.txtZielx.setText(QStringLiteral("abc"));
        form.txtZiely.setText(QStringLiteral("  3 "));
        // The box runs ahead of the scroll bar above 60: " 62" with the bar at 60.
        form.hscSkala.setValue(60);
        click(form.Command6);
        click(form.Command6);
        QCOMPARE(form.txtSkala.text(), QStringLiteral(" 62"));
        form.txtSammlung.setText(QStringLiteral("Stop  1.   0 0\r\n\"x\"\\y\ttab\nlone line feed\r\n€𝄞\r\n"));
        form.txtAnzahl.setText(QStringLiteral("sieben"));
        form.results.Restore(form.txtSammlung.text(), form.txtAnzahl.text(), 7);
        click(form.Check1);
        click(form.cmdLauf);  // the endpoint of the walk as typed
        break;
    }
    case ThousandRows:
        while (form.txtN.number() < 27)
            click(form.cmdPlus);
        form.txtSammlung.setText(rowsOf(1000, 28));
        form.results.Restore(form.txtSammlung.text(), form.txtAnzahl.text(), 1000);
        form.txtAnzahl.setText(korvanta::FormatSigned(1000));
        break;
    }
}

}  // namespace

class TestTasks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void writtenFileReadsBackWhole_data();
    void writtenFileReadsBackWhole();
    void handWrittenFileOpens();
    void bytesAreThoseOfQJsonDocument_data();
    void bytesAreThoseOfQJsonDocument();
    void writingStopsAtARefusedPiece();
    void saveRefusesWhatReadingRefuses_data();
    void saveRefusesWhatReadingRefuses();
    void fileTooLargeIsNotSaved();

    void badFile_data();
    void badFile();

    void saveIntoUnwritablePlace_data();
    void saveIntoUnwritablePlace();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void saveOverAReadOnlyFile();
    void speichernAsksOnlyTheFirstTime();

    void neuReturnsToStartUp();
    void openingDuringASearch();
    void neuDuringASearch();
    void questionDuringASearchCoversItsRow();
    void savingDuringASearch();

    void commandLine_data();
    void commandLine();
    void commandLineOpensTheFile();
    void commandLineFifo();
    void commandLineReportsABadFile();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Lets the window's file entries use this answer instead of a dialog; counts the questions.
    void answerWith(Form1& form, const QString& answer);
    QStringList runProgram(const QStringList& arguments, int& exitCode, QByteArray* errors = nullptr);

    QTemporaryDir m_dir;
    int m_questions = 0;
};

void TestTasks::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestTasks::answerWith(Form1& form, const QString& answer)
{
    form.document.askTaskFile = [this, answer](bool) {
        ++m_questions;
        return answer;
    };
    // Unsaved work that a file replaces is discarded.
    form.document.askSaveChanges = [] { return QMessageBox::Discard; };
}

void TestTasks::roundTrip_data()
{
    QTest::addColumn<int>("setup");
    QTest::newRow("start-up state") << int(StartUp);
    QTest::newRow("after searches") << int(AfterSearches);
    QTest::newRow("odd texts in every box") << int(OddTexts);
    QTest::newRow("1000 rows, 28 steps") << int(ThousandRows);
}

// Save through "Speichern unter…", "Neu", open through "Öffnen…": every text as it was. A second,
// fresh window opening the same file shows the same.
void TestTasks::roundTrip()
{
    QFETCH(int, setup);
    const QString file = path(QStringLiteral("rund-%1.korvanta").arg(setup));
    Form1 form;
    prepare(form, Setup(setup));
    const QStringList before = taskTextsOf(form);

    answerWith(form, file);
    form.menus.actionSpeichernUnter->trigger();
    QCOMPARE(messageOf(form), QString());
    QVERIFY(QFile::exists(file));
    form.menus.actionNeu->trigger();
    if (setup != StartUp)
        QVERIFY(taskTextsOf(form) != before);
    form.menus.actionOeffnen->trigger();
    QCOMPARE(messageOf(form), QString());
    QCOMPARE(taskTextsOf(form), before);
    QCOMPARE(form.document.taskPath(), file);

    Form1 other;
    QVERIFY(other.document.OpenTask(file));
    QCOMPARE(taskTextsOf(other), before);
    // The walk was evaluated and drawn: the endpoint boxes agree with the step table.
    QCOMPARE(snapshotOf(other), snapshotOf(form));
}

void TestTasks::writtenFileReadsBackWhole_data()
{
    QTest::addColumn<int>("setup");
    QTest::newRow("odd texts") << int(OddTexts);
    QTest::newRow("1000 rows") << int(ThousandRows);
}

// The bytes on disk hold the format's name and version and every text, and read back to the same
// task.
void TestTasks::writtenFileReadsBackWhole()
{
    QFETCH(int, setup);
    Form1 form;
    prepare(form, Setup(setup));
    const QString file = path(QStringLiteral("ganz-%1.korvanta").arg(setup));
    QVERIFY(form.document.SaveTask(file));
    const QByteArray bytes = contentOf(file);
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(root.value(QStringLiteral("format")).toString(), QStringLiteral("korvanta-aufgabe"));
    QCOMPARE(root.value(QStringLiteral("version")).toInt(), 1);
    const QJsonArray columns = root.value(QStringLiteral("spalten")).toArray();
    QCOMPARE(columns.size(), kStepColumns);
    for (int i = 0; i < kStepColumns; ++i) {
        const QJsonObject column = columns[i].toObject();
        QCOMPARE(column.value(QStringLiteral("von")).toString(), form.txtVon[i].text());
        QCOMPARE(column.value(QStringLiteral("weg")).toString(), form.txtSchritt[i].text());
    }
    const korvanta::TaskReading reading = korvanta::readTask(bytes);
    QVERIFY2(reading.task, qPrintable(reading.problem));
    QCOMPARE(reading.task->liste, form.txtSammlung.text());
    QCOMPARE(reading.task->gefunden, form.results.foundCount());
}

// A file written by hand after docs/task-format.md opens to exactly its texts, with the walk
// evaluated: 2 steps right and up with lengths 3 and 4 end at (3, 4).
void TestTasks::handWrittenFileOpens()
{
    QJsonArray columns;
    for (int i = 0; i < kStepColumns; ++i)
        columns.append(QJsonObject{
            {"von", "0"}, {"bis", "3"}, {"weg", i == 1 ? "3" : "1"}, {"ds", QString::number(i + 3)}});
    const QJsonObject root{{"format", "korvanta-aufgabe"},
                           {"version", 1},
                           {"n", " 1"},
                           {"schritte", " 2"},
                           {"spalten", columns},
                           {"ziel", QJsonObject{{"x", "3"}, {"y", "4"}}},
                           {"skala", "20"},
                           {"laufZeigen", false},
                           {"liste", QJsonArray{"  1.   1 3", ""}},
                           {"anzahl", " 1"},
                           {"gefunden", 1}};
    const QString file = path(QStringLiteral("hand.korvanta"));
    writeFile(file, QJsonDocument(root).toJson());
    Form1 form;
    QVERIFY(form.document.OpenTask(file));
    QCOMPARE(form.txtN.text(), QStringLiteral(" 1"));
    QCOMPARE(form.txtSchritte.text(), QStringLiteral(" 2"));
    QVERIFY(form.txtds[1].visible());
    QVERIFY(!form.txtds[2].visible());
    QCOMPARE(form.txtSchritt[0].text(), QStringLiteral("1"));
    QCOMPARE(form.txtSchritt[1].text(), QStringLiteral("3"));
    QCOMPARE(form.txtds[1].text(), QStringLiteral("4"));
    QCOMPARE(form.txtSkala.text(), QStringLiteral("20"));
    QCOMPARE(form.hscSkala.value(), 20);
    QCOMPARE(form.Check1.value(), 0);
    QCOMPARE(form.txtSammlung.text(), QStringLiteral("  1.   1 3\r\n"));
    QCOMPARE(form.txtAnzahl.text(), QStringLiteral(" 1"));
    QCOMPARE(form.results.foundCount(), 1);
    QCOMPARE(form.txtxakt.number(), 3.0);
    QCOMPARE(form.txtyakt.number(), 4.0);
    // Drawn: the walk's blue segments on the grid at scale 20, the endpoint marked.
    const QImage image = form.picWeg.image();
    QVERIFY(surface::near(surface::at(image, 1.5, 0, 20), surface::kBlue, 40));
    QVERIFY(surface::near(surface::at(image, 3, 2, 20), surface::kBlue, 40));
    // The next search continues the numbering.
    form.txtZielx.setText(QStringLiteral("0.5"));
    click(form.Command1);
    QTimer::singleShot(0, &form, [&form] { click(form.Command1); });
    click(form.cmdSuche);
    QCOMPARE(form.results.foundCount(), 2);
    QVERIFY(form.txtSammlung.text().contains(QStringLiteral("  2.  ")));
}

namespace {

// A valid file's JSON, changed by the row.
QJsonObject validRoot()
{
    Form1 form;
    return QJsonDocument::fromJson(korvanta::writeTask(form.document.CurrentTask())).object();
}

QByteArray with(const std::function<void(QJsonObject&)>& change)
{
    QJsonObject root = validRoot();
    change(root);
    return QJsonDocument(root).toJson();
}

QJsonObject withColumn(QJsonObject root, int i, const std::function<void(QJsonObject&)>& change)
{
    QJsonArray columns = root.value("spalten").toArray();
    QJsonObject column = columns[i].toObject();
    change(column);
    columns[i] = column;
    root["spalten"] = columns;
    return root;
}

}  // namespace

void TestTasks::badFile_data()
{
    QTest::addColumn<QString>("name");        // file name in the scratch folder, or an absolute path
    QTest::addColumn<QByteArray>("content");  // written first unless the name is absolute
    QTest::addColumn<QString>("problem");     // part of the message

    const QByteArray valid = QJsonDocument(validRoot()).toJson();
    QTest::newRow("not JSON") << "text.korvanta" << QByteArray("Schritte: 4\nZiel 0 0\n")
                              << "keine Korvanta-Aufgabe.\nSie enthält kein gültiges JSON";
    QTest::newRow("empty") << "leer.korvanta" << QByteArray() << "keine Korvanta-Aufgabe.\nSie ist leer.";
    QTest::newRow("truncated") << "halb.korvanta" << valid.left(valid.size() / 2) << "unvollständig";
    QTest::newRow("JSON list") << "liste.korvanta" << QByteArray("[1, 2, 3]") << "keine Korvanta-Aufgabe";
    QTest::newRow("another format") << "anders.korvanta"
                                    << with([](QJsonObject& r) { r["format"] = "tabelle"; })
                                    << "keine Korvanta-Aufgabe";
    QTest::newRow("no format") << "ohne.korvanta" << with([](QJsonObject& r) { r.remove("format"); })
                               << "keine Korvanta-Aufgabe";
    QTest::newRow("newer version") << "neu.korvanta" << with([](QJsonObject& r) { r["version"] = 2; })
                                   << "neueren Version von Korvanta (Format-Version 2";
    QTest::newRow("version as text") << "version.korvanta" << with([](QJsonObject& r) { r["version"] = "1"; })
                                     << "„version“ ist keine ganze Zahl";
    QTest::newRow("version 0") << "null.korvanta" << with([](QJsonObject& r) { r["version"] = 0; })
                               << "„version“ ist keine ganze Zahl";
    QTest::newRow("n as number") << "n.korvanta" << with([](QJsonObject& r) { r["n"] = 3; })
                                 << "„n“ ist kein Text";
    QTest::newRow("length as number") << "ds.korvanta" << with([](QJsonObject& r) {
        r = withColumn(r, 5, [](QJsonObject& c) { c["ds"] = 6; });
    }) << "„spalten[5].ds“ ist kein Text";
    QTest::newRow("column no object") << "spalte.korvanta" << with([](QJsonObject& r) {
        QJsonArray columns = r["spalten"].toArray();
        columns[2] = "0 3 0 1";
        r["spalten"] = columns;
    }) << "„spalten[2]“ ist kein Objekt";
    QTest::newRow("Lauf zeigen as text")
        << "lauf.korvanta" << with([](QJsonObject& r) { r["laufZeigen"] = "ja"; })
        << "„laufZeigen“ ist nicht true oder false";
    QTest::newRow("list as text") << "listetext.korvanta"
                                  << with([](QJsonObject& r) { r["liste"] = "  1.   0 1"; })
                                  << "„liste“ ist keine Liste";
    QTest::newRow("list row as number") << "zeile.korvanta" << with([](QJsonObject& r) {
        r["liste"] = QJsonArray{"a", 2};
    }) << "„liste[1]“ ist kein Text";
    QTest::newRow("target missing") << "ziel.korvanta" << with([](QJsonObject& r) { r.remove("ziel"); })
                                    << "Das Feld „ziel“ fehlt";
    QTest::newRow("target y missing") << "zy.korvanta" << with([](QJsonObject& r) {
        r["ziel"] = QJsonObject{{"x", "1"}};
    }) << "Das Feld „ziel.y“ fehlt";
    QTest::newRow("code missing") << "weg.korvanta" << with([](QJsonObject& r) {
        r = withColumn(r, 0, [](QJsonObject& c) { c.remove("weg"); });
    }) << "Das Feld „spalten[0].weg“ fehlt";
    QTest::newRow("28 columns") << "spalten.korvanta" << with([](QJsonObject& r) {
        QJsonArray columns = r["spalten"].toArray();
        columns.removeLast();
        r["spalten"] = columns;
    }) << "genau 29 Spalten enthalten, nicht 28";
    QTest::newRow("text too long") << "lang.korvanta" << with([](QJsonObject& r) {
        r["ziel"] = QJsonObject{{"x", QString(korvanta::kMaxBoxText + 1, QLatin1Char('1'))}, {"y", "0"}};
    }) << "im Feld „ziel.x“ ist länger als 1000 Zeichen";
    QTest::newRow("28 as n") << "n28.korvanta" << with([](QJsonObject& r) {
        r["n"] = "28";
        r["schritte"] = "29";
    }) << "„n“ muss eine ganze Zahl von 1 bis 27 sein, nicht „28“";
    QTest::newRow("fraction as n") << "n35.korvanta" << with([](QJsonObject& r) { r["n"] = "3.5"; })
                                   << "„n“ muss eine ganze Zahl von 1 bis 27 sein";
    QTest::newRow("steps not n + 1") << "schritte.korvanta"
                                     << with([](QJsonObject& r) { r["schritte"] = "5"; })
                                     << "„schritte“ muss um 1 größer sein als „n“, nicht „5“";
    QTest::newRow("scale 5") << "skala.korvanta" << with([](QJsonObject& r) { r["skala"] = "5"; })
                             << "„skala“ muss eine ganze Zahl von 6 bis 100 sein";
    QTest::newRow("negative row count")
        << "gefunden.korvanta" << with([](QJsonObject& r) { r["gefunden"] = -1; })
        << "„gefunden“ ist keine ganze Zahl";
    QByteArray large = valid;
    large.append(QByteArray(korvanta::kMaxTaskFileBytes, ' '));
    QTest::newRow("over the limit") << "gross.korvanta" << large << "größer als 256 MiB; größere Dateien öffnet Korvanta nicht, damit";
    QTest::newRow("missing file") << "fehlt.korvanta" << QByteArray("-") << "existiert nicht";
    QTest::newRow("a folder") << "ordner.korvanta" << QByteArray("/") << "Ordner";
    // Refused before anything opens it: opening a FIFO would wait for a writer for ever.
    QTest::newRow("a FIFO") << "pipe.korvanta" << QByteArray("|")
                            << "keine Korvanta-Aufgabe.\nSie ist keine gewöhnliche Datei, sondern eine "
                               "benannte Pipe (FIFO); Korvanta liest nur gewöhnliche Dateien.";
    QTest::newRow("a link in a circle") << "kreis.korvanta" << QByteArray("@kreis.korvanta")
                                        << "Sie ist eine Verknüpfung, die im Kreis wieder auf sich selbst führt.";
    QTest::newRow("a link to nowhere") << "link.korvanta" << QByteArray("@nirgends.korvanta")
                                       << QStringLiteral("Sie ist eine Verknüpfung auf „%1“, und dort ist keine Datei.")
                                              .arg(path(QStringLiteral("nirgends.korvanta")));
    // Opens, but every read fails: nothing is mapped at address 0.
    QTest::newRow("unreadable") << "/proc/self/mem" << QByteArray() << "Fehler auf";
}

// The message names the file and the problem; every control, the tally, the drawing and the
// window's file stay exactly as they were.
void TestTasks::badFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);

    QString file = name;
    if (!QDir::isAbsolutePath(name)) {
        file = path(name);
        if (content == "-")
            QFile::remove(file);
        else if (content == "/")
            QVERIFY(QDir().mkpath(file));
        else if (content == "|") {
            QFile::remove(file);
            QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (content.startsWith('@')) {
            QFile::remove(file);
            QVERIFY(QFile::link(QString::fromUtf8(content.mid(1)), file));
        }
        else
            writeFile(file, content);
    }
    Form1 form;
    workOn(form);
    const QString beforePath = path(QStringLiteral("vorher.korvanta"));
    QVERIFY(form.document.SaveTask(beforePath));  // the window's file before
    const QStringList before = snapshotOf(form);

    answerWith(form, file);
    form.menus.actionOeffnen->trigger();
    const QString message = messageOf(form);
    QVERIFY2(message.contains(QStringLiteral("„%1“").arg(QDir::toNativeSeparators(file))),
             qPrintable(message));
    // A file that is no task at all says so first; a damaged task cannot be opened.
    const bool notATask = problem.startsWith(QStringLiteral("keine Korvanta-Aufgabe"));
    QVERIFY2(message.contains(notATask ? QStringLiteral("ist keine Korvanta-Aufgabe.")
                                       : QStringLiteral("kann nicht geöffnet werden")),
             qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
    QCOMPARE(snapshotOf(form), before);
    QCOMPARE(form.document.taskPath(), beforePath);
}

void TestTasks::bytesAreThoseOfQJsonDocument_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<qint64>("found");

    QString controls;
    for (char16_t unit = 0; unit < 0x20; ++unit)
        controls += QChar(unit);
    controls += QChar(0x7f);
    QTest::newRow("empty list") << QString() << QString() << qint64(0);
    QTest::newRow("a list of one line break") << QStringLiteral("\r\n") << QStringLiteral(" ") << qint64(1);
    QTest::newRow("quotes and backslashes")
        << QStringLiteral("\"\r\n\\\r\n\\\"\\\\\"x\"\r\n/") << QStringLiteral("\\\"") << qint64(3);
    QTest::newRow("every control character") << controls + QStringLiteral("\r\n") + controls << controls << qint64(2);
    QTest::newRow("CR and LF apart and mixed")
        << QStringLiteral("a\rb\nc\n\rd\r\r\ne\r\n\r\nf\r") << QStringLiteral("\r\n") << qint64(5);
    QTest::newRow("rows start and end with CR LF")
        << QStringLiteral("\r\n  1.   0 1\r\n\r\n") << QString() << qint64(1);
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("\u2028\u2029\u0085\u00a0\r\n\u2028") << QStringLiteral("\u2028") << qint64(1);
    QTest::newRow("umlauts and the euro") << QStringLiteral("Äöß€\r\nüÜ") << QStringLiteral("€ ß") << qint64(1);
    QTest::newRow("beyond the BMP") << QStringLiteral("𝄞😀\r\n😀") << QStringLiteral("𝄞") << qint64(1);
    QTest::newRow("surrogates without their partners")
        << unitsOf({0xd800, u'a', 0xdc00, 0xd83d, 0xd83d, 0xde00, 0xde00, 0xd83d, u'\r', u'\n', 0xdfff, 0xd800})
        << unitsOf({u'x', 0xdbff}) << qint64(1);
    QTest::newRow("noncharacters and the byte order mark")
        << unitsOf({0xfffe, 0xffff, 0xfeff, 0xfdd0, 0x7ff, 0x800}) << unitsOf({u'0', 0xfeff}) << qint64(1);
    QTest::newRow("the byte order mark at the start of texts")
        << unitsOf({0xfeff, u'1', u'\r', u'\n', 0xfeff, 0xfeff, u'\r', u'\n', 0xfeff}) << unitsOf({0xfeff})
        << qint64(3);
    // Every unit once in a row, then each at the start of a row of its own.
    QString units;
    QString starts;
    for (char32_t unit = 0; unit <= 0xffff; ++unit) {
        units += QChar(char16_t(unit));
        starts += QStringLiteral("\r\n") + QChar(char16_t(unit)) + QLatin1Char('x');
    }
    QTest::newRow("every UTF-16 unit") << units + starts << QStringLiteral("u") << qint64(65537);
    QTest::newRow("rows longer than a piece")
        << longRow(600000) + QStringLiteral("\r\n") + longRow(300001) << QStringLiteral("\"") << qint64(2);
    QTest::newRow("20,000 rows of 28 codes") << rowsOf(20000, 28) << QStringLiteral("20000") << qint64(20000);
    QTest::newRow("a count of 10^15") << QStringLiteral("x") << QString() << qint64(1000000000000000);
    QTest::newRow("a count of 2^53") << QStringLiteral("x") << QString() << qint64(9007199254740992);
    QTest::newRow("a count past 2^53") << QStringLiteral("x") << QString() << qint64(9007199254740993);
    QTest::newRow("the largest count") << QStringLiteral("x") << QString()
                                       << std::numeric_limits<qint64>::max();
}

// The bytes of a task file are those QJsonDocument writes for the task's object, whatever its texts
// hold, so that files written before and now read alike; handed on in pieces, they add up to the
// same bytes, and read back to the task.
void TestTasks::bytesAreThoseOfQJsonDocument()
{
    QFETCH(QString, list);
    QFETCH(QString, box);
    QFETCH(qint64, found);
    korvanta::Task task{.n = QStringLiteral("3"), .schritte = QStringLiteral("4"), .skala = QStringLiteral("12")};
    for (std::size_t i = 0; i < task.columns.size(); ++i)
        task.columns[i] = {box, QString::number(i), box + QString::number(i), QStringLiteral(" 1")};
    task.zielX = box;
    task.zielY = QStringLiteral("-2");
    task.laufZeigen = found % 2 == 0;
    task.liste = list;
    task.anzahl = box;
    task.gefunden = found;

    const QByteArray bytes = korvanta::writeTask(task);
    // A text that starts with U+FEFF starts with its escape instead: reading would drop the mark
    // as QJsonDocument writes it. Only a string's opening quote follows a blank in these bytes.
    const QByteArray expected =
        writtenByQJsonDocument(task).replace(QByteArray(" \"\xef\xbb\xbf"), QByteArray(" \"\\ufeff"));
    QVERIFY2(bytes == expected, qPrintable(differenceOf(bytes, expected)));

    QByteArray pieces;
    int count = 0;
    QVERIFY(korvanta::writeTask(task, [&](QByteArrayView piece) {
        pieces.append(piece);
        ++count;
        return !piece.isEmpty();  // an empty piece would be a fault: the writing fails then
    }));
    QVERIFY2(pieces == expected, qPrintable(differenceOf(pieces, expected)));
    if (expected.size() > 1024 * 1024)
        QVERIFY2(count > 2, "a file of several MiB is handed on in pieces");

    // A count beyond what a file holds exactly is not saved; one above 10^15 opens as 10^15.
    if (found > korvanta::kMaxFoundCount) {
        QVERIFY(korvanta::writeProblem(task).contains(QStringLiteral("genau speichern kann")));
        return;
    }
    QCOMPARE(korvanta::writeProblem(task), QString());
    const korvanta::TaskReading reading = korvanta::readTask(bytes);
    QVERIFY2(reading.task, qPrintable(reading.problem));
    korvanta::Task opened = task;
    opened.gefunden = std::min(found, korvanta::kMaxOpenedCount);
    QVERIFY(*reading.task == opened);
}

// A piece that cannot be written ends the writing: nothing is handed on after it, and the writer
// says so.
void TestTasks::writingStopsAtARefusedPiece()
{
    korvanta::Task task{.n = QStringLiteral("3"), .schritte = QStringLiteral("4"), .skala = QStringLiteral("12")};
    task.liste = rowsOf(40000, 28);
    int offered = 0;
    qsizetype taken = 0;
    QVERIFY(!korvanta::writeTask(task, [&](QByteArrayView piece) {
        ++offered;
        if (offered > 2)
            return false;
        taken += piece.size();
        return true;
    }));
    QCOMPARE(offered, 3);
    QVERIFY(taken > 0);
    QVERIFY(taken < korvanta::writeTask(task).size());
}

void TestTasks::saveRefusesWhatReadingRefuses_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("zielX");
    QTest::addColumn<QString>("problem");

    QTest::newRow("a list one character past its limit")
        << QString(korvanta::kMaxListText + 1, QLatin1Char('1')) << "3" << "0"
        << QStringLiteral("Der Text im Feld „liste“ ist länger als 100000000 Zeichen.");
    QTest::newRow("a list at its limit") << QString(korvanta::kMaxListText, QLatin1Char('1')) << "3" << "0" << QString();
    QTest::newRow("a box past its limit") << QStringLiteral("1") << "3" << QString(1001, QLatin1Char('7'))
                                          << QStringLiteral("Der Text im Feld „ziel.x“ ist länger als 1000 Zeichen.");
    QTest::newRow("a step count no box may hold")
        << QStringLiteral("1") << "28" << "0"
        << QStringLiteral("Das Feld „n“ muss eine ganze Zahl von 1 bis 27 sein, nicht „28“.");
}

// A task is saved only when reading takes its file back whole; otherwise the reason is reading's
// own sentence.
void TestTasks::saveRefusesWhatReadingRefuses()
{
    QFETCH(QString, list);
    QFETCH(QString, n);
    QFETCH(QString, zielX);
    QFETCH(QString, problem);
    korvanta::Task task{.n = n, .schritte = QString::number(n.toInt() + 1), .skala = QStringLiteral("12")};
    task.zielX = zielX;
    task.liste = list;
    QCOMPARE(korvanta::writeProblem(task), problem);
    if (list.size() < 1000) {
        const korvanta::TaskReading reading = korvanta::readTask(korvanta::writeTask(task));
        QCOMPARE(reading.problem, problem);
    }
}

// A list whose characters a file writes six bytes long passes the file's limit though the list
// keeps its own: the save stops before the limit, says reading's sentence, and the old file stays
// with nothing beside it. As many letters stay well within the limit and are written whole.
void TestTasks::fileTooLargeIsNotSaved()
{
    korvanta::Task task{.n = QStringLiteral("3"), .schritte = QStringLiteral("4"), .skala = QStringLiteral("12")};
    QString row(999, QChar(1));
    row += QStringLiteral("\r\n");
    task.liste = row.repeated(45000);
    QVERIFY(task.liste.size() < korvanta::kMaxListText);
    QCOMPARE(korvanta::writeProblem(task), QString());
    qint64 handed = 0;
    bool tooLarge = false;
    QVERIFY(!korvanta::writeTaskWithin(
        task,
        [&handed](QByteArrayView piece) {
            handed += piece.size();
            return true;
        },
        tooLarge));
    QVERIFY(tooLarge);
    QVERIFY(handed <= korvanta::kMaxTaskFileBytes);
    QVERIFY(handed > korvanta::kMaxTaskFileBytes - 1024 * 1024);
    QCOMPARE(korvanta::fileTooLargeProblem(), korvanta::readTask(QByteArray("{\"format\": \"korvanta-aufgabe\"}")
                                                                  + QByteArray(korvanta::kMaxTaskFileBytes, ' '))
                                                  .problem);

    korvanta::Task letters = task;
    letters.liste.replace(QChar(1), QLatin1Char('a'));
    handed = 0;
    QVERIFY(korvanta::writeTaskWithin(
        letters,
        [&handed](QByteArrayView piece) {
            handed += piece.size();
            return true;
        },
        tooLarge));
    QVERIFY(!tooLarge);
    QCOMPARE(handed, korvanta::writeTask(letters).size());

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("aufgabe.korvanta"));
    writeFile(file, "die alte Aufgabe");
    Form1 form;
    form.results.Restore(task.liste, QStringLiteral("45000"), 45000);
    QVERIFY(!form.document.SaveTask(file));
    QCOMPARE(messageOf(form), QStringLiteral("Die Aufgabe kann nicht in „%1“ gespeichert werden. %2")
                                  .arg(QDir::toNativeSeparators(file), korvanta::fileTooLargeProblem()));
    QCOMPARE(contentOf(file), QByteArray("die alte Aufgabe"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"aufgabe.korvanta"});
}

void TestTasks::saveIntoUnwritablePlace_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder name taken by a file") << path(QStringLiteral("belegt/aufgabe.korvanta"));
    QTest::newRow("missing folder") << path(QStringLiteral("fehlt/aufgabe.korvanta"));
    QTest::newRow("/proc") << QStringLiteral("/proc/aufgabe.korvanta");
}

// Writing where no file can be made, even by root: a message naming the file; the file saved
// before stays as it was and stays the window's file.
void TestTasks::saveIntoUnwritablePlace()
{
    QFETCH(QString, target);
    writeFile(path(QStringLiteral("belegt")), "eine Datei");
    Form1 form;
    workOn(form);
    const QString good = path(QStringLiteral("gut.korvanta"));
    QVERIFY(form.document.SaveTask(good));
    const QByteArray saved = contentOf(good);
    click(form.cmdPlus);

    answerWith(form, target);
    form.menus.actionSpeichernUnter->trigger();
    const QString message = messageOf(form);
    QVERIFY2(message.contains(QStringLiteral("kann nicht in „%1“ gespeichert werden").arg(target)),
             qPrintable(message));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(contentOf(good), saved);
    QCOMPARE(form.document.taskPath(), good);
}

void TestTasks::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("limit");
    QTest::newRow("in the first piece") << 0 << 100;
    QTest::newRow("after some pieces") << 20000 << 600000;
}

// A disk that fills up while the file is written (the process may write no more than `limit`
// bytes to any file): the message, and the old file intact with no scrap beside it.
void TestTasks::fullDiskKeepsTheOldFile()
{
    QFETCH(int, rows);
    QFETCH(int, limit);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("aufgabe.korvanta"));
    writeFile(file, "die alte Aufgabe");
    Form1 form;
    workOn(form);
    if (rows > 0) {
        form.results.Restore(rowsOf(rows, 28), QString::number(rows), rows);
        QVERIFY(korvanta::writeTask(form.document.CurrentTask()).size() > 2 * limit);
    }

    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = rlim_t(limit);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = form.document.SaveTask(file);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved);
    const QString message = messageOf(form);
    QVERIFY2(message.contains(QStringLiteral("kann nicht in „%1“ gespeichert werden").arg(file)),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("bleibt unverändert")), qPrintable(message));
    QCOMPARE(contentOf(file), QByteArray("die alte Aufgabe"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"aufgabe.korvanta"});
}

// Saving over a read-only file in a folder that may be written blames the file, not the folder
// (in a forked child that gives up root, so that the file's mode binds it); the file stays.
void TestTasks::saveOverAReadOnlyFile()
{
    QTemporaryDir folder;
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::WriteOther
                                      | QFileDevice::ExeOther));
    const QString file = folder.filePath(QStringLiteral("fest.korvanta"));
    writeFile(file, "die alte Aufgabe");
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    Form1 form;
    workOn(form);
    int ends[2];
    QCOMPARE(pipe(ends), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        const bool saved = form.document.SaveTask(file);
        const QByteArray report = (saved ? "1\n" : "0\n") + messageOf(form).toUtf8();
        _exit(write(ends[1], report.constData(), size_t(report.size())) == report.size() ? 0 : 3);
    }
    close(ends[1]);
    QByteArray report;
    char chunk[4096];
    for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;)
        report.append(chunk, got);
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, report.constData());
    const QString message = QString::fromUtf8(report);
    QVERIFY2(message.startsWith(QLatin1String("0\n")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Die Datei ist schreibgeschützt.")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("Ordner")), qPrintable(message));
    QCOMPARE(contentOf(file), QByteArray("die alte Aufgabe"));
}

// "Speichern" without a file asks like "Speichern unter…"; afterwards it writes to that file
// without asking.
void TestTasks::speichernAsksOnlyTheFirstTime()
{
    const QString file = path(QStringLiteral("speichern.korvanta"));
    QFile::remove(file);
    Form1 form;
    answerWith(form, file);
    m_questions = 0;
    form.menus.actionSpeichern->trigger();
    QCOMPARE(m_questions, 1);
    QVERIFY(QFile::exists(file));
    form.txtZielx.setText(QStringLiteral("17"));
    form.menus.actionSpeichern->trigger();
    QCOMPARE(m_questions, 1);
    QCOMPARE(korvanta::readTask(contentOf(file)).task->zielX, QStringLiteral("17"));
    // A cancelled question saves nothing: a window without a file ("Neu") asks again.
    form.menus.actionNeu->trigger();
    answerWith(form, QString());
    form.txtZielx.setText(QStringLiteral("18"));
    form.menus.actionSpeichern->trigger();
    QCOMPARE(korvanta::readTask(contentOf(file)).task->zielX, QStringLiteral("17"));
    QCOMPARE(messageOf(form), QString());
}

// "Neu" after work and hand drawing: the window is a freshly started one, tally and drawing too.
void TestTasks::neuReturnsToStartUp()
{
    Form1 fresh;
    const QStringList startUp = snapshotOf(fresh);
    Form1 form;
    workOn(form);
    form.hand.PointerPressed(2, 2);  // a hand-drawn segment begun
    QVERIFY(form.document.SaveTask(path(QStringLiteral("irgendeine.korvanta"))));
    QVERIFY(snapshotOf(form) != startUp);
    form.menus.actionNeu->trigger();
    QCOMPARE(snapshotOf(form), startUp);
    QVERIFY(form.document.taskPath().isEmpty());
    // It works on as a fresh window: the first search finds the first walk of the start-up list.
    click(form.cmdSuche);
    QCOMPARE(form.txtSammlung.text(), QStringLiteral("  1.   0 1 1 0\r\n"));
}

// "Öffnen…" during a search stops it; once the search has recorded its row, the task is opened:
// the window shows the file's content, its list without the stopped search's row.
void TestTasks::openingDuringASearch()
{
    Form1 source;
    workOn(source);
    const QString file = path(QStringLiteral("suche.korvanta"));
    QVERIFY(source.document.SaveTask(file));
    Form1 opened;
    QVERIFY(opened.document.OpenTask(file));

    Form1 form;
    answerWith(form, file);
    SearchWhile(form, [&] { form.menus.actionOeffnen->trigger(); });
    QCOMPARE(messageOf(form), QString());
    QCOMPARE(taskTextsOf(form), taskTextsOf(source));
    QCOMPARE(snapshotOf(form), snapshotOf(opened));
}

// "Neu" during a search: stopped, then the window as freshly started.
void TestTasks::neuDuringASearch()
{
    Form1 fresh;
    Form1 form;
    form.document.askSaveChanges = [] { return QMessageBox::Discard; };
    SearchWhile(form, [&] { form.menus.actionNeu->trigger(); });
    QCOMPARE(snapshotOf(form), snapshotOf(fresh));
}

// "Neu" during a search with unsaved changes: the search stops and records its row first, and
// only then comes the question, so "Speichern" keeps that row in the file (asked before, the
// file would lack the row that "Neu" then discards without a word).
void TestTasks::questionDuringASearchCoversItsRow()
{
    Form1 fresh;
    Form1 form;
    const QString file = path(QStringLiteral("mit-zeile.korvanta"));
    QFile::remove(file);
    form.document.askTaskFile = [&file](bool) { return file; };
    int searchesAtQuestion = -1;
    form.document.askSaveChanges = [&] {
        searchesAtQuestion = form.search.searchDepth();
        return QMessageBox::Save;
    };
    SearchWhile(form, [&] { form.menus.actionNeu->trigger(); });
    QCOMPARE(searchesAtQuestion, 0);
    const korvanta::TaskReading reading = korvanta::readTask(contentOf(file));
    QVERIFY2(reading.task, qPrintable(reading.problem));
    QCOMPARE(reading.task->gefunden, 1);
    QVERIFY2(reading.task->liste.startsWith(QLatin1String("  1. ")), qPrintable(reading.task->liste));
    QCOMPARE(snapshotOf(form), snapshotOf(fresh));
}

// Saving during a search writes the state of that moment and lets the search go on; "Stop" then
// ends it with its row.
void TestTasks::savingDuringASearch()
{
    const QString file = path(QStringLiteral("waehrend.korvanta"));
    Form1 form;
    answerWith(form, file);
    QStringList codes;
    SearchWhile(form, [&] {
        codes = TextsOf(form.txtSchritt, 0, kStepColumns - 1);
        form.menus.actionSpeichernUnter->trigger();
        QTimer::singleShot(30, &form, [&form] { click(form.Command1); });
    });
    QCOMPARE(form.results.foundCount(), 1);
    const korvanta::TaskReading reading = korvanta::readTask(contentOf(file));
    QVERIFY2(reading.task, qPrintable(reading.problem));
    QCOMPARE(reading.task->zielX, QStringLiteral("0.5"));
    QCOMPARE(reading.task->n, QStringLiteral(" 27"));
    QCOMPARE(reading.task->liste, QString());
    QCOMPARE(reading.task->gefunden, 0);
    QStringList saved;
    for (const korvanta::TaskColumn& column : reading.task->columns)
        saved << column.weg;
    QCOMPARE(saved, codes);
}

QStringList TestTasks::runProgram(const QStringList& arguments, int& exitCode, QByteArray* errors)
{
    const ProgramRun run = RunReported(arguments);
    exitCode = run.exitCode;
    if (errors)
        *errors = run.errors;
    return run.lines;
}

void TestTasks::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");  // the first line on stdout
    QTest::addColumn<QString>("errors");  // part of stderr

    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Aufruf: korvanta [AUFGABE]" << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "Aufruf: korvanta [AUFGABE]" << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Korvanta " KORVANTA_TEST_VERSION
                               << QString();
    QTest::newRow("unknown option") << QStringList{"--farbe=rot"} << 2 << QString()
                                    << "korvanta: unbekannte Option „--farbe=rot“";
    QTest::newRow("two files") << QStringList{"a.korvanta", "b.korvanta"} << 2 << QString()
                               << "nur eine Aufgabendatei";
}

void TestTasks::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    int code = -1;
    QByteArray stderrBytes;
    const QStringList lines = runProgram(arguments, code, &stderrBytes);
    QCOMPARE(code, exitCode);
    if (!output.isEmpty()) {
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.first(), output);
    }
    if (!errors.isEmpty())
        QVERIFY2(QString::fromUtf8(stderrBytes).contains(errors), stderrBytes.constData());
    else
        QVERIFY2(stderrBytes.isEmpty(), stderrBytes.constData());
}

// "korvanta FILE" opens the task: the running program shows its texts and its list.
void TestTasks::commandLineOpensTheFile()
{
    Form1 source;
    workOn(source);
    source.txtZiely.setText(QStringLiteral("-7"));
    const QString file = path(QStringLiteral("start.korvanta"));
    QVERIFY(source.document.SaveTask(file));
    int code = -1;
    const QStringList lines = runProgram({file}, code);
    QCOMPARE(code, 0);
    QVERIFY2(lines.contains(QStringLiteral("box txtZiely -7")), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("box txtSchritte ") + source.txtSchritte.text()));
    QVERIFY(lines.contains(QStringLiteral("box txtSchritt(2) ") + source.txtSchritt[2].text()));
    QString list = source.txtSammlung.text();
    list.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    QVERIFY(lines.contains(QStringLiteral("list ") + list));
    QVERIFY(!lines.join('\n').contains(QStringLiteral("message ")));
}

// A FIFO on the command line: the program starts at once (it is never opened) and says what it is.
void TestTasks::commandLineFifo()
{
    const QString fifo = path(QStringLiteral("rohr.korvanta"));
    QFile::remove(fifo);
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    int code = -1;
    const QStringList lines = runProgram({fifo}, code);
    QCOMPARE(code, 0);
    const QStringList messages = lines.filter(QRegularExpression(QStringLiteral("^message ")));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.constFirst().contains(QStringLiteral("„%1“ ist keine Korvanta-Aufgabe.").arg(fifo))
                 && messages.constFirst().contains(QStringLiteral("eine benannte Pipe (FIFO)")),
             qPrintable(messages.constFirst()));
    QVERIFY(lines.contains(QStringLiteral("box txtSchritte 4")));
}

// A bad file on the command line: the message naming it, and the window as it starts.
void TestTasks::commandLineReportsABadFile()
{
    const QString file = path(QStringLiteral("kaputt.korvanta"));
    writeFile(file, "{\"format\": \"korvanta-aufgabe\", \"version\": 1");
    int code = -1;
    const QStringList lines = runProgram({file}, code);
    QCOMPARE(code, 0);
    QVERIFY2(lines.contains(QStringLiteral("message Die Aufgabe „%1“ kann nicht geöffnet werden. Sie ist "
                                           "unvollständig: sie endet mitten in den Daten.")
                                .arg(file)),
             qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("box txtSchritte 4")));
    QVERIFY(lines.contains(QStringLiteral("box txtxakt -10")));
}

QTEST_MAIN(TestTasks)
#include "tst_tasks.moc"
