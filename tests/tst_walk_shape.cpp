// The shape of walks without a window: crossing and touching, area and perimeter, the motions of
// the square, the classes of a set, and the published figures of the closed 90° walks
// ("golygons") of 8, 16 and 24 steps.
#include "walk/walk_count.h"
#include "walk/walk_shape.h"

#include <QtTest>

#include <array>
#include <cstdint>
#include <vector>

using namespace korvanta;

namespace {

using Codes = std::vector<std::int64_t>;
using Lengths = std::vector<std::int64_t>;

constexpr std::int64_t L = 0, R = 1, D = 2, U = 3;

// Every closed walk with the lengths 1..steps that turns by 90° at every step and starts to the
// left or right, as the preset "90" allows (the columns 0, 2, 4, … go left or right, the columns
// 1, 3, 5, … down or up), listed by the count engine.
std::vector<Codes> closedRightAngleWalks(int steps)
{
    CountTable table;
    table.n = steps - 1;
    for (int i = 0; i < steps; ++i) {
        CountColumn& column = table.columns[std::size_t(i)];
        column.von = i % 2 == 0 ? L : D;
        column.bis = i % 2 == 0 ? R : U;
        column.code = column.von;
        column.length = i + 1;
    }
    const WalkListing listing = ListWalksToTarget(table);
    std::vector<Codes> walks;
    for (const std::vector<double>& codes : listing.walks)
        walks.emplace_back(codes.begin(), codes.end());
    return walks;
}

Lengths naturalLengths(int steps)
{
    Lengths lengths;
    for (int k = 1; k <= steps; ++k)
        lengths.push_back(k);
    return lengths;
}

}  // namespace

Q_DECLARE_METATYPE(Codes)

class TestWalkShape : public QObject {
    Q_OBJECT

private slots:
    void shapeOfOneWalk_data();
    void shapeOfOneWalk();
    void motionsAreTheSquaresOwn();
    void lengthsScaledExactly_data();
    void lengthsScaledExactly();
    void publishedGolygonFigures_data();
    void publishedGolygonFigures();
    void classesOfASmallSet();
    void walksThatMoveAlikeAreOne();
};

void TestWalkShape::shapeOfOneWalk_data()
{
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<Codes>("lengths");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("crossing");
    QTest::addColumn<qint64>("twiceArea");  // -1: no area
    QTest::addColumn<qint64>("perimeter");

    // The last step arrives at the origin from above while the first left to the right: they
    // share the origin, and only it.
    QTest::newRow("unit square") << Codes{R, U, L, D} << Codes{1, 1, 1, 1} << true << false << qint64(2)
                                 << qint64(4);
    QTest::newRow("square walked clockwise") << Codes{U, R, D, L} << Codes{1, 1, 1, 1} << true << false
                                             << qint64(2) << qint64(4);
    QTest::newRow("L-shaped hexagon") << Codes{R, U, L, U, L, D} << Codes{2, 1, 1, 1, 1, 2} << true << false
                                      << qint64(6) << qint64(8);
    QTest::newRow("there and back") << Codes{R, L} << Codes{1, 1} << true << true << qint64(-1) << qint64(2);
    QTest::newRow("back over part of the step") << Codes{R, U, D} << Codes{2, 1, 1} << false << true
                                                << qint64(-1) << qint64(4);
    QTest::newRow("straight on") << Codes{R, R, U} << Codes{1, 2, 3} << false << false << qint64(-1) << qint64(6);
    // The end lies in the middle of the first step: the walk touches itself there.
    QTest::newRow("touches a step's middle") << Codes{R, U, L, D} << Codes{2, 1, 1, 1} << false << true
                                             << qint64(-1) << qint64(5);
    QTest::newRow("crosses a step") << Codes{R, U, L, D} << Codes{2, 1, 1, 2} << false << true << qint64(-1)
                                    << qint64(6);
    // Around the unit square twice over two squares meeting in the origin only: closed, but it
    // passes the origin before its end.
    QTest::newRow("figure eight through the origin")
        << Codes{R, U, L, D, L, D, R, U} << Codes{1, 1, 1, 1, 1, 1, 1, 1} << true << true << qint64(-1) << qint64(8);
    // Two squares meeting in a corner that is not the origin.
    QTest::newRow("touches a corner") << Codes{R, U, R, U, L, D, L} << Codes{1, 1, 1, 1, 1, 1, 1} << false << true
                                      << qint64(-1) << qint64(7);
    // The last step comes back along the first.
    QTest::newRow("closes along the first step") << Codes{R, U, L, D, L} << Codes{2, 1, 1, 1, 1} << true << true
                                                 << qint64(-1) << qint64(6);
    // Codes that move nothing and a length 0 leave no step; a negative length goes the other way.
    QTest::newRow("steps that move nothing") << Codes{R, 5, U, L, -1, D} << Codes{1, 7, 1, 1, 3, 1} << true
                                             << false << qint64(2) << qint64(4);
    QTest::newRow("length 0") << Codes{R, L, U, L, D} << Codes{1, 0, 1, 1, 1} << true << false << qint64(2)
                              << qint64(4);
    QTest::newRow("negative length") << Codes{R, U, R, D} << Codes{1, 1, -1, 1} << true << false << qint64(2)
                                     << qint64(4);
    QTest::newRow("nothing moves") << Codes{4, 4} << Codes{1, 2} << true << false << qint64(0) << qint64(0);
    // A rectangle 3 by 2, decimals scaled by 10: the area in hundredths.
    QTest::newRow("scaled lengths") << Codes{R, U, L, D} << Codes{30, 20, 30, 20} << true << false << qint64(1200)
                                    << qint64(100);
}

