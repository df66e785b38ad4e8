// How the grid and a walk look: the colours and pen widths that DrawGrid, DrawWalk and
// MarkEndpoint draw on picWeg with, and that the worksheet's grids draw with too, so a walk looks
// the same on paper.
#pragma once

#include "toolkit/look.h"

#include <QColor>

namespace korvanta {

inline const QColor kGridGrey = RGB(200, 200, 200);  // the grid lines
inline const QColor kAxisGrey = RGB(100, 100, 100);  // the two axes
inline const QColor kOriginBlack = RGB(0, 0, 0);     // the dot on the origin
constexpr int kOriginDotWidth = 10;

inline const QColor kSegmentBlue = RGB(0, 0, 255);  // each step's segment
constexpr int kSegmentWidth = 2;
inline const QColor kStepDotRed = RGB(255, 0, 0);  // the dots where steps begin and end
constexpr int kStepDotWidth = 5;
inline const QColor kEndDotBlack = RGB(0, 0, 0);  // the dot after the last step
constexpr int kEndDotWidth = 8;

inline const QColor kEndpointRed = RGB(200, 50, 50);  // the endpoint of an evaluation, a search's dots
constexpr int kEndpointDotWidth = 6;

}  // namespace korvanta
