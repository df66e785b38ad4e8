// The target search ("(Weiter) Suche", "Stop") and its result list, on the real window: buttons
// are clicked, boxes typed into, and what happens while a search lets events run is done from
// timers that fire at its yield point.
#include "app/form1.h"
#include "toolkit/numbers.h"
#include "window_checks.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace korvanta;

namespace {

const QString CRLF = QStringLiteral("\r\n");
// Rows of the step table with four columns.
const QStringList kZeros{"0", "0", "0", "0"};
const QStringList kThrees{"3", "3", "3", "3"};

// Runs `action` at the first moment the next search lets events run (its first pass always does),
// unless the window is gone by then.
void atFirstYield(const Form1& form, std::function<void()> action)
{
    QTimer::singleShot(0, &form, std::move(action));
}

// The lines of the result list, without the empty piece after the last CR LF.
QStringList rowsOf(const Form1& form)
{
    QStringList rows = form.txtSammlung.text().split(CRLF);
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// Types a text into a box the way a user does: select all, then type.
void typeInto(TextBox& box, const QString& text)
{
    QLineEdit* edit = box.lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

int darkRedPixels(const Form1& form)
{
    return surface::countAll(form.picWeg.image(), surface::kDarkRed);
}

}  // namespace

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void init() { form = std::make_unique<Form1>(); }
    void cleanup() { form.reset(); }

    void fivePressesListEveryWalkToTheOrigin();
    void searchEnds_data();
    void searchEnds();
    void stopQueuedBeforeTheClickRecordsTheFirstCandidate();
    void stopOutsideASearchChangesNothing();
    void rowNumbersKeepEveryDigit();
    void clearingTheListRestartsTheCount();
    void tallyCountsEveryEvaluation();
    void passesWithAndWithoutLaufZeigen();
    void stepCountChangedDuringASearch();
    void presetClickedDuringASearch();
    void targetTypedDuringASearch();
    void nextClickedDuringASearch();
    void hintsFollowTheMouseDuringASearch();
    void nestedSearchRecordsItsRowFirst();
    void stopEndsNestedSearchesToo();
    void nestingIsBounded();
    void titleAndCursorShowARunningSearch();
    void cycleShare_data();
    void cycleShare();

private:
    std::unique_ptr<Form1> form;
};

void TestSearch::fivePressesListEveryWalkToTheOrigin()
{
    const QStringList expected{"  1.   0 1 1 0", "  2.   1 0 0 1", "  3.   2 3 3 2", "  4.   3 2 2 3",
                               "Stop  5.   0 0 0 0"};
    for (int press = 0; press < 5; ++press) {
        click(form->cmdSuche);
        QCOMPARE(rowsOf(*form), expected.mid(0, press + 1));
        QCOMPARE(form->txtAnzahl.text(), FormatSigned(press + 1));
    }
    QCOMPARE(form->txtSammlung.text(), expected.join(CRLF) + CRLF);
    QCOMPARE(form->results.foundCount(), 5);
    QCOMPARE(form->search.enumDone(), 1);

    click(form->cmdSuche);
    QCOMPARE(rowsOf(*form).last(), QStringLiteral("  6.   0 1 1 0"));
    QCOMPARE(form->txtAnzahl.text(), QStringLiteral(" 6"));
    QCOMPARE(form->search.enumDone(), 0);
    // The step table holds the recorded walk and the endpoint boxes its endpoint.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(form->txtSchritt[i].number(), (QList<double>{0, 1, 1, 0}).at(i));
    QCOMPARE(form->txtxakt.text(), QStringLiteral(" 0"));
    QCOMPARE(form->txtyakt.text(), QStringLiteral(" 0"));

    // The widgets show the list, the count, and the recorded walk drawn: the black dot of its
    // end on the origin, blue steps, and no endpoint dots of the candidates.
    QCoreApplication::processEvents();
    QCOMPARE(form->txtSammlung.textEdit()->toPlainText(),
             (expected + QStringList{"  6.   0 1 1 0"}).join('\n') + '\n');
    QCOMPARE(form->txtAnzahl.lineEdit()->text(), QStringLiteral(" 6"));
    const QImage image = form->picWeg.image();
    QVERIFY(surface::near(surface::at(image, 0, 0), surface::kBlack));
    QVERIFY(surface::near(surface::at(image, -0.5, 0), surface::kBlue));  // the first step, left
    QCOMPARE(darkRedPixels(*form), 0);
}

// One search from a prepared window: the row it records and what the table holds then.
void TestSearch::searchEnds_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QStringList>("von");
    QTest::addColumn<QStringList>("bis");
    QTest::addColumn<QString>("targetX");
    QTest::addColumn<QString>("targetY");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("endX");

