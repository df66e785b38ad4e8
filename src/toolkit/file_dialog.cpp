#include "toolkit/file_dialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace korvanta {

namespace {

// Set on a dialog once it is kept safe.
constexpr char kKeptSafe[] = "korvantaKeptSafe";

// Makes every file dialog safe as it shows.
class FileDialogWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                KeepFilesSafe(*dialog);
        return false;
    }
};

bool IsDeleteKey(const QShortcut& shortcut)
{
    const QList<QKeySequence> keys = shortcut.keys();
    if (keys.contains(QKeySequence(Qt::Key_Delete)))
        return true;
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Delete))
        if (keys.contains(key))
            return true;
    return false;
}

}  // namespace

void KeepFilesSafe(QFileDialog& dialog)
{
    if (dialog.property(kKeptSafe).toBool())
        return;
    dialog.setProperty(kKeptSafe, true);

    // A dialog for reading changes nothing at all: its file model refuses every change, and it
    // offers no "Neuer Ordner".
    if (dialog.acceptMode() == QFileDialog::AcceptOpen)
        dialog.setOption(QFileDialog::ReadOnly, true);

    // The context menu's "Umbenennen" and "Löschen": the dialog enables them anew for each menu,
    // so they are hidden, and what they did is cut off.
    for (const char* name : {"qt_rename_action", "qt_delete_action"}) {
        if (QAction* action = dialog.findChild<QAction*>(QLatin1String(name))) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            action->setVisible(false);
            action->setEnabled(false);
        }
    }
    // The Delete key of the file list and the detail view.
    for (QShortcut* shortcut : dialog.findChildren<QShortcut*>()) {
        if (IsDeleteKey(*shortcut)) {
            QObject::disconnect(shortcut, &QShortcut::activated, nullptr, nullptr);
            shortcut->setEnabled(false);
        }
    }
    // The file list and the detail view rename nothing in place (F2, a click on the selected
    // entry) and take no drop, which would move the dragged entries into the folder under it. The
    // dialog opens the editor of a new folder itself, so that it gets its name as it is made.
    for (const char* name : {"listView", "treeView"}) {
        if (auto* view = dialog.findChild<QAbstractItemView*>(QLatin1String(name))) {
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->setDragDropMode(QAbstractItemView::DragOnly);
            view->setAcceptDrops(false);
            view->viewport()->setAcceptDrops(false);
        }
    }
}

void KeepAllFileDialogsSafe()
{
    static QPointer<QObject> watcher;
    if (watcher || !QCoreApplication::instance())
        return;
    // The desktop's own dialogs cannot be changed, and some of them delete and rename.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    watcher = new FileDialogWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

QString AskFileName(QWidget* parent, const FileQuestion& question)
{
    KeepAllFileDialogsSafe();
    QFileDialog dialog(parent, question.title, question.folder, question.filters.join(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(question.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(question.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!question.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(question.defaultSuffix);
    if (question.chosenFilter && !question.chosenFilter->isEmpty())
        dialog.selectNameFilter(*question.chosenFilter);
    KeepFilesSafe(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (question.chosenFilter)
        *question.chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

}  // namespace korvanta