void TestWalkShape::shapeOfOneWalk()
{
    QFETCH(Codes, codes);
    QFETCH(Codes, lengths);
    QFETCH(bool, closed);
    QFETCH(bool, crossing);
    QFETCH(qint64, twiceArea);
    QFETCH(qint64, perimeter);
    const WalkShape shape = ShapeOf(codes, lengths);
    QCOMPARE(shape.closed, closed);
    QCOMPARE(shape.crossing, crossing);
    QCOMPARE(shape.twiceArea.value_or(-1), twiceArea);
    QCOMPARE(shape.perimeter, perimeter);
}

// Each motion is the linear map of a turn or mirror image of the square: the code it gives moves
// the way the map takes the original direction.
void TestWalkShape::motionsAreTheSquaresOwn()
{
    struct Map {
        int motion;
        int a, b, c, d;  // (x, y) → (a x + b y, c x + d y)
    };
    const std::array<Map, kMotions> maps = {{
        {kIdentity, 1, 0, 0, 1},
        {kQuarterTurn, 0, -1, 1, 0},
        {kHalfTurn, -1, 0, 0, -1},
        {kThreeQuarterTurn, 0, 1, -1, 0},
        {kMirrorLeftRight, -1, 0, 0, 1},
        {kMirrorUpDown, 1, 0, 0, -1},
        {kMirrorDiagonal, 0, 1, 1, 0},
        {kMirrorAntiDiagonal, 0, -1, -1, 0},
    }};
    const int dx[4] = {-1, 1, 0, 0};
    const int dy[4] = {0, 0, -1, 1};
    for (const Map& map : maps) {
        for (int code = 0; code < 4; ++code) {
            const std::int64_t moved = MovedCode(map.motion, code);
            QVERIFY(moved >= 0 && moved <= 3);
            QCOMPARE(dx[moved], map.a * dx[code] + map.b * dy[code]);
            QCOMPARE(dy[moved], map.c * dx[code] + map.d * dy[code]);
        }
        QCOMPARE(MovedCode(map.motion, 4), std::int64_t(4));
        QCOMPARE(MovedCode(map.motion, -1), std::int64_t(-1));
    }
}

