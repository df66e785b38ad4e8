// "Auswerten" through the real window: the counts and the sorted walks of the examples, the rows of
// the result list sorted beside the list without changing it, a walk of the table shown on the
// surface by keyboard alone, German names for every control, "Warum nicht?" before a search that
// can find nothing, and the whole cycle's tally drawn as "B" draws.
#include "app/form1.h"
#include "lesson/count_window_texts.h"
#include "lesson/examples.h"
#include "lesson/lesson_texts.h"
#include "lesson/task_file.h"
#include "lesson/walk_report.h"
#include "toolkit/numbers.h"
#include "walk/count_texts.h"
#include "walk/step_table.h"
#include "walk/tally.h"
#include "walk/walk_count.h"
#include "window_checks.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using korvanta::CountWindow;
using korvanta::Form1;
using korvanta::SortedWalksModel;

namespace {

const korvanta::Example& exampleNamed(const char* name)
{
    for (const korvanta::Example& example : korvanta::Examples())
        if (qstrcmp(example.name, name) == 0)
            return example;
    qFatal("no example %s", name);
}

void openExample(Form1& form, const char* name)
{
    form.document.askSaveChanges = [] { return QMessageBox::Discard; };
    form.document.OpenExample(exampleNamed(name));
    delete form.findChild<QMessageBox*>();  // the example's description
}

CountWindow* openCountWindow(Form1& form)
{
    form.findChild<QAction*>(QStringLiteral("actionWegeZaehlen"))->trigger();
    return form.findChild<CountWindow*>(QStringLiteral("auswerten"));
}

QStringList summaryLines(CountWindow& window)
{
    return window.summary()->toPlainText().split(QLatin1Char('\n'));
}

// The texts of one column of the table as it shows its rows, top to bottom.
QStringList columnTexts(CountWindow& window, int column)
{
    QStringList texts;
    const QAbstractItemModel* model = window.table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

}  // namespace

class TestCountWindow : public QObject {
    Q_OBJECT

private slots:
    void examplesCountedAndSorted_data();
    void examplesCountedAndSorted();
    void listRowsSortedBesideTheList();
    void walkShownByKeyboardAlone();
    void everyControlNamedInGerman();
    void whyNotBeforeASearchThatFindsNothing();
    void cycleTallyDrawnAsBDraws();
    void longCountSaysSoAndCancels();
    void commandLineSortsTheExamples_data();
    void commandLineSortsTheExamples();
};

void TestCountWindow::examplesCountedAndSorted_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<int>("walks");
    QTest::addColumn<int>("classes");
    QTest::addColumn<int>("simple");
    QTest::addColumn<int>("simpleClasses");

    // The closed 90° walks: every first direction, up to reflection, and those that do not cross.
    QTest::newRow("8 steps") << "90Grad8" << 4 << 1 << 4 << 1;
    QTest::newRow("16 steps") << "90Grad16" << 112 << 28 << 12 << 3;
    QTest::newRow("24 steps") << "90Grad24" << 8432 << 2108 << 268 << 67;
}

