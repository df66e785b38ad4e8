// The examples of "Datei" → "Beispiele" through the real window: each opens with its description
// beside the window, is never overwritten, and its search finds exactly the walks its description
// promises. And files that are no task: said so in a teacher's words, the technical detail on a
// second line, the window unchanged.
#include "app/form1.h"
#include "lesson/examples.h"
#include "lesson/lesson_texts.h"
#include "lesson/task_file.h"
#include "lesson/walk_report.h"
#include "program_checks.h"
#include "toolkit/event_loop.h"
#include "walk/walk_count.h"
#include "window_checks.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using korvanta::Form1;
using korvanta::kStepColumns;

namespace {

const korvanta::Example* exampleNamed(const QString& name)
{
    for (const korvanta::Example& example : korvanta::Examples())
        if (QLatin1String(example.name) == name)
            return &example;
    return nullptr;
}

QMessageBox* boxNamed(Form1& form, const QString& name)
{
    return form.findChild<QMessageBox*>(name);
}

// Searches from the lowest combination until the odometer wraps ("Stop"), and counts the rows whose
// walk ends on the target: every row before the wrap, and the wrap's row when the lowest
// combination itself ends there.
qint64 walksToTarget(Form1& form)
{
    click(form.Command2);  // "Reset": the lowest combination
    const qint64 before = form.results.foundCount();
    while (
        !form.txtSammlung.text().section(QStringLiteral("\r\n"), -2, -2).startsWith(QStringLiteral("Stop")))
        click(form.cmdSuche);
    const bool wrapHits =
        form.txtxakt.number() == form.txtZielx.number() && form.txtyakt.number() == form.txtZiely.number();
    return form.results.foundCount() - before - 1 + (wrapHits ? 1 : 0);
}

QStringList stateOf(Form1& form)
{
    QStringList state;
    for (const korvanta::TextBox* box : {&form.txtSchritte, &form.txtN, &form.txtZielx, &form.txtZiely,
                                         &form.txtxakt, &form.txtyakt, &form.txtSkala, &form.txtAnzahl})
        state << box->text();
    state << TextsOf(form.txtVon, 0, kStepColumns - 1) << TextsOf(form.txtBis, 0, kStepColumns - 1)
          << TextsOf(form.txtSchritt, 0, kStepColumns - 1) << TextsOf(form.txtds, 0, kStepColumns - 1);
    state << form.txtSammlung.text() << QString::number(form.Check1.value());
    return state;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestExamples : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void everyExampleIsInTheMenu();
    void exampleOpens_data();
    void exampleOpens();
    void exampleWaitsForARunningSearch();
    void exampleSaysHowItsWalksSort_data();
    void exampleSaysHowItsWalksSort();

    void notATask_data();
    void notATask();

private:
    QTemporaryDir m_dir;
};

// "Beispiele" lists every example by its title, in order, and each entry opens its example.
void TestExamples::everyExampleIsInTheMenu()
{
    Form1 form;
    QStringList titles;
    for (const QAction* action : form.menus.menuBeispiele->actions())
        titles << action->text();
    QStringList expected;
    for (const korvanta::Example& example : korvanta::Examples())
        expected << example.title;
    QCOMPARE(titles, expected);
    QVERIFY(expected.size() >= 8);
    QVERIFY(form.menus.menuDatei->actions().contains(form.menus.menuBeispiele->menuAction()));
}

void TestExamples::exampleOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("target");  // "x y"
    QTest::addColumn<qint64>("walks");    // the published number of walks that end on the target

    // The closed walks that turn by 90 degrees at every step, lengths 1, 2, 3, …
    QTest::newRow("90°, 8 steps") << "90Grad8" << 8 << "0 0" << qint64(4);
    QTest::newRow("90°, 16 steps") << "90Grad16" << 16 << "0 0" << qint64(112);
    QTest::newRow("90°, 24 steps") << "90Grad24" << 24 << "0 0" << qint64(8432);
    QTest::newRow("left and right") << "LinksRechts" << 7 << "0 0" << qint64(8);
    QTest::newRow("staircase") << "Treppe" << 6 << "10 -11" << qint64(5);
    QTest::newRow("unreachable") << "Unerreichbar" << 4 << "1 0" << qint64(0);
    QTest::newRow("half a length") << "HalbeLaenge" << 5 << "2.5 3" << qint64(2);
    QTest::newRow("spiral") << "Spirale" << 8 << "-4 -4" << qint64(2);
}

