#include "lesson/task_file.h"

#include "toolkit/numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvanta {

namespace {

// The largest whole number a JSON number holds exactly: every row count a task keeps.
constexpr double kMaxExact = 9007199254740992.0;  // 2^53
// The reader checks a double against kMaxExact and writeProblem checks an integer against
// kMaxFoundCount; the two limits must stay equal, or a count could be saved that is refused on
// opening.
static_assert(qint64(kMaxExact) == kMaxFoundCount);

// A check of one file failed; carries the German sentence that says why, and whether the file is
// no task file at all.
struct Refusal {
    // Does not name the file: OpenTask puts the path in front of this sentence.
    QString problem;
    // False means a task file that is damaged or breaks a rule. Only notATask() sets it, and
    // OpenTask then chooses a different message.
    bool notATask = false;
};

// What bytes that hold no task are, in one sentence. The kind of file is read from its first
// bytes (the shared MIME database), never from its name.
Refusal notATask(const QByteArray& bytes)
{
    // Bytes made only of white space count as empty too.
    if (bytes.trimmed().isEmpty())
        return {QStringLiteral("Sie ist leer."), true};
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    if (type.name().startsWith(QLatin1String("image/")))
        return {QStringLiteral("Sie ist ein Bild (%1).").arg(type.name()), true};
    if (type.inherits(QStringLiteral("application/pdf")))
        return {QStringLiteral("Sie ist ein PDF-Dokument (%1).").arg(type.name()), true};
    QJsonParseError error;
    QJsonDocument::fromJson(bytes, &error);
    // Valid JSON gets here when its top level is no object or its "format" is missing or
    // different, so the sentence names the expected value.
    if (error.error == QJsonParseError::NoError)
        return {QStringLiteral("Sie enthält JSON-Daten ohne die Kennung „format“: „%1“.")
                    .arg(QLatin1String(kTaskFormat)),
                true};
    return {QStringLiteral("Sie enthält kein gültiges JSON (Fehler bei Byte %1).").arg(error.offset), true};
}

// The list is longer than a file holds; said by reading and by saving.
Refusal listTooLong()
{
    return {QStringLiteral("Der Text im Feld „liste“ ist länger als %1 Zeichen.").arg(kMaxListText)};
}

// The file is larger than the program opens; said by reading and by saving.
Refusal fileTooLarge()
{
    return {QStringLiteral("Sie ist größer als %1 MiB; größere Dateien öffnet Korvanta nicht, damit eine "
                           "fremde oder beschädigte Datei nicht den ganzen Speicher des Rechners belegt.")
                .arg(kMaxTaskFileBytes / (1024 * 1024))};
}

QString quoted(const QString& field)
{
    return QStringLiteral("„%1“").arg(field);
}

// A missing key comes back from QJsonObject::value() as undefined and is refused here. A JSON null
// is not undefined: it passes, and the caller's type check refuses it.
QJsonValue require(const QJsonValue& value, const QString& field)
{
    if (value.isUndefined())
        throw Refusal{QStringLiteral("Das Feld %1 fehlt.").arg(quoted(field))};
    return value;
}

// `key` is looked up in `object`, while `field` is the full path shown to the user, such as key
// "von" with field "spalten[3].von".
QString readText(const QJsonObject& object, const QString& key, const QString& field, int limit = kMaxBoxText)
{
    const QJsonValue value = require(object.value(key), field);
    // toString() would silently turn a number into an empty text, so "n": 5 without quotes has to
    // be refused before it.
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

// NaN is refused because it equals nothing, infinity because it exceeds `high`, and 12.5 because
// its floor is 12.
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
    // Compared as numbers, not as texts: with n "5" the value must be 6, and 27 columns need 28.
    if (ParseNumber(task.schritte) != n + 1)
        throw Refusal{QStringLiteral("Das Feld „schritte“ muss um 1 größer sein als „n“, nicht „%1“.")
                          .arg(task.schritte)};
    // The upper limit lies above the scroll bar's maximum; ApplyTask limits only the bar and gives
    // the box the text as read.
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
            throw listTooLong();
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
        throw namesFormat ? fileTooLarge() : notATask(bytes);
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
    // Refusals end here; the functions that call this one see only the returned TaskReading.
    try {
        return {readChecked(bytes), QString(), QString()};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.problem, QString(), refusal.notATask};
    }
}