// The window counts the whole cycle, sorts every walk of it, and filters the kreuzungsfrei ones.
void TestCountWindow::examplesCountedAndSorted()
{
    QFETCH(QString, example);
    QFETCH(int, walks);
    QFETCH(int, classes);
    QFETCH(int, simple);
    QFETCH(int, simpleClasses);

    Form1 form;
    openExample(form, qPrintable(example));
    CountWindow* window = openCountWindow(form);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    const QStringList lines = summaryLines(*window);
    QVERIFY2(lines.contains(korvanta::kCountWholeCycle.arg(walks)), qPrintable(lines.join(u'\n')));
    QVERIFY(lines.contains(korvanta::kCountFromCurrent.arg(walks)));
    QVERIFY(lines.contains(korvanta::kCountCycleHead));
    QVERIFY(lines.contains(korvanta::kLineClasses.arg(classes)));
    QVERIFY(lines.contains(korvanta::kLineSimpleWalks.arg(simple)));
    QVERIFY(lines.contains(korvanta::kLineSimpleClasses.arg(simpleClasses)));
    QVERIFY(lines.contains(korvanta::kLinePerimeter.arg(walks == 4 ? 36 : walks == 112 ? 136 : 300)));

    window->source()->setCurrentIndex(1);
    QCOMPARE(window->table()->model()->rowCount(), walks);
    // Sorted by class: the four members of each class stand together, classes in ascending order.
    const QStringList classColumn = columnTexts(*window, SortedWalksModel::Class);
    for (int row = 0; row < walks; ++row)
        QCOMPARE(classColumn[row].toInt(), row / 4 + 1);
    window->onlySimple()->setChecked(true);
    QCOMPARE(window->table()->model()->rowCount(), simple);
    for (const QString& cell : columnTexts(*window, SortedWalksModel::Crossing))
        QCOMPARE(cell, korvanta::kCellSimple);
    for (const QString& cell : columnTexts(*window, SortedWalksModel::Area))
        QVERIFY(cell.toDouble() > 0);
    window->onlySimple()->setChecked(false);
    QCOMPARE(window->table()->model()->rowCount(), walks);
}

// The rows of the list are sorted in the window; the list itself keeps its text. The row after
// "Stop" is left out and said so.
void TestCountWindow::listRowsSortedBesideTheList()
{
    Form1 form;
    openExample(form, "90Grad8");
    for (int press = 0; press < 5; ++press)
        click(form.cmdSuche);
    const QString list = form.txtSammlung.text();
    QVERIFY(list.contains(QStringLiteral("Stop  5.")));
    CountWindow* window = openCountWindow(form);
    QVERIFY(window);
    QCOMPARE(form.txtSammlung.text(), list);
    const QStringList lines = summaryLines(*window);
    QVERIFY2(lines.contains(korvanta::kCountListHead.arg(4)), qPrintable(lines.join(u'\n')));
    QVERIFY(lines.contains(korvanta::kCountListSkipped.arg(1)));
    QCOMPARE(window->source()->currentIndex(), 0);
    QCOMPARE(window->table()->model()->rowCount(), 4);
    // The table's codes are the list's, row for row.
    QStringList numbers = columnTexts(*window, SortedWalksModel::Number);
    numbers.sort();
    QCOMPARE(numbers, QStringList({"1.", "2.", "3.", "4."}));
    for (const QString& codes : columnTexts(*window, SortedWalksModel::Codes))
        QVERIFY2(list.contains(QStringLiteral(".  ") + codes + QStringLiteral("\r\n")), qPrintable(codes));
    // One class of four, the same area for each.
    const QStringList areas = columnTexts(*window, SortedWalksModel::Area);
    QCOMPARE(QSet<QString>(areas.begin(), areas.end()).size(), 1);
    const QStringList classes = columnTexts(*window, SortedWalksModel::Class);
    QCOMPARE(QSet<QString>(classes.begin(), classes.end()).size(), 1);
    QVERIFY(lines.contains(korvanta::kLineSmallestArea.arg(areas.constFirst()).arg(4).arg(1)));

    // Clearing the list and evaluating anew: nothing to sort.
    click(form.Command3);
    window->refreshButton()->click();
    QVERIFY(summaryLines(*window).contains(korvanta::kCountListEmpty));
    QCOMPARE(window->table()->model()->rowCount(), 0);

    // A list longer than the bound is counted, not sorted.
    const QString row = list.section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral("\r\n");
    const int rows = int(korvanta::kMaxListedWalks) + 1;
    form.txtSammlung.setText(row.repeated(rows));
    window->refreshButton()->click();
    QVERIFY2(summaryLines(*window).contains(korvanta::kCountListTooMany.arg(rows).arg(korvanta::kMaxListedWalks)),
             qPrintable(window->summary()->toPlainText()));
    QCOMPARE(window->table()->model()->rowCount(), 0);
}

