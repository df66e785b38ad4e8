// The hint texts that the window's controls write into the hint bar txtHilfe.
#pragma once

#include <QString>

namespace korvanta {

// The bare area of the drawing surface picWeg (two blanks after the comma).
inline const QString kHintDrawingSurface =
    QStringLiteral("Koordinatensystem für die Wegdarstellung,  per Hand zeichnen: zweimal klicken = Strecke zeichnen");

} // namespace korvanta
