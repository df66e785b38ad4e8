// The coordinate grid, drawn on anything that draws like the drawing surface: picWeg itself
// (DrawGrid), and the board view's own canvas when it draws walks of the result list on a grid of
// its own. One routine, so both grids are the same lines in the same colours.
#pragma once

#include "view/walk_look.h"

#include <QPointF>
#include <QtGlobal>

#include <cmath>

namespace korvanta {

// Grid lines closer together than a pixel cover each other: when the lines x = i..k fall into one
// pixel column and y = i..k into one pixel row, lines k cover all the others, whatever their
// colour. Returns that k (i itself at the scales of the controls, where each line has its own
// pixels), so that a scale far beyond them, which only a text assigned by a routine can hold,
// still draws at once and gives the same picture.
template <class Surface>
qint64 LastGridLineOnSamePixels(const Surface& surface, qint64 i, qint64 a)
{
    // Where line k is drawn: at its coordinate in single precision.
    const auto pixelOf = [&surface](qint64 k) { return surface.pixelAt(float(k), float(k)); };
    const auto first = pixelOf(i);
    const auto same = [&](qint64 k) { return pixelOf(k) == first; };
    if (i == a || !same(i + 1))
        return i;
    // Columns and rows change monotonically with the line: search the end of the run.
    qint64 low = i + 1;   // on the same pixels
    qint64 high = a + 1;  // beyond the run, or beyond the last line
    while (high - low > 1) {
        const qint64 middle = low + (high - low) / 2;
        (same(middle) ? low : high) = middle;
    }
    return low;
}

// Clears the surface and draws the grid for the scale a: user coordinates from (-a, a) at the
// top-left to (a, -a) at the bottom-right, 2a + 1 vertical and horizontal lines 1 pixel wide,
// light grey with dark-grey axes, and a black dot 10 pixels wide on the origin. Leaves ForeColor
// black and DrawWidth 10.
template <class Surface>
void DrawGridLines(Surface& surface, qint64 a)
{
    surface.Cls();
    surface.Scale(double(-a), double(a), double(a), double(-a));
    surface.setDrawWidth(1);
    surface.setForeColor(kGridGrey);
    const float low = float(-a);
    const float high = float(a);
    // Lines a pixel or more apart cannot share pixels, as at every scale of the controls.
    const QPointF unit = surface.toPixel(1, 1) - surface.toPixel(0, 0);
    const bool ownPixels = std::abs(unit.x()) >= 1 && std::abs(unit.y()) >= 1;
    for (qint64 i = -a; i <= a; ++i) {
        if (!ownPixels)
            i = LastGridLineOnSamePixels(surface, i, a);
        if (i == 0)
            surface.setForeColor(kAxisGrey);
        const float line = float(i);
        surface.Line(line, low, line, high);  // x = i
        surface.Line(low, line, high, line);  // y = i
        // Later light lines cross the axes and cover their pixels there.
        surface.setForeColor(kGridGrey);
    }
    surface.setForeColor(kOriginBlack);
    surface.setDrawWidth(kOriginDotWidth);
    surface.PSet(0, 0);
}

}  // namespace korvanta