// F7 opens the window; Tab, the arrow keys, Space and Enter choose the whole cycle, the
// kreuzungsfrei walks and a row, and show its walk in the table and on the surface; Escape closes.
void TestCountWindow::walkShownByKeyboardAlone()
{
    ShownForm shown;
    QVERIFY(shown.ready());
    Form1& form = shown.form;
    openExample(form, "90Grad16");
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    auto* window = form.findChild<CountWindow*>(QStringLiteral("auswerten"));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(QApplication::activeWindow(), window);

    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key, modifiers);
    };
    // The window opens with the focus on its counts; Tab goes on to the choice of walks, Down
    // chooses the whole cycle.
    QCOMPARE(QApplication::focusWidget(), window->summary());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->source());
    press(Qt::Key_Down);
    QCOMPARE(window->source()->currentIndex(), 1);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->onlySimple());
    press(Qt::Key_Space);
    QVERIFY(window->onlySimple()->isChecked());
    QCOMPARE(window->table()->model()->rowCount(), 12);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->table());
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    const std::vector<double> chosen = window->chosenCodes();
    QCOMPARE(chosen.size(), std::size_t(16));
    const QImage before = form.picWeg.image().copy();
    press(Qt::Key_Return);

    QStringList expected;
    for (double code : chosen)
        expected << QString::number(code);
    QStringList typed;
    for (int i = 0; i < 16; ++i)
        typed << QString::number(form.txtSchritt[i].number());
    QCOMPARE(typed, expected);
    QVERIFY(form.picWeg.image() != before);
    // The walk shown is closed and kreuzungsfrei: it ends in the origin without crossing.
    const korvanta::WalkShape shape = korvanta::ShapeOf(korvanta::ShapeCodes(chosen), korvanta::TableLengths(form.table)->lengths);
    QVERIFY(shape.closed && !shape.crossing);
    // Undo takes it back, as after "Weg zeigen" in the list.
    QCOMPARE(form.menus.actionRueckgaengig->text(), QStringLiteral("&Rückgängig: Weg zeigen"));

    // The buttons are reached by Tab too, and Escape closes the window.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->showWalkButton());
    press(Qt::Key_Escape);
    QTRY_VERIFY(!form.findChild<CountWindow*>(QStringLiteral("auswerten")));
}

