// The ready tasks of "Datei" → "Beispiele".
#include "lesson/examples.h"

#include "toolkit/numbers.h"

#include <algorithm>

namespace korvanta {

namespace {

// The allowed codes the presets write: left and right, right and down, all four; "90" takes
// left/right in the even columns and down/up in the odd ones.
const Example::Range kLeftRight{QStringLiteral("0"), QStringLiteral("1")};
// A pair is stored as a lower and an upper code, so it can only join neighbouring codes. "Treppe"
// uses this one for every column: its lengths add up to 21, and (10, -11) is reached when the
// steps to the right add up to 10 and those down to 11, as with 4 + 6 and 1 + 2 + 3 + 5.
const Example::Range kRightDown{QStringLiteral("1"), QStringLiteral("2")};
// Shares no code with kLeftRight. Alternating the two makes each step perpendicular to the one
// before it, which is what the 90° examples rest on.
const Example::Range kDownUp{QStringLiteral("2"), QStringLiteral("3")};
// With all four codes a step may also go straight on or turn back, so neither column parity nor
// the previous step limits it.
const Example::Range kAll{QStringLiteral("0"), QStringLiteral("3")};

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Building it copies the range constants above, so the first call must not come from
// another file's static initialiser, which could run before they are set.
const std::vector<Example>& Examples()
{
    // The designated initialisers must keep the field order of Example; an entry that leaves out
    // .lengths or .codes gets an empty list. The counts in the descriptions are fixed text, so
    // they must be worked out anew when steps, ranges, lengths or target change. For "90Grad8",
    // left and right must balance 1, 3, 5, 7 (1 + 7 against 3 + 5) and down and up 2, 4, 6, 8 (2 +
    // 8 against 4 + 6): two ways each, so 2 × 2 = 4 walks.
    static const std::vector<Example> examples = {
        {.name = "90Grad8",
         .title = QStringLiteral("Geschlossene 90°-Wege mit 8 Schritten"),
         .description = QStringLiteral("Jeder Schritt biegt um 90° ab, die Längen sind 1 bis 8: genau 4 Wege "
                                       "kehren zum Ursprung zurück – findest du alle mit „(Weiter) Suche“? "
                                       "Auswerten – Wege: 4, Klassen: 1, kreuzungsfrei: 4 (Klassen: 1), Fläche: 52."),
         .steps = 8,
         .even = kLeftRight,
         .odd = kDownUp,
         .targetX = QStringLiteral("0"),
         .targetY = QStringLiteral("0"),
         .scale = QStringLiteral("12"),
         .showRun = true},
        {.name = "90Grad16",
         .title = QStringLiteral("Geschlossene 90°-Wege mit 16 Schritten"),
         .description = QStringLiteral("Wie eben, nur mit 16 Schritten der Längen 1 bis 16: genau 112 Wege "
                                       "führen zurück zum Ursprung („Lauf zeigen“ ist aus, damit die Suche "
                                       "schnell ist). "
                                       "Auswerten – Wege: 112, Klassen: 28, kreuzungsfrei: 12 (Klassen: 3), Fläche: 384 bis "
                                       "664."),
         .steps = 16,
         .even = kLeftRight,
         .odd = kDownUp,
         .targetX = QStringLiteral("0"),
         .targetY = QStringLiteral("0"),
         .scale = QStringLiteral("32"),
         .showRun = false},
        {.name = "90Grad24",
         .title = QStringLiteral("Geschlossene 90°-Wege mit 24 Schritten"),
         .description = QStringLiteral("24 Schritte der Längen 1 bis 24, immer um 90° abbiegend: genau 8432 "
                                       "Wege schließen sich – unter mehr als 16 Millionen möglichen. "
                                       "Auswerten – Wege: 8432, Klassen: 2108, kreuzungsfrei: 268 (Klassen: 67), Fläche: "
                                       "1172 bis 2820."),
         .steps = 24,
         .even = kLeftRight,
         .odd = kDownUp,
         .targetX = QStringLiteral("0"),
         .targetY = QStringLiteral("0"),
         .scale = QStringLiteral("60"),
         .showRun = false},
        {.name = "LinksRechts",
         .title = QStringLiteral("Nur links und rechts"),
         .description = QStringLiteral("Alle 7 Schritte gehen nach links oder rechts, der Weg bleibt auf der "
                                       "x-Achse: genau 8 Wege enden wieder im Ursprung, denn 1 + 2 + … + 7 = "
                                       "28 teilt sich in 14 und 14. Auswerten – Wege: 8, Klassen: 4, kreuzungsfrei: 0 (Klassen: 0)."),
         .steps = 7,
         .even = kLeftRight,
         .odd = kLeftRight,
         .targetX = QStringLiteral("0"),
         .targetY = QStringLiteral("0"),
         .scale = QStringLiteral("14"),
         .showRun = true},
        {.name = "Treppe",
         .title = QStringLiteral("Treppe nach rechts unten"),
         .description = QStringLiteral("Jeder Schritt geht nach rechts oder nach unten, eine Treppe: genau 5 "
                                       "Treppen aus den Längen 1 bis 6 enden in (10, -11). Auswerten – Wege: 5, Klassen: 5, kreuzungsfrei: 5 "
                                       "(Klassen: 5)."),
         .steps = 6,
         .even = kRightDown,
         .odd = kRightDown,
         .targetX = QStringLiteral("10"),
         .targetY = QStringLiteral("-11"),
         .scale = QStringLiteral("12"),
         .showRun = true},
        {.name = "Unerreichbar",
         .title = QStringLiteral("Ein Ziel, das kein Weg erreicht"),
         .description =
             QStringLiteral("Das Ziel (1, 0) erreicht kein Weg, genau 0 Wege: jeder Schritt ändert "
                            "x + y um seine Länge, 1 + 2 + 3 + 4 = 10 ist gerade, also ist x + y "
                            "am Ende gerade – die Suche endet mit „Stop“. Auswerten – Wege: 0, Klassen: 0, kreuzungsfrei: 0 "
                            "(Klassen: 0)."),
         .steps = 4,
         .even = kAll,
         .odd = kAll,
         .targetX = QStringLiteral("1"),
         .targetY = QStringLiteral("0"),
         .scale = QStringLiteral("12"),
         .showRun = true},
        {.name = "HalbeLaenge",
         .title = QStringLiteral("Ein Schritt mit halber Länge"),
         .description =
             QStringLiteral("Der letzte Schritt ist 0.5 lang (Kommazahlen schreibt man mit Punkt): "
                            "genau 2 Wege enden in (2.5, 3). Auswerten – Wege: 2, Klassen: 2, kreuzungsfrei: 0 (Klassen: 0)."),
         .steps = 5,
         .even = kAll,
         .odd = kAll,
         .lengths = {QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 4"),
                     QStringLiteral("0.5")},
         .targetX = QStringLiteral("2.5"),
         .targetY = QStringLiteral("3"),
         .scale = QStringLiteral("6"),
         .showRun = true},
        {.name = "Spirale",
         .title = QStringLiteral("Eine eckige Spirale"),
         .description = QStringLiteral("Die Längen wachsen um 1, und der Weg biegt immer links ab: eine "
                                       "Spirale bis (-4, -4). Genau 2 Wege mit 90°-Schritten enden dort – "
                                       "welcher ist der andere? Auswerten – Wege: 2, Klassen: 2, kreuzungsfrei: 2 (Klassen: 2)."),
         .steps = 8,
         .even = kLeftRight,
         .odd = kDownUp,
         .codes = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2"),
                   QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2")},
         .targetX = QStringLiteral("-4"),
         .targetY = QStringLiteral("-4"),
         .scale = QStringLiteral("12"),
         .showRun = true},
    };
    return examples;
}

// The step count is written as "+ 1" and "- 1" write it.
Task ExampleTask(const Example& example, Task startUp)
{
    // Whatever is not assigned below, including the columns after the active ones, keeps its
    // start-up value.
    Task task = std::move(startUp);
    // Bounds the loop below, whose last index is at most kTaskColumns - 2, and keeps the number
    // written to n at 1 or more.
    const int steps = std::clamp(example.steps, 2, kTaskColumns - 1);
    // Columns count from 0, so the last active one is one less than the step count: 8 steps give 7
    // here and 8 in schritte. Both come from the clamped value and must change together.
    task.n = FormatSigned(steps - 1);
    task.schritte = FormatSigned(steps);
    for (int i = 0; i < steps; ++i) {
        TaskColumn& column = task.columns[std::size_t(i)];
        // Column 0 is the first step, so "even" covers steps 1, 3, 5 and so on.
        const Example::Range& range = i % 2 == 0 ? example.even : example.odd;
        column.von = range.von;
        column.bis = range.bis;
        // Columns beyond the end of the codes start at their lower code. "Spirale" lists all
        // eight, each within its column's range: right 1, up 2, left 3, down 4, and the same again
        // with 5 to 8, giving x = 1 - 3 + 5 - 7 = -4 and y = 2 - 4 + 6 - 8 = -4, its target.
        column.weg = i < example.codes.size() ? example.codes[i] : range.von;
        // Without an entry the start-up length stays. "HalbeLaenge" lists all five, with 0.5 last:
        // 1 up, 2 down, 3 right, 4 up and 0.5 left end in (2.5, 3).
        if (i < example.lengths.size())
            column.ds = example.lengths[i];
    }
    // Target and scale are passed on as text, without a check here, so the table must hold them in
    // the form the boxes take, with a point as decimal sign.
    task.zielX = example.targetX;
    task.zielY = example.targetY;
    task.skala = example.scale;
    task.laufZeigen = example.showRun;
    return task;
}

}  // namespace korvanta
