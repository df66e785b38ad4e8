// The texts of the manual window and the about box. The manual itself is docs/manual.md, built
// into the program as the resource kManualSource.
#pragma once

#include <QString>

namespace korvanta {

// The entries of the menu "Hilfe", with their accelerators.
inline const QString kMenuManual = QStringLiteral("&Anleitung");
inline const QString kMenuAbout = QStringLiteral("Über &Korvanta");

// The manual, and the title of the window that shows it.
inline const QString kManualSource = QStringLiteral("qrc:/manual/manual.md");
inline const QString kManualTitle = QStringLiteral("Korvanta – Anleitung");
// The manual window's list of its headings and its search bar (Strg+F).
inline const QString kManualContents = QStringLiteral("Inhalt");
inline const QString kManualFindLabel = QStringLiteral("&Suchen:");
inline const QString kManualFindNext = QStringLiteral("&Weiter");
inline const QString kManualFindPrevious = QStringLiteral("&Zurück");
inline const QString kManualFindClose = QStringLiteral("Schließen");
// "„Wort“ nicht gefunden": %1 is the word searched for.
inline const QString kManualNotFound = QStringLiteral("„%1“ nicht gefunden");

// The about box: its title, the licence line with its SPDX name, the licence in a German sentence
// and where its full text is published.
inline const QString kAboutTitle = QStringLiteral("Über Korvanta");
inline const QString kLicenceLine = QStringLiteral("Lizenz: GPL-3.0-or-later");
inline const QString kLicenceSentence = QStringLiteral(
    "Korvanta ist freie Software: Sie dürfen es unter den Bedingungen der GNU General Public License, "
    "Version 3 oder (nach Ihrer Wahl) jeder späteren Version, wie von der Free Software Foundation "
    "veröffentlicht, weitergeben und verändern. Korvanta wird in der Hoffnung verbreitet, dass es "
    "nützlich ist, aber ohne jede Gewährleistung.");
inline const QString kLicenceUrl = QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html");
// "Version 0.1": %1 is the program's version.
inline const QString kVersionLine = QStringLiteral("Version %1");

}  // namespace korvanta