void TestCountWindow::everyControlNamedInGerman()
{
    Form1 form;
    CountWindow* window = openCountWindow(form);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Korvanta – Auswerten"));
    const std::pair<QWidget*, QString> named[] = {
        {window->summary(), QStringLiteral("Zählung und Sortierung")},
        {window->source(), QStringLiteral("Welche Wege sortiert werden")},
        {window->onlySimple(), QStringLiteral("nur kreuzungsfreie")},
        {window->table(), QStringLiteral("Die sortierten Wege")},
        {window->showWalkButton(), QStringLiteral("Weg zeigen")},
        {window->drawTallyButton(), QStringLiteral("Bilanz zeichnen")},
        {window->refreshButton(), QStringLiteral("Neu auswerten")},
        {window->findChild<QPushButton*>(QStringLiteral("schliessen")), QStringLiteral("Schließen")},
    };
    for (const auto& [widget, name] : named) {
        QVERIFY(widget);
        // A list to choose from is named by its choice on this desktop; its own name stands
        // beside it, and its label "Wege:" labels it.
        QCOMPARE(widget == window->source() ? widget->accessibleName() : accessibleName(widget), name);
        QVERIFY2(widget->focusPolicy() & Qt::TabFocus, qPrintable(name));
    }
    QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(window->source());
    QStringList labels;
    for (const auto& [label, relation] : choice->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    QCOMPARE(labels, QStringList({"Wege:"}));
    QStringList heads;
    for (int column = 0; column < SortedWalksModel::ColumnCount; ++column)
        heads << window->table()->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(heads, QStringList({"Nr.", "Weg", "Kreuzung", "Klasse", "Fläche", "Umfang", "gleich bis auf"}));
    QCOMPARE(window->source()->itemText(0), QStringLiteral("aus der Liste der gefundenen Wege"));
    QCOMPARE(window->source()->itemText(1), QStringLiteral("alle Wege zum Ziel im ganzen Zyklus"));
}

// Pressing "(Weiter) Suche" where nothing is left to find writes the reason into the hint bar; the
// search then runs as ever, to the wrap. "Warum nicht?" says the same, and a table with walks left
// gets no such line.
void TestCountWindow::whyNotBeforeASearchThatFindsNothing()
{
    Form1 form;
    openExample(form, "Unerreichbar");
    const korvanta::CountTable table = korvanta::CountTableFromStepTable(form.table, 1, 0);
    const korvanta::CountResult result = korvanta::CountWalks(table);
    QCOMPARE(result.status, korvanta::CountStatus::Done);
    QVERIFY(result.wholeCycle == 0);
    const QString reason = korvanta::WhyNoWalk(table, result);
    QVERIFY(!reason.isEmpty());

    form.txtHilfe.setText(QString());
    click(form.cmdSuche);
    QCOMPARE(form.txtHilfe.text(), reason);
    QCOMPARE(form.txtSammlung.text(), QStringLiteral("Stop  1.   0 0 0 0\r\n"));

    form.txtHilfe.setText(QString());
    form.findChild<QAction*>(QStringLiteral("actionWarumNicht"))->trigger();
    QCOMPARE(form.txtHilfe.text(), reason);

    // The window says it too, under the counts.
    CountWindow* window = openCountWindow(form);
    QVERIFY(window);
    QVERIFY(summaryLines(*window).contains(korvanta::kCountWhyNot.arg(reason)));

    // Walks are left to find: the hint bar keeps what it showed.
    openExample(form, "90Grad8");
    form.txtHilfe.setText(QStringLiteral("vorher"));
    click(form.cmdSuche);
    QCOMPARE(form.txtHilfe.text(), QStringLiteral("vorher"));
}

// "Bilanz des ganzen Zyklus zeichnen" draws what "B" draws for a tally that holds every
// combination of the cycle once, counted here by plain enumeration of the start-up table.
void TestCountWindow::cycleTallyDrawnAsBDraws()
{
    Form1 form;
    korvanta::EndpointTally everyWalk;
    for (int combination = 0; combination < 256; ++combination) {
        double x = 0;
        double y = 0;
        for (int column = 0; column < 4; ++column)
            korvanta::MoveByCode((combination >> (2 * column)) & 3, column + 1, x, y);
        everyWalk.add(x, y);
    }
    click(form.Command5);
    const QImage walkOnly = form.picWeg.image().copy();
    form.findChild<QAction*>(QStringLiteral("actionZyklusBilanz"))->trigger();
    const QImage drawn = form.picWeg.image().copy();
    QVERIFY(drawn != walkOnly);
    click(form.Command5);
    QCOMPARE(form.picWeg.image(), walkOnly);
    form.view.ShowCounts(everyWalk);
    QCOMPARE(form.picWeg.image(), drawn);
    // A yellow box where walks end, none where no walk ends (x + y is always even here).
    QVERIFY(surface::near(surface::at(drawn, 0.3, -0.3), surface::kYellow));
    QVERIFY(!surface::near(surface::at(drawn, 1.3, -0.3), surface::kYellow));
}

// Twelve steps of decimal lengths that no power of two makes whole: the count goes over the
// program's own doubles and may take long. It says so in a progress window before it starts, and
// "Abbrechen" ends it; the window says that the count was cancelled.
void TestCountWindow::longCountSaysSoAndCancels()
{
    Form1 form;
    for (int press = 0; press < 8; ++press)
        click(form.cmdPlus);
    QCOMPARE(form.table.last(), 11);
    for (int i = 0; i < 12; ++i)
        form.txtds[i].setText(korvanta::FormatPlain(0.1 * (i + 1) + 0.01 * i * i));
    QString said;
    bool cancelled = false;
    std::function<void()> cancelOnceShown = [&] {
        auto* progress = form.findChild<QProgressDialog*>(QStringLiteral("zaehlFortschritt"));
        if (!progress || !progress->isVisible()) {
            QTimer::singleShot(10, cancelOnceShown);
            return;
        }
        said = progress->labelText();
        progress->cancel();
        cancelled = true;
    };
    QTimer::singleShot(0, cancelOnceShown);
    CountWindow* window = openCountWindow(form);
    QVERIFY(window);
    QVERIFY(cancelled);
    QCOMPARE(said, korvanta::kCountProgress);
    QCOMPARE(summaryLines(*window).constFirst(), QString::fromUtf8(korvanta::kCountCancelled));
}

void TestCountWindow::commandLineSortsTheExamples_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QStringList>("sorting");  // the lines after the counts

    const QString classes = korvanta::kLineClasses;
    const QString simple = korvanta::kLineSimpleWalks;
    const QString simpleClasses = korvanta::kLineSimpleClasses;
    const QString joins = korvanta::kLineJoins.arg(QStringLiteral("halbe Drehung, Spiegelung links–rechts, Spiegelung oben–unten"));
    QTest::newRow("90°, 16 steps") << "90Grad16"
                                   << QStringList{classes.arg(28), joins, simple.arg(12), simpleClasses.arg(3),
                                                  korvanta::kLineClosedWalks.arg(112), korvanta::kLinePerimeter.arg(136),
                                                  korvanta::kLineSmallestArea.arg(384).arg(4).arg(1),
                                                  korvanta::kLineLargestArea.arg(664).arg(4).arg(1),
                                                  korvanta::kLineDifferentAreas.arg(3)};
    QTest::newRow("90°, 24 steps") << "90Grad24"
                                   << QStringList{classes.arg(2108), joins, simple.arg(268), simpleClasses.arg(67),
                                                  korvanta::kLineClosedWalks.arg(8432), korvanta::kLinePerimeter.arg(300),
                                                  korvanta::kLineSmallestArea.arg(1172).arg(4).arg(1),
                                                  korvanta::kLineLargestArea.arg(2820).arg(4).arg(1),
                                                  korvanta::kLineDifferentAreas.arg(45)};
    // On the x axis every closed walk goes back over itself: no area.
    QTest::newRow("left and right")
        << "LinksRechts"
        << QStringList{classes.arg(4), korvanta::kLineJoins.arg(QStringLiteral("halbe Drehung, Spiegelung links–rechts")),
                       simple.arg(0), simpleClasses.arg(0), korvanta::kLineClosedWalks.arg(8),
                       korvanta::kLinePerimeter.arg(28)};
    // Open walks: neither perimeter nor area.
    QTest::newRow("staircase") << "Treppe" << QStringList{classes.arg(5), simple.arg(5), simpleClasses.arg(5)};
    // No walk: nothing to sort.
    QTest::newRow("unreachable") << "Unerreichbar" << QStringList{};
}

// "korvanta --zaehlen" prints, after its counts and "Warum nicht?", how the walks of the whole cycle
// sort: the same lines the window shows.
void TestCountWindow::commandLineSortsTheExamples()
{
    QFETCH(QString, example);
    QFETCH(QStringList, sorting);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString path = home.filePath(example + QStringLiteral(".korvanta"));
    {
        Form1 form;
        openExample(form, qPrintable(example));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(korvanta::writeTask(form.document.CurrentTask()));
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        environment.insert(QLatin1String(variable), home.path());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home.path());
    program.start(qEnvironmentVariable("KORVANTA_BIN"), {QStringLiteral("--zaehlen"), path});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("Wege zum Ziel im ganzen Zyklus: ")));
    // After the counts (and "Warum nicht?" where no walk is left) the sorting.
    while (!lines.isEmpty() && (lines.constFirst().startsWith(QStringLiteral("Wege zum Ziel"))
                                || lines.constFirst().startsWith(QStringLiteral("Kombinationen"))
                                || lines.constFirst().startsWith(QStringLiteral("Warum nicht?"))))
        lines.removeFirst();
    QCOMPARE(lines, sorting);
}

QTEST_MAIN(TestCountWindow)
#include "tst_count_window.moc"
