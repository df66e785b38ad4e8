// The shape of walks: crossing, area, perimeter, and the classes of a set under the symmetries.
#include "walk/walk_shape.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace korvanta {

namespace {

// Turns direction codes and lengths into moves, measures each walk from them, and groups a set of
// walks that symmetries carry into one another. ScaleLengths can first bring decimal lengths to
// whole numbers; from there on the work is in integers, so endpoints, touching and areas need no
// tolerance. SortWalks gives each walk a key of its moves, files the keys in a hash map, then
// looks up the keys of a walk's images there and joins the walks it finds in a union-find forest.
// The class totals and area extremes are taken from the finished classes.
constexpr std::int64_t kLargestScaledLength = std::int64_t(1) << 40;

// One moving step: its direction code 0..3 and its positive length.
struct Move {
    int direction;
    std::int64_t length;
};

constexpr std::int64_t kDx[4] = {-1, 1, 0, 0};
constexpr std::int64_t kDy[4] = {0, 0, -1, 1};

// Relies on the numbering in kDx and kDy, where 0 and 1 are left and right, 2 and 3 down and up,
// so flipping the lowest bit reverses a move.
int Opposite(int direction) { return direction ^ 1; }

// The result can be shorter than codes, so an index into it is not a column number. lengths must
// be at least as long as codes.
std::vector<Move> MovesOf(std::span<const std::int64_t> codes, std::span<const std::int64_t> lengths)
{
    std::vector<Move> moves;
    moves.reserve(codes.size());
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const std::int64_t code = codes[k];
        std::int64_t length = lengths[k];
        if (code < 0 || code > 3 || length == 0)
            continue;
        int direction = int(code);
        // A negative length is a step the other way: code 1 with length -3 becomes direction 0
        // with length 3. Later code relies on lengths being positive.
        if (length < 0) {
            direction = Opposite(direction);
            length = -length;
        }
        moves.push_back({direction, length});
    }
    return moves;
}

struct Segment {
    std::int64_t x0, y0, x1, y1;  // the box of the segment, x0 <= x1, y0 <= y1
    int direction;
};

// The comparisons include equality, so touching at a single point already counts as meeting.
bool Meet(const Segment& a, const Segment& b)
{
    // An axis-parallel segment is its own bounding box, so two meet where their boxes do.
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Starts at the origin. A walk without moves ends there too and so counts as closed.
WalkShape ShapeOfMoves(const std::vector<Move>& moves)
{
    WalkShape shape;
    std::vector<Segment> segments;
    segments.reserve(moves.size());
    std::int64_t x = 0;
    std::int64_t y = 0;
    // 128 bits because a product of two coordinates can exceed 64 bits even where the coordinates
    // fit.
    __int128 shoelace = 0;
    for (const Move& move : moves) {
        const std::int64_t nx = x + kDx[move.direction] * move.length;
        const std::int64_t ny = y + kDy[move.direction] * move.length;
        segments.push_back({std::min(x, nx), std::min(y, ny), std::max(x, nx), std::max(y, ny), move.direction});
        // Sums to twice the signed area once the walk closes. Right, up, left, down with length 1
        // adds 0, 1, 1, 0, which is 2 for an area of 1.
        shoelace += __int128(x) * ny - __int128(nx) * y;
        shape.perimeter += move.length;
        x = nx;
        y = ny;
    }
    shape.endX = x;
    shape.endY = y;
    shape.closed = x == 0 && y == 0;

    const std::size_t m = segments.size();
    for (std::size_t i = 0; i < m && !shape.crossing; ++i) {
        if (i + 1 < m && segments[i + 1].direction == Opposite(segments[i].direction))
            shape.crossing = true;  // straight back over the previous step
        // Starts at i + 2 because neighbouring steps always share a corner, which Meet would
        // report as a crossing.
        for (std::size_t j = i + 2; j < m && !shape.crossing; ++j) {
            if (shape.closed && i == 0 && j == m - 1) {
                // The last step comes back into the origin, where the first left: they share the
                // origin and overlap only when the last one arrives along the first.
                if (segments[j].direction == Opposite(segments[0].direction))
                    shape.crossing = true;
                continue;
            }
            if (Meet(segments[i], segments[j]))
                shape.crossing = true;
        }
    }
    // The sign of the sum tells the sense of rotation and is dropped. An open or crossing walk
    // gets no area, nor does one whose doubled area exceeds 64 bits.
    if (shape.closed && !shape.crossing) {
        const __int128 twice = shoelace < 0 ? -shoelace : shoelace;
        if (twice <= __int128(INT64_MAX))
            shape.twiceArea = std::int64_t(twice);
    }
    return shape;
}

// A walk's moves as one key each: the length above the direction's two bits.
using MoveKey = std::vector<std::int64_t>;

// Walking backwards takes the moves from last to first, each reversed. Right 2, up 1 becomes down
// 1, left 2, with the keys 6 and 8.
MoveKey KeyOf(const std::vector<Move>& moves, int symmetry)
{
    MoveKey key(moves.size());
    const int motion = symmetry & (kMotions - 1);
    const bool backwards = (symmetry & kBackwards) != 0;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const Move& move = backwards ? moves[moves.size() - 1 - k] : moves[k];
        int direction = int(MovedCode(motion, move.direction));
        if (backwards)
            direction = Opposite(direction);
        key[k] = (move.length << 2) | direction;
    }
    return key;
}

