// The shape of walks: whether a walk crosses or touches itself, its area and perimeter when it is
// closed, and which walks of a set are the same walk turned, mirrored or walked backwards. Plain
// C++ without widgets; the "Auswerten" window and `korvanta --zaehlen` show what it finds.
//
// A walk is given as the direction codes of its columns and the lengths of those columns, both as
// whole numbers: lengths with decimals are scaled to whole numbers first (ScaleLengths), so every
// comparison is exact. A code other than 0..3 moves nothing, as in the window; a negative length
// moves the other way; a step that moves nothing is left out of the shape.
//
// Definitions (the moving steps are the segments s_0..s_{m-1} between the points P_0..P_m, P_0 the
// origin):
// - closed: the walk ends at the origin, P_m = P_0. A walk that passes the origin before its end
//   touches itself there; it is closed only if it ends there too.
// - crosses or touches itself: two segments have a point in common beyond what they must share:
//   consecutive segments s_k, s_{k+1} share exactly P_{k+1} (so a step straight back along the
//   previous one overlaps it), and in a closed walk s_{m-1} and s_0 share exactly the origin; any
//   other two segments share no point at all. A walk without this is "kreuzungsfrei".
// - area (closed walks that are kreuzungsfrei only): the area of the polygon P_0..P_m by the
//   shoelace formula, |sum of x_k y_{k+1} - x_{k+1} y_k| / 2; a crossing walk encloses no single
//   area. Perimeter: the sum of the moving steps' lengths, for every closed walk.
// - symmetries: the eight motions of the square that keep the origin (the identity, the quarter,
//   half and three-quarter turn, the mirror images left–right, up–down and in both diagonals) act
//   on a walk's directions and keep its lengths in order; walking backwards takes the steps in the
//   opposite order and direction, from the walk's end. Two walks of a set are of one class when a
//   symmetry (or walking backwards, or both) turns the one into the other. Symmetries keep
//   crossing, area and perimeter, so they are the class's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvanta {

// Lengths of any sign scaled by one power of ten to whole numbers: length i is
// lengths[i] / scale exactly.
struct ScaledLengths {
    std::vector<std::int64_t> lengths;
    std::int64_t scale = 1;  // 1, 10, 100, … 10^6
};
// The lengths as whole numbers of the smallest power of ten (up to 10^6) that makes every length
// whole; nothing when no such power does (more than six decimals) or a scaled length passes 2^40,
// so that no sum or area of a walk of 29 steps can pass 64 bits.
std::optional<ScaledLengths> ScaleLengths(std::span<const double> lengths);

// The symmetries, numbered 0..15: bits 0..2 the motion of the square, bit 3 walking backwards.
// Symmetry 0 is the identity.
enum Motion : int {
    kIdentity = 0,
    kQuarterTurn = 1,       // a quarter turn against the clock: right becomes up
    kHalfTurn = 2,
    kThreeQuarterTurn = 3,
    kMirrorLeftRight = 4,   // left and right swapped (mirrored in the y axis)
    kMirrorUpDown = 5,      // up and down swapped (mirrored in the x axis)
    kMirrorDiagonal = 6,    // mirrored in the line y = x: right becomes up
    kMirrorAntiDiagonal = 7,  // mirrored in the line y = -x: right becomes down
};
constexpr int kMotions = 8;
constexpr int kBackwards = 8;
constexpr int kSymmetries = 16;
// The direction code a motion turns a code into; codes other than 0..3 stay as they are.
std::int64_t MovedCode(int motion, std::int64_t code);

// One walk's shape.
struct WalkShape {
    std::int64_t endX = 0;  // the endpoint in scaled units
    std::int64_t endY = 0;
    bool closed = false;
    bool crossing = false;       // crosses or touches itself
    std::int64_t perimeter = 0;  // the sum of the moving steps' lengths, scaled units
    // Twice the enclosed area in scaled units squared: for closed walks that are kreuzungsfrei.
    std::optional<std::int64_t> twiceArea;
};

// The shape of the walk with these codes in columns 0..codes.size() - 1 and these lengths
// (lengths.size() >= codes.size()).
WalkShape ShapeOf(std::span<const std::int64_t> codes, std::span<const std::int64_t> lengths);

// A class of walks of a set: the same walk turned, mirrored or walked backwards.
struct WalkClass {
    std::vector<int> members;  // indices into the set, ascending
    // The symmetries (bit s for symmetry s, never the identity) that turn a member into another
    // member of the class.
    std::uint16_t joins = 0;
    WalkShape shape;  // the first member's; every member has the same crossing, area, perimeter
};

// A set of walks sorted by shape and class.
struct WalkSorting {
    std::vector<WalkShape> shapes;  // one per walk, in the set's order
    std::vector<int> classOf;       // the index of each walk's class
    std::vector<WalkClass> classes;  // in the order of their first members

    // The counts both ways: every walk, and one per class.
    std::int64_t walks = 0;
    std::int64_t crossingWalks = 0;
    std::int64_t classCount = 0;
    std::int64_t crossingClasses = 0;
    std::int64_t closedWalks = 0;
    std::int64_t kreuzungsfreiWalks() const { return walks - crossingWalks; }
    std::int64_t kreuzungsfreiClasses() const { return classCount - crossingClasses; }

    // Among the closed walks that are kreuzungsfrei: the smallest and largest area (twice, scaled
    // units squared) and how many walks and classes have it; nothing without such walks.
    struct AreaShare {
        std::int64_t twiceArea = 0;
        std::int64_t walks = 0;
        std::int64_t classes = 0;
        bool operator==(const AreaShare&) const = default;
    };
    std::optional<AreaShare> smallest;
    std::optional<AreaShare> largest;
    // The number of different areas among them ("gleicher Umfang, verschiedene Fläche").
    std::int64_t differentAreas = 0;
};

// Sorts walks given as their codes (each of the same number of columns) over the same lengths.
// `backwards` says whether walking backwards joins walks too.
WalkSorting SortWalks(const std::vector<std::vector<std::int64_t>>& walks, std::span<const std::int64_t> lengths,
                      bool backwards = true);

}  // namespace korvanta
