// The count of the walks that end at the target (walk/walk_count.h), held against a plain run of
// the odometer that follows the step table's rules one combination at a time, and against the
// published numbers of closed walks that turn by 90° at every step; "korvanta --zaehlen" on the
// examples' task files. No window: the count knows no widgets.
#include "lesson/examples.h"
#include "lesson/task_file.h"
#include "toolkit/numbers.h"
#include "walk/step_table.h"
#include "walk/tally.h"
#include "walk/walk_count.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <random>

using namespace korvanta;

namespace {

// The number a code reads as once the odometer has written it.
double written(double number)
{
    return ParseNumber(FormatSigned(number));
}

// The odometer and the evaluation, one combination at a time, exactly as "next", EvaluateWalk
// and the search's target test go: codes held as the numbers their boxes read.
struct PlainOdometer {
    CountTable table;
    std::array<double, kStepColumns> codes{};

    explicit PlainOdometer(const CountTable& t)
        : table(t)
    {
        for (int i = 0; i < kStepColumns; ++i)
            codes[std::size_t(i)] = t.columns[std::size_t(i)].code;
    }

    void reset()
    {
        for (int i = 0; i < kStepColumns; ++i)
            codes[std::size_t(i)] = table.columns[std::size_t(i)].von;
    }

    void next()
    {
        int digit = 0;
        double code = 0;
        for (;;) {
            code = codes[std::size_t(digit)];
            if (code < table.columns[std::size_t(digit)].bis)
                break;
            codes[std::size_t(digit)] = written(table.columns[std::size_t(digit)].von);
            if (++digit == kStepColumns)
                return;
        }
        codes[std::size_t(digit)] = written(code + 1);
    }

    bool atLowest() const
    {
        for (int i = 0; i <= table.last(); ++i) {
            if (table.columns[std::size_t(i)].von != codes[std::size_t(i)])
                return false;
        }
        return true;
    }

    std::pair<double, double> endpoint() const
    {
        double x = 0;
        double y = 0;
        for (int i = 0; i <= table.last(); ++i)
            MoveByCode(codes[std::size_t(i)], table.columns[std::size_t(i)].length, x, y);
        return {x, y};
    }

    // The search's test: the endpoint boxes' numbers against the target's.
    bool atTarget() const
    {
        const auto [x, y] = endpoint();
        return EndsAtTarget(written(x), written(y), table.targetX, table.targetY);
    }

