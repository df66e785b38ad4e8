// The step table, EvaluateWalk with its log and endpoint boxes, the endpoint tally, ShowStepColumns.
// Drives the real window: buttons are clicked, boxes typed into or assigned, texts read back.
#include "app/form1.h"
#include "toolkit/numbers.h"
#include "window_checks.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QtTest>

#include <limits>
#include <memory>

using namespace korvanta;

namespace {

// Each log line is preceded, not followed, by this pair, so a non-empty log starts with an empty
// line and the number of pairs equals the number of logged steps.
const QString CRLF = QStringLiteral("\r\n");

// Fills the active columns 0..codes.size()-1 and sets N accordingly. Setting N runs the
// step-count cascade, which evaluates the reset walk; the log and the tally are emptied after it,
// so a test sees only the evaluations it runs itself.
void setWalk(Form1& form, const QStringList& codes, const QStringList& lengths)
{
    // N is the index of the last active column, not the number of steps: four codes give N = 3. It
    // is set before the loop because the cascade would overwrite codes entered earlier.
    form.txtN.setText(QString::number(codes.size() - 1));
    for (int i = 0; i < codes.size(); ++i) {
        form.txtSchritt[i].setText(codes[i]);
        form.txtds[i].setText(lengths[i]);
    }
    // These two calls leave the endpoint boxes and the walker's last step label alone, so both can
    // still hold values from an earlier evaluation.
    form.walker.ClearLog();
    form.tally.ClearTally();
}

}  // namespace

// QtTest runs each private slot as a test, and a slot named like another with _data appended
// supplies its rows. Tests act through the form's buttons and boxes and read results back from the
// boxes, the widgets, the walker and the tally.
class TestWalk : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so each one
    // begins with the start-up state: N = 3, codes 0 0 0 0, lengths 1 to 4, endpoint (-10, 0).
    // Some tests rely on these values without setting them.
    void init() { form = std::make_unique<Form1>(); }
    void cleanup() { form.reset(); }

    void evaluation_data();
    void evaluation();
    void invalidCodeInColumnZeroRepeatsPreviousLabel();
    void clickingTwiceAppendsAndCountsTwice();
    void clearedCheckBoxLeavesLogAlone();
    void clearLogTouchesNothingElse();
    void logAndEndpointReachTheWidgets();
    void typedCodeCountsAtNextEvaluation();
    void showStepColumns_data();
    void showStepColumns();
    void tallyCell_data();
    void tallyCell();
    void tallyCornersAndDel();
    void hostileInput_data();
    void hostileInput();
    void longPasteIsKeptWhole();

    void nextCombination_data();
    void nextCombination();
    void nextEvaluatesAndMarks();
    void wrapLogsTheLowestCombinationTwice();
    void carryPastTheLastColumn();
    void everyNextIsAWrapWithASingleCombination();
    void fullCycleVisitsEveryCombinationOnce();
    void resetCopiesTheLowerBoundsVerbatim();
    void typingALowerBoundResetsEveryCode();

    void clearResultsEmptiesListAndCount();

private:
    // Owned per test: created in init and destroyed in cleanup, so no box text, log, tally or
    // drawing carries over to the next row.
    std::unique_ptr<Form1> form;
};

