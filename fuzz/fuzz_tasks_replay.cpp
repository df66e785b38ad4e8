// Runs the task reader's fuzz target over the corpus in fuzz/tasks/ and over seeded random changes
// of its files: bytes flipped, cut off, repeated, and JSON values swapped for values of another
// type. Files named gut-* must be accepted and files named kaputt-* refused. With file names on
// the command line, runs over those files only (a crash input found by the fuzzer).
#include "lesson/task_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void run(const QByteArray& bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           std::size_t(bytes.size()));
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz_tasks_replay: cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    return file.readAll();
}

// A JSON value of a random type, sometimes one that is valid somewhere in a task.
QJsonValue randomValue(std::mt19937& random)
{
    switch (random() % 8) {
    case 0:
        return QJsonValue(double(int(random() % 200) - 50) / 2);
    case 1:
        return QJsonValue(bool(random() % 2));
    case 2:
        return QJsonValue();
    case 3:
        return QJsonArray{QStringLiteral("  1.   0 1"), 3};
    case 4:
        return QJsonObject{{QStringLiteral("x"), QStringLiteral("1")}};
    case 5:
        return QString(int(random() % 1100), QLatin1Char('7'));
    case 6:
        return QString::number(int(random() % 120) - 10);
    default:
        return QStringLiteral("\u00e4\u0001\"");
    }
}

// One field somewhere in the task (the top object, a column or the target) swapped or removed.
QByteArray changeField(const QByteArray& bytes, std::mt19937& random)
{
    QJsonObject root = QJsonDocument::fromJson(bytes).object();
    if (root.isEmpty())
        return bytes;
    const QStringList keys = root.keys();
    const QString key = keys[int(random() % keys.size())];
    if (key == QLatin1String("spalten") && random() % 2) {
        QJsonArray columns = root[key].toArray();
        if (!columns.isEmpty()) {
            const int i = int(random() % columns.size());
            QJsonObject column = columns[i].toObject();
            const QStringList names{"von", "bis", "weg", "ds"};
            const QString name = names[int(random() % names.size())];
            if (random() % 4 == 0)
                column.remove(name);
            else
                column[name] = randomValue(random);
            columns[i] = column;
            root[key] = columns;
        }
    } else if (random() % 5 == 0) {
        root.remove(key);
    } else {
        root[key] = randomValue(random);
    }
    return QJsonDocument(root).toJson(random() % 2 ? QJsonDocument::Compact : QJsonDocument::Indented);
}

QByteArray changeBytes(QByteArray bytes, std::mt19937& random)
{
    if (bytes.isEmpty())
        return bytes;
    switch (random() % 4) {
    case 0:  // some bytes replaced
        for (int k = int(random() % 8); k >= 0; --k)
            bytes[qsizetype(random() % std::uint32_t(bytes.size()))] = char(random() % 256);
        return bytes;
    case 1:  // cut off
        return bytes.left(qsizetype(random() % std::uint32_t(bytes.size())));
    case 2: {  // a piece repeated
        const qsizetype from = qsizetype(random() % std::uint32_t(bytes.size()));
        return bytes.insert(from, bytes.mid(from, qsizetype(random() % 64)));
    }
    default:  // JSON punctuation inserted
        return bytes.insert(qsizetype(random() % std::uint32_t(bytes.size())), "{}[],:\""[random() % 7]);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            run(contentOf(QString::fromLocal8Bit(argv[i])));
        return 0;
    }

    const QDir corpus(QStringLiteral(KORVANTA_TASK_CORPUS));
    std::vector<QByteArray> files;
    for (const QString& name : corpus.entryList({QStringLiteral("*.korvanta")}, QDir::Files, QDir::Name)) {
        const QByteArray bytes = contentOf(corpus.filePath(name));
        const bool accepted = korvanta::readTask(bytes).task.has_value();
        if (name.startsWith(QLatin1String("gut-")) != accepted) {
            std::fprintf(stderr, "fuzz_tasks_replay: %s is %s\n", qPrintable(name),
                         accepted ? "accepted" : "refused");
            return 1;
        }
        run(bytes);
        files.push_back(bytes);
    }
    if (files.empty()) {
        std::fprintf(stderr, "fuzz_tasks_replay: no files in %s\n", KORVANTA_TASK_CORPUS);
        return 2;
    }

    std::mt19937 random(20261218);
    constexpr int inputs = 20000;
    for (int k = 0; k < inputs; ++k) {
        const QByteArray& file = files[random() % files.size()];
        run(k % 2 ? changeField(file, random) : changeBytes(file, random));
    }
    std::printf("%zu files and %d changed files checked\n", files.size(), inputs);
    return 0;
}
