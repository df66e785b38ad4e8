// Qt's own texts (the context menus of the boxes and the scroll bar, standard dialogs) in German,
// as every other text of the window is.
#pragma once

#include <QLibraryInfo>
#include <QString>

namespace korvanta {

// Installs Qt's German catalogue qtbase_de from the directory (Qt's translations by default)
// into the running application, whatever the system's language, in place of the one an earlier
// call installed. Without such a catalogue there, it returns false and Qt keeps its English
// texts; the program runs on either way.
bool UseGermanQtTexts(const QString& directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace korvanta
