#include "lesson/task_file.h"

#include "toolkit/numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>

#include <cmath>

namespace korvanta {

namespace {

// The largest whole number a JSON number holds exactly: every row count a task keeps.
constexpr double kMaxExact = 9007199254740992.0;  // 2^53
static_assert(qint64(kMaxExact) == kMaxFoundCount);

// A check of one file failed; carries the German sentence that says why, and whether the file is
// no task file at all.
struct Refusal {
    QString problem;
    bool notATask = false;
};

// What bytes that hold no task are, in one sentence. The kind of file is read from its first
// bytes (the shared MIME database), never from its name.
Refusal notATask(const QByteArray& bytes)
{
    if (bytes.trimmed().isEmpty())
        return {QStringLiteral("Sie ist leer."), true};
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    if (type.name().startsWith(QLatin1String("image/")))
        return {QStringLiteral("Sie ist ein Bild (%1).").arg(type.name()), true};
    if (type.inherits(QStringLiteral("application/pdf")))
        return {QStringLiteral("Sie ist ein PDF-Dokument (%1).").arg(type.name()), true};
    QJsonParseError error;
    QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError)
        return {QStringLiteral("Sie enthält JSON-Daten ohne die Kennung „format“: „%1“.")
                    .arg(QLatin1String(kTaskFormat)),
                true};
    return {QStringLiteral("Sie enthält kein gültiges JSON (Fehler bei Byte %1).").arg(error.offset), true};
}

QString quoted(const QString& field)
{
    return QStringLiteral("„%1“").arg(field);
}

QJsonValue require(const QJsonValue& value, const QString& field)
{
    if (value.isUndefined())
        throw Refusal{QStringLiteral("Das Feld %1 fehlt.").arg(quoted(field))};
    return value;
}

QString readText(const QJsonObject& object, const QString& key, const QString& field, int limit = kMaxBoxText)
{
    const QJsonValue value = require(object.value(key), field);
    if (!value.isString())
        throw Refusal{QStringLiteral("Das Feld %1 ist kein Text.").arg(quoted(field))};
    QString text = value.toString();
    if (text.size() > limit)
        throw Refusal{
            QStringLiteral("Der Text im Feld %1 ist länger als %2 Zeichen.").arg(quoted(field)).arg(limit)};
    return text;
}

QJsonObject readObject(const QJsonObject& object, const QString& key, const QString& field)
{
    const QJsonValue value = require(object.value(key), field);
    if (!value.isObject())
        throw Refusal{QStringLiteral("Das Feld %1 ist kein Objekt.").arg(quoted(field))};
    return value.toObject();
}

QJsonArray readArray(const QJsonObject& object, const QString& key, const QString& field)
{
    const QJsonValue value = require(object.value(key), field);
    if (!value.isArray())
        throw Refusal{QStringLiteral("Das Feld %1 ist keine Liste.").arg(quoted(field))};
    return value.toArray();
}

bool isWhole(double number, double low, double high)
{
    return number == std::floor(number) && number >= low && number <= high;
}

// The texts of the step count, the scale and the row count must be what the window's controls can
// hold: whole numbers within their ranges.
void checkNumbers(const Task& task)
{
    const double n = ParseNumber(task.n);
    if (!isWhole(n, 1, 27))
        throw Refusal{
            QStringLiteral("Das Feld „n“ muss eine ganze Zahl von 1 bis 27 sein, nicht „%1“.").arg(task.n)};
    if (ParseNumber(task.schritte) != n + 1)
        throw Refusal{QStringLiteral("Das Feld „schritte“ muss um 1 größer sein als „n“, nicht „%1“.")
                          .arg(task.schritte)};
    if (!isWhole(ParseNumber(task.skala), 6, 100))
        throw Refusal{QStringLiteral("Das Feld „skala“ muss eine ganze Zahl von 6 bis 100 sein, nicht „%1“.")
                          .arg(task.skala)};
}

Task readFields(const QJsonObject& root)
{
    Task task;
    task.n = readText(root, QStringLiteral("n"), QStringLiteral("n"));
    task.schritte = readText(root, QStringLiteral("schritte"), QStringLiteral("schritte"));

    const QJsonArray columns = readArray(root, QStringLiteral("spalten"), QStringLiteral("spalten"));
    if (columns.size() != kTaskColumns)
        throw Refusal{QStringLiteral("Das Feld „spalten“ muss genau %1 Spalten enthalten, nicht %2.")
                          .arg(kTaskColumns)
                          .arg(columns.size())};
    for (int i = 0; i < kTaskColumns; ++i) {
        const QString field = QStringLiteral("spalten[%1]").arg(i);
        if (!columns[i].isObject())
            throw Refusal{QStringLiteral("Das Feld %1 ist kein Objekt.").arg(quoted(field))};
        const QJsonObject column = columns[i].toObject();
        TaskColumn& into = task.columns[std::size_t(i)];
        for (const auto& [key, text] : {std::pair{"von", &into.von}, std::pair{"bis", &into.bis},
                                        std::pair{"weg", &into.weg}, std::pair{"ds", &into.ds}}) {
            const QString name = QLatin1String(key);
            *text = readText(column, name, field + QLatin1Char('.') + name);
        }
    }

    const QJsonObject target = readObject(root, QStringLiteral("ziel"), QStringLiteral("ziel"));
    task.zielX = readText(target, QStringLiteral("x"), QStringLiteral("ziel.x"));
    task.zielY = readText(target, QStringLiteral("y"), QStringLiteral("ziel.y"));
    task.skala = readText(root, QStringLiteral("skala"), QStringLiteral("skala"));

    const QJsonValue lauf = require(root.value(QStringLiteral("laufZeigen")), QStringLiteral("laufZeigen"));
    if (!lauf.isBool())
        throw Refusal{QStringLiteral("Das Feld „laufZeigen“ ist nicht true oder false.")};
    task.laufZeigen = lauf.toBool();

    const QJsonArray lines = readArray(root, QStringLiteral("liste"), QStringLiteral("liste"));
    QStringList list;
    qsizetype length = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].isString())
            throw Refusal{
                QStringLiteral("Das Feld %1 ist kein Text.").arg(quoted(QStringLiteral("liste[%1]").arg(i)))};
        list << lines[i].toString();
        length += list.back().size() + (i > 0 ? 2 : 0);
        if (length > kMaxListText)
            throw Refusal{
                QStringLiteral("Der Text im Feld „liste“ ist länger als %1 Zeichen.").arg(kMaxListText)};
    }
    task.liste = list.join(QStringLiteral("\r\n"));
    task.anzahl = readText(root, QStringLiteral("anzahl"), QStringLiteral("anzahl"));

    const QJsonValue found = require(root.value(QStringLiteral("gefunden")), QStringLiteral("gefunden"));
    if (!found.isDouble() || !isWhole(found.toDouble(), 0, kMaxExact))
        throw Refusal{
            QStringLiteral("Das Feld „gefunden“ ist keine ganze Zahl von 0 bis %1.").arg(kMaxFoundCount)};
    task.gefunden = qint64(found.toDouble());

    checkNumbers(task);
    return task;
}