struct KeyHash {
    std::size_t operator()(const MoveKey& key) const
    {
        std::uint64_t hash = 1469598103934665603ULL;
        for (std::int64_t part : key) {
            hash ^= std::uint64_t(part);
            hash *= 1099511628211ULL;
            // Multiplication carries differences only upwards, so the shift brings high bits back
            // down to the low ones.
            hash ^= hash >> 29;
        }
        return std::size_t(hash);
    }
};

// Returns the root, the entry that is its own parent. Each step also points an entry at its
// grandparent, which shortens later searches.
int Find(std::vector<int>& parent, int i)
{
    while (parent[std::size_t(i)] != i) {
        parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
        i = parent[std::size_t(i)];
    }
    return i;
}

}  // namespace

// Tries the scales 1, 10, up to 1000000 and takes the first that makes all lengths whole together.
// 0.1 and 2.7 fail at 1 and give 1 and 27 at 10. An empty list succeeds at scale 1; when no scale
// fits, the result is empty.
std::optional<ScaledLengths> ScaleLengths(std::span<const double> lengths)
{
    std::int64_t scale = 1;
    for (int power = 0; power <= 6; ++power, scale *= 10) {
        ScaledLengths scaled;
        scaled.scale = scale;
        bool whole = true;
        for (double length : lengths) {
            const double value = std::nearbyint(length * double(scale));
            // Whole only when the scaled number reads back as the very length typed.
            if (!std::isfinite(value) || std::fabs(value) > double(kLargestScaledLength)
                || value / double(scale) != length) {
                whole = false;
                break;
            }
            scaled.lengths.push_back(std::int64_t(value));
        }
        if (whole)
            return scaled;
    }
    return std::nullopt;
}

// A code that moves nothing, or an unknown motion, gives the code back unchanged.
std::int64_t MovedCode(int motion, std::int64_t code)
{
    static constexpr int kTable[kMotions][4] = {
        {0, 1, 2, 3},  // identity
        {2, 3, 1, 0},  // quarter turn: right → up → left → down → right
        {1, 0, 3, 2},  // half turn
        {3, 2, 0, 1},  // three-quarter turn
        {1, 0, 2, 3},  // left ↔ right
        {0, 1, 3, 2},  // up ↔ down
        {2, 3, 0, 1},  // y = x: right ↔ up, left ↔ down
        {3, 2, 1, 0},  // y = -x: right ↔ down, left ↔ up
    };
    if (code < 0 || code > 3 || motion < 0 || motion >= kMotions)
        return code;
    return kTable[motion][code];
}

WalkShape ShapeOf(std::span<const std::int64_t> codes, std::span<const std::int64_t> lengths)
{
    return ShapeOfMoves(MovesOf(codes, lengths));
}

