// "Datei" → "Zuletzt geöffnet": the tasks opened or saved last, newest first, up to eight, each an
// entry "&1  aufgabe.korvanta  (folder)" that opens it. The list is kept between runs
// (lesson/remembered.h). Tasks whose files are gone are taken off the list whenever the menu opens
// and at start-up; a line at the end of the menu names them the next time it opens.
#pragma once

#include <QString>

class QMenu;

namespace korvanta {

class Remembered;
class TaskDocument;

class RecentTasksMenu {
public:
    RecentTasksMenu(Remembered& remembered, TaskDocument& document);

    // Fills `menu` with the recent tasks and keeps it filled as the list changes.
    void Attach(QMenu* menu);
    // Takes the tasks whose files are gone off the list and fills the menu anew; the menu names
    // the tasks taken off the next time it opens.
    void DropMissingTasks();

private:
    void fill();

    Remembered& m_remembered;
    TaskDocument& m_document;
    QMenu* m_menu = nullptr;
    QString m_dropped;            // the names of the tasks last taken off, for the note
    bool m_droppedShown = false;  // the menu has opened with the note
};

}  // namespace korvanta