    std::vector<double> activeCodes() const
    {
        return std::vector<double>(codes.begin(), codes.begin() + (table.last() + 1));
    }
};

// What the plain run finds: the whole cycle from the lowest combination, every combination once,
// and what repeated searches from the current combination find before the one ending on "Stop".
struct PlainCount {
    std::uint64_t combinations = 0;
    std::uint64_t wholeCycle = 0;
    std::uint64_t fromCurrent = 0;
    bool lowestAtTarget = false;
    std::map<std::pair<double, double>, std::uint64_t> tally;
    std::vector<std::vector<double>> walks;  // of the whole cycle, in the order met
};

PlainCount plainCount(const CountTable& table)
{
    PlainCount plain;
    PlainOdometer odometer(table);
    odometer.reset();
    plain.lowestAtTarget = odometer.atTarget();
    do {
        ++plain.combinations;
        const auto point = odometer.endpoint();
        ++plain.tally[{point.first + 0.0, point.second + 0.0}];
        if (odometer.atTarget()) {
            ++plain.wholeCycle;
            plain.walks.push_back(odometer.activeCodes());
        }
        odometer.next();
    } while (!odometer.atLowest());

    PlainOdometer search(table);
    for (std::uint64_t pass = 0;; ++pass) {
        if (pass > 50'000'000)
            qFatal("the plain search does not come to the lowest combination");
        search.next();
        if (search.atLowest())
            break;
        if (search.atTarget())
            ++plain.fromCurrent;
    }
    return plain;
}

// The "90" preset: even columns left/right, odd ones down/up, lengths 1..steps, target (0, 0).
CountTable ninetyDegrees(int steps)
{
    CountTable table;
    table.n = steps - 1;
    for (int i = 0; i < kStepColumns; ++i) {
        CountColumn& column = table.columns[std::size_t(i)];
        column.von = i % 2 == 0 ? 0 : 2;
        column.bis = i % 2 == 0 ? 1 : 3;
        column.code = column.von;
        column.length = i + 1;
    }
    return table;
}

// A random table of 1..12 columns, each with a few codes.
CountTable randomTable(std::mt19937& random, int kind)
{
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    CountTable table;
    const int columns = pick(1, 12);
    // The bounds: anything, the "90" preset's, within 0..3, or splitting along the diagonals.
    const int bounds = pick(0, 3);
    table.n = columns - 1;
    if (pick(0, 9) == 0)
        table.n += 0.5;  // a fractional N: the columns up to its whole part
    double combinations = 1;
    for (int i = 0; i < kStepColumns; ++i) {
        CountColumn& column = table.columns[std::size_t(i)];
        if (i >= columns)
            continue;
        // Keep the cycle small enough for the plain run.
        const int widest = combinations > 4000 ? 1 : combinations > 500 ? 2 : 4;
        if (bounds == 0) {
            column.von = pick(-1, 3);
            column.bis = column.von + pick(-1, widest);  // von above bis now and then
            if (pick(0, 7) == 0)
                column.von += 0.5;  // fractional codes move nothing
            if (pick(0, 9) == 0)
                column.bis += 0.5;
        } else if (bounds == 1) {
            // Left/right and down/up in turn, as "90"; now and then a column kept to one code.
            column.von = i % 2 == 0 ? 0 : 2;
            column.bis = column.von + (pick(0, 5) == 0 ? 0 : 1);
        } else if (bounds == 3) {
            // Codes whose directions split along the diagonals: all four, right and down, or one.
            const int kind = pick(0, 3);
            column.von = kind == 0 || combinations > 4000 ? pick(0, 3) : kind == 1 ? 1 : 0;
            column.bis = kind == 0 || combinations > 4000 ? column.von : kind == 1 ? 2 : 3;
        } else {
            // All four directions, or two of them, or one.
            column.von = combinations > 4000 ? pick(0, 3) : pick(0, 2);
            column.bis = combinations > 4000 ? column.von : pick(int(column.von), 3);
        }
        switch (kind) {
        case 0:  // whole lengths, some negative or zero
            column.length = pick(-2, 9);
            break;
        case 1:  // halves and quarters
            column.length = pick(-8, 40) / 4.0;
            break;
        default:  // decimals a double does not hold exactly
            column.length = pick(-20, 60) / 10.0;
            break;
        }
        // The current code: the lowest, one inside the run, or one outside the bounds.
        switch (pick(0, 5)) {
        case 0:
        case 1:
            column.code = column.von;
            break;
        case 2:
        case 3:
            column.code = column.von + pick(0, std::max(0, int(column.bis - column.von)));
            break;
        case 4:
            column.code = column.bis + pick(0, 2);
            break;
        default:
            column.code = column.von - pick(1, 2);
            break;
        }
        double values = 1;
        if (column.von < column.bis)
            values = std::ceil(column.bis - column.von) + 1;
        combinations *= values;
    }
    return table;
}

QString describe(const CountTable& table)
{
    QStringList parts;
    parts << QStringLiteral("N=%1 Ziel=(%2,%3)").arg(table.n).arg(table.targetX).arg(table.targetY);
    for (int i = 0; i <= table.last(); ++i) {
        const CountColumn& c = table.columns[std::size_t(i)];
        parts << QStringLiteral("[%1..%2 @%3 ds %4]").arg(c.von).arg(c.bis).arg(c.code).arg(c.length);
    }
    return parts.join(QLatin1Char(' '));
}

std::uint64_t small(WalkCount count)
{
    return std::uint64_t(count);
}

// The start-up task as the window holds it: every column 0..3, lengths " 1", " 2", …
Task startUpTask()
{
    Task task;
    task.n = QStringLiteral("3");
    task.schritte = QStringLiteral("4");
    for (int i = 0; i < kTaskColumns; ++i)
        task.columns[std::size_t(i)] = {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0"),
                                        FormatSigned(i + 1)};
    task.zielX = QStringLiteral("0");
    task.zielY = QStringLiteral("0");
    task.skala = QStringLiteral("12");
    return task;
}

CountTable tableOfTask(const Task& task)
{
    std::array<CountColumnTexts, kStepColumns> texts;
    for (int i = 0; i < kStepColumns; ++i) {
        const TaskColumn& c = task.columns[std::size_t(i)];
        texts[std::size_t(i)] = {c.von, c.bis, c.weg, c.ds};
    }
    return CountTableFromTexts(task.n, texts, task.zielX, task.zielY);
}

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun runProgram(const QStringList& arguments, const QString& home)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display at all: the count must not open a window.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home);
    program.start(qEnvironmentVariable("KORVANTA_BIN"), arguments);
    ProgramRun run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

}  // namespace