void TestWalk::evaluation_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("lengths");
    // A log line is the step label followed by x and y, each right-aligned to at least three
    // characters. The endpoint boxes instead hold signed text, where a non-negative number has a
    // leading space.
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");

    QTest::newRow("default walk, four steps left")
        << QStringList{"0", "0", "0", "0"} << QStringList{" 1", " 2", " 3", " 4"}
        << CRLF + "(- 1, 0) -1  0" + CRLF + "(- 2, 0) -3  0" + CRLF + "(- 3, 0) -6  0" + CRLF
            + "(- 4, 0)-10  0"
        << "-10"
        << " 0";
    // Code 0 goes left, 1 right, 2 down and 3 up. Here 1 right gives (1, 0), 2 up (1, 2), 3 down
    // (1, -1) and 4 left (-3, -1).
    QTest::newRow("all four directions")
        << QStringList{"1", " 3", "2", "0"} << QStringList{" 1", " 2", " 3", " 4"}
        << CRLF + "(+ 1, 0)  1  0" + CRLF + "(0, + 2)  1  2" + CRLF + "(0, - 3)  1 -1" + CRLF
            + "(- 4, 0) -3 -1"
        << "-3"
        << "-1";
    // Text without a number reads as 0, and 0 is a valid code, so these columns move left instead
    // of being skipped.
    QTest::newRow("empty and non-numeric codes move left")
        << QStringList{"", "abc"} << QStringList{" 1", " 2"}
        << CRLF + "(- 1, 0) -1  0" + CRLF + "(- 2, 0) -3  0"
        << "-3"
        << " 0";
    // Only the exact values 0 to 3 are directions. Any other number is neither rounded nor
    // skipped: it still logs a line, with the unchanged position and the label of the step before.
    QTest::newRow("codes 1.5, 4 and -1 move nothing and repeat the last label")
        << QStringList{"1", "1.5", "4", "-1"} << QStringList{" 1", " 2", " 3", " 4"}
        << CRLF + "(+ 1, 0)  1  0" + CRLF + "(+ 1, 0)  1  0" + CRLF + "(+ 1, 0)  1  0" + CRLF
            + "(+ 1, 0)  1  0"
        << " 1"
        << " 0";
    // The label takes the characters of the length box, while the position uses their numeric
    // value. So "2" gives "-2" without the space that " 2" would bring, and "abc" appears in the
    // label but adds 0.
    QTest::newRow("length text is used verbatim; abc moves by 0")
        << QStringList{"0", "0", "3"} << QStringList{"2", "abc", " 7"}
        << CRLF + "(-2, 0) -2  0" + CRLF + "(-abc, 0) -2  0" + CRLF + "(0, + 7) -2  7"
        << "-2"
        << " 7";
    // Numbers below 1 are written without the leading zero, so y = 0.5 fills its field as " .5".
    // The last y is 0.5 - 3 = -2.5, four characters, which pushes past the field and touches the x
    // before it.
    QTest::newRow("fractions") << QStringList{"3", "1", "2"} << QStringList{"0.5", "1", "3"}
                               << CRLF + "(0, +0.5)  0 .5" + CRLF + "(+1, 0)  1 .5" + CRLF + "(0, -3)  1-2.5"
                               << " 1"
                               << "-2.5";
    QTest::newRow("three-character fields run together") << QStringList{"0", "2"} << QStringList{"10", "10"}
                                                         << CRLF + "(-10, 0)-10  0" + CRLF + "(0, -10)-10-10"
                                                         << "-10"
                                                         << "-10";
    // Three characters are a minimum width, not a limit. With x = -100 and y = 100 + 900 = 1000
    // the last line ends in "-1001000", with no separator between the two numbers.
    QTest::newRow("wide coordinates keep every digit and sign")
        << QStringList{"0", "3", "3"} << QStringList{"100", "100", "900"}
        << CRLF + "(-100, 0)-100  0" + CRLF + "(0, +100)-100100" + CRLF + "(0, +900)-1001000"
        << "-100"
        << " 1000";
    QTest::newRow("wide fraction keeps its digits")
        << QStringList{"1"} << QStringList{"12.25"} << CRLF + "(+12.25, 0)12.25  0"
        << " 12.25"
        << " 0";
    QTest::newRow("exponent form") << QStringList{"1"} << QStringList{"1e20"} << CRLF + "(+1e20, 0)1E+20  0"
                                   << " 1E+20"
                                   << " 0";
}

void TestWalk::evaluation()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, lengths);
    QFETCH(QString, log);
    QFETCH(QString, x);
    QFETCH(QString, y);

    setWalk(*form, codes, lengths);
    click(form->cmdLauf);

    QCOMPARE(form->txtProtokoll.text(), log);
    QCOMPARE(form->txtxakt.text(), x);
    QCOMPARE(form->txtyakt.text(), y);
    // The walker's own position must agree with the box text. Exact comparison works because the
    // endpoints in these rows survive being formatted and parsed again.
    QCOMPARE(form->walker.curX(), ParseNumber(x));
    QCOMPARE(form->walker.curY(), ParseNumber(y));
}

void TestWalk::invalidCodeInColumnZeroRepeatsPreviousLabel()
{
    setWalk(*form, {"2", "0"}, {" 5", " 6"});
    click(form->cmdLauf);
    // This label is kept by the walker apart from the log text, so it outlives ClearLog below.
    // Setting N again cannot change it either: a reset walk evaluated at that point still has
    // length " 6" in column 1 and ends with the same step.
    QCOMPARE(form->walker.lastStepText(), QStringLiteral("(- 6, 0)"));

    form->walker.ClearLog();
    setWalk(*form, {"7", "9"}, {" 1", " 2"});
    click(form->cmdLauf);
    // With no valid step in this walk there is no label of its own to repeat, so both lines show
    // the one from the previous evaluation while the position stays at the origin.
    QCOMPARE(form->txtProtokoll.text(), CRLF + "(- 6, 0)  0  0" + CRLF + "(- 6, 0)  0  0");
    QCOMPARE(form->txtxakt.text(), QStringLiteral(" 0"));
}

void TestWalk::clickingTwiceAppendsAndCountsTwice()
{
    setWalk(*form, {"0", "0", "0", "0"}, {" 1", " 2", " 3", " 4"});
    click(form->cmdLauf);
    const QString once = form->txtProtokoll.text();
    click(form->cmdLauf);
    // Identical halves show that each evaluation starts at the origin. If the position carried
    // over, the second half would run on from -10 to -20.
    QCOMPARE(form->txtProtokoll.text(), once + once);
    QCOMPARE(form->tally.PayAndRead().countAt(-10, 0), 2u);
}

