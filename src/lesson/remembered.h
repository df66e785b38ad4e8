// What the program keeps between runs: the zoom, the window's place and size, the folders where
// the last task, picture and worksheet went, the tasks opened last ("Zuletzt geöffnet"), and the
// title and choices last made in the worksheet's dialog. The
// task itself is not kept here: every run starts in the start-up state.
//
// A Remembered keeps its values in memory until it is handed a QSettings (the program does so at
// start-up, with StandardSettings()); from then on every value is read from there and written
// there at once, so a second window or the next run sees it, and a program ended at once by
// "Beenden" loses nothing already written. A value that does not read back as what its key holds
// (a damaged or hand-edited file) counts as not remembered.
#pragma once

#include <QRect>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace korvanta {

// The worksheet dialog's choices as they are kept: the title and how the sheet should look. The
// kind and the key are the dialog's indexes of its choices, 0..2.
struct SheetChoices {
    QString title;
    bool nameLine = true;
    int kind = 0;
    int key = 0;
    bool compact = false;

    bool operator==(const SheetChoices&) const = default;
};

class Remembered {
public:
    // The folders the file dialogs start in.
    enum class Folder { Task, Picture, Worksheet };
    // The most tasks "Zuletzt geöffnet" lists.
    static constexpr int kRecentTasks = 8;

    Remembered();
    ~Remembered();
    Remembered(const Remembered&) = delete;
    Remembered& operator=(const Remembered&) = delete;

    // The user's settings of Korvanta in the desktop's usual place
    // ($XDG_CONFIG_HOME/korvanta/korvanta.conf on Linux), written through the checked write
    // (lesson/checked_save.h): a write that fails leaves the file as it was. None when that path
    // holds something other than a regular file (a FIFO would hold the program in open()), with
    // the reason in `problem`; the values are then kept for this run only.
    static std::unique_ptr<QSettings> StandardSettings(QString* problem = nullptr);
    static QString StandardFile();
    // From now on the values are read from and written to `settings`; what an earlier run kept
    // there counts. Values set before are not carried over.
    void KeepIn(std::unique_ptr<QSettings> settings);

    // The zoom the user last chose with "Vergrößern", "Verkleinern" or "Originalgröße", 0.25..4.
    std::optional<double> zoom() const;
    void SetZoom(double zoom);

    // Where the window stood and how large it was: its frame's top-left corner and its size.
    std::optional<QRect> windowPlace() const;
    void SetWindowPlace(const QRect& place);

    // The folder a file dialog of this kind starts in: where the last such file went; empty when
    // none is remembered.
    QString folder(Folder kind) const;
    // Remembers the folder that holds `file`.
    void SetFolderOf(Folder kind, const QString& file);
    // Asks for a file through `ask`, which gets the folder to start in; remembers the folder of
    // the answer unless it is empty (the user cancelled). Returns the answer.
    QString AskInFolder(Folder kind, const std::function<QString(const QString& folder)>& ask);

    // The tasks opened or saved last, newest first, at most kRecentTasks, each an absolute path.
    QStringList recentTasks() const;
    // A task was opened from or saved to `path`: it heads the recent tasks, and its folder is the
    // task folder.
    void TaskUsed(const QString& path);
    // Takes `path` off the recent tasks.
    void ForgetTask(const QString& path);
    // Takes the tasks whose files no longer exist off the list; returns them.
    QStringList DropMissingTasks();

    // The choices the worksheet's dialog was last left with ("Speichern…", "Drucken…" or
    // "Vorschau…"); none when not remembered or not readable as choices.
    std::optional<SheetChoices> sheetChoices() const;
    void SetSheetChoices(const SheetChoices& choices);

    // Runs after the recent tasks changed (the menu "Zuletzt geöffnet" follows them).
    std::function<void()> onRecentChanged;

private:
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void setValueLater(const QString& key, const QVariant& value);
    void setRecent(const QStringList& paths);

    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_memory;  // the values while no settings are kept
};

}  // namespace korvanta
