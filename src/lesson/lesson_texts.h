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

// ---- The worksheet (its other texts: worksheet_texts.h) -------------------------------------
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
// After the reason when a file the user named was not written.
inline const QString kSaveOldKept = QStringLiteral("Eine vorhandene Datei bleibt unverändert.");

// ---- Why a file could not be read (completing "… kann nicht geöffnet werden.") ----------------
inline const QString kReadMissing = QStringLiteral("Die Datei existiert nicht.");
// %1 where the link leads.
inline const QString kReadDangling =
    QStringLiteral("Sie ist eine Verknüpfung auf „%1“, und dort ist keine Datei.");
inline const QString kReadLinkLoop =
    QStringLiteral("Sie ist eine Verknüpfung, die im Kreis wieder auf sich selbst führt.");
inline const QString kReadFolder = QStringLiteral("Sie ist ein Ordner, keine Datei.");
// %1 what it is instead (one of the three below); nothing of it is read, so nothing waits on it.
inline const QString kReadSpecial =
    QStringLiteral("Sie ist keine gewöhnliche Datei, sondern %1; Korvanta liest nur gewöhnliche Dateien.");
inline const QString kReadFifo = QStringLiteral("eine benannte Pipe (FIFO)");
inline const QString kReadDevice = QStringLiteral("ein Gerät");
inline const QString kReadSocket = QStringLiteral("ein Socket");
inline const QString kReadNoPermission = QStringLiteral("Sie darf nicht gelesen werden (keine Leseberechtigung).");
inline const QString kReadFolderClosed =
    QStringLiteral("Ihr Ordner darf nicht durchsucht werden (keine Berechtigung).");
inline const QString kReadFailed = QStringLiteral("Beim Lesen trat ein Fehler auf.");

// The hint bar when korvanta.conf cannot be used: %1 its name, %2 why (a kRead… sentence).
inline const QString kSettingsNotKept =
    QStringLiteral("Einstellungen gelten nur bis zum Beenden: „%1“ kann nicht gelesen werden. %2");

// ---- The recovery of unsaved work (lesson/recovery.h) ------------------------------------------
// The bar above the client area while sessions are offered: %1 the day, %2 the time, %3 the task's
// name; kRecoveryMore follows when more are offered (%1 how many).
inline const QString kRecoveryOffer =
    QStringLiteral("Nicht gespeicherte Arbeit vom %1 um %2 Uhr: „%3“.");
inline const QString kRecoveryMore = QStringLiteral(" (die neueste von %1 Sitzungen)");
inline const QString kRecoveryUnnamed = QStringLiteral("Unbenannt");
// The bar's and its text's names for assistive technology.
inline const QString kNameRecoveryBar = QStringLiteral("Nicht gespeicherte Sitzungen");
inline const QString kNameRecoveryOffer = QStringLiteral("Angebotene Sitzung");
// Their keys are none of the menus' (Alt+W opens "Auswerten").
inline const QString kRecoveryRestore = QStringLiteral("W&iederherstellen");
inline const QString kRecoveryDismiss = QStringLiteral("&Verwerfen");
// The entry of "Datei" while a session is offered.
inline const QString kMenuRecoveryOffer = QStringLiteral("&Letzte Sitzung wiederherstellen");
// The entry of "Datei" while the work is not kept (greyed); %1 why, in short.
inline const QString kMenuRecoveryOff = QStringLiteral("Keine Sicherung: %1");
inline const QString kRecoveryFolderShort = QStringLiteral("Datenordner nicht beschreibbar");
// The hint bar: the data folder cannot be written (the full folder stands in the entry's tip).
inline const QString kRecoveryFolderHint =
    QStringLiteral("Keine Sicherung der Arbeit: in den Datenordner darf nicht geschrieben werden.");
inline const QString kRecoveryWriteShort = QStringLiteral("Schreiben fehlgeschlagen");
// The hint bar when a write of the recovery file failed: %1 why (a kSave… sentence).
inline const QString kRecoveryWriteHint = QStringLiteral("Die Sicherung der Arbeit schlug fehl. %1");
inline const QString kRecoveryWriteBack = QStringLiteral("Die Arbeit wird wieder gesichert.");
// A recovery file that cannot be read is renamed so ("beiseite-" before its name) and not offered.
inline const QString kRecoverySetAside = QStringLiteral(
    "Eine beschädigte Sicherung wurde übergangen und im Ordner „wiederherstellung“ beiseitegelegt.");