Task readChecked(const QByteArray& bytes)
{
    // Every task file names its format near its start: bytes that cannot be read and do not hold
    // the name are some other file, not a damaged task.
    const bool namesFormat = bytes.contains(QByteArray("\"") + kTaskFormat + '"');
    if (bytes.size() > kMaxTaskFileBytes)
        throw namesFormat ? Refusal{QStringLiteral("Sie ist größer als %1 MiB; größere Dateien öffnet Korvanta nicht, damit eine fremde oder beschädigte Datei nicht den ganzen Speicher des Rechners belegt.").arg(kMaxTaskFileBytes / (1024 * 1024))} : notATask(bytes);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        if (!namesFormat)
            throw notATask(bytes);
        const bool cutShort = error.error == QJsonParseError::UnterminatedObject
            || error.error == QJsonParseError::UnterminatedArray
            || error.error == QJsonParseError::UnterminatedString || error.offset >= bytes.trimmed().size();
        if (cutShort && !bytes.trimmed().isEmpty())
            throw Refusal{QStringLiteral("Sie ist unvollständig: sie endet mitten in den Daten.")};
        throw Refusal{
            QStringLiteral("Sie enthält kein gültiges JSON (Fehler bei Byte %1).").arg(error.offset)};
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != QLatin1String(kTaskFormat))
        throw notATask(bytes);
    const QJsonValue version = require(root.value(QStringLiteral("version")), QStringLiteral("version"));
    if (!version.isDouble() || !isWhole(version.toDouble(), 1, kMaxExact))
        throw Refusal{QStringLiteral("Das Feld „version“ ist keine ganze Zahl ab 1.")};
    if (version.toDouble() > kTaskVersion)
        throw Refusal{QStringLiteral("Sie stammt aus einer neueren Version von Korvanta (Format-Version %1; "
                                     "gelesen wird bis Version %2).")
                          .arg(qint64(version.toDouble()))
                          .arg(kTaskVersion)};
    return readFields(root);
}

