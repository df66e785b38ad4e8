// The zoom of a window: how much larger than its design it is shown. These are the rules for
// choosing a zoom; applying it is the controls' business (Control::setZoom).
#pragma once

#include <QMargins>
#include <QSize>

#include <array>

namespace korvanta {

// The steps of zooming by hand, from half to three times the design's size.
inline constexpr std::array<double, 13> kZoomSteps = {0.5,  0.67, 0.75, 0.8, 0.9, 1, 1.1,
                                                      1.25, 1.5,  1.75, 2,   2.5, 3};

// The next step above the zoom, or the largest step when none is above.
double ZoomStepUp(double zoom);
// The next step below the zoom, or the smallest step when none is below.
double ZoomStepDown(double zoom);

// The smallest zoom a window opens at by itself. Its smallest text, 8.25 points (11 pixels at
// zoom 1), then still stands 8 pixels tall, the 6 points of the smallest print that stays
// readable on a screen; a window that would need less opens at this zoom and is scrolled or
// moved by the user.
inline constexpr double kSmallestFittingZoom = 0.73;

// The zoom at which a window opens on a screen: `wanted` (the design's 1, or the zoom the user
// chose in an earlier run) when the client area at that zoom and the parts around it that do not
// zoom (the frame, a menu bar: `around`) fit into the available area; otherwise the largest zoom
// below it, in hundredths, at which the client area rounded to whole pixels fits, but never below
// kSmallestFittingZoom (nor below `wanted`, when the user chose less).
double FittingZoom(QSize client, QMargins around, QSize available, double wanted = 1);

// The largest zoom, in hundredths, at which the client area rounded to whole pixels and the parts
// around it that do not zoom fit into the available area; 0 when not even a hundredth fits.
double LargestFittingZoom(QSize client, QMargins around, QSize available);

// The zoom at which the client area fills the screen for a full-screen view: as large as fits
// both ways, so it fills the screen's shorter side (relative to the client area's shape).
double FillingZoom(QSize client, QSize screen);

// A size at a zoom, each side rounded to whole pixels as the controls' edges are.
QSize ZoomedSize(QSize size, double zoom);

}  // namespace korvanta
