// What the walk engine needs from the rooms above it. The odometer marks the endpoint and the
// length boxes after every step, "Reset" draws the walk, and the search draws walks, dots the
// endpoints of the candidates it passes and shows its progress: those routines belong to the
// view, the panel and the window. The window hands the engine an implementation that calls them,
// so the engine keeps the order of calls without naming anything above it.
#pragma once

#include <optional>

namespace korvanta {

class BlockSearch;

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

    // The endpoint dots of the candidates the last run of the block search passed (the view's
    // DotEndpoints).
    virtual void DotEndpoints(const BlockSearch& passed) = 0;

    // The walks drawn and the endpoints marked from now on kept as data, not drawn, until
    // PayDrawing draws the last of them as drawing each would have left the surface (the view's
    // HoldDrawing and PayDrawing).
    virtual void HoldDrawing() = 0;
    virtual void PayDrawing() = 0;

    // How far a running search has come through the odometer's cycle, in whole percent; no value
    // when no search runs any more.
    virtual void ShowSearchProgress(std::optional<int> percent) = 0;
};

}  // namespace korvanta