// What a restore says when a text was cut to what a task file holds: %1 the box, %2 its limit.
inline const QString kRecoveryCutBox =
    QStringLiteral("„%1“ war länger als %2 Zeichen und ist gekürzt wiederhergestellt.");
// More than one text was cut.
inline const QString kRecoveryCutSeveral =
    QStringLiteral("Mehrere Felder waren zu lang für eine Aufgabe und sind gekürzt wiederhergestellt.");
// %1 the list's limit in characters, %2 the rows restored.
inline const QString kRecoveryCutList =
    QStringLiteral("Die Liste war länger als %1 Zeichen; ihre ersten %2 Zeilen sind wiederhergestellt.");

// ---- Dialogs and messages ------------------------------------------------------------------------
inline const QString kExportTitle = QStringLiteral("Bild exportieren");
inline const QString kPngFilter = QStringLiteral("PNG-Bild (*.png)");
inline const QString kWorksheetDialogTitle = QStringLiteral("Arbeitsblatt");
inline const QString kPrintDialogTitle = QStringLiteral("Arbeitsblatt drucken");
inline const QString kPdfFilter = QStringLiteral("PDF-Dokument (*.pdf)");
// %1 the file's path.
inline const QString kPictureNotWritten =
    QStringLiteral("Das Bild konnte nicht in die Datei „%1“ geschrieben werden.");

// ---- Remembered between runs, examples, files that are no task ------------------------------------
inline const QString kMenuRecent = QStringLiteral("&Zuletzt geöffnet");
inline const QString kMenuExamples = QStringLiteral("Beis&piele");
// An entry of "Zuletzt geöffnet": %1 its number 1..8 (the accelerator), %2 the file's name, %3 its
// folder.
inline const QString kRecentEntry = QStringLiteral("&%1  %2  (%3)");
// The entry of an empty "Zuletzt geöffnet".
inline const QString kRecentNone = QStringLiteral("Noch keine Aufgabe geöffnet");
// The note at the end of "Zuletzt geöffnet" after tasks whose files are gone were taken off it: %1
// their names.
inline const QString kRecentDropped = QStringLiteral("Nicht mehr gefunden, aus der Liste genommen: %1");
// The first line of the message about a file that holds no task (%1 its path); the second line
// says what the file is instead.
inline const QString kNotATask = QStringLiteral("Die Datei „%1“ ist keine Korvanta-Aufgabe.");

}  // namespace korvanta

// ---- "korvanta --zaehlen" --------------------------------------------------------------------
// The lines the command prints; %1 a count in plain digits, or the answer of "Warum nicht?".
namespace korvanta {
inline const QString kCountWholeCycle = QStringLiteral("Wege zum Ziel im ganzen Zyklus: %1");
inline const QString kCountFromCurrent = QStringLiteral("Wege zum Ziel ab der aktuellen Kombination: %1");
inline const QString kCountCombinations = QStringLiteral("Kombinationen im ganzen Zyklus: %1");
inline const QString kCountWhyNot = QStringLiteral("Warum nicht? %1");
// The table cannot be counted: %1 why.
inline const QString kCountNotCounted = QStringLiteral("korvanta: Die Wege können nicht gezählt werden. %1");
// A file the command cannot read: %1 the file, %2 why.
inline const QString kCountCannotOpen = QStringLiteral("korvanta: Die Aufgabe „%1“ kann nicht geöffnet werden. %2");
inline const QString kCountFileMissing = QStringLiteral("Die Datei existiert nicht.");
inline const QString kCountFileIsFolder = QStringLiteral("Sie ist ein Ordner, keine Datei.");
inline const QString kCountFileUnreadable = QStringLiteral("Sie kann nicht gelesen werden (keine Leseberechtigung).");
inline const QString kCountFileReadError = QStringLiteral("Beim Lesen trat ein Fehler auf.");
// "--zaehlen" without a file.
inline constexpr char kCountNoFile[] = "korvanta: --zaehlen braucht eine Aufgabendatei\nHilfe: korvanta --help\n";
}  // namespace korvanta