// ---- Writing ----------------------------------------------------------------------------------
// The bytes are those QJsonDocument writes for the task's object, indented (the keys of each object
// in alphabetical order, four blanks a level, a line break after the closing brace), but for a text
// that starts with U+FEFF (see markAtStart). They are made straight from the texts: the list is
// never split into rows, never held as JSON values and never as a whole file, so saving a million
// rows costs little more than writing their bytes.

// Bytes that are handed on at once when the buffer holds this many; a piece stays in the cache.
constexpr qsizetype kPieceBytes = 256 * 1024;

// A UTF-16 unit written as it is: printable ASCII (and DEL) except the quote and the backslash.
constexpr bool isPlain(char16_t unit)
{
    return unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\';
}

constexpr char hexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 0xf];
}

class TaskWriter {
public:
    explicit TaskWriter(const TaskPieces& put)
        : m_put(put),
          m_buffer(new char[kPieceBytes]),
          m_out(m_buffer.get()),
          m_end(m_buffer.get() + kPieceBytes)
    {
    }

    void raw(const char* text)
    {
        const qsizetype length = qsizetype(std::strlen(text));
        room(length);
        std::memcpy(m_out, text, std::size_t(length));
        m_out += length;
    }

    // A JSON string: the text quoted and escaped.
    void text(QStringView text)
    {
        raw("\"");
        const char16_t* at = text.utf16();
        const char16_t* const end = at + text.size();
        markAtStart(at, end);
        while (at != end) {
            at = plain(at, end);
            if (at != end)
                escaped(at, end);
        }
        raw("\"");
    }

    // The list's rows, one JSON string a line at the array's indentation: the text split at every
    // CR LF (a list ending in one has an empty last row, an empty list one empty row).
    void lines(QStringView list)
    {
        const char16_t* at = list.utf16();
        const char16_t* const end = at + list.size();
        for (;;) {
            raw("        \"");
            markAtStart(at, end);
            for (;;) {
                at = plain(at, end);
                if (at == end || (at[0] == u'\r' && at + 1 != end && at[1] == u'\n'))
                    break;
                escaped(at, end);
            }
            if (at == end)
                break;
            at += 2;
            raw("\",\n");
        }
        raw("\"\n");
    }

    // A JSON number as a double holds it: whole numbers up to 2^53 in digits, others in the
    // shortest form that reads back as the same double.
    void number(qint64 value)
    {
        const double number = double(value);
        const QByteArray digits = std::abs(number) <= 9007199254740992.0
            ? QByteArray::number(qint64(number))
            : QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        raw(digits.constData());
    }

    // Hands on what is left; false when a piece could not be handed on.
    bool finish()
    {
        hand();
        return m_ok;
    }

private:
    // Makes room for `length` bytes (a short run, never more than a piece) behind what the buffer
    // holds, handing the buffer on when they would not fit.
    void room(qsizetype length)
    {
        if (length > m_end - m_out)
            hand();
    }

    void hand()
    {
        const qsizetype length = m_out - m_buffer.get();
        // Once a piece failed, nothing more is handed on: the rest would leave a hole.
        if (length > 0 && m_ok)
            m_ok = m_put(QByteArrayView(m_buffer.get(), length));
        m_out = m_buffer.get();
    }

