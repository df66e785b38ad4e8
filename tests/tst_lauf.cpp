// "Lauf zeigen" as a search shows it: the search keeps each candidate's log and walk as data and
// writes out only the last one, before events run, before a pace's wait and when it ends. Two
// windows with the same history, one holding the walks and one logging and drawing every
// candidate at once (SetWalkHolding(false)), must show the same at every moment events run and at
// every refresh: the step table with the length boxes' places and colours, the endpoint, the log
// (also as its widget shows it), the list, the drawing's pixels (as drawn, as shown, at another
// device ratio), the shapes the surface records, its pen, the label of the last step and the
// tally. Seeded random tables, several presets, with and without a pace, and user actions in the
// pauses that read or draw.
//
// KORVANTA_SEED sets the seed (printed at the start, so a failure can be replayed) and
// KORVANTA_CASES the number of cases.
#include "app/form1.h"
#include "toolkit/event_loop.h"
#include "toolkit/numbers.h"
#include "toolkit/surface_record.h"
#include "walk/tally.h"
#include "window_checks.h"
#include "window_compare.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>

using namespace korvanta;

namespace {

constexpr std::uint64_t kDefaultSeed = 20270103;
constexpr int kDefaultCases = 40;

class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : m_engine(seed)
    {
    }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_engine); }

private:
    std::mt19937_64 m_engine;
};

// The first difference between the window that holds the walks (`a`) and the one that logs and
// draws every candidate at once (`b`), also as their widgets show it.
QString stateDifference(Form1& a, Form1& b, unsigned extra)
{
    return WindowDifference(a, b, "held", "every walk", extra | kAsShown);
}

// Two windows with the same history: `held` keeps the walks of a search as data, `drawn` logs and
// draws every candidate. Both take every candidate one by one, also after "Lauf zeigen" is
// cleared in a pause, so that the window that draws every walk can be brought to the same
// candidate by taking the passes one by one.
struct WindowPair {
    std::unique_ptr<Form1> held = std::make_unique<Form1>();
    std::unique_ptr<Form1> drawn = std::make_unique<Form1>();

    WindowPair()
    {
        drawn->search.SetWalkHolding(false);
        both([](Form1& form) {
            form.search.SetBlockSkipping(false);
            form.show();
        });
    }
    template <class Action>
    void both(Action&& action)
    {
        action(*held);
        action(*drawn);
    }
};

// A table the way a user sets one up: the step count with "+ 1", a direction preset, natural or
// typed lengths, now and then a column that cannot move (its label comes from the step before),
// a scale, a target, "Lauf zeigen" ticked.
QString setUpTable(Dice& dice, WindowPair& pair)
{
    // Cycles of a few walks, and of thousands (several pauses of the search).
    const int preset = dice.between(0, 3);
    const int steps = dice.chance(0.15) ? dice.between(2, 5) : preset == 3 ? dice.between(6, 9) : dice.between(10, 15);
    const bool natural = dice.chance(0.5);
    std::vector<std::pair<int, QString>> lengths;
    if (!natural) {
        for (int i = 0; i < steps; ++i)
            lengths.push_back({i, FormatSigned(double(dice.between(-3, 6)))});
    }
    // The first column still: its log lines take the label the candidate before left.
    const int still = dice.chance(0.4) ? (dice.chance(0.5) ? 0 : dice.between(1, steps - 1)) : -1;
    const int scale = dice.chance(0.2) ? dice.between(3, 7) : dice.between(8, 40);
    // Half the targets no walk reaches in the pauses the test waits for.
    const bool far = dice.chance(0.5);
    const QString x = FormatSigned(double(far ? 999 : dice.between(-20, 20)));
    const QString y = FormatSigned(double(far ? 999 : dice.between(-20, 20)));
    pair.both([&](Form1& form) {
        while (form.txtN.number() < steps - 1)
            click(form.cmdPlus);
        while (form.txtN.number() > steps - 1)
            click(form.cmdMinus);
        click(form.cmdOption[preset]);
        click(form.cmdNatZ);
        for (const auto& [column, length] : lengths)
            form.txtds[column].setText(length);
        if (still >= 0) {
            form.txtBis[still].setText(QStringLiteral(" 7"));
            form.txtVon[still].setText(QStringLiteral(" 7"));
        }
        form.hscSkala.setValue(scale);
        form.txtZielx.setText(x);
        form.txtZiely.setText(y);
        form.tally.ClearTally();
        if (form.Check1.value() != 1)
            click(form.Check1);
        // The log of one walk, which the first candidate has to empty.
        click(form.cmdLauf);
        Refresher::flush();
    });
    return QStringLiteral("%1 steps, preset %2, %3 lengths%4, scale %5, target (%6, %7)")
        .arg(steps)
        .arg(preset)
        .arg(natural ? QStringLiteral("natural") : QStringLiteral("typed"))
        .arg(still >= 0 ? QStringLiteral(", column %1 still").arg(still) : QString())
        .arg(scale)
        .arg(x, y);
}

