// The walk view: everything drawn on picWeg by the routines of the walk. The coordinate grid at
// the scale of txtSkala and the three scale controls (the box txtSkala, the scroll bar hscSkala
// and the buttons "- 1" and "+ 1"), the walk with its steps, the dot on the endpoint of the latest
// evaluation and the endpoint dots of a search, and the tally overlay.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/text_box.h"
#include "walk/step_columns.h"

#include <QtGlobal>

#include <array>

namespace korvanta {

class EndpointTally;

class BlockSearch;
class StepTable;
class TallyKeeper;

class WalkView {
public:
    // The controls the view draws on and reads besides the step table.
    struct Controls {
        DrawingSurface& picWeg;
        TextBox& txtSkala;    // the scale; locked
        ScrollBar& hscSkala;  // the scale up to 60; moving it runs ScaleChanged
        TextBox& txtxakt;     // the endpoint of the walk evaluated last
        TextBox& txtyakt;
    };

    WalkView(const StepTable& table, Controls controls, TallyKeeper& tally);

    // view/grid.cpp
    void DrawGrid();
    void ScaleChanged();  // change and scroll behaviour of hscSkala
    void ScaleUp();       // click of Command6, "+ 1"
    void ScaleDown();     // click of Command7, "- 1"

    // view/walk_drawing.cpp
    // The grid and the first `steps` steps of the walk (all of them: DrawWalk's picture).
    void DrawWalkSteps(int steps);
    void DrawWalk();      // click of Command5 "zeigen" and of cmdWegzeigen "Weg"
    void MarkEndpoint();  // the dot on the endpoint in txtxakt, txtyakt
    // The endpoint dots of the candidates the last run of the block search passed, each grid
    // point once, where its dot can touch the drawable area.
    void DotEndpoints(const BlockSearch& passed);

    // While the drawing is held, DrawWalk and the MarkEndpoint that follows it keep the walk (its
    // scale, N, codes and lengths) and the endpoint as data instead of drawing them: a search
    // that shows every walk draws the one walk that can be seen, not every walk in between.
    // PayDrawing draws what is kept, by the same routines and in the same order, so the pixels,
    // the shapes the surface records and its pen are those of drawing every walk; it ends the
    // hold. The other routines of the view draw what is kept first. Whoever holds the drawing
    // pays it before anything else can look at the surface or draw on it.
    void HoldDrawing() { m_held = true; }
    void PayDrawing();

    // view/tally_overlay.cpp
    void ShowTally();  // click of cmdB, "B"
    // Any tally drawn as "B" draws the endpoint tally (e.g. the whole cycle's, one count per
    // walk), on top of what the surface shows.
    void ShowCounts(const EndpointTally& tally);

private:
    void SetEndpointPen();  // dark red, 6 pixels wide

    // A walk as DrawWalk reads it from the step table and the scale, kept.
    struct Walk {
        int scale = 0;  // txtSkala rounded
        double n = 0;   // txtN
        int last = -1;  // the last active column
        std::array<double, kStepColumns> codes{};
        std::array<double, kStepColumns> lengths{};
        double code(int i) const { return codes[std::size_t(i)]; }
        double length(int i) const { return lengths[std::size_t(i)]; }
    };
    // The walk the step table holds now, read as it is drawn.
    struct TableWalk {
        const StepTable& table;
        int scale;
        double n;
        int last;
        double code(int i) const;
        double length(int i) const;
    };
    void TakeWalk(Walk& walk) const;
    // Grid and walk, from a Walk or a TableWalk.
    template <class Source>
    void DrawWalkOf(const Source& walk, int steps);
    void DrawGridAt(int scale);
    void DotAt(float x, float y);  // the endpoint's dot
    // Draws what the hold kept, and holds on.
    void DrawOwed();

    bool m_held = false;
    bool m_walkOwed = false;
    bool m_dotOwed = false;
    Walk m_owedWalk;
    float m_owedDotX = 0;
    float m_owedDotY = 0;

    const StepTable& m_table;
    DrawingSurface& picWeg;
    TextBox& txtSkala;
    ScrollBar& hscSkala;
    TextBox& txtxakt;
    TextBox& txtyakt;
    TallyKeeper& m_tally;
};

}  // namespace korvanta