void TestWalk::clearedCheckBoxLeavesLogAlone()
{
    // The box starts ticked, so one click clears it. The point is given explicitly so that the
    // click lands on the left part of the control.
    QTest::mouseClick(form->Check1.widget(), Qt::LeftButton, {}, QPoint(8, 10));
    QCOMPARE(form->Check1.value(), 0);

    setWalk(*form, {"1", "3"}, {" 2", " 5"});
    // Set after setWalk, which empties the log; the marker then shows that the evaluation neither
    // appends to the log nor clears it.
    form->txtProtokoll.setText(QStringLiteral("earlier"));
    click(form->cmdLauf);
    QCOMPARE(form->txtProtokoll.text(), QStringLiteral("earlier"));
    QCOMPARE(form->txtxakt.text(), QStringLiteral(" 2"));
    QCOMPARE(form->txtyakt.text(), QStringLiteral(" 5"));
    QCOMPARE(form->tally.PayAndRead().countAt(2, 5), 1u);
    // The label is still built for each step when logging is off; only the writing to the log is
    // left out.
    QCOMPARE(form->walker.lastStepText(), QStringLiteral("(0, + 5)"));
}

void TestWalk::clearLogTouchesNothingElse()
{
    setWalk(*form, {"1", "1"}, {" 1", " 2"});
    click(form->cmdLauf);
    QVERIFY(!form->txtProtokoll.text().isEmpty());
    click(form->cmdclProt);
    QCOMPARE(form->txtProtokoll.text(), QString());
    QCOMPARE(form->txtxakt.text(), QStringLiteral(" 3"));
    QCOMPARE(form->tally.PayAndRead().countAt(3, 0), 1u);
    // A log that was emptied begins with an empty line again.
    click(form->cmdLauf);
    QVERIFY(form->txtProtokoll.text().startsWith(CRLF + "(+ 1, 0)"));
}

void TestWalk::logAndEndpointReachTheWidgets()
{
    setWalk(*form, {"0", "0", "0", "0"}, {" 1", " 2", " 3", " 4"});
    click(form->cmdLauf);
    // The click has run its routine; every widget shows the new state without waiting.
    auto* log = form->findChild<QPlainTextEdit*>("txtProtokoll");
    // The box stores CRLF, but QPlainTextEdit returns its line breaks as single newlines, so the
    // expected text differs from the one compared against the box.
    QCOMPARE(log->toPlainText(),
             QStringLiteral("\n(- 1, 0) -1  0\n(- 2, 0) -3  0\n(- 3, 0) -6  0\n(- 4, 0)-10  0"));
    QCOMPARE(form->findChild<QLineEdit*>("txtxakt")->text(), QStringLiteral("-10"));
    QCOMPARE(form->findChild<QLineEdit*>("txtyakt")->text(), QStringLiteral(" 0"));

    // A second evaluation appends to what the widget already shows.
    click(form->cmdLauf);
    // Four steps give four line breaks per evaluation, and two evaluations give eight.
    QCOMPARE(log->toPlainText().count(QLatin1Char('\n')), 8);
    click(form->cmdclProt);
    QCOMPARE(log->toPlainText(), QString());
}

void TestWalk::typedCodeCountsAtNextEvaluation()
{
    setWalk(*form, {"0", "0"}, {" 1", " 2"});
    form->txtxakt.setText(QStringLiteral("before"));
    // Brings the widgets up to date with the assigned texts first, so that the typing below
    // replaces code "0" in a widget that already shows it.
    Refresher::flush();
    QLineEdit* code = form->findChild<QLineEdit*>("txtSchritt(1)");
    code->selectAll();
    QTest::keyClicks(code, "3");
    QCOMPARE(form->txtSchritt[1].text(), QStringLiteral("3"));
    QCOMPARE(form->txtxakt.text(), QStringLiteral("before"));  // nothing evaluated yet
    click(form->cmdLauf);
    // Column 0 still goes 1 to the left, and the typed 3 turns column 1 into 2 upwards, giving
    // (-1, 2).
    QCOMPARE(form->txtxakt.text(), QStringLiteral("-1"));
    QCOMPARE(form->txtyakt.text(), QStringLiteral(" 2"));
}

void TestWalk::showStepColumns_data()
{
    QTest::addColumn<QString>("n");
    // Index of the last column shown, not a count: text without a number reads as 0 and still
    // shows column 0, while -1 shows none. 28 is the highest index the table has.
    QTest::addColumn<int>("lastVisible");
    QTest::newRow("designer 3") << "3" << 3;
    QTest::newRow("one") << " 1" << 1;
    QTest::newRow("largest") << " 27" << 27;
    QTest::newRow("fraction") << "4.5" << 4;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("beyond the table") << "40" << 28;
}