void TestWalkShape::lengthsScaledExactly_data()
{
    QTest::addColumn<QList<double>>("lengths");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<qint64>("scale");
    QTest::addColumn<QList<qint64>>("scaled");

    QTest::newRow("natural") << QList<double>{1, 2, 3} << true << qint64(1) << QList<qint64>{1, 2, 3};
    QTest::newRow("a half") << QList<double>{1, 2, 0.5} << true << qint64(10) << QList<qint64>{10, 20, 5};
    QTest::newRow("tenths that are no binary fractions")
        << QList<double>{0.1, 0.2, 0.3} << true << qint64(10) << QList<qint64>{1, 2, 3};
    QTest::newRow("quarter and negative") << QList<double>{-1.25, 3} << true << qint64(100)
                                          << QList<qint64>{-125, 300};
    QTest::newRow("six decimals") << QList<double>{0.000001} << true << qint64(1000000) << QList<qint64>{1};
    QTest::newRow("seven decimals") << QList<double>{0.0000001} << false << qint64(0) << QList<qint64>{};
    QTest::newRow("too long") << QList<double>{1e13} << false << qint64(0) << QList<qint64>{};
    QTest::newRow("a third") << QList<double>{1.0 / 3} << false << qint64(0) << QList<qint64>{};
}

void TestWalkShape::lengthsScaledExactly()
{
    QFETCH(QList<double>, lengths);
    QFETCH(bool, whole);
    QFETCH(qint64, scale);
    QFETCH(QList<qint64>, scaled);
    const std::vector<double> values(lengths.begin(), lengths.end());
    const std::optional<ScaledLengths> result = ScaleLengths(values);
    QCOMPARE(result.has_value(), whole);
    if (!result)
        return;
    QCOMPARE(result->scale, scale);
    QCOMPARE(QList<qint64>(result->lengths.begin(), result->lengths.end()), scaled);
}

void TestWalkShape::publishedGolygonFigures_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<qint64>("walks");        // every first direction counted
    QTest::addColumn<qint64>("classes");      // up to reflection
    QTest::addColumn<qint64>("kreuzungsfrei");
    QTest::addColumn<qint64>("kreuzungsfreiClasses");

    QTest::newRow("8 steps") << 8 << qint64(4) << qint64(1) << qint64(4) << qint64(1);
    QTest::newRow("16 steps") << 16 << qint64(112) << qint64(28) << qint64(12) << qint64(3);
    QTest::newRow("24 steps") << 24 << qint64(8432) << qint64(2108) << qint64(268) << qint64(67);
}

void TestWalkShape::publishedGolygonFigures()
{
    QFETCH(int, steps);
    QFETCH(qint64, walks);
    QFETCH(qint64, classes);
    QFETCH(qint64, kreuzungsfrei);
    QFETCH(qint64, kreuzungsfreiClasses);

    const std::vector<Codes> found = closedRightAngleWalks(steps);
    const Lengths lengths = naturalLengths(steps);
    for (bool backwards : {false, true}) {
        const WalkSorting sorting = SortWalks(found, lengths, backwards);
        QCOMPARE(sorting.walks, walks);
        QCOMPARE(sorting.closedWalks, walks);
        QCOMPARE(sorting.classCount, classes);
        QCOMPARE(sorting.kreuzungsfreiWalks(), kreuzungsfrei);
        QCOMPARE(sorting.kreuzungsfreiClasses(), kreuzungsfreiClasses);
        // The lengths 1..n read backwards are other lengths, so walking backwards joins nothing;
        // the table lets the first step go left or right only, so of the motions only those that
        // keep the axes join: the two mirror images in the axes and the half turn.
        const std::uint16_t axes = (1u << kMirrorLeftRight) | (1u << kMirrorUpDown) | (1u << kHalfTurn);
        for (const WalkClass& walkClass : sorting.classes) {
            QCOMPARE(walkClass.members.size(), std::size_t(4));
            QCOMPARE(walkClass.joins, axes);
            for (int member : walkClass.members) {
                QCOMPARE(sorting.shapes[std::size_t(member)].crossing, walkClass.shape.crossing);
                QCOMPARE(sorting.shapes[std::size_t(member)].twiceArea, walkClass.shape.twiceArea);
            }
        }
        // Every kreuzungsfrei walk has an area, and the smallest and largest share them all out.
        QVERIFY(sorting.smallest && sorting.largest);
        QVERIFY(sorting.smallest->twiceArea <= sorting.largest->twiceArea);
        QCOMPARE(sorting.smallest->walks, 4 * sorting.smallest->classes);
        if (steps == 8) {
            // The one golygon of 8 steps: every walk has the same area.
            QCOMPARE(sorting.differentAreas, qint64(1));
            QCOMPARE(sorting.smallest->walks, qint64(4));
            QVERIFY(*sorting.smallest == *sorting.largest);
        }
    }
}

