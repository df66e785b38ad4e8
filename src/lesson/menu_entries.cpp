// The entries of the lesson material in the menu bar: "Bild exportieren…", "Arbeitsblatt…" and
// "Drucken…" in "Datei", above "Beenden"; "Bild kopieren" and "Liste kopieren" in "Bearbeiten".
//
// During a running search each acts on the state the search has reached when its pass lets
// events run: the copies take the picture and the list at that moment. A file dialog holds the
// search while it is open, and the search goes on after it. The question which worksheet and the
// print dialog do not hold it: the sheet shows the list as it stands when the answer comes.
#include "app/form1.h"
#include "lesson/lesson_texts.h"

#include <QMenu>

namespace korvanta {

void Form1::createLessonMenuEntries()
{
    menuDatei->insertSeparator(endOfDatei);
    AddMenuEntry(menuDatei, endOfDatei, kMenuExportPicture, {}, "actionBildExportieren",
                 [this] { ExportPictureDialog(); });
    AddMenuEntry(menuDatei, endOfDatei, kMenuWorksheet, {}, "actionArbeitsblatt",
                 [this] { WorksheetDialog(); });
    AddMenuEntry(menuDatei, endOfDatei, kMenuPrint,
                 StandardShortcuts(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)), "actionDrucken",
                 [this] { PrintDialog(); });
    AddMenuEntry(menuBearbeiten, nullptr, kMenuCopyPicture, {}, "actionBildKopieren",
                 [this] { CopyPicture(); });
    AddMenuEntry(menuBearbeiten, nullptr, kMenuCopyList, {}, "actionListeKopieren", [this] { CopyList(); });
}

}  // namespace korvanta