void TestWalk::showStepColumns()
{
    QFETCH(QString, n);
    QFETCH(int, lastVisible);
    // Column 20 is hidden in most rows; its text must outlast the hiding, since only visibility
    // may change.
    form->txtds[20].setText(QStringLiteral("kept"));
    form->txtN.setText(n);
    form->walker.ShowStepColumns();
    QCoreApplication::processEvents();
    for (int i = 0; i < kStepColumns; ++i) {
        const bool shown = i <= lastVisible;
        for (const char* row : {"txtVon", "txtBis", "txtSchritt", "txtds"}) {
            const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
            QWidget* box = form->findChild<QWidget*>(name);
            QVERIFY2(box, qPrintable(name));
            // isHidden reports the box's own hide state. isVisible would also depend on the window
            // being on screen.
            QVERIFY2(box->isHidden() != shown, qPrintable(name));
        }
        QCOMPARE(form->txtSchritt[i].visible(), shown);
    }
    QCOMPARE(form->txtds[20].text(), QStringLiteral("kept"));
}

void TestWalk::tallyCell_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("cellX");  // grid x of the counted cell; 9999: no cell
    // Halves round to the even neighbour: 0.5 goes to 0, while 1.5 and 2.5 both go to 2. Rounding
    // comes before the range check, so 500.5 still lands in the last cell and 501 does not.
    QTest::newRow("0.5 counts at 0") << "0.5" << 0;
    QTest::newRow("1.5 counts at 2") << "1.5" << 2;
    QTest::newRow("2.5 counts at 2") << "2.5" << 2;
    QTest::newRow("-1.5 counts at -2") << "-1.5" << -2;
    QTest::newRow("500 is the last cell") << "500" << 500;
    QTest::newRow("500.5 rounds to 500") << "500.5" << 500;
    QTest::newRow("-500.5 rounds to -500") << "-500.5" << -500;
    QTest::newRow("501 has no cell") << "501" << 9999;
    QTest::newRow("-501 has no cell") << "-501" << 9999;
    QTest::newRow("1e300 has no cell") << "1e300" << 9999;
}

void TestWalk::tallyCell()
{
    QFETCH(QString, length);
    QFETCH(int, cellX);
    // A single step to the right makes the endpoint x equal to the length, and a negative length
    // moves left, so -1.5 ends at x = -1.5.
    setWalk(*form, {"1"}, {length});
    click(form->cmdLauf);
    std::uint64_t total = 0;
    // Adding up the whole grid proves that an endpoint outside it was not counted in some other
    // cell, such as one at the edge.
    for (int i = 0; i < EndpointTally::kSide; ++i)
        for (int j = 0; j < EndpointTally::kSide; ++j)
            total += form->tally.PayAndRead().count(i, j);
    if (cellX == 9999) {
        QCOMPARE(total, 0u);
        QCOMPARE(form->txtxakt.text(), FormatSigned(ParseNumber(length)));  // still written
    } else {
        QCOMPARE(total, 1u);
        QCOMPARE(form->tally.PayAndRead().countAt(cellX, 0), 1u);
    }
}

void TestWalk::tallyCornersAndDel()
{
    setWalk(*form, {"0", "2"}, {"500", "500"});
    click(form->cmdLauf);
    // count takes array indices and countAt grid coordinates, offset by 500: (-500, -500) is cell
    // (0, 0) and (500, 500) is cell (1000, 1000). This is read before the next setWalk, which
    // empties the tally.
    QCOMPARE(form->tally.PayAndRead().count(0, 0), 1u);
    setWalk(*form, {"1", "3"}, {"500", "500"});
    click(form->cmdLauf);
    click(form->cmdLauf);
    QCOMPARE(form->tally.PayAndRead().count(1000, 1000), 2u);
    QCOMPARE(form->tally.PayAndRead().countAt(500, 500), 2u);

    click(form->cmdDelB);
    QCOMPARE(form->tally.PayAndRead().count(0, 0), 0u);
    QCOMPARE(form->tally.PayAndRead().count(1000, 1000), 0u);
    QCOMPARE(form->txtxakt.text(), QStringLiteral(" 500"));  // "del" clears only the tally
}