// The walks of seven steps along the x axis that end in the origin: each goes back over itself,
// the mirror image left–right joins them in pairs, up–down leaves each as it is.
void TestWalkShape::classesOfASmallSet()
{
    const Lengths lengths = naturalLengths(7);
    std::vector<Codes> walks;
    for (std::uint32_t bits = 0; bits < 128; ++bits) {
        Codes codes(7);
        std::int64_t x = 0;
        for (int k = 0; k < 7; ++k) {
            codes[std::size_t(k)] = bits >> k & 1u ? R : L;
            x += (bits >> k & 1u ? 1 : -1) * (k + 1);
        }
        if (x == 0)
            walks.push_back(codes);
    }
    QCOMPARE(walks.size(), std::size_t(8));
    const WalkSorting sorting = SortWalks(walks, lengths);
    QCOMPARE(sorting.crossingWalks, qint64(8));
    QCOMPARE(sorting.classCount, qint64(4));
    QVERIFY(!sorting.smallest);
    for (const WalkClass& walkClass : sorting.classes) {
        QCOMPARE(walkClass.members.size(), std::size_t(2));
        QCOMPARE(walkClass.joins, std::uint16_t(1u << kMirrorLeftRight | 1u << kHalfTurn));
        const Codes& first = walks[std::size_t(walkClass.members[0])];
        const Codes& second = walks[std::size_t(walkClass.members[1])];
        for (std::size_t k = 0; k < 7; ++k)
            QCOMPARE(second[k], MovedCode(kMirrorLeftRight, first[k]));
    }

    // Lengths that read the same backwards: the square walked one way and the other are one walk
    // walked backwards, besides a mirror image.
    const std::vector<Codes> squares = {{R, U, L, D}, {U, R, D, L}, {R, D, L, U}};
    const WalkSorting both = SortWalks(squares, Lengths{1, 1, 1, 1});
    QCOMPARE(both.classCount, qint64(1));
    QVERIFY(both.classes[0].joins & (1u << kBackwards));
    QVERIFY(both.classes[0].joins & (1u << kMirrorDiagonal));
    const WalkSorting turnsOnly = SortWalks({{R, U, L, D}, {L, D, R, U}}, Lengths{1, 1, 1, 1}, false);
    QCOMPARE(turnsOnly.classCount, qint64(1));
    QCOMPARE(turnsOnly.classes[0].joins, std::uint16_t(1u << kHalfTurn));
    // Areas of different classes: the smallest and the largest with how many share each.
    const WalkSorting areas = SortWalks({{R, U, L, D}, {L, U, R, D}, {R, R, U, L, L, D}, {U, U, R, D, D, L}},
                                        Lengths{1, 1, 1, 1, 1, 1}, false);
    QVERIFY(areas.smallest && areas.largest);
    QCOMPARE(areas.differentAreas, qint64(2));
    QCOMPARE(areas.smallest->twiceArea, qint64(2));
    QCOMPARE(areas.largest->twiceArea, qint64(4));
    QCOMPARE(areas.largest->walks, qint64(2));
    QCOMPARE(areas.largest->classes, qint64(1));
}

// Two rows whose codes differ only where nothing moves are one walk on the grid.
void TestWalkShape::walksThatMoveAlikeAreOne()
{
    const WalkSorting sorting = SortWalks({{R, 4, U, L, D}, {R, 7, U, L, D}}, Lengths{1, 5, 1, 1, 1});
    QCOMPARE(sorting.classCount, qint64(1));
    QCOMPARE(sorting.classes[0].members, (std::vector<int>{0, 1}));
    QCOMPARE(sorting.classes[0].joins, std::uint16_t(0));
}

QTEST_GUILESS_MAIN(TestWalkShape)
#include "tst_walk_shape.moc"