WalkSorting SortWalks(const std::vector<std::vector<std::int64_t>>& walks, std::span<const std::int64_t> lengths,
                      bool backwards)
{
    WalkSorting sorting;
    const int count = int(walks.size());
    sorting.walks = count;
    sorting.shapes.reserve(walks.size());

    std::vector<std::vector<Move>> moves;
    moves.reserve(walks.size());
    // Must be complete before images are looked up, since a walk's image may come later in the
    // list.
    std::unordered_map<MoveKey, int, KeyHash> firstWith;  // a move sequence → the first walk with it
    firstWith.reserve(walks.size() * 2);
    std::vector<int> parent(walks.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < count; ++i) {
        moves.push_back(MovesOf(walks[std::size_t(i)], lengths));
        sorting.shapes.push_back(ShapeOfMoves(moves.back()));
        // Walks that move alike (codes that move nothing, lengths 0) are one walk on the grid.
        const auto [at, fresh] = firstWith.emplace(KeyOf(moves.back(), kIdentity), i);
        if (!fresh)
            parent[std::size_t(Find(parent, i))] = Find(parent, at->second);
    }

    std::vector<std::uint16_t> joinsOf(walks.size(), 0);
    const int symmetries = backwards ? kSymmetries : kMotions;
    for (int i = 0; i < count; ++i) {
        const MoveKey own = KeyOf(moves[std::size_t(i)], kIdentity);
        for (int symmetry = 1; symmetry < symmetries; ++symmetry) {
            const MoveKey image = KeyOf(moves[std::size_t(i)], symmetry);
            // Without this test a symmetric walk would find its own key and record a join with
            // itself.
            if (image == own)
                continue;  // the walk is its own image: nothing joined
            const auto found = firstWith.find(image);
            if (found == firstWith.end())
                continue;
            // Recorded even when both walks are already in one class, so the bits show each
            // symmetry that leads to another walk of the set, not just the one that merged them.
            joinsOf[std::size_t(i)] |= std::uint16_t(1u << symmetry);
            const int a = Find(parent, i);
            const int b = Find(parent, found->second);
            // The smaller index stays root, so a root is the first walk of its class.
            if (a != b)
                parent[std::size_t(std::max(a, b))] = std::min(a, b);
        }
    }

    sorting.classOf.assign(walks.size(), -1);
    std::vector<int> classOfRoot(walks.size(), -1);
    for (int i = 0; i < count; ++i) {
        const int root = Find(parent, i);
        int& index = classOfRoot[std::size_t(root)];
        if (index < 0) {
            index = int(sorting.classes.size());
            // The first member's shape stands for the class. Crossing, closure, perimeter and area
            // are the same for all members, but the endpoint is that of this member.
            sorting.classes.push_back({{}, 0, sorting.shapes[std::size_t(i)]});
        }
        WalkClass& walkClass = sorting.classes[std::size_t(index)];
        walkClass.members.push_back(i);
        walkClass.joins |= joinsOf[std::size_t(i)];
        sorting.classOf[std::size_t(i)] = index;
    }

    sorting.classCount = std::int64_t(sorting.classes.size());
    for (const WalkShape& shape : sorting.shapes) {
        sorting.crossingWalks += shape.crossing ? 1 : 0;
        sorting.closedWalks += shape.closed ? 1 : 0;
    }
    std::vector<std::int64_t> areas;
    for (const WalkClass& walkClass : sorting.classes) {
        sorting.crossingClasses += walkClass.shape.crossing ? 1 : 0;
        if (!walkClass.shape.twiceArea)
            continue;
        const std::int64_t area = *walkClass.shape.twiceArea;
        areas.push_back(area);
        const std::int64_t members = std::int64_t(walkClass.members.size());
        // A better area starts its share at zero, and the equality test below then adds the class.
        // Areas 4, 2, 2 with 8, 4 and 1 walks leave the smallest at 2 with 5 walks in 2 classes,
        // the largest at 4 with 8 walks in 1.
        for (std::optional<WalkSorting::AreaShare>* share : {&sorting.smallest, &sorting.largest}) {
            const bool better = !*share
                || (share == &sorting.smallest ? area < (*share)->twiceArea : area > (*share)->twiceArea);
            if (better)
                *share = WalkSorting::AreaShare{area, 0, 0};
            if ((*share)->twiceArea == area) {
                (*share)->walks += members;
                (*share)->classes += 1;
            }
        }
    }
    // Sorting first is needed because unique drops only equal neighbours.
    std::sort(areas.begin(), areas.end());
    sorting.differentAreas = std::int64_t(std::unique(areas.begin(), areas.end()) - areas.begin());
    return sorting;
}

}  // namespace korvanta
