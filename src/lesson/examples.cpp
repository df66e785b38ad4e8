// The ready tasks of "Datei" → "Beispiele".
#include "lesson/examples.h"

#include "toolkit/numbers.h"

#include <algorithm>

namespace korvanta {

namespace {

// The allowed codes the presets write: left and right, right and down, all four; "90" takes
// left/right in the even columns and down/up in the odd ones.
const Example::Range kLeftRight{QStringLiteral("0"), QStringLiteral("1")};
const Example::Range kRightDown{QStringLiteral("1"), QStringLiteral("2")};
const Example::Range kDownUp{QStringLiteral("2"), QStringLiteral("3")};
const Example::Range kAll{QStringLiteral("0"), QStringLiteral("3")};

}  // namespace

const std::vector<Example>& Examples()
{
    static const std::vector<Example> examples = {
        {"90Grad8", QStringLiteral("Geschlossene 90°-Wege mit 8 Schritten"),
         QStringLiteral("Jeder Schritt biegt um 90° ab, die Längen sind 1 bis 8: genau 4 Wege kehren zum "
                        "Ursprung zurück – findest du alle mit „(Weiter) Suche“?"),
         8, kLeftRight, kDownUp, {}, {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12"), true},
        {"90Grad16", QStringLiteral("Geschlossene 90°-Wege mit 16 Schritten"),
         QStringLiteral("Wie eben, nur mit 16 Schritten der Längen 1 bis 16: genau 112 Wege führen zurück "
                        "zum Ursprung („Lauf zeigen“ ist aus, damit die Suche schnell ist)."),
         16, kLeftRight, kDownUp, {}, {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("32"), false},
        {"90Grad24", QStringLiteral("Geschlossene 90°-Wege mit 24 Schritten"),
         QStringLiteral("24 Schritte der Längen 1 bis 24, immer um 90° abbiegend: genau 8432 Wege schließen "
                        "sich – unter mehr als 16 Millionen möglichen."),
         24, kLeftRight, kDownUp, {}, {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("60"), false},
        {"LinksRechts", QStringLiteral("Nur links und rechts"),
         QStringLiteral("Alle 7 Schritte gehen nach links oder rechts, der Weg bleibt auf der x-Achse: genau "
                        "8 Wege enden wieder im Ursprung, denn 1 + 2 + … + 7 = 28 teilt sich in 14 und 14."),
         7, kLeftRight, kLeftRight, {}, {}, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("14"), true},
        {"Treppe", QStringLiteral("Treppe nach rechts unten"),
         QStringLiteral("Jeder Schritt geht nach rechts oder nach unten, eine Treppe: genau 5 Treppen aus den "
                        "Längen 1 bis 6 enden in (10, -11)."),
         6, kRightDown, kRightDown, {}, {}, QStringLiteral("10"), QStringLiteral("-11"), QStringLiteral("12"),
         true},
        {"Unerreichbar", QStringLiteral("Ein Ziel, das kein Weg erreicht"),
         QStringLiteral("Das Ziel (1, 0) erreicht kein Weg, genau 0 Wege: jeder Schritt ändert x + y um seine "
                        "Länge, 1 + 2 + 3 + 4 = 10 ist gerade, also ist x + y am Ende gerade – die Suche endet "
                        "mit „Stop“."),
         4, kAll, kAll, {}, {}, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("12"), true},
        {"HalbeLaenge", QStringLiteral("Ein Schritt mit halber Länge"),
         QStringLiteral("Der letzte Schritt ist 0.5 lang (Kommazahlen schreibt man mit Punkt): genau 2 Wege "
                        "enden in (2.5, 3)."),
         5, kAll, kAll, {QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 4"),
                         QStringLiteral("0.5")},
         {}, QStringLiteral("2.5"), QStringLiteral("3"), QStringLiteral("6"), true},
        {"Spirale", QStringLiteral("Eine eckige Spirale"),
         QStringLiteral("Die Längen wachsen um 1, und der Weg biegt immer links ab: eine Spirale bis (-4, -4). "
                        "Genau 2 Wege mit 90°-Schritten enden dort – welcher ist der andere?"),
         8, kLeftRight, kDownUp, {},
         {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1"),
          QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2")},
         QStringLiteral("-4"), QStringLiteral("-4"), QStringLiteral("12"), true},
    };
    return examples;
}

// The step count is written as "+ 1" and "- 1" write it.
Task ExampleTask(const Example& example, Task startUp)
{
    Task task = std::move(startUp);
    const int steps = std::clamp(example.steps, 2, kTaskColumns - 1);
    task.n = FormatSigned(steps - 1);
    task.schritte = FormatSigned(steps);
    for (int i = 0; i < steps; ++i) {
        TaskColumn& column = task.columns[std::size_t(i)];
        const Example::Range& range = i % 2 == 0 ? example.even : example.odd;
        column.von = range.von;
        column.bis = range.bis;
        column.weg = i < example.codes.size() ? example.codes[i] : range.von;
        if (i < example.lengths.size())
            column.ds = example.lengths[i];
    }
    task.zielX = example.targetX;
    task.zielY = example.targetY;
    task.skala = example.scale;
    task.laufZeigen = example.showRun;
    return task;
}

}  // namespace korvanta