    const QStringList natural{" 1", " 2", " 3", " 4"};
    const QStringList& zeros = kZeros;
    const QStringList& threes = kThrees;
    QTest::newRow("started on a hit: skips it")
        << QStringList{"0", "1", "1", "0"} << natural << zeros << threes << "0"
        << "0"
        << "  1.   1 0 0 1"
        << " 0";
    QTest::newRow("unreachable target: Stop and the lowest combination")
        << zeros << natural << zeros << threes << "3"
        << "0"
        << "Stop  1.   0 0 0 0"
        << "-10";
    QTest::newRow("target typed without blank, abc counts as 0") << zeros << natural << zeros << threes << "2"
                                                                 << "abc"
                                                                 << "  1.   1 1 1 0"
                                                                 << " 2";
    QTest::newRow("fractional endpoint 2.5 found")
        << zeros << QStringList{"1.5", " 2", " 3", " 4"} << zeros << threes << "2.5"
        << "0"
        << "  1.   1 1 1 0"
        << " 2.5";
    QTest::newRow("no endpoint 2 with a fractional length")
        << zeros << QStringList{"1.5", " 2", " 3", " 4"} << zeros << threes << "2"
        << "0"
        << "Stop  1.   0 0 0 0"
        << "-10.5";
    QTest::newRow("every column von = bis: the first pass wraps")
        << QStringList{"1", "2", "0", "3"} << natural << QStringList{"1", "2", "0", "3"}
        << QStringList{"1", "2", "0", "3"} << "0"
        << "0"
        << "Stop  1.   1 2 0 3"
        << "-2";
    QTest::newRow("code -1 written without blank")
        << QStringList{"-1", "0", "0", "0"} << natural << QStringList{"-1", "0", "0", "0"}
        << QStringList{"-1", "0", "0", "0"} << "9"
        << "9"
        << "Stop  1.  -1 0 0 0"
        << "-9";
}

void TestSearch::searchEnds()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, lengths);
    QFETCH(QStringList, von);
    QFETCH(QStringList, bis);
    QFETCH(QString, targetX);
    QFETCH(QString, targetY);
    QFETCH(QString, row);
    QFETCH(QString, endX);

    for (int i = 0; i < 4; ++i)
        form->txtds[i].setText(lengths[i]);
    SetTable(*form, von, bis, codes);
    typeInto(form->txtZielx, targetX);
    typeInto(form->txtZiely, targetY);
    click(form->cmdSuche);
    QCOMPARE(form->txtSammlung.text(), row + CRLF);
    QCOMPARE(form->txtAnzahl.text(), QStringLiteral(" 1"));
    QCOMPARE(form->txtxakt.text(), endX);
    QCOMPARE(form->search.enumDone(), row.startsWith(QLatin1String("Stop")) ? 1 : 0);
}

void TestSearch::stopQueuedBeforeTheClickRecordsTheFirstCandidate()
{
    atFirstYield(*form, [this] { click(form->Command1); });
    click(form->cmdSuche);
    // The candidate after the start walk 0 0 0 0, not a hit, and no "Stop" marker.
    QCOMPARE(form->txtSammlung.text(), QStringLiteral("  1.   1 0 0 0") + CRLF);
    QCOMPARE(form->search.stopRequested(), 1);
    QCOMPARE(form->search.enumDone(), 0);
}

void TestSearch::stopOutsideASearchChangesNothing()
{
    click(form->Command1);
    QCOMPARE(form->txtSammlung.text(), QString());
    QCOMPARE(form->txtAnzahl.text(), QStringLiteral("0"));
    click(form->cmdSuche);
    QCOMPARE(form->txtSammlung.text(), QStringLiteral("  1.   0 1 1 0") + CRLF);
}