// The task exactly as the file holds it, or the problem.
TaskReading readExactly(const QByteArray& bytes)
{
    try {
        return {readChecked(bytes), QString(), QString()};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.problem, QString(), refusal.notATask};
    }
}

}  // namespace

TaskReading readTask(const QByteArray& bytes)
{
    TaskReading reading = readExactly(bytes);
    if (reading.task && reading.task->gefunden > kMaxOpenedCount) {
        reading.note =
            QStringLiteral("Die Anzahl der gefundenen Wege in der Datei (%1) ist größer als %2; sie wird "
                           "auf %2 gesetzt, damit die Aufgabe weiter gespeichert werden kann.")
                .arg(reading.task->gefunden)
                .arg(kMaxOpenedCount);
        reading.task->gefunden = kMaxOpenedCount;
    }
    return reading;
}

QString writeProblem(const Task& task, const QByteArray& bytes)
{
    if (task.gefunden < 0 || task.gefunden > kMaxFoundCount)
        return QStringLiteral(
                   "Die Anzahl der gefundenen Wege (%1) ist größer, als eine Aufgabe genau speichern "
                   "kann (höchstens %2); „x“ an der Liste setzt sie auf 0 zurück.")
            .arg(task.gefunden)
            .arg(kMaxFoundCount);
    const TaskReading reading = readExactly(bytes);
    if (!reading.task)
        return reading.problem;
    if (*reading.task == task)
        return {};
    return QStringLiteral("Die Datei ergäbe beim Öffnen nicht genau diese Aufgabe.");
}

QByteArray writeTask(const Task& task)
{
    QJsonArray columns;
    for (const TaskColumn& column : task.columns)
        columns.append(QJsonObject{
            {QStringLiteral("von"), column.von},
            {QStringLiteral("bis"), column.bis},
            {QStringLiteral("weg"), column.weg},
            {QStringLiteral("ds"), column.ds},
        });
    QJsonArray lines;
    for (const QString& line : task.liste.split(QStringLiteral("\r\n")))
        lines.append(line);
    const QJsonObject root{
        {QStringLiteral("format"), QLatin1String(kTaskFormat)},
        {QStringLiteral("version"), kTaskVersion},
        {QStringLiteral("n"), task.n},
        {QStringLiteral("schritte"), task.schritte},
        {QStringLiteral("spalten"), columns},
        {QStringLiteral("ziel"),
         QJsonObject{{QStringLiteral("x"), task.zielX}, {QStringLiteral("y"), task.zielY}}},
        {QStringLiteral("skala"), task.skala},
        {QStringLiteral("laufZeigen"), task.laufZeigen},
        {QStringLiteral("liste"), lines},
        {QStringLiteral("anzahl"), task.anzahl},
        {QStringLiteral("gefunden"), double(task.gefunden)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace korvanta