class TestCount : public QObject {
    Q_OBJECT

private slots:
    void randomTablesAgreeWithThePlainOdometer();
    void countsAndTallyOfKnownTables_data();
    void countsAndTallyOfKnownTables();
    void closedNinetyDegreeWalks_data();
    void closedNinetyDegreeWalks();
    void closedWalksInAllFourDirections();
    void roundedDecimalsCountAsTheSearchComparesThem();
    void walksListedInTheSearchsOrder();
    void tooManyToList();
    void tallyIntoTheWindowsCells();
    void notCountable_data();
    void notCountable();
    void cancelAndPlan();
    void whyNot_data();
    void whyNot();
    void whyNoneLeftNamesTheCycle();
    void commandLineOnTheExamples();
    void commandLineRefusesWhatItCannotRead();
};

// At least 200 seeded tables of up to 12 columns: whole, power-of-two and other decimal lengths,
// any bounds (von above bis, fractional codes), current codes at the lowest, in the middle and
// outside the bounds, targets that walks reach and targets none reaches.
void TestCount::randomTablesAgreeWithThePlainOdometer()
{
    std::mt19937 random(20270103);
    int reachable = 0;
    int unreachable = 0;
    int fromMiddle = 0;
    std::map<CountPlan::Method, int> ways;
    for (int round = 0; round < 240; ++round) {
        const int kind = round % 3;
        CountTable table = randomTable(random, kind);
        // A reachable target: the endpoint of a random combination; or a random point.
        PlainOdometer odometer(table);
        odometer.reset();
        const int steps = std::uniform_int_distribution<int>(0, 50)(random);
        for (int s = 0; s < steps; ++s)
            odometer.next();
        if (round % 4 != 3) {
            const auto [x, y] = odometer.endpoint();
            table.targetX = written(x);
            table.targetY = written(y);
        } else {
            table.targetX = std::uniform_int_distribution<int>(-30, 30)(random) / (kind == 2 ? 10.0 : 2.0);
            table.targetY = std::uniform_int_distribution<int>(-30, 30)(random) / (kind == 2 ? 10.0 : 2.0);
        }
        const PlainCount plain = plainCount(table);
        const QByteArray where = describe(table).toUtf8();
        // Every way of counting that the table allows gives the same.
        const CountPlan::Method planned = PlanCount(table).method;
        ++ways[planned];
        for (CountPlan::Method method : {planned, CountPlan::Method::WholeNumbers, CountPlan::Method::Doubles,
                                         CountPlan::Method::AlongXY, CountPlan::Method::AlongDiagonals}) {
            CountOptions options;
            options.tally = true;
            options.method = method;
            const CountResult count = CountWalks(table, options);
            const QByteArray how = where + " counted " + QByteArray::number(int(method));
            QVERIFY2(count.status == CountStatus::Done, how);
            QCOMPARE(small(count.combinations), plain.combinations);
            if (small(count.wholeCycle) != plain.wholeCycle || small(count.fromCurrent) != plain.fromCurrent)
                QFAIL(how + " whole " + QByteArray::number(qulonglong(small(count.wholeCycle))) + " vs "
                      + QByteArray::number(qulonglong(plain.wholeCycle)) + ", from current "
                      + QByteArray::number(qulonglong(small(count.fromCurrent))) + " vs "
                      + QByteArray::number(qulonglong(plain.fromCurrent)));
            QCOMPARE(count.lowestAtTarget, plain.lowestAtTarget);
            // The tally: every endpoint of the cycle with its number of combinations.
            std::map<std::pair<double, double>, std::uint64_t> tally;
            for (const CountPoint& point : count.tally)
                tally[{point.x, point.y}] += small(point.count);
            QVERIFY2(tally == plain.tally, how);
        }
        (plain.wholeCycle > 0 ? reachable : unreachable)++;
        bool lowest = true;
        for (int i = 0; i <= table.last(); ++i)
            lowest = lowest && table.columns[std::size_t(i)].code == table.columns[std::size_t(i)].von;
        fromMiddle += !lowest;
    }
    // The seeded tables cover what they are meant to cover.
    QVERIFY(reachable >= 60);
    QVERIFY(unreachable >= 30);
    QVERIFY(fromMiddle >= 60);
    for (CountPlan::Method method : {CountPlan::Method::WholeNumbers, CountPlan::Method::Doubles,
                                     CountPlan::Method::AlongXY, CountPlan::Method::AlongDiagonals})
        QVERIFY2(ways[method] >= 10, QByteArray::number(int(method)));
}

