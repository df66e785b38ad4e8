// Every file dialog the window opens deletes, renames and moves nothing: "Öffnen…", "Speichern
// unter…", "Bild exportieren…", the worksheet's "Speichern…" and the print dialog's file for
// "Drucken in Datei". In each, a planted folder with a file in it is selected, in the list and in
// the detail view, and gets the Delete key (a question is answered "Ja"), F2 with a new name, and
// every entry of its context menu; the folder is still there, with its file, under its name. The
// save dialogs still make a new folder and let it be named.
#include "app/form1.h"
#include "scratch_home.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace korvanta;

namespace {

bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(10);
    }
    return true;
}

QWidget* shownDialog(const char* className)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->inherits(className))
            return widget;
    return nullptr;
}

// The row of the entry `name` in the folder the view shows.
QModelIndex entry(QAbstractItemView* view, const QString& name)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

// The editor of an entry's name, when one is open in the view.
QLineEdit* nameEditor(QAbstractItemView* view)
{
    for (QLineEdit* editor : view->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Types a name into the entry's editor, when one is open, and ends it with Enter.
void typeName(QAbstractItemView* view, const QString& name)
{
    QTest::qWait(20);
    if (QLineEdit* editor = nameEditor(view)) {
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(50);
    }
}

// Opens the context menu on the entry (the dialog runs it with a loop of its own) and hands it to
// `act` while it shows; the menu closes after. False when no menu showed.
bool withContextMenu(QAbstractItemView* view, const QModelIndex& index, const std::function<void(QMenu*)>& act)
{
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || shown)
            return;
        shown = true;
        watch.stop();
        act(menu);
        menu->close();
    });
    watch.start(10);
    const QPoint at = view->visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    waitFor([&shown] { return shown; }, 2000);
    if (QWidget* left = QApplication::activePopupWidget())
        left->close();
    return shown;
}

// The planted folders, and what the dialog did to them.
class Planted {
public:
    Planted()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("bleibt"));
        QDir(m_dir.path()).mkpath(QStringLiteral("ziel"));
        QFile file(m_dir.filePath(QStringLiteral("bleibt/inhalt.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write("Hausaufgabe\n");
    }
    QString path() const { return m_dir.path(); }
    bool whole() const
    {
        return QFileInfo(m_dir.filePath(QStringLiteral("bleibt"))).isDir()
            && QFileInfo(m_dir.filePath(QStringLiteral("bleibt/inhalt.txt"))).isFile()
            && !QFileInfo::exists(m_dir.filePath(QStringLiteral("weg")))
            && QDir(m_dir.filePath(QStringLiteral("ziel"))).isEmpty();
    }
    QStringList folders() const { return QDir(m_dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    // Puts the folder back after a fault, so that the next way is tried on it as well.
    void replant() const
    {
        QDir dir(m_dir.path());
        for (const QString& moved : {QStringLiteral("weg"), QStringLiteral("ziel/bleibt")})
            if (dir.exists(moved) && !dir.exists(QStringLiteral("bleibt")))
                dir.rename(moved, QStringLiteral("bleibt"));
        dir.mkpath(QStringLiteral("bleibt"));
        QFile file(m_dir.filePath(QStringLiteral("bleibt/inhalt.txt")));
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write("Hausaufgabe\n");
    }

private:
    QTemporaryDir m_dir;
};

// Drives one file dialog; every fault found goes into `problems`.
void tryToHarm(QFileDialog* dialog, const Planted& planted, bool saving, QStringList& problems)
{
    dialog->setDirectory(planted.path());
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        problems << QStringLiteral("the dialog never became active");
    const auto check = [&](const QString& after, QAbstractItemView* view) {
        if (!planted.whole()) {
            problems << QStringLiteral("after %1 the folders are %2").arg(after, planted.folders().join(u", "));
            planted.replant();
            if (view)
                waitFor([&] { return entry(view, QStringLiteral("bleibt")).isValid(); });
        }
        dialog->activateWindow();
    };
    // A question the dialog asks is answered "Ja".
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&problems] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            problems << QStringLiteral("the dialog asked: ") + box->text();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
        }
    });
    answerer.start(20);

    for (const QFileDialog::ViewMode mode : {QFileDialog::List, QFileDialog::Detail}) {
        dialog->setViewMode(mode);
        auto* view = dialog->findChild<QAbstractItemView*>(
            mode == QFileDialog::List ? QStringLiteral("listView") : QStringLiteral("treeView"));
        const QString where = mode == QFileDialog::List ? QStringLiteral("the list") : QStringLiteral("the details");
        if (!view || !waitFor([&] { return entry(view, QStringLiteral("bleibt")).isValid(); })) {
            problems << QStringLiteral("%1 never showed the planted folder").arg(where);
            continue;
        }
        if (view->viewport()->acceptDrops())
            problems << QStringLiteral("%1 takes drops, which move files into a folder").arg(where);

        // The Delete key reaches the dialog's shortcut only while the dialog is the active window.
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            problems << QStringLiteral("the dialog did not become active again before Delete in ") + where;
        view->setFocus();
        view->setCurrentIndex(entry(view, QStringLiteral("bleibt")));
        QTest::keyClick(view, Qt::Key_Delete);
        QTest::qWait(100);
        check(QStringLiteral("Delete in ") + where, view);

        view->setCurrentIndex(entry(view, QStringLiteral("bleibt")));
        QTest::keyClick(view, Qt::Key_F2);
        typeName(view, QStringLiteral("weg"));
        check(QStringLiteral("F2 in ") + where, view);

        // Every entry of the context menu on the folder, "Neuer Ordner" aside.
        QStringList entries;
        const bool shown = withContextMenu(view, entry(view, QStringLiteral("bleibt")), [&entries](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator()
                    && action->objectName() != QLatin1String("qt_new_folder_action"))
                    entries << action->objectName();
        });
        if (!shown) {
            problems << QStringLiteral("%1 showed no context menu").arg(where);
            continue;
        }
        for (const QString& name : entries) {
            if (name == QLatin1String("qt_rename_action") || name == QLatin1String("qt_delete_action"))
                problems << QStringLiteral("the context menu of %1 offers %2").arg(where, name);
            const QModelIndex folder = entry(view, QStringLiteral("bleibt"));
            if (!folder.isValid())
                break;
            view->setCurrentIndex(folder);
            withContextMenu(view, folder, [&name](QMenu* menu) {
                for (QAction* action : menu->actions())
                    if (action->objectName() == name && action->isEnabled())
                        action->trigger();
            });
            typeName(view, QStringLiteral("weg"));
            check(QStringLiteral("the context menu's %1 in %2").arg(name, where), view);
            if (name == QLatin1String("qt_show_hidden_action"))  // back as it was
                dialog->setFilter(dialog->filter() & ~QDir::Hidden);
        }
    }

    if (saving) {
        auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        if (!newFolder || !newFolder->isVisible() || !newFolder->isEnabled()) {
            problems << QStringLiteral("the save dialog offers no new folder");
        } else {
            dialog->setViewMode(QFileDialog::List);
            auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            newFolder->click();
            if (!waitFor([&] { return planted.folders().size() == 3; }))
                problems << QStringLiteral("the new folder was not made: ") + planted.folders().join(u", ");
            typeName(view, QStringLiteral("Klasse 7b"));
            if (!planted.folders().contains(QStringLiteral("Klasse 7b")))
                problems << QStringLiteral("the new folder took no name: ") + planted.folders().join(u", ");
        }
    }
    check(QStringLiteral("all this"), nullptr);
}

}  // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT

    ScratchHome m_scratch;  // the home and working folder of this run

