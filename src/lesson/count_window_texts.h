// Every text of "Auswerten": the menu, the window with the sorted walks, the lines that say how
// the walks sort (in the window and on the command line) and the names of the symmetries. One
// table, so that each visible text can be found by grepping for it.
#pragma once

#include <QString>

namespace korvanta {

// ---- The menu "Auswerten" (& marks the accelerator) ----------------------------------------------
inline const QString kMenuEvaluate = QStringLiteral("Aus&werten");
inline const QString kMenuCountWindow = QStringLiteral("&Wege zählen und sortieren…");
inline const QString kMenuWhyNot = QStringLiteral("&Warum nicht?");
inline const QString kMenuCycleTally = QStringLiteral("&Bilanz des ganzen Zyklus zeichnen");

// ---- The window ------------------------------------------------------------------------------------
inline const QString kCountWindowTitle = QStringLiteral("Korvanta – Auswerten");
inline const QString kCountSummaryName = QStringLiteral("Zählung und Sortierung");
inline const QString kCountSourceLabel = QStringLiteral("&Wege:");
inline const QString kCountSourceList = QStringLiteral("aus der Liste der gefundenen Wege");
inline const QString kCountSourceCycle = QStringLiteral("alle Wege zum Ziel im ganzen Zyklus");
inline const QString kCountSourceName = QStringLiteral("Welche Wege sortiert werden");
inline const QString kCountOnlySimple = QStringLiteral("nur &kreuzungsfreie");
inline const QString kCountTableName = QStringLiteral("Die sortierten Wege");
inline const QString kCountShowWalk = QStringLiteral("Weg &zeigen");
inline const QString kCountShowWalkHint =
    QStringLiteral("Zeigt den gewählten Weg auf der Zeichenfläche, wie „Weg zeigen“ in der Liste.");
inline const QString kCountDrawTally = QStringLiteral("&Bilanz zeichnen");
inline const QString kCountDrawTallyHint = QStringLiteral(
    "Zeichnet auf die Zeichenfläche, wie oft jeder Punkt Endpunkt eines Weges des ganzen Zyklus ist – "
    "wie „B“, nachdem jede Kombination einmal ausgewertet wurde.");
inline const QString kCountRefresh = QStringLiteral("&Neu auswerten");
inline const QString kCountRefreshHint =
    QStringLiteral("Zählt und sortiert die Wege der Tabelle, wie sie jetzt ist, und die Liste, wie sie jetzt ist.");
inline const QString kCountClose = QStringLiteral("Schließen");

// The columns of the table of sorted walks.
inline const QString kColumnNumber = QStringLiteral("Nr.");
inline const QString kColumnCodes = QStringLiteral("Weg");
inline const QString kColumnCrossing = QStringLiteral("Kreuzung");
inline const QString kColumnClass = QStringLiteral("Klasse");
inline const QString kColumnJoins = QStringLiteral("gleich bis auf");
inline const QString kColumnArea = QStringLiteral("Fläche");
inline const QString kColumnPerimeter = QStringLiteral("Umfang");
// The cells of the column "Kreuzung".
inline const QString kCellCrossing = QStringLiteral("kreuzt oder berührt sich");
inline const QString kCellSimple = QStringLiteral("kreuzungsfrei");
// A cell with nothing to say: no area (the walk is not closed or crosses itself), no perimeter.
inline const QString kCellNone = QStringLiteral("–");

// The counts at the top of the window are the lines of `korvanta --zaehlen` (lesson_texts.h).
// The heads of the two sortings in the window.
inline const QString kCountCycleHead = QStringLiteral("Alle Wege zum Ziel im ganzen Zyklus, sortiert:");
// %1 the number of rows sorted.
inline const QString kCountListHead = QStringLiteral("Die %1 Zeilen der Liste der gefundenen Wege, sortiert:");
// While a long count runs (the plan says it may take long), with "Abbrechen".
inline const QString kCountProgress =
    QStringLiteral("Die Wege werden gezählt. Das kann länger dauern; „Abbrechen“ beendet das Zählen.");
inline const QString kCountCancel = QStringLiteral("Abbrechen");

// ---- What the window says about the walks it sorts ----------------------------------------------
// %1 rows of the list left out (another step count, "Stop").
inline const QString kCountListSkipped =
    QStringLiteral("%1 Zeilen der Liste sind keine Wege zum Ziel (eine andere Schrittzahl oder ein Weg nach „Stop“) "
                   "und fehlen hier.");
// %1 the list's lines, %2 the most that are sorted.
inline const QString kCountListTooMany =
    QStringLiteral("Die Liste hat %1 Zeilen, zu viele, um sie einzeln zu sortieren (höchstens %2).");
inline const QString kCountListEmpty = QStringLiteral("Die Liste der gefundenen Wege ist leer.");
// %1 the number of walks, %2 the most that are sorted.
inline const QString kCountTooMany = QStringLiteral(
    "Der ganze Zyklus hat %1 Wege zum Ziel, zu viele, um jeden einzeln zu sortieren (höchstens %2).");
inline const QString kCountNoDecimals = QStringLiteral(
    "Die Längen haben mehr als sechs Stellen nach dem Punkt oder sind zu groß: die Wege können nicht "
    "genau vermessen werden.");
inline const QString kCountStepsChanged = QStringLiteral(
    "Die Tabelle hat jetzt eine andere Schrittzahl: „Neu auswerten“ sortiert die Wege neu.");

// ---- The lines of the sorting: in the window, and after the counts of `korvanta --zaehlen` ---------
// "Label: value", each one line. %1 a number.
inline const QString kLineClasses = QStringLiteral("Klassen (derselbe Weg gedreht, gespiegelt oder rückwärts): %1");
inline const QString kLineJoins = QStringLiteral("Eine Klasse fasst zusammen: %1");
inline const QString kLineSimpleWalks = QStringLiteral("Kreuzungsfreie Wege: %1");
inline const QString kLineSimpleClasses = QStringLiteral("Kreuzungsfreie Klassen: %1");
inline const QString kLineClosedWalks = QStringLiteral("Geschlossene Wege: %1");
// %1 the perimeter, or "%1 bis %2" when the closed walks differ in it.
inline const QString kLinePerimeter = QStringLiteral("Umfang: %1");
inline const QString kPerimeterRange = QStringLiteral("%1 bis %2");
// %1 the area, %2 how many walks, %3 how many classes have it.
inline const QString kLineSmallestArea = QStringLiteral("Kleinste Fläche: %1 (Wege: %2, Klassen: %3)");
inline const QString kLineLargestArea = QStringLiteral("Größte Fläche: %1 (Wege: %2, Klassen: %3)");
inline const QString kLineDifferentAreas = QStringLiteral("Verschiedene Flächen bei gleichem Umfang: %1");
// %1 the number of walks to the target, %2 the most that are sorted.
inline const QString kLineTooMany = QStringLiteral("Nicht sortiert: %1 Wege sind mehr als %2");
inline const QString kLineNoDecimals = QStringLiteral("Nicht sortiert: die Längen lassen sich nicht genau vermessen");

// ---- The symmetries, as "gleich bis auf" names them -------------------------------------------------
inline const QString kSymmetryQuarterTurn = QStringLiteral("Vierteldrehung");
inline const QString kSymmetryHalfTurn = QStringLiteral("halbe Drehung");
inline const QString kSymmetryThreeQuarterTurn = QStringLiteral("Dreivierteldrehung");
inline const QString kSymmetryLeftRight = QStringLiteral("Spiegelung links–rechts");
inline const QString kSymmetryUpDown = QStringLiteral("Spiegelung oben–unten");
inline const QString kSymmetryDiagonal = QStringLiteral("Spiegelung an der Diagonale y = x");
inline const QString kSymmetryAntiDiagonal = QStringLiteral("Spiegelung an der Diagonale y = −x");
inline const QString kSymmetryBackwards = QStringLiteral("rückwärts gegangen");
// %1 a motion: the motion after walking backwards.
inline const QString kSymmetryBackwardsAnd = QStringLiteral("rückwärts und %1");
// A class of one walk, or walks no symmetry joins.
inline const QString kSymmetryNone = QStringLiteral("nichts");
inline const QString kSymmetrySeparator = QStringLiteral(", ");

}  // namespace korvanta
