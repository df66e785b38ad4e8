// Colours, twips and fonts as the window's designer tables give them.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QFrame;
class QPaintEvent;

namespace korvanta {

// An RGB colour, components 0..255.
inline QColor RGB(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Entry 0..15 of the classic 16-colour palette (5 magenta, 10 light green, 11 light cyan,
// 12 light red, 13 light magenta, 14 yellow, ...). Other indices give black.
QColor QBColor(int index);

// 1440 twips make an inch; at 96 dots per inch 15 twips make one pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips)
{
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}
inline QRect TwipsToPixels(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// The zoom is how much larger than its design the window is shown: every position and size in
// twips becomes design pixels times the zoom, rounded to the nearest pixel. At zoom 1 these are
// the pixels above.
int ZoomedPixels(int twips, double zoom);
// A rectangle in twips at a zoom. Its edges are rounded, not its size, and its far edges reach
// at least one pixel into a neighbour placed 15 twips into it, so that neighbours that share a
// border line at zoom 1 share one at every zoom.
QRect ZoomedPixels(int left, int top, int width, int height, double zoom);
// A design font at a zoom: its pixel size times the zoom, rounded, at least one pixel.
QFont ZoomedFont(const QFont& design, double zoom);

// The three kinds of face the window names. Where the named face is missing, the metric-compatible
// Liberation face (or any face of the same kind) stands in.
enum class Face { TimesNewRoman, CourierNew, MsSansSerif };

// A font of the given face, size in points (at 96 dots per inch, as a whole pixel size) and weight.
QFont MakeFont(Face face, double points, bool bold = false);

// Fusion style for the whole application, so coloured buttons and flat boxes look the same on
// every desktop. Idempotent.
void UseClassicLook();

// Whether a repaint reaches the frame's border lines. Frames skip drawing them otherwise: a
// line costs its whole length even where it is clipped away, and most repaints (a box moved or
// recoloured inside the frame) lie inside.
bool ReachesFrame(const QFrame& frame, const QPaintEvent& event);

}  // namespace korvanta