    // Copies the run of plain units from `at` on; returns the first unit that is not plain (or end).
    const char16_t* plain(const char16_t* at, const char16_t* end)
    {
#if defined(__SSE2__)
        // Blocks of sixteen units narrowed with saturation: a unit from 0x100 to 0x7fff becomes
        // 0xff, one from 0x8000 up becomes 0, so a byte is plain exactly when its unit is. Two
        // blocks at a time, then one; the last few units one by one.
        const __m128i control = _mm_set1_epi8(0x1f);
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const auto plainBytes = [&](const char16_t* from, __m128i& bytes) {
            bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8)));
            const __m128i special =
                _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash));
            // Signed: bytes from 0x80 up count as below the controls' end.
            return unsigned(_mm_movemask_epi8(_mm_andnot_si128(special, _mm_cmpgt_epi8(bytes, control))));
        };
        // Kept in registers while the run lasts: the buffer's place is stored back at its end.
        char* out = m_out;
        while (end - at >= 32) {
            if (m_end - out < 32) {
                m_out = out;
                hand();
                out = m_out;
            }
            __m128i first;
            __m128i second;
            const unsigned mask = plainBytes(at, first) | plainBytes(at + 16, second) << 16;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), second);
            const int run = std::countr_one(mask);
            out += run;
            at += run;
            if (run < 32) {
                m_out = out;
                return at;
            }
        }
        if (end - at >= 16) {
            if (m_end - out < 16) {
                m_out = out;
                hand();
                out = m_out;
            }
            __m128i bytes;
            const int run = std::countr_one(plainBytes(at, bytes));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
            out += run;
            at += run;
            if (run < 16) {
                m_out = out;
                return at;
            }
        }
        m_out = out;
#endif
        while (at != end && isPlain(*at)) {
            room(1);
            *m_out++ = char(*at++);
        }
        return at;
    }

    // A text that starts with U+FEFF: QJsonDocument would write the mark as UTF-8, and reading
    // drops it there (as a byte order mark), so it is written as the escape \ufeff, which reads
    // back as the character. Anywhere else in a text the mark is kept either way.
    void markAtStart(const char16_t*& at, const char16_t* end)
    {
        if (at != end && *at == 0xfeff) {
            raw("\\ufeff");
            ++at;
        }
    }

    // One unit that is not plain, as QJsonDocument writes it: the short escapes, other controls as
    // \u00XX, everything from 0x80 on as UTF-8, a surrogate pair as one four-byte character and a
    // surrogate without its partner as \uXXXX.
    void escaped(const char16_t*& at, const char16_t* end)
    {
        room(6);
        const char16_t unit = *at++;
        if (unit < 0x80) {
            *m_out++ = '\\';
            switch (unit) {
            case u'"': *m_out++ = '"'; break;
            case u'\\': *m_out++ = '\\'; break;
            case u'\b': *m_out++ = 'b'; break;
            case u'\f': *m_out++ = 'f'; break;
            case u'\n': *m_out++ = 'n'; break;
            case u'\r': *m_out++ = 'r'; break;
            case u'\t': *m_out++ = 't'; break;
            default:
                *m_out++ = 'u';
                *m_out++ = '0';
                *m_out++ = '0';
                *m_out++ = hexDigit(unit >> 4);
                *m_out++ = hexDigit(unit);
            }
        } else if (unit < 0x800) {
            *m_out++ = char(0xc0 | (unit >> 6));
            *m_out++ = char(0x80 | (unit & 0x3f));
        } else if (!QChar::isSurrogate(unit)) {
            *m_out++ = char(0xe0 | (unit >> 12));
            *m_out++ = char(0x80 | ((unit >> 6) & 0x3f));
            *m_out++ = char(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && at != end && QChar::isLowSurrogate(*at)) {
            const char32_t code = QChar::surrogateToUcs4(unit, *at++);
            *m_out++ = char(0xf0 | (code >> 18));
            *m_out++ = char(0x80 | ((code >> 12) & 0x3f));
            *m_out++ = char(0x80 | ((code >> 6) & 0x3f));
            *m_out++ = char(0x80 | (code & 0x3f));
        } else {
            *m_out++ = '\\';
            *m_out++ = 'u';
            *m_out++ = hexDigit(unit >> 12);
            *m_out++ = hexDigit(unit >> 8);
            *m_out++ = hexDigit(unit >> 4);
            *m_out++ = hexDigit(unit);
        }
    }

    const TaskPieces& m_put;
    std::unique_ptr<char[]> m_buffer;
    char* m_out;
    char* const m_end;
    bool m_ok = true;
};

}  // namespace