void TestWalk::hostileInput_data()
{
    const QString largest = FormatSigned(std::numeric_limits<double>::max());
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("length beyond the double range saturates")
        << QStringList{"1"} << QStringList{"1e400"} << largest << " 0";
    // The second step would reach -2e308, so x is held at the negative limit, and adding 1 to a
    // number of that size changes nothing. mid(1) drops the leading space of the positive text so
    // that a minus can take its place.
    QTest::newRow("sum that overflows stays at the largest value")
        << QStringList{"0", "0", "1"} << QStringList{"1e308", "1e308", "1"} << "-" + largest.mid(1) << " 0";
    // The first two steps sum to 3.4e308 and are held at the largest double. Going down 1e308 from
    // there leaves an ordinary number, whereas an infinite y would have stayed infinite.
    QTest::newRow("opposite saturated steps give a number")
        << QStringList{"3", "3", "2"} << QStringList{"1.7e308", "1.7e308", "1e308"} << " 0"
        << FormatSigned(std::numeric_limits<double>::max() - 1e308);
    QTest::newRow("tiny lengths underflow to 0") << QStringList{"1"} << QStringList{"1e-400"} << " 0"
                                                 << " 0";
    // Parsing skips leading white space, reads the number at the front and ignores what follows: a
    // tab before 3 gives 3, and 2 followed by an umlaut gives 2. The first code starts with a
    // control character and reads as 0, so it moves left.
    QTest::newRow("control characters and umlauts")
        << QStringList{QString::fromUtf8("\x01\xc3\xa4"), "\t3"}
        << QStringList{QString::fromUtf8("2\xc3\xb6"), "\n4\x7f"} << "-2"
        << " 4";
}

void TestWalk::hostileInput()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, lengths);
    QFETCH(QString, x);
    QFETCH(QString, y);
    setWalk(*form, codes, lengths);
    click(form->cmdLauf);
    QCOMPARE(form->txtxakt.text(), x);
    QCOMPARE(form->txtyakt.text(), y);
    // Checks the stored position as well as the text, because an infinity or NaN kept there would
    // spread into later arithmetic.
    QVERIFY(std::isfinite(form->walker.curX()) && std::isfinite(form->walker.curY()));
}

void TestWalk::longPasteIsKeptWhole()
{
    // Ten thousand digits, far beyond the range of a double, so the text and its numeric value
    // have to be checked separately.
    const QString text = QStringLiteral("7") + QString(9999, QLatin1Char('9'));
    QLineEdit* box = form->findChild<QLineEdit*>("txtds(0)");
    QApplication::clipboard()->setText(text);
    Refresher::flush();  // the widget shows the box's text, as it does whenever the user can act
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(form->txtds[0].text().size(), 10000);
    QCOMPARE(form->txtds[0].number(), std::numeric_limits<double>::max());

    setWalk(*form, {"1"}, {form->txtds[0].text()});
    click(form->cmdLauf);
    QCOMPARE(form->txtxakt.text(), FormatSigned(std::numeric_limits<double>::max()));
    // The label carries all ten thousand characters, while the coordinate shows the limited value
    // with 15 significant digits.
    QCOMPARE(form->txtProtokoll.text(), CRLF + "(+" + text + ", 0)1.79769313486232E+308  0");
}

// ---- Odometer ------------------------------------------------------------------------------

namespace {

// Sets N (the step-count cascade runs and resets the codes), then the bounds and codes of the
// first columns; hidden columns keep von "0", bis "3", code "0" unless given.
void setTable(Form1& form, int n, const QStringList& von, const QStringList& bis, const QStringList& codes)
{
    form.txtN.setText(FormatSigned(n));
    SetTable(form, von, bis, codes);
    // Emptied last, so that evaluations started by filling the table do not enter the counts a
    // test expects from its own presses.
    form.walker.ClearLog();
    form.tally.ClearTally();
}

}  // namespace

