// What the walk engine needs from the rooms above it. The odometer marks the endpoint and the
// length boxes after every step, "Reset" draws the walk, and the search draws walks, dots the
// endpoints of the candidates it passes and shows its progress: those routines belong to the
// view, the panel and the window. The window hands the engine an implementation that calls them,
// so the engine keeps the order of calls without naming anything above it.
#pragma once

#include <cstdint>
#include <optional>

namespace korvanta {

// The grid points x0..x1, y0..y1 whose endpoint dot can touch the drawing.
struct DotWindow {
    std::int64_t x0 = 0;
    std::int64_t y0 = 0;
    std::int64_t x1 = 0;
    std::int64_t y1 = 0;
};

class WalkDisplay {
public:
    virtual ~WalkDisplay() = default;

    // The dot on the endpoint of the walk evaluated last (the view's MarkEndpoint).
    virtual void MarkEndpoint() = 0;
    // Grid and walk drawn anew (the view's DrawWalk).
    virtual void DrawWalk() = 0;
    // The length boxes moved and coloured by their codes (the panel's MarkLengthBoxes), one box
    // coloured by a code, all of them back on their middle row (ResetLengthBoxes).
    virtual void MarkLengthBoxes() = 0;
    virtual void ColourLengthBox(int column, int code) = 0;
    virtual void ResetLengthBoxes() = 0;

    // Endpoint dots of many candidates: the grid points worth dotting, the dot's pen set once,
    // then a dot per point.
    virtual DotWindow EndpointDotWindow() const = 0;
    virtual void BeginEndpointDots() = 0;
    virtual void EndpointDot(double x, double y) = 0;

    // How far a running search has come through the odometer's cycle, in whole percent; no value
    // when no search runs any more.
    virtual void ShowSearchProgress(std::optional<int> percent) = 0;
};

}  // namespace korvanta
