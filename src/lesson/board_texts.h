// The texts of the board view ("Tafelbild"): its menu entry, its window, the step written large,
// the legend of the walks compared and the keys.
#pragma once

#include <QString>

#include <array>

namespace korvanta {

inline const QString kMenuBoard = QStringLiteral("Ta&felbild");
inline const QString kBoardTitle = QStringLiteral("Korvanta – Tafelbild");
inline const QString kBoardName = QStringLiteral("Tafelbild");
inline const QString kBoardDrawingName = QStringLiteral("Zeichnung an der Tafel");

// The names of the board's parts for assistive technology; each part's text is its description.
inline const QString kBoardPanelName = QStringLiteral("Angaben zum Tafelbild");
inline const QString kBoardModeName = QStringLiteral("Was das Tafelbild zeigt");
inline const QString kBoardStepName = QStringLiteral("Strecke Schritt für Schritt");
inline const QString kBoardLegendName = QStringLiteral("Legende der Wege");
inline const QString kBoardKeysName = QStringLiteral("Tasten im Tafelbild");

// What the board shows: the window's drawing, or walks of the list.
inline const QString kBoardShowsDrawing = QStringLiteral("Die Zeichnung des Fensters");
inline const QString kBoardShowsWalks = QStringLiteral("Wege der Liste im Vergleich");
// The drawing is not known as shapes (too many endpoints, or a picture brought back by
// „Rückgängig“): it is shown enlarged until the next drawing.
inline const QString kBoardEnlarged = QStringLiteral("(vergrößert, bis neu gezeichnet wird)");

// The walk drawn step by step: %1 the segment drawn last, %2 the walk's segments; its length;
// where it goes (kDirectionNames, or kBoardStandsStill).
inline const QString kBoardStep = QStringLiteral("Strecke %1 von %2");
inline const QString kBoardLength = QStringLiteral("Länge %1");
inline const QString kBoardStandsStill = QStringLiteral("bleibt stehen");
inline const QString kBoardHeld = QStringLiteral("angehalten");
// %1 the walk's segments.
inline const QString kBoardWholeWalk = QStringLiteral("Der ganze Weg: %1 Strecken");
inline const QString kBoardNoStep = QStringLiteral("Der Weg hat keine Strecke");

// The legend: %1 the row's number, %2 its colour, %3 its codes.
inline const QString kBoardLegendRow = QStringLiteral("Weg %1 (%2): %3");
// %1 the table's steps.
inline const QString kBoardNoRows = QStringLiteral("Die Liste hat keinen Weg mit %1 Schritten");
// The colours of the walks compared, in the order of the rows, and their names.
struct BoardColour {
    int red;
    int green;
    int blue;
    const char16_t* name;
};
inline constexpr std::array<BoardColour, 4> kBoardColours = {{
    {0, 114, 178, u"blau"},
    {213, 94, 0, u"orange"},
    {0, 158, 115, u"grün"},
    {204, 121, 167, u"rosa"},
}};

inline const QString kBoardKeys =
    QStringLiteral("Esc: zurück zum Fenster\nV: Wege der Liste vergleichen\n↑/↓: voriger/nächster Weg\n"
                   "F5: Schritt für Schritt, Leertaste: anhalten");

}  // namespace korvanta