bool sameCodes(const Form1& a, const Form1& b)
{
    for (int i = 0; i < kStepColumns; ++i) {
        if (a.txtSchritt[i].text() != b.txtSchritt[i].text())
            return false;
    }
    return true;
}

}  // namespace

class TestLauf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameWalkAtEveryPauseAndRefresh();
    void heldLogOfStillColumns();

private:
    std::uint64_t m_seed = kDefaultSeed;
    int m_cases = kDefaultCases;
};

void TestLauf::initTestCase()
{
    m_seed = SeedInUse("KORVANTA_SEED", kDefaultSeed);
    m_cases = CountInUse("KORVANTA_CASES", kDefaultCases);
    qInfo("seed %llu, %d cases", static_cast<unsigned long long>(m_seed), m_cases);
}

// At every pause of the search in the window that holds its walks, the other window takes the
// same candidates one by one as a search pass does (next, the second evaluation, the walk drawn
// while "Lauf zeigen" is ticked); then both are refreshed and compared. Now and then the user acts
// in the pause, in both windows alike: "next", a length or code typed, "Lauf zeigen" cleared or
// ticked again, "B", the scale's "+ 1", "x/y zeigen", "zeigen", a zoom, a search inside the search,
// "Stop". After the search the other window runs the rest of it with its own search, which draws
// every walk, and both are compared once more.
void TestLauf::sameWalkAtEveryPauseAndRefresh()
{
    Dice dice(m_seed);
    WindowPair pair;
    int pauses = 0;
    int heldAtOnce = 0;
    for (int c = 0; c < m_cases; ++c) {
        QString story = QStringLiteral("seed %1, case %2: ").arg(m_seed).arg(c) + setUpTable(dice, pair);
        const int paces[] = {500, 2000, 8000};
        const int pace = dice.chance(0.25) ? paces[dice.between(0, 2)] : 0;
        pair.held->search.SetRunPace(pace);
        if (pace > 0)
            story += QStringLiteral(", %1 walks a second").arg(pace);
        QString problem = stateDifference(*pair.held, *pair.drawn, kTally | kOtherRatio);
        QVERIFY2(problem.isEmpty(), qPrintable(story + "\n  before the search: " + problem));
        Dice atPauses(m_seed * 3 + std::uint64_t(c));
        const int searches = dice.between(1, 3);
        for (int s = 0; s < searches; ++s) {
            QString done;
            int seen = 0;
            bool stopped = false;
            // The user presses "Stop" at the latest at this pause.
            const int last = dice.between(2, 12);
            QTimer atPause;
            atPause.setInterval(0);
            connect(&atPause, &QTimer::timeout, this, [&] {
                Form1& held = *pair.held;
                Form1& drawn = *pair.drawn;
                if (held.search.searchDepth() != 1 || drawn.search.searchDepth() != 0 || !problem.isEmpty()
                    || stopped)
                    return;
                ++seen;
                int taken = 0;
                while (!sameCodes(held, drawn) && problem.isEmpty()) {
                    drawn.walker.NextCombination();
                    drawn.walker.EvaluateWalk();
                    if (drawn.Check1.value() == 1)
                        drawn.view.DrawWalk();
                    if (++taken > 200000)
                        problem = QStringLiteral("the candidate of the held search never came");
                }
                if (taken > 1 && held.Check1.value() == 1)
                    ++heldAtOnce;
                // A refresh, as the event loop makes one at any pause.
                Refresher::flush();
                if (problem.isEmpty())
                    problem = stateDifference(held, drawn, (seen % 4 == 0 ? kTally : 0u)
                                                               | (seen % 7 == 1 ? kOtherRatio : 0u));
                if (!problem.isEmpty()) {
                    problem = QStringLiteral("at pause %1 (%2 candidates taken): %3").arg(seen).arg(taken).arg(problem);
                    held.search.StopSearch();
                    return;
                }
                const int roll = atPauses.between(0, 99);
                const int column = atPauses.between(0, LastActiveColumn(held.txtN.number(), kStepColumns));
                const QString number = FormatSigned(double(atPauses.between(-3, 5)));
                QString action;
                if (roll < 5) {
                    action = QStringLiteral("next");
                    pair.both([](Form1& form) { click(form.cmdWeiter); });
                } else if (roll < 9) {
                    action = QStringLiteral("ds(%1) = \"%2\"").arg(column).arg(number);
                    pair.both([&](Form1& form) { form.txtds[column].setText(number); });
                } else if (roll < 12) {
                    action = QStringLiteral("code(%1) typed \"%2\"").arg(column).arg(number);
                    pair.both([&](Form1& form) { form.txtSchritt[column].setText(number); });
                } else if (roll < 15 && held.Check1.value() == 1) {
                    action = QStringLiteral("Lauf zeigen cleared");
                    pair.both([](Form1& form) { click(form.Check1); });
                } else if (roll < 30 && held.Check1.value() == 0) {
                    action = QStringLiteral("Lauf zeigen ticked");
                    pair.both([](Form1& form) { click(form.Check1); });
                } else if (roll < 33) {
                    action = QStringLiteral("B");
                    pair.both([](Form1& form) { click(form.cmdB); });
                } else if (roll < 35) {
                    action = QStringLiteral("scale + 1");
                    pair.both([](Form1& form) { click(form.Command6); });
                } else if (roll < 37) {
                    action = QStringLiteral("x/y zeigen");
                    pair.both([](Form1& form) { click(form.cmdLauf); });
                } else if (roll < 39) {
                    action = QStringLiteral("zeigen");
                    pair.both([](Form1& form) { click(form.Command5); });
                } else if (roll < 40) {
                    const double zoom = held.zoom.factor() == 1 ? 1.5 : 1;
                    action = QStringLiteral("zoom %1").arg(zoom);
                    pair.both([&](Form1& form) { form.zoom.SetZoom(zoom); });
                } else if (roll < 42) {
                    action = QStringLiteral("(Weiter) Suche inside");
                    // The inner search runs to its end, unpaced (at a pace a long cycle would take
                    // seconds), also when it starts in the outer search's wait for its pace.
                    const int pace = held.search.runPace();
                    held.search.SetRunPace(0);
                    click(held.cmdSuche);
                    held.search.SetRunPace(pace);
                    drawn.search.SearchTarget();
                    Refresher::flush();
                    const QString inner = stateDifference(held, drawn, kTally | kFlags);
                    if (!inner.isEmpty())
                        problem = QStringLiteral("after the search inside the search at pause %1: %2").arg(seen).arg(inner);
                } else if (roll < 44 || seen >= last) {
                    action = QStringLiteral("Stop");
                    click(held.Command1);
                    stopped = true;
                }
                if (!action.isEmpty())
                    done += QStringLiteral("\n    at pause %1: %2").arg(seen).arg(action);
            });
            atPause.start();
            click(pair.held->cmdSuche);
            atPause.stop();
            pauses += seen;
            story += QStringLiteral("\n  search %1: %2 pauses, row %3").arg(s + 1).arg(seen).arg(pair.held->txtSammlung.text().right(60)) + done;
            QVERIFY2(problem.isEmpty(), qPrintable(story + "\n  " + problem));
            QVERIFY2(seen > 0, qPrintable(story + "\n  the search never let events run"));
            // The rest of the search in the other window, by its own search, from the last pause on.
            if (stopped)
                QTimer::singleShot(0, pair.drawn.get(), [&] { click(pair.drawn->Command1); });
            click(pair.drawn->cmdSuche);
            QCoreApplication::processEvents();
            problem = stateDifference(*pair.held, *pair.drawn, kTally | kFlags | kOtherRatio);
            QVERIFY2(problem.isEmpty(), qPrintable(story + "\n  after the search: " + problem));
        }
        pair.both([](Form1& form) { form.zoom.SetZoom(1); });
    }
    qInfo("%d pauses, %d of them after several walks held", pauses, heldAtOnce);
    // Several walks were held between two pauses, so the hold was paid for more than one walk.
    QVERIFY(heldAtOnce > 0);
}