void TestWalk::nextCombination_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("von");
    QTest::addColumn<QStringList>("bis");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("presses");
    // Texts, not numbers: a column that "next" raises or sets back is rewritten in signed form,
    // such as " 1", while an untouched one keeps its original "0". The entries beyond N show what
    // happened to the hidden columns.
    QTest::addColumn<QStringList>("expected");  // codes of columns 0.. after the presses
    QTest::addColumn<int>("evaluations");       // endpoints counted by the presses

    const QStringList v0 = {"0", "0", "0", "0"};
    const QStringList b3 = {"3", "3", "3", "3"};
    QTest::newRow("lowest digit first") << 3 << v0 << b3 << QStringList{"0", "0", "0", "0"} << 1
                                        << QStringList{" 1", "0", "0", "0", "0"} << 1;
    QTest::newRow("carry into column 1") << 3 << v0 << b3 << QStringList{" 3", "0", "0", "0"} << 1
                                         << QStringList{" 0", " 1", "0", "0", "0"} << 1;
    QTest::newRow("two carries") << 3 << v0 << b3 << QStringList{" 3", " 3", " 2", "0"} << 1
                                 << QStringList{" 0", " 0", " 3", "0", "0"} << 1;
    // Column 0 is the fastest digit, so three presses go 0 0, 1 0, 0 1, 1 1.
    QTest::newRow("counter order N = 1") << 1 << QStringList{"0", "0"} << QStringList{"1", "1"}
                                         << QStringList{"0", "0"} << 3 << QStringList{" 1", " 1", "0"} << 3;
    // A code that is not below its bis returns to von and carries. Here 5 is not below 3, so
    // column 0 becomes 1 and column 1 rises from 0 to 1.
    QTest::newRow("code above bis goes back to von")
        << 1 << QStringList{"1", "0"} << QStringList{"3", "3"} << QStringList{"5", "0"} << 1
        << QStringList{" 1", " 1", "0"} << 1;
    QTest::newRow("von above bis stays at von and carries")
        << 1 << QStringList{"2", "0"} << QStringList{"1", "3"} << QStringList{"2", "0"} << 2
        << QStringList{" 2", " 2", "0"} << 2;
    // The comparison with bis comes before the raise: 0.5 is below 1, so the code becomes 1.5 and
    // ends above bis. In the next row a second press finds 1.5 no longer below 1 and carries.
    QTest::newRow("fractional code rises by 1")
        << 1 << QStringList{"0", "0"} << QStringList{"1", "3"} << QStringList{"0.5", "0"} << 1
        << QStringList{" 1.5", "0", "0"} << 1;
    QTest::newRow("fraction above bis carries next")
        << 1 << QStringList{"0", "0"} << QStringList{"1", "3"} << QStringList{"0.5", "0"} << 2
        << QStringList{" 0", " 1", "0"} << 2;
    QTest::newRow("fractional von is reformatted")
        << 1 << QStringList{"0.50", "0"} << QStringList{"1", "3"} << QStringList{"1", "0"} << 1
        << QStringList{" .5", " 1", "0"} << 1;
    // Each column beyond N that the carry reaches costs one evaluation, and the press ends with
    // one more. Reaching column 2 gives 2; in the next row column 2 is full, column 3 is reached
    // as well, and the count is 3.
    QTest::newRow("wrap raises the first hidden column")
        << 1 << QStringList{"0", "0"} << QStringList{"1", "1"} << QStringList{"1", "1"} << 1
        << QStringList{" 0", " 0", " 1", "0"} << 2;
    QTest::newRow("full hidden column carries on")
        << 1 << QStringList{"0", "0", "0"} << QStringList{"1", "1", "3"} << QStringList{"1", "1", "3"} << 1
        << QStringList{" 0", " 0", " 0", " 1", "0"} << 3;
}

// "next" through its button: the codes it leaves and how often it evaluated.
void TestWalk::nextCombination()
{
    QFETCH(int, n);
    QFETCH(QStringList, von);
    QFETCH(QStringList, bis);
    QFETCH(QStringList, codes);
    QFETCH(int, presses);
    QFETCH(QStringList, expected);
    QFETCH(int, evaluations);

    setTable(*form, n, von, bis, codes);
    for (int k = 0; k < presses; ++k)
        click(form->cmdWeiter);
    // The number of expected texts sets how many columns are compared, so a row checks hidden
    // columns simply by listing more entries than N + 1.
    QCOMPARE(TextsOf(form->txtSchritt, 0, int(expected.size()) - 1), expected);
    QCOMPARE(TallyTotal(*form), quint64(evaluations));
}

// The new combination is evaluated, its endpoint dotted and its length boxes marked; the log
// holds only this evaluation, and the path is not redrawn.
void TestWalk::nextEvaluatesAndMarks()
{
    click(form->cmdWeiter);  // from start-up: 0 0 0 0 -> 1 0 0 0
    QCOMPARE(TextsOf(form->txtSchritt, 0, 3), (QStringList{" 1", "0", "0", "0"}));
    // 1 right, then 2, 3 and 4 left: 1 - 2 - 3 - 4 = -8.
    QCOMPARE(form->txtxakt.text(), QStringLiteral("-8"));
    QCOMPARE(form->txtProtokoll.text(),
             CRLF + "(+ 1, 0)  1  0" + CRLF + "(- 2, 0) -1  0" + CRLF + "(- 3, 0) -4  0" + CRLF
                 + "(- 4, 0) -8  0");
    QCOMPARE(form->tally.PayAndRead().countAt(-8, 0), 1u);
    QCOMPARE(form->txtds[0].backColor(), QBColor(13));
    // The position of the length box follows the raised code: 2160 here for code 1, and 1920 below
    // for code 2. A reset puts the boxes at 2040.
    QCOMPARE(form->txtds[0].top(), 2160);
    QCOMPARE(form->txtds[1].backColor(), QBColor(12));
    QCOMPARE(form->walker.digitIndex(), 0);
    using namespace surface;
    const QImage image = form->picWeg.image();
    QVERIFY(near(at(image, -8, 0), kDarkRed));
    QVERIFY(near(at(image, -10, 0), kDarkRed));  // the start-up dot stays
    // Blue is the colour of the drawn path, so no blue pixel means that only the endpoint dot was
    // added.
    QCOMPARE(countAll(image, kBlue), 0);

    // A carry leaves digitIndex at the column that went up.
    form->txtSchritt[0].setText(QStringLiteral("3"));
    form->txtSchritt[1].setText(QStringLiteral("3"));
    form->txtSchritt[2].setText(QStringLiteral("1"));
    // Columns 0 and 1 are at their bis of 3 and return to 0, then column 2 rises from 1 to 2. The
    // carry stays within N, so nothing is evaluated on the way.
    click(form->cmdWeiter);
    QCOMPARE(form->walker.digitIndex(), 2);
    QCOMPARE(form->txtds[2].top(), 1920);
    QCOMPARE(form->txtds[2].backColor(), QBColor(10));
}

