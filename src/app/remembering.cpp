// What the program's window keeps between runs: its zoom and place (WindowZoom), the folders of
// the file dialogs and the recent tasks (Remembered, RecentTasksMenu).
#include "app/form1.h"

#include "toolkit/event_loop.h"

#include <QMoveEvent>
#include <QResizeEvent>

namespace korvanta {

void Form1::RememberBetweenRuns()
{
    QString problem;
    remembered.KeepIn(Remembered::StandardSettings(&problem));
    if (!problem.isEmpty())
        hints.ShowHint(problem);
    zoom.RestoreRemembered();
    // The menu shows the list read now, without the tasks whose files are gone.
    recentTasks.DropMissingTasks();
    // A place not yet written is written when "Beenden" or the window's closing ends the program.
    AtEnd([this] { zoom.KeepPlaceNow(); });
}

void Form1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    zoom.PlaceChanged();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    zoom.WindowResized();
    zoom.PlaceChanged();
}

}  // namespace korvanta
