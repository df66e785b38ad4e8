// The hint bar's texts while a walk is shown from the result list or drawn step by step.
#pragma once

#include <QString>

namespace korvanta {

// A line of the result list that holds no walk to show.
inline const QString kHintListNoWalk = QStringLiteral("Diese Zeile der Liste ist kein Weg");
inline const QString kHintListAfterStop =
    QStringLiteral("„Stop“: Die Suche hat alle Wege durchlaufen, diese Zeile ist kein gefundener Weg");
// %1 the row's number, %2 its codes, %3 the steps set now.
inline const QString kHintListStepCount =
    QStringLiteral("Weg %1 hat %2 Schritte, eingestellt sind %3: erst die Schrittzahl anpassen");

// The step drawn last while the walk is drawn step by step: %1 its number, %2 the walk's steps,
// %3 its length, %4 where it goes ("nach rechts"; a code that moves nothing: "bleibt stehen").
inline const QString kHintStepDrawn = QStringLiteral("Strecke %1 von %2: Länge %3 %4");
inline const QString kHintStepStandsStill = QStringLiteral("bleibt stehen");
// What follows the step: the keys while it draws or holds, and the end.
inline const QString kHintStepsDrawing = QStringLiteral("   (Leertaste: anhalten, Esc: beenden)");
inline const QString kHintStepsHeld = QStringLiteral(" – angehalten   (Leertaste: weiter, Esc: beenden)");
inline const QString kHintStepsDone = QStringLiteral(" – der ganze Weg");
inline const QString kHintNoStep = QStringLiteral("Der Weg hat keine Strecke");

}  // namespace korvanta
