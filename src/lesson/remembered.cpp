// What the program keeps between runs, in QSettings.
#include "lesson/remembered.h"

#include "lesson/checked_save.h"
#include "lesson/lesson_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>

namespace korvanta {

namespace {

// The keys, one per value.
const QString kZoomKey = QStringLiteral("Fenster/Zoom");
const QString kPlaceKey = QStringLiteral("Fenster/Ort");
const QString kRecentKey = QStringLiteral("Aufgaben/ZuletztGeoeffnet");
const QString kSheetTitleKey = QStringLiteral("Arbeitsblatt/Titel");
const QString kSheetNameLineKey = QStringLiteral("Arbeitsblatt/Namenszeile");
const QString kSheetKindKey = QStringLiteral("Arbeitsblatt/Art");
const QString kSheetKeyKey = QStringLiteral("Arbeitsblatt/Loesungen");
const QString kSheetCompactKey = QStringLiteral("Arbeitsblatt/Kompakt");

// A yes or no as QSettings keeps it: a bool, or its text in a settings file.
std::optional<bool> YesOrNo(const QVariant& kept)
{
    if (kept.typeId() == QMetaType::Bool)
        return kept.toBool();
    const QString text = kept.toString();
    if (text == QStringLiteral("true"))
        return true;
    if (text == QStringLiteral("false"))
        return false;
    return std::nullopt;
}

// One of the dialog's choices 0..2, as a number or its text.
std::optional<int> ChoiceOf(const QVariant& kept)
{
    bool isNumber = false;
    const int choice = kept.toString().toInt(&isNumber);
    if (!isNumber || choice < 0 || choice > 2)
        return std::nullopt;
    return choice;
}

QString folderKey(Remembered::Folder kind)
{
    switch (kind) {
    case Remembered::Folder::Task:
        return QStringLiteral("Ordner/Aufgabe");
    case Remembered::Folder::Picture:
        return QStringLiteral("Ordner/Bild");
    case Remembered::Folder::Worksheet:
        return QStringLiteral("Ordner/Arbeitsblatt");
    }
    return {};
}

// The form in which a path is listed and compared: absolute, without "." and "..".
QString listed(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

Remembered::Remembered() = default;
Remembered::~Remembered() = default;

QString Remembered::StandardFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/korvanta/korvanta.conf");
}

// QSettings opens its file as soon as it is made, and a FIFO there would hold the program in
// open() for ever: the file's type is checked first.
std::unique_ptr<QSettings> Remembered::StandardSettings(QString* problem)
{
    const QString reason = NotARegularFile(StandardFile(), true);
    if (!reason.isEmpty()) {
        if (problem)
            *problem = kSettingsNotKept.arg(QFileInfo(StandardFile()).fileName(), reason);
        return nullptr;
    }
    return std::make_unique<QSettings>(CheckedSettingsFormat(), QSettings::UserScope,
                                       QStringLiteral("korvanta"), QStringLiteral("korvanta"));
}

void Remembered::KeepIn(std::unique_ptr<QSettings> settings)
{
    m_settings = std::move(settings);
    m_memory.clear();
}

QVariant Remembered::value(const QString& key) const
{
    if (m_settings)
        return m_settings->value(key);
    return m_memory.value(key);
}

// Written through at once: the program may end without unwinding ("Beenden"), and another
// window of the program reads the same file.
void Remembered::setValue(const QString& key, const QVariant& value)
{
    setValueLater(key, value);
    if (m_settings)
        m_settings->sync();
}

// Set, but written to the file only with the next setValue: for values that change together.
void Remembered::setValueLater(const QString& key, const QVariant& value)
{
    if (m_settings)
        m_settings->setValue(key, value);
    else
        m_memory.insert(key, value);
}

std::optional<double> Remembered::zoom() const
{
    bool isNumber = false;
    const double zoom = value(kZoomKey).toDouble(&isNumber);
    if (!isNumber || !std::isfinite(zoom) || zoom < 0.25 || zoom > 4)
        return std::nullopt;
    return zoom;
}

void Remembered::SetZoom(double zoom)
{
    setValue(kZoomKey, zoom);
}

std::optional<QRect> Remembered::windowPlace() const
{
    const QVariant kept = value(kPlaceKey);
    if (kept.typeId() != QMetaType::QRect)
        return std::nullopt;
    const QRect place = kept.toRect();
    if (place.isEmpty())
        return std::nullopt;
    return place;
}

void Remembered::SetWindowPlace(const QRect& place)
{
    if (windowPlace() != place)
        setValue(kPlaceKey, place);
}

QString Remembered::folder(Folder kind) const
{
    return value(folderKey(kind)).toString();
}

void Remembered::SetFolderOf(Folder kind, const QString& file)
{
    const QString folder = QFileInfo(listed(file)).path();
    if (this->folder(kind) != folder)
        setValue(folderKey(kind), folder);
}

QString Remembered::AskInFolder(Folder kind, const std::function<QString(const QString& folder)>& ask)
{
    const QString answer = ask(folder(kind));
    if (!answer.isEmpty())
        SetFolderOf(kind, answer);
    return answer;
}

std::optional<SheetChoices> Remembered::sheetChoices() const
{
    const QVariant title = value(kSheetTitleKey);
    const std::optional<bool> nameLine = YesOrNo(value(kSheetNameLineKey));
    const std::optional<int> kind = ChoiceOf(value(kSheetKindKey));
    const std::optional<int> key = ChoiceOf(value(kSheetKeyKey));
    const std::optional<bool> compact = YesOrNo(value(kSheetCompactKey));
    if (title.typeId() != QMetaType::QString || !nameLine || !kind || !key || !compact)
        return std::nullopt;
    return SheetChoices{title.toString(), *nameLine, *kind, *key, *compact};
}

// The choices are written to the file together.
void Remembered::SetSheetChoices(const SheetChoices& choices)
{
    if (sheetChoices() == choices)
        return;
    setValueLater(kSheetTitleKey, choices.title);
    setValueLater(kSheetNameLineKey, choices.nameLine);
    setValueLater(kSheetKindKey, choices.kind);
    setValueLater(kSheetKeyKey, choices.key);
    setValue(kSheetCompactKey, choices.compact);
}

// Only absolute paths, each once, at most kRecentTasks: whatever else a hand-edited file holds
// is left out.
QStringList Remembered::recentTasks() const
{
    if (m_settings)
        m_settings->sync();  // what another window of the program wrote since
    QStringList tasks;
    for (const QString& path : value(kRecentKey).toStringList()) {
        if (tasks.size() == kRecentTasks)
            break;
        if (QDir::isAbsolutePath(path) && !tasks.contains(listed(path)))
            tasks << listed(path);
    }
    return tasks;
}

void Remembered::setRecent(const QStringList& paths)
{
    setValue(kRecentKey, paths);
    if (onRecentChanged)
        onRecentChanged();
}

// The folder and the list are written to the file together.
void Remembered::TaskUsed(const QString& path)
{
    QStringList tasks = recentTasks();
    setValueLater(folderKey(Folder::Task), QFileInfo(listed(path)).path());
    tasks.removeAll(listed(path));
    tasks.prepend(listed(path));
    setRecent(tasks.mid(0, kRecentTasks));
}

void Remembered::ForgetTask(const QString& path)
{
    QStringList tasks = recentTasks();
    if (tasks.removeAll(listed(path)) > 0)
        setRecent(tasks);
}

QStringList Remembered::DropMissingTasks()
{
    QStringList kept;
    QStringList missing;
    // Gone is what has no entry any more; a FIFO, a folder or a link that leads nowhere is still
    // there, and opening it says what it is.
    for (const QString& path : recentTasks())
        (QFileInfo::exists(path) || QFileInfo(path).isSymLink() ? kept : missing) << path;
    if (!missing.isEmpty())
        setRecent(kept);
    return missing;
}

}  // namespace korvanta