void TestCount::countsAndTallyOfKnownTables_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<qulonglong>("whole");
    // The start-up table: 4 steps 1..4 in every direction, target (0, 0): the five searches of
    // the start-up example find 0110, 1001, 2332, 3223, then "Stop".
    QTest::newRow("start-up") << 4 << 0 << 3 << 0.0 << 0.0 << 4ull;
    // Only left and right, 7 steps: 1 + … + 7 = 28 splits into 14 and 14 in 8 ways.
    QTest::newRow("links-rechts") << 7 << 0 << 1 << 0.0 << 0.0 << 8ull;
    // Right or down, 6 steps: the staircases to (10, -11).
    QTest::newRow("treppe") << 6 << 1 << 2 << 10.0 << -11.0 << 5ull;
    // x + y keeps the parity of 1 + 2 + 3 + 4.
    QTest::newRow("unerreichbar") << 4 << 0 << 3 << 1.0 << 0.0 << 0ull;
}

void TestCount::countsAndTallyOfKnownTables()
{
    QFETCH(int, steps);
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(qulonglong, whole);
    CountTable table;
    table.n = steps - 1;
    for (int i = 0; i < kStepColumns; ++i)
        table.columns[std::size_t(i)] = {double(von), double(bis), double(von), double(i + 1)};
    table.targetX = x;
    table.targetY = y;
    const CountResult count = CountWalks(table);
    QCOMPARE(small(count.wholeCycle), std::uint64_t(whole));
    // From the lowest combination the search finds them all: the lowest is not at the target.
    QCOMPARE(count.lowestAtTarget, false);
    QCOMPARE(small(count.fromCurrent), std::uint64_t(whole));
    QCOMPARE(small(count.fromCurrent), plainCount(table).fromCurrent);
}

// OEIS A006718: closed walks of lengths 1..n turning by 90° at every step, every first
// direction counted; the preset fixes the first step to left or right, which halves the count
// of both first axes and counts both first directions on it.
void TestCount::closedNinetyDegreeWalks_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<qulonglong>("closed");
    QTest::newRow("8") << 8 << 4ull;
    QTest::newRow("16") << 16 << 112ull;
    QTest::newRow("24") << 24 << 8432ull;
    // Not a multiple of 8: no closed walk.
    QTest::newRow("12") << 12 << 0ull;
    QTest::newRow("28") << 28 << 0ull;
}

void TestCount::closedNinetyDegreeWalks()
{
    QFETCH(int, steps);
    QFETCH(qulonglong, closed);
    const CountResult count = CountWalks(ninetyDegrees(steps));
    QCOMPARE(count.status, CountStatus::Done);
    QCOMPARE(small(count.wholeCycle), std::uint64_t(closed));
    QCOMPARE(small(count.fromCurrent), std::uint64_t(closed));
    QCOMPARE(small(count.combinations), std::uint64_t(1) << steps);
}

