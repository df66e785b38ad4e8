// Every text of the worksheet: the sentences of the task, the sheet's header, key, notes and
// captions, its dialog, its progress and its messages. One table, so that each visible text can be
// found by grepping for it.
#pragma once

#include <QString>

namespace korvanta {

// ---- The task in sentences ------------------------------------------------------------------
// %1 how many steps of which lengths (one of the kWords… length texts), %2 and %3 the target.
inline const QString kWordsFind =
    QStringLiteral("Finde Wege %1, die im Ursprung (0 | 0) beginnen und im Punkt (%2 | %3) enden.");
inline const QString kWordsOneStep = QStringLiteral("aus einem Schritt der Länge %1");
inline const QString kWordsNatural = QStringLiteral("aus %1 Schritten mit den Längen 1 bis %1");
inline const QString kWordsNaturalTwo = QStringLiteral("aus %1 Schritten mit den Längen 1 und 2");
inline const QString kWordsSameLength = QStringLiteral("aus %1 Schritten der Länge %2");
inline const QString kWordsLengths =
    QStringLiteral("aus %1 Schritten mit den Längen %2 (in dieser Reihenfolge)");
inline const QString kWordsNoSteps = QStringLiteral("Die Aufgabe hat keinen Schritt.");
// Which way the steps go; %1 "geht …" or "bleibt stehen" and their plurals.
inline const QString kWordsTheStep = QStringLiteral("Der Schritt %1.");
inline const QString kWordsEveryStep = QStringLiteral("Jeder Schritt %1.");
inline const QString kWordsFirstStep = QStringLiteral("Der erste Schritt %1.");
inline const QString kWordsTurn = QStringLiteral("Nach jedem Schritt biegt der Weg um 90° ab.");
inline const QString kWordsOddEven =
    QStringLiteral("Die Schritte 1, 3, 5, … gehen %1, die Schritte 2, 4, 6, … %2.");
inline const QString kWordsStepN = QStringLiteral("Schritt %1 %2.");
inline const QString kWordsStepsTwo = QStringLiteral("Die Schritte %1 und %2 %3.");
inline const QString kWordsStepsRun = QStringLiteral("Die Schritte %1 bis %2 %3.");
inline const QString kWordsGoOne = QStringLiteral("geht %1");
inline const QString kWordsGoMany = QStringLiteral("gehen %1");
inline const QString kWordsStayOne = QStringLiteral("bleibt stehen");
inline const QString kWordsStayMany = QStringLiteral("bleiben stehen");
inline const QString kWordsOr = QStringLiteral(" oder ");
inline const QString kWordsAnd = QStringLiteral(" und ");

// ---- The sheet ----------------------------------------------------------------------------------
inline const QString kWorksheetDefaultTitle = QStringLiteral("Arbeitsblatt");
inline const QString kWorksheetName = QStringLiteral("Name:");
inline const QString kWorksheetClass = QStringLiteral("Klasse:");
inline const QString kWorksheetDate = QStringLiteral("Datum:");
inline const QString kWorksheetKey =
    QStringLiteral("Die Ziffern bedeuten: 0 = links, 1 = rechts, 2 = runter, 3 = hoch");
// The task of the sheet without solutions.
inline const QString kWorksheetDraw = QStringLiteral(
    "Zeichne in jedes Gitter einen Weg, der die Aufgabe löst – in jedes Gitter einen anderen. Schreibe die "
    "Richtungen als Ziffern darunter.");
// How many walks the sheet with solutions shows.
inline const QString kWorksheetShowsNone = QStringLiteral("Dieses Blatt zeigt keinen Weg.");
inline const QString kWorksheetShowsOne = QStringLiteral("Dieses Blatt zeigt einen Weg.");
inline const QString kWorksheetShowsMany = QStringLiteral("Dieses Blatt zeigt %1 verschiedene Wege.");
// Rows of the program's list of found walks that the sheet leaves out.
inline const QString kWorksheetNotATaskOne = QStringLiteral(
    "Nicht gezeigt: 1 Zeile der Liste der gefundenen Wege, die keine Lösung dieser Aufgabe ist.");
inline const QString kWorksheetNotATaskMany = QStringLiteral(
    "Nicht gezeigt: %1 Zeilen der Liste der gefundenen Wege, die keine Lösung dieser Aufgabe sind.");
inline const QString kWorksheetRepeatOne = QStringLiteral(
    "Nicht gezeigt: 1 Zeile der Liste der gefundenen Wege, die einen Weg noch einmal enthält.");
inline const QString kWorksheetRepeatMany = QStringLiteral(
    "Nicht gezeigt: %1 Zeilen der Liste der gefundenen Wege, die einen Weg noch einmal enthalten.");
// A grid's caption: %1 its number on the sheet.
inline const QString kWorksheetWalk = QStringLiteral("Weg %1");
// Under every grid: its scale.
inline const QString kWorksheetOneUnit = QStringLiteral("1 Kästchen = 1 Einheit");
inline const QString kWorksheetScale = QStringLiteral("1 Kästchen = %1 Einheiten");
// The task of the sheet of given walks.
inline const QString kWorksheetDrawGiven = QStringLiteral(
    "Zeichne jeden Weg in sein Gitter. Die Ziffern unter dem Gitter sagen, wohin die Schritte der Reihe "
    "nach gehen.");
// The key's title: %1 the sheet's title.
inline const QString kWorksheetKeyTitle = QStringLiteral("%1 – Lösungen");
// The key as a file of its own beside the sheet: %1 the sheet's file name without ".pdf".
inline const QString kWorksheetKeyFile = QStringLiteral("%1-Lösungen.pdf");

// ---- The dialog -------------------------------------------------------------------------------
inline const QString kOptionsTitle = QStringLiteral("Titel:");
inline const QString kOptionsNameLine = QStringLiteral("Zeile für Name, Klasse und Datum");
inline const QString kOptionsWithSolutions = QStringLiteral("mit Lösungen");
inline const QString kOptionsWithout = QStringLiteral("ohne Lösungen: leere Gitter zum Zeichnen");
inline const QString kOptionsGrids = QStringLiteral("Anzahl der leeren Gitter:");
inline const QString kOptionsGiven = QStringLiteral("Wege vorgegeben: ihre Ziffern unter leeren Gittern");
inline const QString kOptionsCompact = QStringLiteral("kompakt: mehrere Wege auf einer Seite");
inline const QString kOptionsKey = QStringLiteral("Lösungsblatt:");
inline const QString kOptionsKeyNone = QStringLiteral("keines");
inline const QString kOptionsKeyAfter = QStringLiteral("im selben PDF nach dem Blatt");
inline const QString kOptionsKeyFile = QStringLiteral("als zweite Datei („…-Lösungen.pdf“)");
inline const QString kOptionsPreview = QStringLiteral("Vorschau…");
inline const QString kOptionsSave = QStringLiteral("Speichern…");
inline const QString kOptionsPrint = QStringLiteral("Drucken…");
inline const QString kCancel = QStringLiteral("Abbrechen");
inline const QString kPreviewTitle = QStringLiteral("Arbeitsblatt – Vorschau");

// ---- Progress and messages -------------------------------------------------------------------------
inline const QString kProgressWriting = QStringLiteral("Das Arbeitsblatt wird geschrieben …");
inline const QString kProgressPrinting = QStringLiteral("Das Arbeitsblatt wird gedruckt …");
// %1 the file, %2 the reason.
inline const QString kWorksheetFileProblem =
    QStringLiteral("Das Arbeitsblatt konnte nicht in die Datei „%1“ geschrieben werden. %2");
inline const QString kNotPrinted = QStringLiteral("Das Arbeitsblatt konnte nicht gedruckt werden.");
inline const QString kReasonNoFolder = QStringLiteral("Den Ordner gibt es nicht.");
inline const QString kReasonIsFolder = QStringLiteral("Unter diesem Namen steht schon ein Ordner.");
inline const QString kReasonFolderLocked = QStringLiteral("In diesen Ordner darf nicht geschrieben werden.");
inline const QString kReasonFileLocked = QStringLiteral("Die Datei darf nicht überschrieben werden.");
inline const QString kReasonFull = QStringLiteral(
    "Auf dem Datenträger ist nicht genug Platz, oder die Datei wird zu groß. Eine ältere Datei "
    "dieses Namens bleibt unverändert.");
inline const QString kReasonShort = QStringLiteral(
    "Die Datei wurde nicht vollständig geschrieben. Eine ältere Datei dieses Namens bleibt unverändert.");
inline const QString kReasonPainter = QStringLiteral("Die Seiten ließen sich nicht anlegen.");

}  // namespace korvanta
