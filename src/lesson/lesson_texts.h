// Every text of the lesson material: the task in words (the head of the copied list and of the
// worksheet), the worksheet's captions, the dialogs and the messages of picture export and
// worksheet. One table, so that each visible text can be found by grepping for it.
#pragma once

#include <QString>

namespace korvanta {

// The program's name: the window's title when no search runs, the title of its messages, the
// head of the about box and the creator of its PDF files.
inline constexpr char16_t kWindowTitle[] = u"Korvanta";

// ---- The task in words -----------------------------------------------------------------------
// %1 the number of steps, %2 and %3 the target's coordinates.
inline const QString kTaskSteps =
    QStringLiteral("Aufgabe: ein Weg aus %1 Schritten vom Ursprung (0, 0) zum Ziel (%2, %3).");
// %1 the lengths, in step order, separated by kListSeparator.
inline const QString kTaskLengths = QStringLiteral("Längen: %1");
// One line per step: %1 its number (from 1), %2 its length, %3 the directions it may take.
inline const QString kTaskStep = QStringLiteral("Schritt %1 (Länge %2): %3");
// A step none of whose allowed codes moves.
inline const QString kTaskNoDirection = QStringLiteral("bleibt stehen");
inline const QString kListSeparator = QStringLiteral(", ");
inline const QString kLastAlternative = QStringLiteral(" oder ");

// ---- "Liste kopieren" ------------------------------------------------------------------------
// The line between the task and the rows of the result list.
inline const QString kCopiedListHead = QStringLiteral("Ergebnisliste:");

// ---- The worksheet -----------------------------------------------------------------------------
inline const QString kWorksheetTitle = QStringLiteral("Korvanta – Arbeitsblatt");
inline const QString kWorksheetTitleBlank = QStringLiteral("Korvanta – Arbeitsblatt (ohne Lösungen)");
// Under the task: %1 the number of walks drawn, or of empty grids.
inline const QString kWorksheetWalks = QStringLiteral("Wege der Ergebnisliste, die diese Aufgabe lösen: %1");
inline const QString kWorksheetWalksBlank =
    QStringLiteral("Zeichne in jedes Gitter einen anderen Weg, der diese Aufgabe löst (%1 Gitter).");
// Rows of the list that are no solution of the task above (a "Stop" row that misses the target,
// a row recorded by "Stop", a row of another step table); %1 how many.
inline const QString kWorksheetLeftOut =
    QStringLiteral("Zeilen der Liste, die diese Aufgabe nicht lösen (nicht gezeigt): %1");
// The caption of an empty grid: %1 its number.
inline const QString kWorksheetBlankCaption = QStringLiteral("Weg %1");
// The foot of every page: %1 the page, %2 the number of pages.
inline const QString kWorksheetPage = QStringLiteral("Seite %1 von %2");

// ---- Menu entries (& marks the accelerator) -------------------------------------------------------
inline const QString kMenuExportPicture = QStringLiteral("Bild &exportieren…");
inline const QString kMenuWorksheet = QStringLiteral("&Arbeitsblatt…");
inline const QString kMenuPrint = QStringLiteral("&Drucken…");
inline const QString kMenuCopyPicture = QStringLiteral("Bild &kopieren");
inline const QString kMenuCopyList = QStringLiteral("&Liste kopieren");

// ---- Pictures of the drawing: "Bild exportieren…" and "Bild kopieren" ---------------------------
inline const QString kSvgFilter = QStringLiteral("SVG-Grafik (*.svg)");
inline const QString kPictureSizeTitle = QStringLiteral("Bildgröße");
inline const QString kPictureSizeQuestion = QStringLiteral("Wie groß soll das Bild werden?");
// %1 and %2 the picture's width and height in pixels.
inline const QString kPictureScreenSize = QStringLiteral("wie auf dem Bildschirm (%1 × %2 Pixel)");
inline const QString kPicturePrintSize = QStringLiteral("zum Drucken:");
inline const QString kPictureWidthSuffix = QStringLiteral(" cm breit");
inline const QString kPictureDpiPrefix = QStringLiteral("mit ");
inline const QString kPictureDpiSuffix = QStringLiteral(" dpi");
inline const QString kPicturePixels = QStringLiteral("%1 × %2 Pixel");
// %1 the most pixels a picture may be wide.
inline const QString kPictureTooLarge = QStringLiteral("zu groß: höchstens %1 Pixel breit");
// Shown when the drawing holds more shapes than are kept for drawing it anew.
inline const QString kPictureNotRedrawn = QStringLiteral(
    "Die Zeichnung hat zu viele Teile, um sie neu zu zeichnen: ein größeres Bild wird vergrößert, "
    "und eine SVG-Datei enthält sie als Bild, nicht als Linien.");

// ---- Why a file could not be written (under the message naming the file) -----------------------
// %1 the folder.
inline const QString kSaveNoFolder = QStringLiteral("Den Ordner „%1“ gibt es nicht.");
inline const QString kSaveFolderLocked = QStringLiteral("In den Ordner „%1“ darf nicht geschrieben werden.");
// %1 the path that names a folder.
inline const QString kSaveIsFolder = QStringLiteral("„%1“ ist ein Ordner.");
inline const QString kSaveFileLocked = QStringLiteral("Die Datei ist schreibgeschützt.");
inline const QString kSaveDiskFull = QStringLiteral("Auf dem Datenträger ist nicht genug Platz.");
inline const QString kSaveTooLarge = QStringLiteral("Die Datei wäre größer, als das System erlaubt.");
inline const QString kSaveIncomplete = QStringLiteral("Die Datei wurde nicht vollständig geschrieben.");
// %1 the system's own words.
inline const QString kSaveOther = QStringLiteral("Das System meldet: %1");

// ---- Dialogs and messages ------------------------------------------------------------------------
inline const QString kExportTitle = QStringLiteral("Bild exportieren");
inline const QString kPngFilter = QStringLiteral("PNG-Bild (*.png)");
inline const QString kWorksheetDialogTitle = QStringLiteral("Arbeitsblatt");
inline const QString kPrintDialogTitle = QStringLiteral("Arbeitsblatt drucken");
inline const QString kWorksheetQuestion = QStringLiteral("Welches Arbeitsblatt?");
inline const QString kWithSolutions = QStringLiteral("mit Lösungen");
inline const QString kWithoutSolutions = QStringLiteral("ohne Lösungen");
inline const QString kPdfFilter = QStringLiteral("PDF-Dokument (*.pdf)");
// %1 the file's path.
inline const QString kPictureNotWritten =
    QStringLiteral("Das Bild konnte nicht in die Datei „%1“ geschrieben werden.");
inline const QString kWorksheetNotWritten =
    QStringLiteral("Das Arbeitsblatt konnte nicht in die Datei „%1“ geschrieben werden.");

}  // namespace korvanta