// All four directions, lengths 1..n, back to the origin: turned by 45°, a step of length l moves
// x + y by +-l and x - y by +-l, each sign free, so the closed walks are the square of the ways
// to give 1..n signs that sum to 0. Counted here by a plain list of signed sums; the issue's
// figure for 28 steps is 5.76 * 10^12.
void TestCount::closedWalksInAllFourDirections()
{
    for (int steps = 3; steps <= 28; ++steps) {
        std::map<int, std::uint64_t> sums{{0, 1}};
        for (int l = 1; l <= steps; ++l) {
            std::map<int, std::uint64_t> next;
            for (const auto& [sum, ways] : sums) {
                next[sum - l] += ways;
                next[sum + l] += ways;
            }
            sums = std::move(next);
        }
        const std::uint64_t signs = sums[0];
        CountTable table;
        table.n = steps - 1;
        for (int i = 0; i < kStepColumns; ++i)
            table.columns[std::size_t(i)] = {0, 3, 0, double(i + 1)};
        const CountResult count = CountWalks(table);
        QCOMPARE(small(count.wholeCycle), signs * signs);
        if (steps == 28) {
            QCOMPARE(small(count.wholeCycle), std::uint64_t(5758963246656));
            // The table over the plane gives the same.
            CountOptions plane;
            plane.method = CountPlan::Method::WholeNumbers;
            QCOMPARE(small(CountWalks(table, plane).wholeCycle), signs * signs);
        }
    }
}

// 0.1 + 0.2 - 0.3 is 5.55E-17 in doubles: the search does not take it for 0, and neither does
// the count; 0.3 - 0.1 - 0.2 is -2.78E-17, also not 0; while 0.5 + 0.25 - 0.75 is 0 exactly.
void TestCount::roundedDecimalsCountAsTheSearchComparesThem()
{
    auto table = [](double a, double b, double c) {
        CountTable t;
        t.n = 2;
        const double lengths[] = {a, b, c};
        for (int i = 0; i < 3; ++i)
            t.columns[std::size_t(i)] = {0, 1, 0, lengths[i]};
        return t;
    };
    // Codes: 0 left, 1 right. Which of the 8 walks end at x = 0 (y is 0 for all)?
    const CountTable tenths = table(0.1, 0.2, 0.3);
    const PlainCount plainTenths = plainCount(tenths);
    const CountResult tenthsCount = CountWalks(tenths);
    QCOMPARE(small(tenthsCount.wholeCycle), plainTenths.wholeCycle);
    // Exactly, +-0.1 +-0.2 +-0.3 = 0 twice; in doubles neither sum is 0.
    QCOMPARE(plainTenths.wholeCycle, std::uint64_t(0));
    const CountTable quarters = table(0.5, 0.25, 0.75);
    QCOMPARE(small(CountWalks(quarters).wholeCycle), std::uint64_t(2));
    QCOMPARE(plainCount(quarters).wholeCycle, std::uint64_t(2));
    // A target written with 15 digits meets the endpoint the box shows: 0.1 + 0.2 shows as .3.
    CountTable sum = table(0.1, 0.2, 0);
    sum.n = 1;
    sum.targetX = 0.3;
    QCOMPARE(small(CountWalks(sum).wholeCycle), std::uint64_t(1));
    QCOMPARE(plainCount(sum).wholeCycle, std::uint64_t(1));
}

void TestCount::walksListedInTheSearchsOrder()
{
    std::mt19937 random(32);
    for (int round = 0; round < 40; ++round) {
        CountTable table = randomTable(random, round % 3);
        PlainOdometer odometer(table);
        odometer.reset();
        for (int s = 0; s < round; ++s)
            odometer.next();
        const auto [x, y] = odometer.endpoint();
        table.targetX = written(x);
        table.targetY = written(y);
        const PlainCount plain = plainCount(table);
        const WalkListing listing = ListWalksToTarget(table);
        QVERIFY2(listing.status == CountStatus::Done, describe(table).toUtf8());
        QVERIFY(!listing.tooMany);
        QCOMPARE(small(listing.count), plain.wholeCycle);
        QVERIFY2(listing.walks == plain.walks, describe(table).toUtf8());
    }
    // The 8432 closed walks of 24 steps, each closed and each once.
    const CountTable table = ninetyDegrees(24);
    const WalkListing listing = ListWalksToTarget(table);
    QCOMPARE(listing.walks.size(), std::size_t(8432));
    for (std::size_t w = 0; w < listing.walks.size(); ++w) {
        double ex = 0, ey = 0;
        for (std::size_t i = 0; i < listing.walks[w].size(); ++i)
            MoveByCode(listing.walks[w][i], double(i + 1), ex, ey);
        QCOMPARE(ex, 0.0);
        QCOMPARE(ey, 0.0);
        if (w > 0)
            QVERIFY(std::lexicographical_compare(listing.walks[w - 1].rbegin(), listing.walks[w - 1].rend(),
                                                 listing.walks[w].rbegin(), listing.walks[w].rend()));
    }
}