// From the last combination the carry reaches the hidden column: the lowest combination is
// evaluated there and once more at the end, so the log shows it twice.
void TestWalk::wrapLogsTheLowestCombinationTwice()
{
    setTable(*form, 1, {"0", "0"}, {"1", "1"}, {"1", "1"});
    // The old text has to vanish, because "next" empties the log before its first evaluation; both
    // copies of the lowest combination are appended after that.
    form->txtProtokoll.setText(QStringLiteral("old"));
    click(form->cmdWeiter);
    const QString lowest = CRLF + "(- 1, 0) -1  0" + CRLF + "(- 2, 0) -3  0";
    QCOMPARE(form->txtProtokoll.text(), lowest + lowest);
    QCOMPARE(form->tally.PayAndRead().countAt(-3, 0), 2u);
    QCOMPARE(form->txtSchritt[2].text(), QStringLiteral(" 1"));
    QCOMPARE(form->walker.digitIndex(), 2);
}

// Every hidden column full as well: the carry runs through all 29 columns, evaluating the lowest
// combination once for each column it passes beyond N (29 - N times), and "next" returns there
// with every code at its von.
void TestWalk::carryPastTheLastColumn()
{
    setTable(*form, 1, {"0", "0"}, {"1", "1"}, {"1", "1"});
    for (int i = 2; i < kStepColumns; ++i) {
        form->txtBis[i].setText(QStringLiteral("2"));
        form->txtSchritt[i].setText(QStringLiteral("2"));
    }
    form->txtxakt.setText(QStringLiteral("old"));
    click(form->cmdWeiter);
    for (int i = 0; i < kStepColumns; ++i)
        QCOMPARE(form->txtSchritt[i].text(), QStringLiteral(" 0"));
    const QString lowest = CRLF + "(- 1, 0) -1  0" + CRLF + "(- 2, 0) -3  0";
    // With N = 1 the carry moves on to indices 2 to 29, which makes 28 evaluations. The extra one
    // that normally ends a press is absent here.
    QCOMPARE(form->txtProtokoll.text(), lowest.repeated(kStepColumns - 1));
    QCOMPARE(form->tally.PayAndRead().countAt(-3, 0), quint64(kStepColumns - 1));
    QCOMPARE(form->txtxakt.text(), QStringLiteral("-3"));
    // One past the last valid column index. The value must not be used to index the boxes; the
    // next press starts again at column 0.
    QCOMPARE(form->walker.digitIndex(), kStepColumns);

    // The next "next" goes on from the lowest combination.
    click(form->cmdWeiter);
    QCOMPARE(TextsOf(form->txtSchritt, 0, 2), (QStringList{" 1", " 0", " 0"}));
}

void TestWalk::everyNextIsAWrapWithASingleCombination()
{
    setTable(*form, 1, {"1", "2"}, {"1", "2"}, {"1", "2"});
    // Three presses are the limit for this pattern: column 2 rises by one each time and has bis 3,
    // so a fourth press would set it back and carry into column 3.
    for (int k = 1; k <= 3; ++k) {
        form->tally.ClearTally();
        click(form->cmdWeiter);
        QCOMPARE(TextsOf(form->txtSchritt, 0, 2), (QStringList{" 1", " 2", QStringLiteral(" %1").arg(k)}));
        // Code 1 with length 1 goes right and code 2 with length 2 goes down, ending at (1, -2).
        // Each press evaluates this twice, which also gives the four log lines counted below.
        QCOMPARE(form->tally.PayAndRead().countAt(1, -2), 2u);
        QCOMPARE(form->txtProtokoll.text().count(CRLF), 4);
    }
}

// 4 steps with 0..1 everywhere: sixteen presses visit all sixteen combinations once, in counter
// order, and the sixteenth returns to the lowest one.
void TestWalk::fullCycleVisitsEveryCombinationOnce()
{
    setTable(*form, 3, {"0", "0", "0", "0"}, {"1", "1", "1", "1"}, {"0", "0", "0", "0"});
    QSet<QString> seen;
    for (int k = 1; k <= 16; ++k) {
        click(form->cmdWeiter);
        int value = 0;
        // Reads the codes as a binary number with column 3 as the highest digit: after five
        // presses they are 1 0 1 0, which gives 5. The sixteenth press also raises hidden column
        // 4, which is not part of this value.
        for (int i = 3; i >= 0; --i)
            value = 2 * value + int(form->txtSchritt[i].number());
        QCOMPARE(value, k % 16);
        seen << TextsOf(form->txtSchritt, 0, 3).join(QLatin1Char('|'));
    }
    QCOMPARE(seen.size(), 16);
}

