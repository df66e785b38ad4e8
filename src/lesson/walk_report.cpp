// The walks of the table sorted by shape, in words.
#include "lesson/walk_report.h"

#include "lesson/count_window_texts.h"
#include "walk/result_list.h"
#include "walk/step_table.h"
#include "walk/walk_count.h"

#include <algorithm>
#include <array>

namespace korvanta {

namespace {

// The names of the motions 1..7 (the identity has none).
const std::array<const QString*, kMotions> kMotionNames = {
    nullptr,           &kSymmetryQuarterTurn, &kSymmetryHalfTurn, &kSymmetryThreeQuarterTurn,
    &kSymmetryLeftRight, &kSymmetryUpDown,    &kSymmetryDiagonal, &kSymmetryAntiDiagonal,
};

// units / 10^digits as an exact decimal text, trailing zeros of the fraction dropped.
QString DecimalText(__int128 units, int digits)
{
    const bool negative = units < 0;
    // The sign is taken off first so that the digit loop sees only a magnitude. Negating is
    // defined for the values passed here, which are 64-bit numbers or five times one, far from the
    // lowest __int128.
    unsigned __int128 magnitude = negative ? (unsigned __int128)(-units) : (unsigned __int128)units;
    QString text;
    int written = 0;
    // Digits come out lowest first, and the loop runs on past a magnitude of 0 until the fraction
    // is full. With units 5 and digits 2 it builds "5", "05", then ".05". Being a do loop, it
    // still writes one "0" for zero units.
    do {
        text.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
        ++written;
        // With digits 0 this never holds, because written is already 1 here, so whole numbers get
        // no point.
        if (written == digits)
            text.prepend(QLatin1Char('.'));
    } while (magnitude > 0 || written < digits);
    if (text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('0'));
    // Zeros are dropped only behind a point: "2.50" becomes "2.5" and "12.00" becomes "12", while
    // a whole "120" keeps its zero.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return negative ? QLatin1Char('-') + text : text;
}

// The exponent of a scale that is a power of ten: 1 gives 0, 100 gives 2. The decimal texts are
// exact only for such scales.
int DigitsOf(std::int64_t scale)
{
    int digits = 0;
    for (; scale > 1; scale /= 10)
        ++digits;
    return digits;
}

}  // namespace

std::optional<ScaledLengths> TableLengths(const StepTable& table)
{
    std::vector<double> lengths;
    for (int i = 0; i <= table.last(); ++i)
        lengths.push_back(table.txtds[i].number());
    return ScaleLengths(lengths);
}

std::vector<std::int64_t> ShapeCodes(const std::vector<double>& codes)
{
    std::vector<std::int64_t> whole;
    whole.reserve(codes.size());
    // Comparing before casting sends 1.5, a NaN or a huge value to 4, so no double outside the
    // integer's range is ever converted.
    for (double code : codes)
        whole.push_back(code == 0 || code == 1 || code == 2 || code == 3 ? std::int64_t(code) : 4);
    return whole;
}

std::optional<SortedWalks> SortListRows(const StepTable& table, const QString& list)
{
    const std::optional<ScaledLengths> lengths = TableLengths(table);
    if (!lengths)
        return std::nullopt;
    SortedWalks sorted;
    sorted.lengths = *lengths;
    // Line breaks are counted on the raw text, so an overlong list is turned away before the cost
    // of parsing it. The lengths are already set in that result.
    const qsizetype lines = list.count(QLatin1Char('\n'));
    if (lines > qsizetype(kMaxListedWalks)) {
        sorted.tooManyLines = lines;
        return sorted;
    }
    const std::size_t steps = std::size_t(table.last() + 1);
    std::vector<std::vector<std::int64_t>> walks;
    for (ListRow& row : ResultList::ReadRows(list)) {
        // Skipping happens before anything is appended, which keeps labels, codes and walks
        // parallel: index i means the same walk in each.
        if (row.stop || row.values.size() != steps) {
            ++sorted.skippedRows;
            continue;
        }
        sorted.labels.push_back(row.label);
        walks.push_back(ShapeCodes(row.values));
        // The values are moved out last, after ShapeCodes has read them.
        sorted.codes.push_back(std::move(row.values));
    }
    sorted.sorting = SortWalks(walks, sorted.lengths.lengths);
    return sorted;
}

// No walk is skipped or measured against the lengths here, unlike in SortListRows; the caller
// provides one code per length.
SortedWalks SortGivenWalks(const ScaledLengths& lengths, const std::vector<std::vector<double>>& codes)
{
    SortedWalks sorted;
    sorted.lengths = lengths;
    sorted.codes = codes;
    std::vector<std::vector<std::int64_t>> walks;
    walks.reserve(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        sorted.labels.push_back(QString::number(i + 1));
        walks.push_back(ShapeCodes(codes[i]));
    }
    sorted.sorting = SortWalks(walks, lengths.lengths);
    return sorted;
}

QString ScaledText(std::int64_t units, std::int64_t scale)
{
    return DecimalText(units, DigitsOf(scale));
}

// Twice the area over scale²: five times it over 10^(2 digits + 1).
QString AreaText(std::int64_t twiceArea, std::int64_t scale)
{
    // Widening comes before the multiplication, so five times a large area cannot overflow 64
    // bits. For example, twiceArea 3 at scale 1 gives 15 with one digit, "1.5".
    return DecimalText(__int128(twiceArea) * 5, 2 * DigitsOf(scale) + 1);
}

QString JoinsText(std::uint16_t joins)
{
    QStringList names;
    // Starts at 1 because symmetry 0 is the identity, whose entry in kMotionNames is null and must
    // not be dereferenced.
    for (int symmetry = 1; symmetry < kSymmetries; ++symmetry) {
        if (!(joins & (1u << symmetry)))
            continue;
        // The low bits hold the motion, with or without the backwards part.
        const int motion = symmetry & (kMotions - 1);
        if (symmetry < kBackwards)
            names << *kMotionNames[std::size_t(motion)];
        else if (motion == kIdentity)
            names << kSymmetryBackwards;
        else
            names << kSymmetryBackwardsAnd.arg(*kMotionNames[std::size_t(motion)]);
    }
    return names.isEmpty() ? kSymmetryNone : names.join(kSymmetrySeparator);
}

QStringList SortingLines(const WalkSorting& sorting, std::int64_t scale)
{
    QStringList lines;
    lines << kLineClasses.arg(sorting.classCount);
    // The union over the classes: a symmetry is named once if at least one class joins walks by
    // it.
    std::uint16_t joins = 0;
    for (const WalkClass& walkClass : sorting.classes)
        joins |= walkClass.joins;
    if (joins != 0)
        lines << kLineJoins.arg(JoinsText(joins));
    lines << kLineSimpleWalks.arg(sorting.kreuzungsfreiWalks()) << kLineSimpleClasses.arg(sorting.kreuzungsfreiClasses());
    // Past this point at least one walk is closed, so the starting values of shortest and longest
    // get replaced.
    if (sorting.closedWalks == 0)
        return lines;
    lines << kLineClosedWalks.arg(sorting.closedWalks);
    std::int64_t shortest = INT64_MAX;
    std::int64_t longest = 0;
    for (const WalkShape& shape : sorting.shapes) {
        if (!shape.closed)
            continue;
        shortest = std::min(shortest, shape.perimeter);
        longest = std::max(longest, shape.perimeter);
    }
    lines << kLinePerimeter.arg(shortest == longest
                                    ? ScaledText(shortest, scale)
                                    : kPerimeterRange.arg(ScaledText(shortest, scale), ScaledText(longest, scale)));
    if (sorting.smallest && sorting.largest) {
        lines << kLineSmallestArea.arg(AreaText(sorting.smallest->twiceArea, scale))
                     .arg(sorting.smallest->walks)
                     .arg(sorting.smallest->classes)
              << kLineLargestArea.arg(AreaText(sorting.largest->twiceArea, scale))
                     .arg(sorting.largest->walks)
                     .arg(sorting.largest->classes)
              << kLineDifferentAreas.arg(sorting.differentAreas);
    }
    return lines;
}

}  // namespace korvanta