void TestCount::tooManyToList()
{
    const WalkListing listing = ListWalksToTarget(ninetyDegrees(24), 8431);
    QCOMPARE(listing.status, CountStatus::Done);
    QVERIFY(listing.tooMany);
    QVERIFY(listing.walks.empty());
    QCOMPARE(small(listing.count), std::uint64_t(8432));
    QVERIFY(listing.problem.contains(QStringLiteral("8432")));
}

// Into the window's cells: each endpoint rounded as EvaluateWalk counts it, halves to even, and
// nothing for endpoints without a cell.
void TestCount::tallyIntoTheWindowsCells()
{
    CountTable table;
    table.n = 1;
    table.columns[0] = {0, 1, 0, 2.5};   // x -2.5 or 2.5
    table.columns[1] = {2, 3, 2, 600};   // y -600 or 600: no cell
    CountOptions options;
    options.tally = true;
    CountResult count = CountWalks(table, options);
    QCOMPARE(count.tally.size(), std::size_t(4));
    EndpointTally tally;
    AddCountsTo(count, tally, 2);
    EndpointTally none;
    QVERIFY(tally == none);
    table.columns[1].length = 1.5;  // y -1.5 or 1.5: cells -2 and 2
    count = CountWalks(table, options);
    AddCountsTo(count, tally, 2);
    EndpointTally expected;
    for (double x : {-2.5, 2.5})
        for (double y : {-1.5, 1.5})
            for (int twice = 0; twice < 2; ++twice)
                expected.add(x, y);
    QVERIFY(tally == expected);
    QCOMPARE(tally.countAt(-2, -2), std::uint64_t(2));
    QCOMPARE(tally.countAt(2, 2), std::uint64_t(2));
}

void TestCount::notCountable_data()
{
    QTest::addColumn<double>("von");
    QTest::addColumn<double>("bis");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("status");
    // A "von" of 17 digits is written back as another number: the lowest never comes again.
    QTest::newRow("von too long") << 0.12345678901234567 << 3.0 << 2 << int(CountStatus::Endless);
    // From 10^15 on "+ 1" is lost in writing: the code never reaches "bis".
    QTest::newRow("never carries") << 999999999999990.0 << 2e15 << 2 << int(CountStatus::Endless);
    // 10^9 codes in each of 29 columns: more than 2^128 combinations.
    QTest::newRow("too many") << -1e9 << 3.0 << 29 << int(CountStatus::TooMany);
    // A fractional start walked code by code, beyond what the count walks.
    QTest::newRow("too many codes") << 0.5 << 1e8 << 1 << int(CountStatus::TooMany);
}

void TestCount::notCountable()
{
    QFETCH(double, von);
    QFETCH(double, bis);
    QFETCH(int, columns);
    QFETCH(int, status);
    CountTable table;
    table.n = columns - 1;
    table.columns[0] = {von, bis, von, 1};
    for (int i = 1; i < columns; ++i)
        table.columns[std::size_t(i)] = {von, bis, von, 1};
    const CountResult count = CountWalks(table);
    QCOMPARE(int(count.status), status);
    QVERIFY(!count.problem.isEmpty());
    QCOMPARE(WhyNoWalk(table, count), count.problem);
    QCOMPARE(PlanCount(table).method, CountPlan::Method::NotCountable);
}

