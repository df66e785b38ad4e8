// The window icon: a small walk of axis-parallel steps on a grid, 16 x 16 pixels in colours of
// the classic 16-colour palette.
#pragma once

#include <QIcon>

namespace korvanta {

QIcon KorvantaIcon();

}  // namespace korvanta