// The count is lowered here and not in readExactly, because writeProblem needs the value exactly
// as stored: a lowered count would never equal the window's, and saving would be refused.
TaskReading readTask(const QByteArray& bytes)
{
    TaskReading reading = readExactly(bytes);
    if (reading.task && reading.task->gefunden > kMaxOpenedCount) {
        // Built before the count is overwritten, since it quotes the file's own number.
        reading.note =
            QStringLiteral("Die Anzahl der gefundenen Wege in der Datei (%1) ist größer als %2; sie wird "
                           "auf %2 gesetzt, damit die Aufgabe weiter gespeichert werden kann.")
                .arg(reading.task->gefunden)
                .arg(kMaxOpenedCount);
        reading.task->gefunden = kMaxOpenedCount;
    }
    return reading;
}

QString writeProblem(const Task& task)
{
    if (task.gefunden < 0 || task.gefunden > kMaxFoundCount)
        return QStringLiteral(
                   "Die Anzahl der gefundenen Wege (%1) ist größer, als eine Aufgabe genau speichern "
                   "kann (höchstens %2); „x“ an der Liste setzt sie auf 0 zurück.")
            .arg(task.gefunden)
            .arg(kMaxFoundCount);
    // The list as reading counts it: its rows and two characters for each line break.
    if (task.liste.size() > kMaxListText)
        return listTooLong().problem;
    // The file's size is counted while it is written (writeTaskWithin). Everything else goes
    // through reading itself: the task without its list, written as the file is, must come back
    // exactly, so a text beyond its limit is refused with reading's words, and
    // a field written but not read makes every save fail. The list's rows are texts as any other:
    // every UTF-16 text is written so that reading gives it back, and the list is split and joined
    // at the same CR LF.
    Task rest = task;
    rest.liste.clear();
    const TaskReading reading = readExactly(writeTask(rest));
    if (!reading.task)
        return reading.problem;
    if (*reading.task == rest)
        return {};
    return QStringLiteral("Die Datei ergäbe beim Öffnen nicht genau diese Aufgabe.");
}

bool writeTaskWithin(const Task& task, const TaskPieces& put, bool& tooLarge)
{
    tooLarge = false;
    qint64 size = 0;
    return writeTask(task, [&](QByteArrayView piece) {
        size += piece.size();
        tooLarge = size > kMaxTaskFileBytes;
        return !tooLarge && put(piece);
    });
}

QString fileTooLargeProblem()
{
    return fileTooLarge().problem;
}

bool writeTask(const Task& task, const TaskPieces& put)
{
    TaskWriter out(put);
    out.raw("{\n    \"anzahl\": ");
    out.text(task.anzahl);
    out.raw(",\n    \"format\": ");
    out.text(QString::fromLatin1(kTaskFormat));
    out.raw(",\n    \"gefunden\": ");
    out.number(task.gefunden);
    out.raw(",\n    \"laufZeigen\": ");
    out.raw(task.laufZeigen ? "true" : "false");
    out.raw(",\n    \"liste\": [\n");
    out.lines(task.liste);
    out.raw("    ],\n    \"n\": ");
    out.text(task.n);
    out.raw(",\n    \"schritte\": ");
    out.text(task.schritte);
    out.raw(",\n    \"skala\": ");
    out.text(task.skala);
    out.raw(",\n    \"spalten\": [\n");
    for (std::size_t i = 0; i < task.columns.size(); ++i) {
        const TaskColumn& column = task.columns[i];
        out.raw("        {\n            \"bis\": ");
        out.text(column.bis);
        out.raw(",\n            \"ds\": ");
        out.text(column.ds);
        out.raw(",\n            \"von\": ");
        out.text(column.von);
        out.raw(",\n            \"weg\": ");
        out.text(column.weg);
        out.raw(i + 1 < task.columns.size() ? "\n        },\n" : "\n        }\n");
    }
    out.raw("    ],\n    \"version\": ");
    out.number(kTaskVersion);
    out.raw(",\n    \"ziel\": {\n        \"x\": ");
    out.text(task.zielX);
    out.raw(",\n        \"y\": ");
    out.text(task.zielY);
    out.raw("\n    }\n}\n");
    return out.finish();
}

QByteArray writeTask(const Task& task)
{
    QByteArray bytes;
    writeTask(task, [&bytes](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    return bytes;
}

}  // namespace korvanta
