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

// The length of the code at the start of `text`, as FormatSigned writes one: " " or "-", digits
// with an optional "." and fraction (or "." and digits), an optional exponent ("E+20"); 0 when
// no code stands there.
qsizetype CodeLength(QStringView text)
{
    auto digitsFrom = [text](qsizetype at) {
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        return at;
    };
    if (text.isEmpty() || (text[0] != u' ' && text[0] != u'-'))
        return 0;
    qsizetype at = digitsFrom(1);
    if (at > 1) {
        if (at < text.size() && text[at] == u'.')
            at = digitsFrom(at + 1);
    } else if (text.size() > 1 && text[1] == u'.' && digitsFrom(2) > 2) {
        at = digitsFrom(2);
    } else {
        return 0;
    }
    if (at + 2 < text.size() && text[at] == u'E' && (text[at + 1] == u'+' || text[at + 1] == u'-')
        && text[at + 2] >= u'0' && text[at + 2] <= u'9')
        at = digitsFrom(at + 2);
    return at;
}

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
        const QStringView codes(read.codes);
        qsizetype at = 0;
        while (at < codes.size()) {
            const qsizetype length = CodeLength(codes.sliced(at));
            if (length == 0)
                break;
            read.values.push_back(ParseNumber(codes.sliced(at, length)));
            at += length;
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