// The entry opens the example over a window with work in it: its steps and target, the walk
// evaluated, its title and description in a box that does not block; "Speichern" asks for a new
// place. The search then finds exactly the number of walks the description names.
void TestExamples::exampleOpens()
{
    QFETCH(QString, name);
    QFETCH(int, steps);
    QFETCH(QString, target);
    QFETCH(qint64, walks);
    const korvanta::Example* example = exampleNamed(name);
    QVERIFY(example);

    Form1 form;
    click(form.cmdOption[1]);
    click(form.cmdSuche);  // some work in the window
    const QString earlier = m_dir.filePath(QStringLiteral("vorher-%1.korvanta").arg(name));
    QVERIFY(form.document.SaveTask(earlier));
    auto* entry = form.findChild<QAction*>(QStringLiteral("actionBeispiel") + name);
    QVERIFY(entry);
    entry->trigger();

    QCOMPARE(boxNamed(form, QStringLiteral("taskMessage")), nullptr);
    QCOMPARE(form.txtSchritte.number(), double(steps));
    QCOMPARE(form.txtZielx.text() + QLatin1Char(' ') + form.txtZiely.text(), target);
    QCOMPARE(form.txtSammlung.text(), QString());
    QVERIFY(form.document.taskPath().isEmpty());
    for (int i = 0; i < kStepColumns; ++i)
        QCOMPARE(form.txtds[i].visible(), i < steps);

    QMessageBox* note = boxNamed(form, QStringLiteral("exampleNote"));
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QVERIFY(!note->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(note->windowTitle(), example->title);
    QCOMPARE(note->informativeText(), example->description);
    QVERIFY2(!example->description.contains(QLatin1Char('\n')), qPrintable(example->description));
    // The description names the number the search finds.
    const QRegularExpressionMatch promised =
        QRegularExpression(QStringLiteral("genau (\\d+) "), QRegularExpression::CaseInsensitiveOption)
            .match(example->description);
    QVERIFY2(promised.hasMatch(), qPrintable(example->description));
    QCOMPARE(promised.captured(1).toLongLong(), walks);

    // "Speichern" asks where, and the example stays as built in: opened again, it is unchanged.
    const QStringList opened = stateOf(form);
    const QString copy = m_dir.filePath(QStringLiteral("kopie-%1.korvanta").arg(name));
    QStringList asked;
    form.document.askTaskFile = [&](bool forSaving) {
        asked << (forSaving ? QStringLiteral("save") : QStringLiteral("open"));
        return copy;
    };
    form.menus.actionSpeichern->trigger();
    QCOMPARE(asked, QStringList{QStringLiteral("save")});
    QCOMPARE(form.document.taskPath(), copy);
    QVERIFY(QFile::exists(copy));
    click(form.cmdPlus);
    form.menus.actionSpeichern->trigger();  // into the copy, without asking
    QCOMPARE(asked.size(), 1);
    entry->trigger();
    QCOMPARE(stateOf(form), opened);
    QVERIFY(form.document.taskPath().isEmpty());
    QCOMPARE(form.findChildren<QMessageBox*>(QStringLiteral("exampleNote")).size(), 1);

    QCOMPARE(walksToTarget(form), walks);
}

void TestExamples::exampleSaysHowItsWalksSort_data()
{
    QTest::addColumn<QString>("name");
    // The published figures where there are some, -1 elsewhere: the closed 90° walks with every
    // first direction counted, their classes up to reflection, and the kreuzungsfrei ones.
    QTest::addColumn<qint64>("walks");
    QTest::addColumn<qint64>("classes");
    QTest::addColumn<qint64>("kreuzungsfrei");
    QTest::addColumn<qint64>("kreuzungsfreiClasses");

    QTest::newRow("90°, 8 steps") << "90Grad8" << qint64(4) << qint64(1) << qint64(4) << qint64(1);
    QTest::newRow("90°, 16 steps") << "90Grad16" << qint64(112) << qint64(28) << qint64(12) << qint64(3);
    QTest::newRow("90°, 24 steps") << "90Grad24" << qint64(8432) << qint64(2108) << qint64(268) << qint64(67);
    for (const char* name : {"LinksRechts", "Treppe", "Unerreichbar", "HalbeLaenge", "Spirale"})
        QTest::newRow(name) << name << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1);
}

// Every example's description ends with how "Auswerten" sorts its walks: their number, classes,
// the kreuzungsfrei walks and classes and their areas, as the count and the sorting of the
// example's whole cycle give them, and the published figures where there are some.
void TestExamples::exampleSaysHowItsWalksSort()
{
    QFETCH(QString, name);
    QFETCH(qint64, walks);
    QFETCH(qint64, classes);
    QFETCH(qint64, kreuzungsfrei);
    QFETCH(qint64, kreuzungsfreiClasses);
    const korvanta::Example* example = exampleNamed(name);
    QVERIFY(example);

    Form1 form;
    form.document.OpenExample(*example);
    const korvanta::CountTable table =
        korvanta::CountTableFromStepTable(form.table, form.txtZielx.number(), form.txtZiely.number());
    const korvanta::WalkListing listing = korvanta::ListWalksToTarget(table);
    QCOMPARE(listing.status, korvanta::CountStatus::Done);
    QVERIFY(!listing.tooMany);
    const std::optional<korvanta::ScaledLengths> lengths = korvanta::TableLengths(form.table);
    QVERIFY(lengths);
    const korvanta::WalkSorting sorting = korvanta::SortGivenWalks(*lengths, listing.walks).sorting;
    if (walks >= 0) {
        QCOMPARE(sorting.walks, walks);
        QCOMPARE(sorting.classCount, classes);
        QCOMPARE(sorting.kreuzungsfreiWalks(), kreuzungsfrei);
        QCOMPARE(sorting.kreuzungsfreiClasses(), kreuzungsfreiClasses);
    }
    QString figures = QStringLiteral("Auswerten – Wege: %1, Klassen: %2, kreuzungsfrei: %3 (Klassen: %4)")
                          .arg(sorting.walks)
                          .arg(sorting.classCount)
                          .arg(sorting.kreuzungsfreiWalks())
                          .arg(sorting.kreuzungsfreiClasses());
    if (sorting.smallest) {
        const QString smallest = korvanta::AreaText(sorting.smallest->twiceArea, lengths->scale);
        const QString largest = korvanta::AreaText(sorting.largest->twiceArea, lengths->scale);
        figures += smallest == largest ? QStringLiteral(", Fläche: %1").arg(smallest)
                                       : QStringLiteral(", Fläche: %1 bis %2").arg(smallest, largest);
    }
    figures += u'.';
    QVERIFY2(example->description.endsWith(figures), qPrintable(figures + u'\n' + example->description));
}

