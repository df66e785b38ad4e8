// Every text of the hint bar txtHilfe and the comment box txtKommentar, and the names that
// assistive technology gives the controls without a caption. One table, so that each visible
// text can be found by grepping for it; the composed hints keep their whole wording in one
// pattern too.
#pragma once

#include <QString>

#include <array>

namespace korvanta {

// ---- Fixed hints, by the control that writes them --------------------------------------------

// picParameter, the bare area of the preset panel.
inline const QString kHintParameter = QStringLiteral("Parameter für die Suche");
// The four presets cmdOption(0..3), by index (not by their order on screen).
inline const std::array<QString, 4> kHintPresets = {
    QStringLiteral("Nur links und rechts zulassen"),                     // "0 - 1"
    QStringLiteral("Nur rechts und runter zulassen"),                    // "1 - 2"
    QStringLiteral("Bei jedem Schritt die Richtung um 90 Grad ändern"),  // "90"
    QStringLiteral("alle vier Richtungen erlauben"),                     // "0 - 3"
};
// cmdWeiter, "next".
inline const QString kHintNext = QStringLiteral("Nächsten Streckenzug wählen");
// cmdWegzeigen, "Weg", and Command5, "zeigen".
inline const QString kHintShowWalk = QStringLiteral("Den aktuellen Weg im Koordinatensystem darstellen");
// Command2, "Reset" (three blanks before the parenthesis).
inline const QString kHintReset = QStringLiteral("Weg auf 0 setzen   (alle Schritte nach links)");
// cmdNatZ, "IN" (four blanks before the parenthesis).
inline const QString kHintNaturalLengths = QStringLiteral(
    "Folge der natürlichen Zahlen als Schrittlängen setzen    (diese können per Hand geändert werden)");
// txtSchritte, the number of steps.
inline const QString kHintStepCount = QStringLiteral("Anzahl der Strecken des Streckenzugs");
// cmdSuche, "(Weiter) Suche".
inline const QString kHintSearch = QStringLiteral("Einen Weg zum angegebenen Zielpunkt suchen");
// Command1, "Stop".
inline const QString kHintStop = QStringLiteral("Suche abbrechen");
// txtZielx and txtZiely, the target.
inline const QString kHintTarget = QStringLiteral("Zielkoordinaten für die automatische Suche");
// txtSkala, the scale.
inline const QString kHintScale = QStringLiteral("Koordinatensystem skalieren");
// Check1, "Lauf zeigen".
inline const QString kHintShowRun =
    QStringLiteral("Zur schnelleren Suche: Lauf nicht zeigen, also Häkchen löschen!");
// cmdLauf, "x/y zeigen".
inline const QString kHintCoordinates = QStringLiteral("Folge der Wegkoordinaten anzeigen");
// txtSammlung, the result list.
inline const QString kHintResults = QStringLiteral("Kodierung des gefundenen Weges");
// txtProtokoll, the log.
inline const QString kHintLog = QStringLiteral("Koordinatenfolge des dargestellten Weges");
// cmdB, "B".
inline const QString kHintTally = QStringLiteral("Bilanz: Häufigkeit dieses Punktes als Endpunkt");
// cmdDelB, "del".
inline const QString kHintClearTally = QStringLiteral("Bilanz löschen");
// Command8, the "x" on the drawing surface.
inline const QString kHintClearAll = QStringLiteral("alles löschen");
// Command11, "cl".
inline const QString kHintClearHand =
    QStringLiteral("per Hand gezeichneten Weg löschen, aktuellen Streckenzug zeichnen");
// The bare area of the drawing surface picWeg (two blanks after the comma).
inline const QString kHintDrawingSurface = QStringLiteral(
    "Koordinatensystem für die Wegdarstellung,  per Hand zeichnen: zweimal klicken = Strecke zeichnen");
// Text1, the "c" in the top right corner: the credit line.
inline const QString kHintCredit =
    QStringLiteral("Korvanta – Streckenzüge auf dem Gitter, ein Programm für den Unterricht");
// Frame1, the bare area of the step frame (hidden columns included).
inline const QString kHintFrame =
    QStringLiteral("Anzeige der Suchparameter und numerische Darstellung der Suche");

// ---- Composed hints of the step table -------------------------------------------------------

// The "von" and "bis" boxes of column i: the column index itself as FormatSigned writes it,
// leading blank included: "Wahlmöglichkeiten für die Richtung des 0 Schrittes".
QString RangeHint(int column);

// The "ds" box of column i: the step number i + 1 as FormatSigned writes it, then the box's text
// exactly as it stands, so a length typed without a blank runs into "ist" (five blanks before the
// parenthesis): "Länge der  1. Strecke des Streckenzuges ist 1     (kann per Hand verändert werden)".
QString LengthHint(int column, const QString& length);

// The "Weg" boxes: the hint and the comment of each direction code. Only a box whose number is
// exactly one of the codes has them.
struct DirectionHint {
    double code;
    QString hint;
    QString comment;
};
inline const std::array<DirectionHint, 4> kDirectionHints = {{
    {0, QStringLiteral("links"), QStringLiteral("links")},
    {1, QStringLiteral("rechts"), QStringLiteral("rechts")},
    {2, QStringLiteral("unten"), QStringLiteral("runter")},
    {3, QStringLiteral("oben"), QStringLiteral("hoch")},
}};

// The comment box's name of each direction, by direction code 0..3 (two blanks in front); it
// follows the length in the comment of a "ds" box.
inline const std::array<QString, 4> kDirectionNames = {
    QStringLiteral("  nach links"),
    QStringLiteral("  nach rechts"),
    QStringLiteral("  nach unten"),
    QStringLiteral("  nach oben"),
};

// ---- Numbers not read whole ---------------------------------------------------------------------
// What a box whose number the routines read says, in the hint bar and its description, while its
// text is not read whole (toolkit/numbers.h, NumberForm): %1 the text as it stands, %2 the number
// it reads as FormatPlain writes it, %3 the text to write instead, or what is not read.
inline const QString kReadDecimalComma =
    QStringLiteral("„%1“ wird als %2 gelesen – Kommazahlen mit Punkt: %3");
inline const QString kReadNoNumber =
    QStringLiteral("„%1“ wird als %2 gelesen – keine Zahl erkannt, Zahlen mit Ziffern schreiben: 0, 1, 2, …");
inline const QString kReadSplitDigits =
    QStringLiteral("„%1“ wird als %2 gelesen – nur eine Zahl je Feld, ohne Leerzeichen: %2");
inline const QString kReadTrailingText =
    QStringLiteral("„%1“ wird als %2 gelesen – „%3“ nach der Zahl zählt nicht, nur die Zahl schreiben: %2");
// The hint bar, once, when the comma key in a number box typed a point.
inline const QString kHintCommaAsPoint = QStringLiteral("Komma wird als Punkt geschrieben: 2.5");
// Texts longer than this are quoted by their beginning and "…".
constexpr int kReadingQuoteLength = 24;

// What a number box's text reads as, and how to write it, in the words above; empty for a text
// that is read whole.
QString ReadingNote(const QString& text);

// ---- Names and descriptions for assistive technology ------------------------------------------
// Each visible control has a name of its own that says what it does. A button keeps its caption
// at the start of its name; the labels, the check box and the buttons whose caption says it all
// are named by their captions. The boxes are named by what they hold.

inline const QString kNameStepCount = QStringLiteral("Anzahl der Schritte");
inline const QString kNameLastColumn = QStringLiteral("Index des letzten Schritts");
inline const QString kNameCredit = QStringLiteral("c: Über das Programm");
inline const QString kNameFrame = QStringLiteral("Suchparameter");
inline const QString kNameComment = QStringLiteral("Kommentar");
inline const QString kNameParameter = QStringLiteral("Parameter");
inline const QString kNameTargetX = QStringLiteral("Ziel x");
inline const QString kNameTargetY = QStringLiteral("Ziel y");
inline const QString kNameEndpointX = QStringLiteral("aktuell x");
inline const QString kNameEndpointY = QStringLiteral("aktuell y");
inline const QString kNameScale = QStringLiteral("Wert der Skala");
inline const QString kNameScaleBar = QStringLiteral("Skala einstellen");
inline const QString kNameResultCount = QStringLiteral("Anzahl der gefundenen Wege");
inline const QString kNameResults = QStringLiteral("Gefundene Wege");
inline const QString kNameLog = QStringLiteral("Wegkoordinaten");
inline const QString kNameDrawingSurface = QStringLiteral("Koordinatensystem");
inline const QString kNamePointerX = QStringLiteral("Gitterpunkt x");
inline const QString kNamePointerY = QStringLiteral("Gitterpunkt y");
inline const QString kNameHintBar = QStringLiteral("Hilfe: Erklärung des Bedienelements");
inline const QString kNameClientArea = QStringLiteral("Fensterinhalt");
inline const QString kNameMenuBar = QStringLiteral("Menüleiste");

// Buttons whose caption alone does not say what they do, or says it of several.
inline const QString kNameFewerSteps = QStringLiteral("- 1: ein Schritt weniger");
inline const QString kNameMoreSteps = QStringLiteral("+ 1: ein Schritt mehr");
inline const QString kNameScaleDown = QStringLiteral("- 1: Skala verkleinern");
inline const QString kNameScaleUp = QStringLiteral("+ 1: Skala vergrößern");
inline const QString kNameClearResults = QStringLiteral("x: Liste der gefundenen Wege löschen");
inline const QString kNameClearLog = QStringLiteral("x: Wegkoordinaten löschen");
inline const QString kNameClearAll = QStringLiteral("x: alles löschen");
inline const QString kNameClearHand = QStringLiteral("cl: Handzeichnung löschen");
inline const QString kNameTally = QStringLiteral("B: Bilanz zeigen");
inline const QString kNameClearTally = QStringLiteral("del: Bilanz löschen");
// The presets cmdOption(0..3), by index.
inline const std::array<QString, 4> kNamePresets = {
    QStringLiteral("0 - 1: nur links und rechts"),
    QStringLiteral("1 - 2: nur rechts und runter"),
    QStringLiteral("90: Richtung bei jedem Schritt um 90 Grad ändern"),
    QStringLiteral("0 - 3: alle vier Richtungen"),
};
inline const QString kNameNext = QStringLiteral("next: nächster Streckenzug");
inline const QString kNameWalk = QStringLiteral("Weg: aktuellen Weg darstellen");
inline const QString kNameShowWalk = QStringLiteral("zeigen: aktuellen Weg darstellen");
inline const QString kNameReset = QStringLiteral("Reset: alle Schritte nach links");
inline const QString kNameNaturalLengths = QStringLiteral("IN: natürliche Zahlen als Schrittlängen");
inline const QString kNameStop = QStringLiteral("Stop: Suche abbrechen");
inline const QString kNameCoordinates = QStringLiteral("x/y zeigen: Wegkoordinaten anzeigen");

// What the controls that take input but write no hint do.
inline const QString kDescribeFewerSteps =
    QStringLiteral("Einen Schritt weniger: die letzte Strecke des Streckenzugs entfernen");
inline const QString kDescribeMoreSteps =
    QStringLiteral("Einen Schritt mehr: eine Strecke an den Streckenzug anfügen");
inline const QString kDescribeScaleDown =
    QStringLiteral("Skala um eins verkleinern: weniger Gitterpunkte zeigen");
inline const QString kDescribeScaleUp = QStringLiteral("Skala um eins vergrößern: mehr Gitterpunkte zeigen");
inline const QString kDescribeScaleBar = QStringLiteral("Skala mit dem Schieberegler einstellen");
inline const QString kDescribeClearResults =
    QStringLiteral("Liste der gefundenen Wege und ihre Anzahl löschen");
inline const QString kDescribeClearLog = QStringLiteral("Folge der Wegkoordinaten löschen");
inline const QString kDescribeQuit = QStringLiteral("Programm sofort beenden");
inline const QString kDescribeEndpointX = QStringLiteral("x-Koordinate des Endpunkts des aktuellen Weges");
inline const QString kDescribeEndpointY = QStringLiteral("y-Koordinate des Endpunkts des aktuellen Weges");
inline const QString kDescribePointerX = QStringLiteral("x-Koordinate des Gitterpunkts am Mauszeiger");
inline const QString kDescribePointerY = QStringLiteral("y-Koordinate des Gitterpunkts am Mauszeiger");
inline const QString kDescribeResultCount =
    QStringLiteral("Anzahl der Zeilen in der Liste der gefundenen Wege");
inline const QString kDescribeHintBar = QStringLiteral("Erklärt das Bedienelement unter dem Mauszeiger");
inline const QString kDescribeComment =
    QStringLiteral("Richtung des Schrittes unter dem Mauszeiger in Worten");
// A "Weg" box whose number is no direction code has no hint; it is described by the codes.
inline const QString kDescribeDirectionCode =
    QStringLiteral("Richtung dieses Schrittes: 0 = links, 1 = rechts, 2 = unten, 3 = oben");

// The four boxes of column i, named by their step as their hints count it: the "von", "bis"
// and "Weg" boxes by the column index itself, like the hint "Wahlmöglichkeiten für die Richtung
// des 0 Schrittes" ("Schritt 0: Richtung von" is txtVon(0)), the "ds" box by the number of its
// stretch, like the hint "Länge der  1. Strecke ..." ("Länge der 1. Strecke" is txtds(0)).
enum class StepRow { Upper, Lower, Direction, Length };
QString StepBoxName(StepRow row, int column);

}  // namespace korvanta
