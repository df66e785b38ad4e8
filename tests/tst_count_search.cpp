// The count of the walks at the target (walk/walk_count.h) held against the program's own
// search: the window's table written as the user types it, "(Weiter) Suche" pressed until the
// search ends on "Stop", its rows counted; and the window's endpoint tally after searches through a
// whole cycle against the count's tally.
#include "app/form1.h"
#include "toolkit/numbers.h"
#include "walk/walk_count.h"

#include <QtTest>

#include <memory>
#include <random>

using namespace korvanta;

namespace {

struct TableTexts {
    int last = 3;
    QStringList von, bis, codes, lengths;
    QString targetX, targetY;
};

void writeTable(Form1& form, const TableTexts& t)
{
    form.txtN.setText(FormatSigned(t.last));
    form.walker.ShowStepColumns();
    for (int i = 0; i <= t.last; ++i) {
        form.txtBis[i].setText(t.bis[i]);
        form.txtVon[i].setText(t.von[i]);
    }
    for (int i = 0; i <= t.last; ++i) {
        form.txtSchritt[i].setText(t.codes[i]);
        form.txtds[i].setText(t.lengths[i]);
    }
    form.txtZielx.setText(t.targetX);
    form.txtZiely.setText(t.targetY);
    form.results.ClearResults();
    form.tally.ClearTally();
}

// Presses "(Weiter) Suche" until a search ends on the lowest combination; the rows before that
// one are the walks it found.
std::uint64_t searchToTheEndOfTheCycle(Form1& form)
{
    for (std::uint64_t found = 0;; ++found) {
        form.search.SearchTarget();
        if (form.txtSammlung.text().endsWith(QStringLiteral("\r\n")) && form.txtSammlung.text().contains(QStringLiteral("Stop")))
            return found;
        if (found > 100000)
            qFatal("the search does not come to the end of the cycle");
    }
}

int pick(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

TableTexts randomTexts(std::mt19937& random)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    TableTexts t;
    t.last = pick(1, 7);
    const QStringList codes = {QStringLiteral("0"), QStringLiteral(" 1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("-1"), QStringLiteral(".5"), QStringLiteral("abc")};
    const QStringList lengths = {QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral("3"), QStringLiteral("0.5"),
                                 QStringLiteral("0.1"), QStringLiteral("-2"), QStringLiteral("1.25"), QStringLiteral("4")};
    for (int i = 0; i <= t.last; ++i) {
        const int von = pick(-1, 3);
        t.von << (pick(0, 6) == 0 ? QStringLiteral("0.5") : QString::number(von));
        t.bis << QString::number(von + pick(-1, 3));
        t.codes << codes[pick(0, int(codes.size()) - 1)];
        t.lengths << lengths[pick(0, int(lengths.size()) - 1)];
    }
    return t;
}

}  // namespace

class TestCountSearch : public QObject {
    Q_OBJECT

private slots:
    void init() { form = std::make_unique<Form1>(); }
    void cleanup() { form.reset(); }

    void searchesFindWhatTheCountSays();
    void tallyOfAWholeCycleOfSearches();

private:
    std::unique_ptr<Form1> form;
};

// Seeded tables with every kind of text the boxes take; the target is the endpoint of the walk
// the table starts on (so it is reached at least by that walk) or a point next to it.
void TestCountSearch::searchesFindWhatTheCountSays()
{
    std::mt19937 random(3232);
    int reached = 0;
    for (int round = 0; round < 30; ++round) {
        TableTexts t = randomTexts(random);
        writeTable(*form, t);
        // The target: where a walk of the cycle ends, a few "next" after the lowest.
        form->walker.ResetWalk();
        for (int next = pick(random, 0, 20); next > 0; --next)
            form->walker.NextCombination();
        t.targetX = round % 5 == 0 ? QStringLiteral("1") : form->txtxakt.text();
        t.targetY = form->txtyakt.text();
        writeTable(*form, t);
        // Odd rounds with "Lauf zeigen": every candidate takes the full pass; even ones pass blocks.
        form->Check1.setValue(round % 2);
        const CountResult count = CountWalks(
            CountTableFromStepTable(form->table, form->txtZielx.number(), form->txtZiely.number()));
        QCOMPARE(count.status, CountStatus::Done);
        const std::uint64_t found = searchToTheEndOfTheCycle(*form);
        const QByteArray where = (QStringLiteral("von ") + t.von.join(QLatin1Char('|')) + QStringLiteral(" bis ")
                                  + t.bis.join(QLatin1Char('|')) + QStringLiteral(" Weg ") + t.codes.join(QLatin1Char('|'))
                                  + QStringLiteral(" ds ") + t.lengths.join(QLatin1Char('|')) + QStringLiteral(" Ziel ")
                                  + t.targetX + QLatin1Char(',') + t.targetY)
                                     .toUtf8();
        QVERIFY2(std::uint64_t(count.fromCurrent) == found, where + " found " + QByteArray::number(qulonglong(found)));
        // From the lowest combination the searches go through the whole cycle; the last row,
        // after "Stop", is the lowest combination.
        const CountResult whole = CountWalks(
            CountTableFromStepTable(form->table, form->txtZielx.number(), form->txtZiely.number()));
        form->results.ClearResults();
        const std::uint64_t cycle = searchToTheEndOfTheCycle(*form);
        QVERIFY2(std::uint64_t(whole.wholeCycle) == cycle + (whole.lowestAtTarget ? 1 : 0), where);
        QCOMPARE(std::uint64_t(whole.fromCurrent), cycle);
        reached += cycle > 0;
    }
    QVERIFY(reached >= 10);
}

// The window's tally after searches from the lowest combination through the whole cycle: every
// candidate twice, and the lowest combination once more where the wrap reached the hidden column.
void TestCountSearch::tallyOfAWholeCycleOfSearches()
{
    const struct {
        int last;
        QString von, bis, length;
        bool showRun;
    } tables[] = {
        {3, QStringLiteral("0"), QStringLiteral("3"), QStringLiteral(" 1"), false},
        {5, QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0.5"), true},
        {6, QStringLiteral("-1"), QStringLiteral("2"), QStringLiteral("2"), false},
        {4, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0.1"), false},
    };
    for (const auto& t : tables) {
        TableTexts texts;
        texts.last = t.last;
        for (int i = 0; i <= t.last; ++i) {
            texts.von << t.von;
            texts.bis << t.bis;
            texts.codes << t.von;
            texts.lengths << (i % 2 == 0 ? t.length : FormatSigned(i + 1));
        }
        texts.targetX = QStringLiteral("0");
        texts.targetY = QStringLiteral("0");
        writeTable(*form, texts);
        form->Check1.setValue(t.showRun ? 1 : 0);
        searchToTheEndOfTheCycle(*form);

        CountOptions options;
        options.tally = true;
        const CountTable table = CountTableFromStepTable(form->table, 0, 0);
        const CountResult count = CountWalks(table, options);
        EndpointTally expected;
        AddCountsTo(count, expected, 2);
        double x = 0, y = 0;
        for (int i = 0; i <= t.last; ++i)
            MoveByCode(table.columns[std::size_t(i)].von, table.columns[std::size_t(i)].length, x, y);
        expected.add(x, y);
        QVERIFY2(form->tally.PayAndRead() == expected, qPrintable(t.von + QLatin1Char('-') + t.bis + QLatin1Char(' ') + t.length));
    }
}

QTEST_MAIN(TestCountSearch)
#include "tst_count_search.moc"
