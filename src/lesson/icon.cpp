#include "lesson/icon.h"

#include <QPixmap>

namespace korvanta {

namespace {

// 16 x 16, 5 colours of the 16-colour palette: white grid paper, light grey grid lines, a blue
// walk with red turning points and a black endpoint.
// clang-format off
const char* const kIcon[] = {
    "16 16 5 1",
    "  c #FFFFFF",
    ". c #C0C0C0",
    "b c #0000FF",
    "r c #FF0000",
    "k c #000000",
    " .   .   .   .  ",
    "................",
    " .   .   .  kk  ",
    " .   .   .  kk  ",
    " .   .   .  b.  ",
    "........rbbbr...",
    " .   .  b.   .  ",
    " .   .  b.   .  ",
    " .   .  b.   .  ",
    "....rbbbr.......",
    " .  b.   .   .  ",
    " .  b.   .   .  ",
    " .  b.   .   .  ",
    "....r...........",
    " .   .   .   .  ",
    " .   .   .   .  ",
};
// clang-format on

}  // namespace

QIcon KorvantaIcon()
{
    return QIcon(QPixmap(kIcon));
}

}  // namespace korvanta