void TestCount::cancelAndPlan()
{
    // Quick tables say so before they start.
    QVERIFY(PlanCount(ninetyDegrees(24)).quick);
    CountTable all;
    all.n = 28;
    for (int i = 0; i < kStepColumns; ++i)
        all.columns[std::size_t(i)] = {0, 3, 0, double(i + 1)};
    // All four directions: along the diagonals; "90": along x and y.
    QCOMPARE(PlanCount(all).method, CountPlan::Method::AlongDiagonals);
    QCOMPARE(PlanCount(ninetyDegrees(28)).method, CountPlan::Method::AlongXY);
    // Three directions split along no axes: a table over the plane, quick for lengths 1..29.
    CountTable three = all;
    for (int i = 0; i < kStepColumns; ++i)
        three.columns[std::size_t(i)].bis = 2;
    const CountPlan plan = PlanCount(three);
    QCOMPARE(plan.method, CountPlan::Method::WholeNumbers);
    QVERIFY(plan.quick);
    QVERIFY(plan.bytes > 0);
    // Long lengths: too large a table for the plane, counted on doubles: told before it starts.
    CountTable wide = three;
    for (int i = 0; i < kStepColumns; ++i)
        wide.columns[std::size_t(i)].length = 1000 + i;
    QCOMPARE(PlanCount(wide).method, CountPlan::Method::Doubles);
    QVERIFY(!PlanCount(wide).quick);
    // Decimals split along no axes: on doubles.
    CountTable tenths = three;
    tenths.columns[0].length = 0.1;
    QCOMPARE(PlanCount(tenths).method, CountPlan::Method::Doubles);
    // The progress is called and can cancel.
    int calls = 0;
    CountOptions options;
    options.progress = [&](double share) {
        [&] { QVERIFY(share >= 0 && share <= 1); }();
        return ++calls < 5;
    };
    const CountResult cancelled = CountWalks(three, options);
    QCOMPARE(cancelled.status, CountStatus::Cancelled);
    QCOMPARE(calls, 5);
    QVERIFY(!cancelled.problem.isEmpty());
}

void TestCount::whyNot_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("even");  // 0: left/right, 1: right/down, 2: all, 3: "90"
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("says");
    QTest::newRow("no step to the left") << 5 << 1 << -3.0 << -3.0 << QStringLiteral("nach links (Code 0)");
    QTest::newRow("no step up") << 5 << 1 << 3.0 << 3.0 << QStringLiteral("nach oben (Code 3)");
    QTest::newRow("beyond x") << 4 << 0 << 11.0 << 0.0 << QStringLiteral("nur bis x = 10");
    QTest::newRow("too far") << 4 << 2 << 6.0 << 5.0 << QStringLiteral("zusammen 11 Kästchen");
    QTest::newRow("x + y parity") << 4 << 2 << 1.0 << 0.0 << QStringLiteral("Rest 0; beim Ziel ist der Rest 1");
    // "90" with 4 steps: y takes 2 and 4, always leaving 2 when divided by 4.
    QTest::newRow("90 closed at 4") << 4 << 3 << 0.0 << 0.0
                                    << QStringLiteral("durch 4 immer den Rest 2, wie man die Richtungen auch wählt; beim Ziel ist der Rest 0");
    // "90" with 6 steps: x takes 1, 3, 5, odd.
    QTest::newRow("90 closed at 6") << 6 << 3 << 0.0 << 0.0 << QStringLiteral("Längen 1, 3, 5");
    // No simple reason: with "90" at 8 steps x is 16 - 2 S for a sum S of some of 1, 3, 5, 7,
    // and no such sum is 2, so x = 12 is even, within reach, and never met.
    QTest::newRow("just so") << 8 << 3 << 12.0 << 0.0 << QStringLiteral("einfach so. Keine der 256 Kombinationen");
}

void TestCount::whyNot()
{
    QFETCH(int, steps);
    QFETCH(int, even);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, says);
    CountTable table = even == 3 ? ninetyDegrees(steps) : CountTable{};
    if (even != 3) {
        table.n = steps - 1;
        const double bounds[3][2] = {{0, 1}, {1, 2}, {0, 3}};
        for (int i = 0; i < kStepColumns; ++i)
            table.columns[std::size_t(i)] = {bounds[even][0], bounds[even][1], bounds[even][0], double(i + 1)};
    }
    table.targetX = x;
    table.targetY = y;
    const CountResult count = CountWalks(table);
    QCOMPARE(small(count.wholeCycle), std::uint64_t(0));
    const QString why = WhyNoWalk(table, count);
    QVERIFY2(why.contains(says), qPrintable(why));
}

