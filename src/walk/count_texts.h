// The German texts of the count of walks (walk_count.h): why a table cannot be counted, and the
// answers of "Warum nicht?". %1, %2, … are filled in with QString::arg.
#pragma once

namespace korvanta {

// Why a count did not come to an end.
inline constexpr char kCountVonTooLong[] =
    "Das „von“ in Spalte %1 hat mehr als 15 Stellen: der Kilometerzähler schreibt es gekürzt zurück und kommt "
    "nie wieder zur kleinsten Kombination, darum endet die Suche nie.";
inline constexpr char kCountEndless[] =
    "In Spalte %1 kommt der Richtungscode nie bis zum „bis“: ab 10^15 geht „+ 1“ beim Schreiben verloren, darum "
    "endet die Suche nie.";
inline constexpr char kCountTooManyCodes[] =
    "Spalte %1 hat zu viele Richtungscodes zwischen „von“ und „bis“, um sie zu zählen.";
inline constexpr char kCountTooManyCombinations[] =
    "Die Tabelle hat mehr als 3,4 · 10^38 Kombinationen; so große Zahlen zählt Korvanta nicht.";
inline constexpr char kCountTooLarge[] =
    "Die Wege erreichen zu viele verschiedene Punkte, um sie im Speicher zu zählen.";
inline constexpr char kCountCancelled[] = "Das Zählen wurde abgebrochen.";
inline constexpr char kCountTooManyToList[] = "Es sind %1 Wege, zu viele zum Auflisten (höchstens %2).";

// "Warum nicht?". A direction the target needs that no column allows: the target's side
// ("rechts", "links", "oben", "unten") and the direction's code.
inline constexpr char kWhyNoDirection[] =
    "Das Ziel liegt %1 vom Start, aber keine Spalte erlaubt einen Schritt nach %2 (Code %3).";
inline constexpr char kSideRight[] = "rechts";
inline constexpr char kSideLeft[] = "links";
inline constexpr char kSideUp[] = "oberhalb";
inline constexpr char kSideDown[] = "unterhalb";
inline constexpr char kTowardsRight[] = "rechts";
inline constexpr char kTowardsLeft[] = "links";
inline constexpr char kTowardsUp[] = "oben";
inline constexpr char kTowardsDown[] = "unten";
// The target beyond the reach in one coordinate: the coordinate's name, the target's value, the
// farthest a walk comes on that side.
inline constexpr char kWhyBeyondReach[] =
    "Das Ziel liegt bei %1 = %2, aber auch wenn alle Schritte, die es dürfen, in diese Richtung gehen, kommt ein Weg "
    "nur bis %1 = %3.";
// The target farther than all steps together: its distance |x| + |y| and the sum of the lengths.
inline constexpr char kWhyTooFar[] =
    "Zum Ziel sind es waagerecht und senkrecht zusammen %1 Kästchen, aber alle Schritte zusammen sind nur %2 lang.";
// Parity in one coordinate whose steps keep to it: the coordinate, the lengths, their common
// divisor g, twice g, the remainder every walk leaves, the target's remainder.
inline constexpr char kWhyRemainderAxis[] =
    "Nach links oder rechts gehen nur die Schritte mit den Längen %2. Ob ein Schritt nach links oder nach rechts geht, "
    "ändert %1 um das Doppelte seiner Länge, also um ein Vielfaches von %3. Darum lässt %1 am Ende beim Teilen "
    "durch %3 immer den Rest %4, wie man die Richtungen auch wählt; beim Ziel ist der Rest %5.";
inline constexpr char kWhyRemainderAxisY[] =
    "Nach oben oder unten gehen nur die Schritte mit den Längen %2. Ob ein Schritt nach oben oder nach unten geht, "
    "ändert %1 um das Doppelte seiner Länge, also um ein Vielfaches von %3. Darum lässt %1 am Ende beim Teilen "
    "durch %3 immer den Rest %4, wie man die Richtungen auch wählt; beim Ziel ist der Rest %5.";
// Parity of x + y (or x - y) when every step moves: the sum's name, the divisor, the remainders.
inline constexpr char kWhyRemainderSum[] =
    "Jeder Schritt ändert %1 um seine Länge, nach oben oder unten, links oder rechts. Eine andere Richtung ändert "
    "%1 um ein Vielfaches von %2. Darum lässt %1 am Ende beim Teilen durch %2 immer den Rest %3; beim Ziel ist "
    "der Rest %4.";
// No simple reason: the number of combinations.
inline constexpr char kWhyJustSo[] =
    "Einen einfachen Grund gibt es nicht: es ist einfach so. Keine der %1 Kombinationen endet am Ziel.";
// The whole cycle has walks, but none is left after the current combination.
inline constexpr char kWhyNoneLeft[] =
    "Ab der aktuellen Kombination endet bis zum Ende des Zyklus kein Weg mehr am Ziel. Nach „Stop“ beginnt der "
    "Zyklus von vorn; im ganzen Zyklus gibt es %1 Wege zum Ziel.";
// The same, when the whole cycle has one walk at the target.
inline constexpr char kWhyNoneLeftOfOne[] =
    "Ab der aktuellen Kombination endet bis zum Ende des Zyklus kein Weg mehr am Ziel. Nach „Stop“ beginnt der "
    "Zyklus von vorn; im ganzen Zyklus gibt es einen Weg zum Ziel.";
// There are walks still to find.
inline constexpr char kWhyThereAreWalks[] = "Es gibt Wege zum Ziel: ab der aktuellen Kombination noch %1.";
// With decimal lengths that are no whole multiples: no simple reason is looked for.
inline constexpr char kWhyDecimals[] =
    "Bei Kommazahlen rechnet der Computer gerundet; ein einfacher Grund lässt sich nicht sagen. Keine der %1 "
    "Kombinationen endet am Ziel.";

}  // namespace korvanta
