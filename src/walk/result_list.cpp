// The result list of the target search: its rows in txtSammlung and their count in txtAnzahl.
#include "walk/result_list.h"

#include "toolkit/numbers.h"
#include "walk/step_table.h"

#include <QRegularExpression>

#include <algorithm>

namespace korvanta {

namespace {

// The row's parts: the number right-aligned in kNumberWidth characters (a longer number keeps
// every digit), kAfterNumber, the codes. Written by BeginRow and read by ReadRows.
constexpr int kNumberWidth = 3;
constexpr char16_t kAfterNumber[] = u".  ";

}  // namespace

void ResultList::MarkWrap()
{
    txtSammlung.append(u"Stop");
}

void ResultList::BeginRow(const StepTable& table)
{
    ++m_foundCount;
    const NumberText count = FormatSignedText(double(m_foundCount));
    txtAnzahl.setText(count.view());
    QString row;
    AppendField(row, count, kNumberWidth);
    row.append(kAfterNumber);
    const int last = table.last();
    for (int i = 0; i <= last; ++i)
        row.append(FormatSignedText(table.txtSchritt[i].number()).view());
    txtSammlung.append(row);
}

void ResultList::EndRow()
{
    txtSammlung.append(u"\r\n");
    if (onRowWritten)
        onRowWritten();
}

void ResultList::ClearResults()
{
    txtSammlung.setText(QString());
    m_foundCount = 0;
    txtAnzahl.setText(QString());
}

void ResultList::Restore(const QString& list, const QString& count, qint64 found)
{
    txtSammlung.setText(list);
    txtAnzahl.setText(count);
    m_foundCount = found;
}

// A row read back: "Stop" (only after a wrap), the row number right-aligned in three characters
// or all its digits when it has more, ".  ", then the codes as FormatSigned texts one after the
// other (" 1 0 3 2", "-1" without a blank in front).
std::vector<ListRow> ResultList::ReadRows(const QString& list)
{
    static const QRegularExpression rowForm(
        QStringLiteral("^((?:Stop)*)(.{%1}|\\d{%2,})(%3)(.*)$")
            .arg(kNumberWidth)
            .arg(kNumberWidth + 1)
            .arg(QRegularExpression::escape(QString::fromUtf16(kAfterNumber))));
    static const QRegularExpression codeForm(QStringLiteral("[ -](?:\\d+\\.?\\d*|\\.\\d+)(?:E[+-]\\d+)?"));
    std::vector<ListRow> rows;
    for (QStringView line : QStringView(list).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpressionMatch row = rowForm.match(line);
        if (!row.hasMatch())
            continue;
        ListRow read;
        read.stop = row.capturedLength(1) > 0;
        read.label = row.captured(2).trimmed() + row.captured(3).trimmed();
        read.codes = row.captured(4);
        // The codes must follow each other without a gap or anything else between them.
        qsizetype at = 0;
        for (const QRegularExpressionMatch& code : codeForm.globalMatch(read.codes)) {
            if (code.capturedStart() != at)
                break;
            read.values.push_back(ParseNumber(code.capturedView()));
            at = code.capturedEnd();
        }
        if (at != read.codes.size() || read.values.empty())
            continue;
        rows.push_back(std::move(read));
    }
    return rows;
}

ListedWalk ResultList::ReadWalk(const QString& line, int steps)
{
    ListedWalk walk;
    std::vector<ListRow> rows = ReadRows(line);
    if (rows.size() != 1)
        return walk;
    walk.row = std::move(rows.front());
    if (walk.row.stop)
        walk.refusal = ListedWalk::Refusal::AfterStop;
    else if (walk.row.values.size() != std::size_t(std::max(steps, 0)))
        walk.refusal = ListedWalk::Refusal::StepCount;
    else
        walk.refusal = ListedWalk::Refusal::None;
    return walk;
}

}  // namespace korvanta