// With no walk left after the current combination, the sentence names the whole cycle's walks in
// words that fit their number: one walk, or several.
void TestCount::whyNoneLeftNamesTheCycle()
{
    for (const int walks : {1, 2}) {
        CountTable table;
        table.n = walks - 1;  // 1 step of length 1, or 2 steps of length 1
        for (int i = 0; i < kStepColumns; ++i)
            table.columns[std::size_t(i)] = {0, 1, 1, 1};  // at the last combination
        table.targetX = walks == 1 ? 1 : 0;
        table.targetY = 0;
        const CountResult count = CountWalks(table);
        QCOMPARE(small(count.wholeCycle), std::uint64_t(walks));
        QCOMPARE(small(count.fromCurrent), std::uint64_t(0));
        const QString why = WhyNoWalk(table, count);
        QVERIFY2(why.contains(walks == 1 ? QStringLiteral("gibt es einen Weg zum Ziel.")
                                         : QStringLiteral("gibt es 2 Wege zum Ziel.")),
                 qPrintable(why));
    }
}

// "korvanta --zaehlen" on every example: the lines with the examples' own figures, without a
// display.
void TestCount::commandLineOnTheExamples()
{
    if (qEnvironmentVariableIsEmpty("KORVANTA_BIN"))
        QFAIL("KORVANTA_BIN names no program");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    for (const Example& example : Examples()) {
        const Task task = ExampleTask(example, startUpTask());
        const QString path = home.filePath(QString::fromLatin1(example.name) + QStringLiteral(".korvanta"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(writeTask(task));
        file.close();
        const ProgramRun run = runProgram({QStringLiteral("--zaehlen"), path}, home.path());
        QVERIFY2(run.exitCode == 0, qPrintable(example.name + QStringLiteral(": ") + run.err));
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 2);
        // The description names the number of walks: "genau 4 Wege", "genau 5 Treppen".
        static const QRegularExpression exactly(QStringLiteral("genau (\\d+) "),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = exactly.match(example.description);
        QVERIFY2(match.hasMatch(), example.name);
        const QString said = match.captured(1);
        QCOMPARE(lines[0], QStringLiteral("Wege zum Ziel im ganzen Zyklus: ") + said);
        // From the example's codes: what the plain search finds, where it is small enough.
        const CountTable table = tableOfTask(task);
        double combinations = 1;
        for (int i = 0; i <= table.last(); ++i)
            combinations *= std::max(1.0, table.columns[std::size_t(i)].bis - table.columns[std::size_t(i)].von + 1);
        if (combinations <= 1 << 17)
            QCOMPARE(lines[1], QStringLiteral("Wege zum Ziel ab der aktuellen Kombination: ")
                                   + QString::number(plainCount(table).fromCurrent));
        else
            QVERIFY(lines[1].startsWith(QStringLiteral("Wege zum Ziel ab der aktuellen Kombination: ")));
        if (said == QStringLiteral("0"))
            QVERIFY2(run.out.contains(QStringLiteral("Warum nicht? ")), qPrintable(run.out));
    }
}

void TestCount::commandLineRefusesWhatItCannotRead()
{
    if (qEnvironmentVariableIsEmpty("KORVANTA_BIN"))
        QFAIL("KORVANTA_BIN names no program");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString missing = home.filePath(QStringLiteral("fehlt.korvanta"));
    ProgramRun run = runProgram({QStringLiteral("--zaehlen"), missing}, home.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(QStringLiteral("fehlt.korvanta")) && run.err.contains(QStringLiteral("nicht")),
             qPrintable(run.err));
    const QString picture = home.filePath(QStringLiteral("bild.korvanta"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n");
    file.close();
    run = runProgram({QStringLiteral("--zaehlen"), picture}, home.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QStringLiteral("bild.korvanta")), qPrintable(run.err));
    run = runProgram({QStringLiteral("--zaehlen")}, home.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCount)
#include "tst_count.moc"
