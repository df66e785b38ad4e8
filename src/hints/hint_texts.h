// The hint texts that the window's controls write into the hint bar txtHilfe.
#pragma once

#include <QString>

#include <array>

namespace korvanta {

// The bare area of the drawing surface picWeg (two blanks after the comma).
inline const QString kHintDrawingSurface =
    QStringLiteral("Koordinatensystem für die Wegdarstellung,  per Hand zeichnen: zweimal klicken = Strecke zeichnen");

// The comment box's name of each direction, by direction code 0..3 (two blanks in front).
inline const std::array<QString, 4> kDirectionNames = {
    QStringLiteral("  nach links"),
    QStringLiteral("  nach rechts"),
    QStringLiteral("  nach unten"),
    QStringLiteral("  nach oben"),
};

} // namespace korvanta