void TestSearch::rowNumbersKeepEveryDigit()
{
    form->results.Restore(form->txtSammlung.text(), form->txtAnzahl.text(), 998);
    for (int press = 0; press < 3; ++press)
        click(form->cmdSuche);
    QCOMPARE(rowsOf(*form), (QStringList{"999.   0 1 1 0", "1000.   1 0 0 1", "1001.   2 3 3 2"}));
    QCOMPARE(form->txtAnzahl.text(), QStringLiteral(" 1001"));

    form->results.Restore(form->txtSammlung.text(), form->txtAnzahl.text(), 9);
    click(form->cmdSuche);
    QCOMPARE(rowsOf(*form).last(), QStringLiteral(" 10.   3 2 2 3"));
}

void TestSearch::clearingTheListRestartsTheCount()
{
    click(form->cmdSuche);
    click(form->cmdSuche);
    click(form->Command3);
    QCOMPARE(form->txtSammlung.text(), QString());
    QCOMPARE(form->txtAnzahl.text(), QString());
    click(form->cmdSuche);
    QCOMPARE(form->txtSammlung.text(), QStringLiteral("  1.   2 3 3 2") + CRLF);
    QCOMPARE(form->txtAnzahl.text(), QStringLiteral(" 1"));
}

// A full cycle to a target no walk reaches: 255 candidates evaluated twice, and the wrap back to
// 0 0 0 0 three times (once as the carry passes into the hidden column, once for the raised hidden
// column, once by the search).
void TestSearch::tallyCountsEveryEvaluation()
{
    click(form->cmdDelB);
    typeInto(form->txtZielx, QStringLiteral("1"));
    click(form->cmdSuche);
    QCOMPARE(rowsOf(*form), QStringList{"Stop  1.   0 0 0 0"});
    QCOMPARE(TallyTotal(*form), quint64(255 * 2 + 3));
    // (-10, 0) is the end of 0 0 0 0 alone; (0, 0) that of the four walks of the five-press list.
    QCOMPARE(form->tally.PayAndRead().count(500 - 10, 500), 3u);
    QCOMPARE(form->tally.PayAndRead().count(500, 500), 4u * 2);
    QCOMPARE(form->txtSchritt[4].text(), QStringLiteral(" 1"));  // the hidden column counts the wrap
}

// With "Lauf zeigen" ticked every candidate is drawn, which erases the endpoint dots; cleared,
// the dots of all candidates gather on the surface (here with the candidates taken one by one;
// tst_block_search checks the dots of blocks passed at once). Either way the log holds the two evaluations
// of the latest candidate only, while ticked.
void TestSearch::passesWithAndWithoutLaufZeigen()
{
    for (const bool ticked : {true, false}) {
        init();
        while (form->txtN.number() < 11)
            click(form->cmdPlus);  // 12 steps: 16.7 million walks
        for (int i = 0; i <= 11; ++i)
            form->txtds[i].setText(QStringLiteral("1"));  // every endpoint within the grid's +-12
        form->Check1.setValue(ticked ? 1 : 0);
        // Every candidate one by one, so that the search still runs when the timer fires.
        form->search.SetBlockSkipping(false);
        typeInto(form->txtZielx, QStringLiteral("0.5"));  // no walk ends there
        int dotsDuringSearch = -1;
        QString logDuringSearch;
        QTimer::singleShot(20, form.get(), [&] {
            dotsDuringSearch = darkRedPixels(*form);
            logDuringSearch = form->txtProtokoll.text();
            click(form->Command1);
        });
        click(form->cmdSuche);
        QVERIFY2(rowsOf(*form).size() == 1 && !rowsOf(*form).first().startsWith("Stop"),
                 qPrintable(form->txtSammlung.text()));
        const int lines = int(logDuringSearch.count(CRLF));
        if (ticked) {
            QCOMPARE(dotsDuringSearch, 0);
            QVERIFY2(lines >= 2 * 12 && lines % 12 == 0, qPrintable(logDuringSearch));
        } else {
            QVERIFY2(dotsDuringSearch > 100, qPrintable(QString::number(dotsDuringSearch)));
            QCOMPARE(logDuringSearch, QString());
        }
        // After the search only the recorded walk is drawn.
        QCOMPARE(darkRedPixels(*form), 0);
    }
}