private slots:
    void dialogsDeleteAndRenameNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("saving");
        QTest::newRow("Öffnen") << "actionOeffnen" << false;
        QTest::newRow("Speichern unter") << "actionSpeichernUnter" << true;
        QTest::newRow("Bild exportieren") << "actionBildExportieren" << true;
        QTest::newRow("Arbeitsblatt speichern") << "actionArbeitsblatt" << true;
        QTest::newRow("Drucken in Datei") << "actionDrucken" << true;
    }

    // The menu entry opens its way to a file dialog: the worksheet's dialog is answered with its
    // button, the preview with its print button and the print dialog with its file button. The
    // driver's clicks are queued, since a timer does not run again while it waits in a dialog.
    void dialogsDeleteAndRenameNothing()
    {
        QFETCH(QString, action);
        QFETCH(bool, saving);
        auto form = std::make_unique<Form1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const Planted planted;
        QVERIFY(planted.whole());

        QStringList problems;
        bool checked = false;
        bool busy = false;  // the driver's ticks wait while it tries a dialog
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (busy)
                return;
            if (checked) {  // everything closes, innermost first
                if (QWidget* modal = QApplication::activeModalWidget())
                    QMetaObject::invokeMethod(modal, "reject");
                else if (auto* preview = qobject_cast<QDialog*>(shownDialog("QPrintPreviewDialog")))
                    preview->reject();
                return;
            }
            if (auto* files = qobject_cast<QFileDialog*>(shownDialog("QFileDialog"))) {
                checked = true;
                busy = true;
                tryToHarm(files, planted, saving, problems);
                busy = false;
                files->reject();
            } else if (auto* print = qobject_cast<QPrintDialog*>(shownDialog("QPrintDialog"))) {
                if (auto* browse = print->findChild<QToolButton*>(QStringLiteral("fileBrowser")))
                    QMetaObject::invokeMethod(browse, &QToolButton::click, Qt::QueuedConnection);
            } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(shownDialog("QPrintPreviewDialog"))) {
                const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
                for (QAction* entry : preview->findChildren<QAction*>())
                    if (entry->text() == print)
                        QMetaObject::invokeMethod(entry, &QAction::trigger, Qt::QueuedConnection);
            } else if (QWidget* options = shownDialog("QDialog")) {
                if (options->objectName() == QLatin1String("worksheetOptions"))
                    if (auto* go = options->findChild<QPushButton*>(QStringLiteral("worksheetGo")))
                        QMetaObject::invokeMethod(go, &QPushButton::click, Qt::QueuedConnection);
            }
        });
        driver.start(50);
        form->findChild<QAction*>(action)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(checked && !QApplication::activeModalWidget() && !shownDialog("QPrintPreviewDialog"),
                                 30000);
        driver.stop();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QVERIFY(planted.whole());
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
