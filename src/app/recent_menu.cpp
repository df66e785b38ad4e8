// "Datei" → "Zuletzt geöffnet".
#include "app/recent_menu.h"

#include "lesson/lesson_texts.h"
#include "lesson/remembered.h"
#include "lesson/task_document.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace korvanta {

RecentTasksMenu::RecentTasksMenu(Remembered& remembered, TaskDocument& document)
    : m_remembered(remembered),
      m_document(document)
{
}

void RecentTasksMenu::Attach(QMenu* menu)
{
    m_menu = menu;
    m_remembered.onRecentChanged = [this] { fill(); };
    // A file deleted while the program runs is noticed when the menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] {
        if (m_droppedShown)
            m_dropped.clear();
        DropMissingTasks();
        m_droppedShown = !m_dropped.isEmpty();
    });
    fill();
}

void RecentTasksMenu::DropMissingTasks()
{
    QStringList names;
    for (const QString& path : m_remembered.DropMissingTasks())
        names << QFileInfo(path).fileName();
    if (!names.isEmpty()) {
        m_dropped = names.join(kListSeparator);
        m_droppedShown = false;
    }
    fill();
}

// One entry per task, numbered 1 to 8, its full path as its tip; a disabled line when there is
// none, and the note on tasks taken off the list.
void RecentTasksMenu::fill()
{
    if (!m_menu)
        return;
    // Deleted later, not at once: the entry being triggered may be what refills the menu.
    for (QAction* old : m_menu->actions()) {
        m_menu->removeAction(old);
        old->setObjectName(QString());
        old->deleteLater();
    }
    const QStringList tasks = m_remembered.recentTasks();
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const QString& path = tasks[i];
        const QFileInfo file(path);
        QString name = file.fileName();
        QString folder = QDir::toNativeSeparators(file.path());
        // A "&" in a name is shown, not taken for the accelerator.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = m_menu->addAction(kRecentEntry.arg(QString::number(i + 1), name, folder));
        entry->setObjectName(QStringLiteral("actionZuletzt%1").arg(i + 1));
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        QObject::connect(entry, &QAction::triggered, m_menu,
                         [this, path] { m_document.OpenRecentTask(path); });
    }
    if (tasks.isEmpty())
        m_menu->addAction(kRecentNone)->setEnabled(false);
    if (!m_dropped.isEmpty()) {
        m_menu->addSeparator();
        m_menu->addAction(kRecentDropped.arg(m_dropped))->setEnabled(false);
    }
}

}  // namespace korvanta