// "+ 1" during a search runs its whole cascade in the pause: the list is cleared, the walk reset
// to 0 0 0 0 0, and the search goes on with five steps.
void TestSearch::stepCountChangedDuringASearch()
{
    click(form->cmdSuche);  // a row that the cascade will clear
    typeInto(form->txtZielx, QStringLiteral("1"));
    atFirstYield(*form, [this] { click(form->cmdPlus); });
    click(form->cmdSuche);
    QCOMPARE(form->txtSammlung.text(), QStringLiteral("  1.   1 0 1 1 0") + CRLF);
    QCOMPARE(form->txtAnzahl.text(), QStringLiteral(" 1"));
    QCOMPARE(form->txtSchritte.text(), QStringLiteral(" 5"));
}

// "90" during a search resets the codes to 0 2 0 2; the search then runs through the new bounds,
// where no walk reaches the origin, and wraps.
void TestSearch::presetClickedDuringASearch()
{
    atFirstYield(*form, [this] { click(form->cmdOption[2]); });
    click(form->cmdSuche);
    QCOMPARE(form->txtSammlung.text(), QStringLiteral("Stop  1.   0 2 0 2") + CRLF);
}

void TestSearch::targetTypedDuringASearch()
{
    atFirstYield(*form, [this] {
        typeInto(form->txtZielx, QStringLiteral("2"));
        typeInto(form->txtZiely, QStringLiteral("0"));
    });
    click(form->cmdSuche);
    QCOMPARE(form->txtSammlung.text(), QStringLiteral("  1.   1 1 1 0") + CRLF);
}

// "next" in the pause advances once more, and the combination it reaches is never tested: from
// 3 0 1 0 it moves to 0 1 1 0, a walk to the origin, and the search goes on to the next one.
void TestSearch::nextClickedDuringASearch()
{
    const QStringList start{" 3", "0", " 1", "0"};
    for (const bool next : {false, true}) {
        init();
        for (int i = 0; i < 4; ++i)
            form->txtSchritt[i].setText(start[i]);
        if (next)
            atFirstYield(*form, [this] { click(form->cmdWeiter); });
        click(form->cmdSuche);
        QCOMPARE(rowsOf(*form), QStringList{next ? "  1.   1 0 0 1" : "  1.   0 1 1 0"});
    }
}

// The mouse-move behaviours run at the search's yield point: the hint bar follows the mouse.
void TestSearch::hintsFollowTheMouseDuringASearch()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseMove(form->cmdWeiter.widget());
    const QString hint = form->txtHilfe.text();
    QVERIFY(!hint.isEmpty() && hint != QStringLiteral("Hilfe"));
    QTest::mouseMove(form->cmdNatZ.widget());
    QVERIFY(form->txtHilfe.text() != hint);

    typeInto(form->txtZielx, QStringLiteral("1"));
    QString during;
    atFirstYield(*form, [&] {
        QTest::mouseMove(form->cmdWeiter.widget());
        during = form->txtHilfe.text();
        click(form->Command1);
    });
    click(form->cmdSuche);
    QCOMPARE(during, hint);
}

// A second "(Weiter) Suche" in the pause runs a whole search of its own and records its row; the
// first search then finishes its pass from there and records the next walk.
void TestSearch::nestedSearchRecordsItsRowFirst()
{
    int depthSeen = 0;
    atFirstYield(*form, [&] {
        depthSeen = form->search.searchDepth();
        click(form->cmdSuche);
    });
    click(form->cmdSuche);
    QCOMPARE(depthSeen, 1);
    QCOMPARE(rowsOf(*form), (QStringList{"  1.   0 1 1 0", "  2.   1 0 0 1"}));
    QCOMPARE(form->search.searchDepth(), 0);
}

// "Stop" inside the inner search ends both: the inner one records its candidate, the outer one
// the candidate of the pass it was in.
void TestSearch::stopEndsNestedSearchesToo()
{
    typeInto(form->txtZielx, QStringLiteral("1"));  // unreachable: only Stop or the wrap end them
    atFirstYield(*form, [&] {
        atFirstYield(*form, [&] { click(form->Command1); });
        click(form->cmdSuche);
    });
    click(form->cmdSuche);
    // Inner: first candidate 1 0 0 0; outer: its first candidate, the successor of 1 0 0 0.
    QCOMPARE(rowsOf(*form), (QStringList{"  1.   1 0 0 0", "  2.   2 0 0 0"}));
}

