// The walks of the table sorted by shape, in words: which rows of the result list (or which walks
// of the whole cycle) cross or touch themselves, their classes, areas and perimeters, read from
// the window's boxes and told in the lines that the "Auswerten" window and `korvanta --zaehlen`
// show. No widgets.
#pragma once

#include "walk/walk_shape.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvanta {

class StepTable;

// Walks sorted by shape, with what the window shows of each.
struct SortedWalks {
    ScaledLengths lengths;                      // the lengths of the active columns, scaled
    std::vector<QString> labels;                // each walk's number: the list's "1.", or 1, 2, … of the cycle
    std::vector<std::vector<double>> codes;     // each walk's codes as the table holds them
    WalkSorting sorting;
    int skippedRows = 0;                        // rows of the list that are no walk of the table
    qsizetype tooManyLines = 0;  // a list of more lines than are sorted: their number, nothing sorted
};

// The lengths of the active columns 0..N, scaled to whole numbers; nothing when they cannot be
// (ScaleLengths).
std::optional<ScaledLengths> TableLengths(const StepTable& table);

// A walk's codes as WalkShape takes them: a code that is no whole number 0..3 moves nothing and
// becomes 4.
std::vector<std::int64_t> ShapeCodes(const std::vector<double>& codes);

// The rows of the result list whose codes fill the table's active columns, and that do not follow
// "Stop", sorted over the table's lengths; nothing when the lengths cannot be scaled. A list of
// more lines than kMaxListedWalks (walk_count.h) is not read at all: only its number of lines is
// told.
std::optional<SortedWalks> SortListRows(const StepTable& table, const QString& list);
// Walks given by their codes (e.g. every walk of the cycle to the target), numbered 1, 2, …
SortedWalks SortGivenWalks(const ScaledLengths& lengths, const std::vector<std::vector<double>>& codes);

// A number of scaled units, and an area given twice in scaled units squared, as exact decimal
// texts with "." ("12", "2.5").
QString ScaledText(std::int64_t units, std::int64_t scale);
QString AreaText(std::int64_t twiceArea, std::int64_t scale);
// The symmetries a class joins, in words ("Spiegelung links–rechts, halbe Drehung"); kSymmetryNone
// for none.
QString JoinsText(std::uint16_t joins);

// The lines that tell how the walks sort: classes, kreuzungsfrei walks and classes, and, where
// there are closed walks, their perimeter and the smallest and largest area.
QStringList SortingLines(const WalkSorting& sorting, std::int64_t scale);

}  // namespace korvanta