// Opened during a search, the example waits until the search has recorded its row, then replaces
// the window.
void TestExamples::exampleWaitsForARunningSearch()
{
    Form1 form;
    // The running search is unsaved work: the question before the example is answered "Verwerfen".
    int asked = 0;
    form.document.askSaveChanges = [&asked] {
        ++asked;
        return QMessageBox::Discard;
    };
    SearchWhile(form, [&] { form.findChild<QAction*>(QStringLiteral("actionBeispielTreppe"))->trigger(); });
    QCOMPARE(asked, 1);
    QCOMPARE(form.txtSchritte.number(), 6.0);
    QCOMPARE(form.txtZielx.text(), QStringLiteral("10"));
    QCOMPARE(form.txtSammlung.text(), QString());
}

namespace {

QByteArray pngBytes()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pdfBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Arbeitsblatt"));
    }
    return bytes;
}

QByteArray randomBytes(qsizetype size)
{
    QRandomGenerator random(25);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

}  // namespace

void TestExamples::notATask_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("detail");  // the second line

    QTest::newRow("a picture") << pngBytes() << "Sie ist ein Bild (image/png).";
    QTest::newRow("a PDF") << pdfBytes() << "Sie ist ein PDF-Dokument (application/pdf).";
    QTest::newRow("random bytes") << randomBytes(4096)
                                  << "Sie enthält kein gültiges JSON (Fehler bei Byte 1).";
    QTest::newRow("random bytes over 8 MiB")
        << randomBytes(9 * 1024 * 1024) << "Sie enthält kein gültiges JSON (Fehler bei Byte 1).";
    QTest::newRow("empty") << QByteArray() << "Sie ist leer.";
    QTest::newRow("blanks only") << QByteArray(" \n\t\n") << "Sie ist leer.";
    QTest::newRow("JSON, another program's")
        << QByteArray(R"({"name": "Klasse 7b", "werte": [1, 2, 3]})")
        << "Sie enthält JSON-Daten ohne die Kennung „format“: „korvanta-aufgabe“.";
    QTest::newRow("a JSON list") << QByteArray("[1, 2, 3]")
                                 << "Sie enthält JSON-Daten ohne die Kennung „format“: „korvanta-aufgabe“.";
    QTest::newRow("a text") << QByteArray("Schritte: 4\nZiel: (0, 0)\n")
                            << "Sie enthält kein gültiges JSON (Fehler bei Byte 1).";
}

// The message's first line says, in the teacher's words, that the file is no task; the second and
// last line says what it is. The window, its file and the recent tasks stay as they were.
void TestExamples::notATask()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, detail);
    // The name does not matter: a picture renamed to a task's name is still a picture.
    const QString file = m_dir.filePath(QStringLiteral("%1.korvanta").arg(QTest::currentDataTag()));
    writeFile(file, content);

    Form1 form;
    click(form.cmdOption[2]);
    click(form.cmdSuche);
    const QString before = m_dir.filePath(QStringLiteral("vorher.korvanta"));
    QVERIFY(form.document.SaveTask(before));
    const QStringList state = stateOf(form);
    const QStringList recent = form.remembered.recentTasks();

    form.document.askTaskFile = [&](bool) { return file; };
    form.menus.actionOeffnen->trigger();
    QMessageBox* box = boxNamed(form, QStringLiteral("taskMessage"));
    QVERIFY(box);
    const QStringList lines = box->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Die Datei „%1“ ist keine Korvanta-Aufgabe.").arg(file));
    QCOMPARE(lines[1], detail);
    delete box;

    QCOMPARE(stateOf(form), state);
    QCOMPARE(form.document.taskPath(), before);
    QCOMPARE(form.remembered.recentTasks(), recent);
}

QTEST_MAIN(TestExamples)
#include "tst_examples.moc"