// Every click on "(Weiter) Suche" while searches run starts one more inside, up to the bound;
// a click beyond it does nothing. Each search records its row when "Stop" ends them all.
void TestSearch::nestingIsBounded()
{
    typeInto(form->txtZielx, QStringLiteral("1"));
    int deepest = 0;
    bool refused = false;
    std::function<void()> clickAgain = [&] {
        deepest = std::max(deepest, form->search.searchDepth());
        const int before = form->search.searchDepth();
        if (before < kMaxSearchDepth) {
            atFirstYield(*form, clickAgain);
            click(form->cmdSuche);
            return;
        }
        const qint64 rows = form->results.foundCount();
        click(form->cmdSuche);  // beyond the bound: returns at once
        refused = form->search.searchDepth() == before && form->results.foundCount() == rows;
        click(form->Command1);
    };
    atFirstYield(*form, clickAgain);
    click(form->cmdSuche);
    QCOMPARE(deepest, kMaxSearchDepth);
    QVERIFY(refused);
    QCOMPARE(form->results.foundCount(), qint64(kMaxSearchDepth));
    QCOMPARE(rowsOf(*form).size(), kMaxSearchDepth);
    QCOMPARE(form->search.searchDepth(), 0);
}

void TestSearch::titleAndCursorShowARunningSearch()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Unbenannt[*] – Korvanta"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // 0 0 0 2: half of the cycle of four columns with four codes each is done.
    form->txtSchritt[3].setText(QStringLiteral(" 2"));
    typeInto(form->txtZielx, QStringLiteral("1"));
    QString title;
    Qt::CursorShape shape = Qt::ArrowCursor;
    atFirstYield(*form, [&] {
        title = form->windowTitle();
        shape =
            QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        click(form->Command1);
    });
    click(form->cmdSuche);
    QCOMPARE(title, QStringLiteral("Korvanta – Suche 50 %"));
    QCOMPARE(shape, Qt::BusyCursor);
    QCOMPARE(form->windowTitle(), QStringLiteral("Unbenannt[*] – Korvanta"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // A long search refreshes the title as it goes on: 11 steps, 4.2 million walks.
    while (form->txtN.number() < 10)
        click(form->cmdPlus);
    typeInto(form->txtZielx, QStringLiteral("0.5"));
    QStringList titles;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (titles.isEmpty() || titles.last() != form->windowTitle())
            titles << form->windowTitle();
        if (titles.size() == 3)
            click(form->Command1);
    });
    sampler.start(50);
    click(form->cmdSuche);
    sampler.stop();
    QCOMPARE(titles.size(), 3);
    for (const QString& shown : titles)
        QVERIFY2(QRegularExpression(QStringLiteral("^Korvanta – Suche \\d{1,2} %$")).match(shown).hasMatch(),
                 qPrintable(shown));
    QCOMPARE(form->windowTitle(), QStringLiteral("Unbenannt[*] – Korvanta"));
}

void TestSearch::cycleShare_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("von");
    QTest::addColumn<QStringList>("bis");
    QTest::addColumn<double>("share");

    const QStringList& zeros = kZeros;
    const QStringList& threes = kThrees;
    QTest::newRow("lowest") << zeros << zeros << threes << 0.0;
    QTest::newRow("most significant column halfway")
        << QStringList{"0", "0", "0", "2"} << zeros << threes << 0.5;
    QTest::newRow("highest") << threes << zeros << threes << 255.0 / 256;
    QTest::newRow("lowest column one up") << QStringList{"1", "0", "0", "0"} << zeros << threes << 1.0 / 256;
    QTest::newRow("preset 90, highest") << QStringList{"1", "3", "1", "3"} << QStringList{"0", "2", "0", "2"}
                                        << QStringList{"1", "3", "1", "3"} << 15.0 / 16;
    QTest::newRow("von above bis is one value")
        << QStringList{"0", "0", "0", "1"} << zeros << QStringList{"3", "3", "3", "-1"} << 0.0;
    QTest::newRow("code above bis counts as bis")
        << QStringList{"0", "0", "0", "7"} << zeros << threes << 0.75;
}

void TestSearch::cycleShare()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, von);
    QFETCH(QStringList, bis);
    QFETCH(double, share);
    SetTable(*form, von, bis, codes);
    QCOMPARE(form->walker.CycleShare(), share);
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
