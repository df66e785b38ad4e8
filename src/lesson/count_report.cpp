// The lines of "korvanta --zaehlen".
#include "lesson/count_report.h"

#include "lesson/count_window_texts.h"
#include "lesson/lesson_texts.h"
#include "lesson/walk_report.h"
#include "walk/walk_count.h"

#include <QFile>
#include <QFileInfo>

namespace korvanta {

namespace {

// The walks of the whole cycle that end at the target sorted by shape, when they are few enough to
// list: the lines of the window's sorting of the whole cycle, or why there are none.
QStringList SortingReport(const CountTable& table, const CountResult& count)
{
    // No line is added here, since the caller has already given the reason why no walk arrives.
    if (count.wholeCycle == 0)
        return {};
    if (count.wholeCycle > kMaxListedWalks)
        return {kLineTooMany.arg(CountDigits(count.wholeCycle)).arg(kMaxListedWalks)};
    std::vector<double> lengths;
    // last() is the index of the last step in use, hence `<=`: with last() == 2 the lengths of
    // columns 0, 1 and 2 are taken and later columns stay out of the scale.
    for (int i = 0; i <= table.last(); ++i)
        lengths.push_back(table.columns[std::size_t(i)].length);
    const std::optional<ScaledLengths> scaled = ScaleLengths(lengths);
    if (!scaled)
        return {kLineNoDecimals};
    const WalkListing listing = ListWalksToTarget(table, kMaxListedWalks);
    if (listing.status != CountStatus::Done || listing.tooMany)
        return {listing.problem};
    return SortingLines(SortGivenWalks(*scaled, listing.walks).sorting, scaled->scale);
}

}  // namespace

// Takes the task's texts as they are and leaves their reading to CountTableFromTexts. A table that
// cannot be counted ends with status 1, the reason in `err` and no lines at all, so standard
// output never holds half a report.
CountReport CountReportOfTask(const Task& task)
{
    std::array<CountColumnTexts, kStepColumns> columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TaskColumn& c = task.columns[i];
        columns[i] = {c.von, c.bis, c.weg, c.ds};
    }
    const CountTable table = CountTableFromTexts(task.n, columns, task.zielX, task.zielY);
    CountReport report;
    const CountResult count = CountWalks(table);
    if (count.status != CountStatus::Done) {
        report.exitCode = 1;
        report.err = kCountNotCounted.arg(count.problem);
        return report;
    }
    report.lines << kCountWholeCycle.arg(CountDigits(count.wholeCycle))
                 << kCountFromCurrent.arg(CountDigits(count.fromCurrent))
                 << kCountCombinations.arg(CountDigits(count.combinations));
    if (count.wholeCycle == 0 || count.fromCurrent == 0)
        report.lines << kCountWhyNot.arg(WhyNoWalk(table, count));
    // Appends the lines one by one; an empty list adds nothing, not even a blank line.
    report.lines << SortingReport(table, count);
    return report;
}

// Collects the first obstacle in `problem` and goes on to the next stage only while it is empty.
// Each way of failing to get a task ends with status 2; once a task is read, CountReportOfTask
// decides the status.
CountReport CountReportOfFile(const QString& path)
{
    const QFileInfo info(path);
    QString problem;
    QByteArray bytes;
    if (!info.exists())
        problem = kCountFileMissing;
    else if (info.isDir())
        problem = kCountFileIsFolder;
    else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            problem = kCountFileUnreadable;
        else {
            // One byte beyond the limit is enough for readTask to refuse a file that is too large.
            bytes = file.read(kMaxTaskFileBytes + 1);
            // read() hands back fewer bytes or none when it fails, which looks like a short file.
            // Asking for the error keeps a partly read file from being taken for the whole task.
            if (file.error() != QFileDevice::NoError)
                problem = kCountFileReadError;
        }
    }
    if (problem.isEmpty()) {
        TaskReading reading = readTask(bytes);
        if (reading.task)
            return CountReportOfTask(*reading.task);
        // Content that is no task gets a sentence naming the path, followed by the reason, and
        // leaves with the program's name in front. Other reasons go into the "cannot open"
        // sentence at the end, which adds the path itself.
        problem = reading.notATask ? kNotATask.arg(path) + QLatin1Char(' ') + reading.problem : reading.problem;
        if (reading.notATask) {
            CountReport report;
            report.exitCode = 2;
            report.err = QStringLiteral("korvanta: ") + problem;
            return report;
        }
    }
    CountReport report;
    report.exitCode = 2;
    report.err = kCountCannotOpen.arg(path, problem);
    return report;
}

}  // namespace korvanta