// A column whose code cannot move takes the label of the step that moved before it, also from
// the evaluation before: the two evaluations of each candidate log different first lines. The
// held log of a ticked search that ends at the wrap must be the log of drawing every walk, line
// for line.
void TestLauf::heldLogOfStillColumns()
{
    struct Case {
        const char* name;
        QStringList von, bis;
    };
    const Case cases[] = {
        {"first column still", {" 7", "0", "2", "0"}, {" 7", " 1", " 3", " 1"}},
        {"two still, one between", {" 9", "0", " 5", " 2"}, {" 9", " 1", " 5", " 3"}},
        {"last column still", {"0", " 2", "0", " 6"}, {" 1", " 3", " 1", " 6"}},
    };
    for (const Case& test : cases) {
        WindowPair pair;
        pair.both([&](Form1& form) {
            while (form.txtN.number() < 3)
                click(form.cmdPlus);
            click(form.cmdNatZ);
            SetTable(form, test.von, test.bis, {});
            // A target no walk reaches: the search runs to the wrap and its row follows "Stop".
            form.txtZielx.setText(QStringLiteral(" 99"));
            if (form.Check1.value() != 1)
                click(form.Check1);
            click(form.cmdLauf);
            click(form.cmdSuche);
            QCoreApplication::processEvents();
        });
        QVERIFY2(pair.held->txtSammlung.text().startsWith(QLatin1String("Stop")), test.name);
        const QString problem = stateDifference(*pair.held, *pair.drawn, kTally | kFlags | kOtherRatio);
        QVERIFY2(problem.isEmpty(), qPrintable(QString::fromLatin1(test.name) + ": " + problem));
    }
}

QTEST_MAIN(TestLauf)
#include "tst_lauf.moc"