void TestWalk::resetCopiesTheLowerBoundsVerbatim()
{
    setTable(*form, 1, {"0", " 1"}, {"3", "3"}, {" 3", " 2"});
    form->txtVon[5].setText(QStringLiteral("2x"));
    // Set after the von text, so the code differs from it and only the copy made by the reset can
    // turn 7 into "2x". Column 5 lies beyond N, which shows that hidden columns are reset too.
    form->txtSchritt[5].setText(QStringLiteral("7"));
    form->txtds[0].setBackColor(QBColor(10));
    form->txtds[0].setTop(1920);
    click(form->Command2);
    // Unlike "next", the reset does not go through a number: "0" gains no leading space and "2x"
    // keeps its letter.
    QCOMPARE(TextsOf(form->txtSchritt, 0, 5), (QStringList{"0", " 1", "0", "0", "0", "2x"}));
    // Length boxes back on the middle row, walk evaluated and drawn.
    QCOMPARE(form->txtds[0].top(), 2040);
    QCOMPARE(form->txtds[0].backColor(), QBColor(12));
    QCOMPARE(form->txtds[1].top(), 2040);
    // The reset codes are 0 and 1 with lengths 1 and 2, so the walk goes to -1 and then back to 1.
    // The point at -0.5 checked below lies on its first step.
    QCOMPARE(form->txtxakt.text(), QStringLiteral(" 1"));
    QCOMPARE(form->tally.PayAndRead().countAt(1, 0), 1u);
    using namespace surface;
    QVERIFY(near(at(form->picWeg.image(), -0.5, 0), kBlue));
}

// Typing into a von box copies all 29 von texts into the codes at once; nothing is evaluated or
// drawn, so the endpoint and the drawing still show the walk before.
void TestWalk::typingALowerBoundResetsEveryCode()
{
    setTable(*form, 3, {}, {}, {" 3", " 2", " 1", " 1"});
    form->txtSchritt[10].setText(QStringLiteral("3"));
    form->txtVon[10].setText(QStringLiteral("1"));
    // Given again after the von text so that code and von differ in this hidden column, and the
    // change back to "1" can only come from typing in column 2.
    form->txtSchritt[10].setText(QStringLiteral("3"));
    const QString x = form->txtxakt.text();
    // A deep copy, so later drawing on the form's image cannot change the picture it is compared
    // with.
    const QImage before = form->picWeg.image().copy();
    Refresher::flush();
    QLineEdit* von = form->findChild<QLineEdit*>(QStringLiteral("txtVon(2)"));
    // Selecting first makes the typed 2 replace the 0 instead of being added to it.
    von->selectAll();
    QTest::keyClicks(von, "2");
    QCOMPARE(form->txtVon[2].text(), QStringLiteral("2"));
    QStringList expected = {"0", "0", "2", "0"};
    for (int i = 4; i < kStepColumns; ++i)
        expected << (i == 10 ? "1" : "0");
    QCOMPARE(TextsOf(form->txtSchritt, 0, kStepColumns - 1), expected);
    QCOMPARE(form->txtxakt.text(), x);
    QCOMPARE(TallyTotal(*form), quint64(0));
    QCOMPARE(form->picWeg.image(), before);
}

// ---- Result list ---------------------------------------------------------------------------

// The "x" at the list: the list and the count box empty (not "0"), the row count back to 0;
// nothing else changes.
void TestWalk::clearResultsEmptiesListAndCount()
{
    form->txtSammlung.setText(QStringLiteral("  1.   0 1 1 0\r\n"));
    form->txtAnzahl.setText(QStringLiteral(" 1"));
    // Gives the result list a row count of 1 to match the two texts, so that the 0 expected after
    // the click is a real change.
    form->results.Restore(form->txtSammlung.text(), form->txtAnzahl.text(), 1);
    const QString log = form->txtProtokoll.text();
    click(form->Command3);
    QCOMPARE(form->txtSammlung.text(), QString());
    QCOMPARE(form->txtAnzahl.text(), QString());
    QCOMPARE(form->results.foundCount(), 0);
    // The widgets are checked without a flush, because a click brings them up to date before it
    // returns.
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("txtAnzahl"))->text(), QString());
    QCOMPARE(form->findChild<QPlainTextEdit*>(QStringLiteral("txtSammlung"))->toPlainText(), QString());
    QCOMPARE(form->txtProtokoll.text(), log);
    QCOMPARE(form->txtxakt.text(), QStringLiteral("-10"));
}

// Supplies main with the application object that must exist before init builds a window. The moc
// file is included below because a class with Q_OBJECT is defined in this source file rather than
// in a header.
QTEST_MAIN(TestWalk)
#include "tst_walk.moc"
