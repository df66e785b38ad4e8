// The task of the window as sentences a class reads: how many steps of which lengths, from the
// origin to the target, and which way each step may go, with the turn of 90° said as such.
#include "lesson/worksheet_words.h"

#include "lesson/worksheet_texts.h"
#include "walk/step_table.h"

#include <QLocale>

#include <algorithm>

namespace korvanta {

namespace {

// The bits sit at 1 << code, the layout ShapeOfTask builds, so codes 0 and 1 make the horizontal
// pair and codes 2 and 3 the vertical one.
constexpr DirectionSet kHorizontal = 0b0011;  // left, right
constexpr DirectionSet kVertical = 0b1100;    // down, up

// "a", "a und b", "a, b und c" (or "oder").
QString Joined(const QStringList& items, const QString& last)
{
    // value(0) gives an empty string for an empty list, so last() below is reached only with two
    // items or more.
    if (items.size() < 2)
        return items.value(0);
    // `last` goes in as it is, so it has to bring its own blanks.
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + last + items.last();
}

// "nach links oder nach rechts"; empty for no direction.
QString Ways(DirectionSet set, const std::array<QString, 4>& names)
{
    QStringList ways;
    for (int code = 0; code < 4; ++code)
        if (set & (1u << code))
            ways << names[std::size_t(code)].trimmed();
    return Joined(ways, kWordsOr);
}

// "geht nach links oder nach rechts" or "bleibt stehen"; plural "gehen …"/"bleiben stehen".
QString Goes(DirectionSet set, const std::array<QString, 4>& names, bool plural)
{
    // An empty set means the step stands still; without this case Ways would leave a gap in the
    // sentence.
    if (set == 0)
        return plural ? kWordsStayMany : kWordsStayOne;
    return (plural ? kWordsGoMany : kWordsGoOne).arg(Ways(set, names));
}

// Picks the shortest wording that is true: 1, 2, 3 reads as natural lengths, 2, 2, 2 as equal
// ones, and 1, 3 is listed one by one. TaskSentences returns before calling this when there are no
// steps.
QString Lengths(const std::vector<double>& lengths)
{
    const std::size_t n = lengths.size();
    if (n == 1)
        return kWordsOneStep.arg(GermanNumber(lengths[0]));
    bool natural = true;
    bool same = true;
    for (std::size_t i = 0; i < n; ++i) {
        // The comparison is exact, so a length slightly off its whole number sends the sheet to
        // the full list.
        natural = natural && lengths[i] == double(i + 1);
        same = same && lengths[i] == lengths[0];
    }
    if (natural)
        return (n == 2 ? kWordsNaturalTwo : kWordsNatural).arg(n);
    if (same)
        return kWordsSameLength.arg(n).arg(GermanNumber(lengths[0]));
    QStringList each;
    for (double length : lengths)
        each << GermanNumber(length);
    return kWordsLengths.arg(n).arg(Joined(each, kWordsAnd));
}

// Whether the steps alternate between a set of horizontal and one of vertical directions.
bool Turns(const std::vector<DirectionSet>& sets)
{
    if (sets.size() < 2)
        return false;
    const DirectionSet first = sets[0];
    const DirectionSet second = sets[1];
    const bool across = (first & kVertical) == 0 && (second & kHorizontal) == 0;
    const bool upDown = (first & kHorizontal) == 0 && (second & kVertical) == 0;
    // An empty set passes both mask tests above, but a step that stands still makes no turn.
    if (first == 0 || second == 0 || !(across || upDown))
        return false;
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i] != (i % 2 == 0 ? first : second))
            return false;
    return true;
}

}  // namespace

TaskShape ShapeOfTask(const StepTable& table, double targetX, double targetY)
{
    TaskShape task;
    task.targetX = targetX;
    task.targetY = targetY;
    // last() is itself an active column, hence <=. Both vectors grow together, so one index means
    // the same step in each.
    for (int i = 0; i <= table.last(); ++i) {
        task.lengths.push_back(table.txtds[i].number());
        DirectionSet set = 0;
        for (int code = 0; code < 4; ++code)
            if (table.AllowsCode(i, code))
                set |= 1u << code;
        task.directions.push_back(set);
    }
    return task;
}

QStringList TaskSentences(const TaskShape& task, const std::array<QString, 4>& names)
{
    QStringList sentences;
    const std::vector<DirectionSet>& sets = task.directions;
    if (sets.empty()) {
        sentences << kWordsNoSteps;
        return sentences;
    }
    sentences << kWordsFind.arg(Lengths(task.lengths), GermanNumber(task.targetX),
                                GermanNumber(task.targetY));

    QStringList ways;
    const bool allSame = std::all_of(sets.begin(), sets.end(), [&](DirectionSet s) { return s == sets[0]; });
    // This case goes before allSame, which is also true for a single step.
    if (sets.size() == 1) {
        ways << kWordsTheStep.arg(Goes(sets[0], names, false));
    } else if (allSame) {
        ways << kWordsEveryStep.arg(Goes(sets[0], names, false));
    } else if (Turns(sets)) {
        // When both axes are fully open, the first step and the turn say everything: 0b0011 |
        // 0b1100 is 0b1111. With 0b0001 and 0b1100 the result is 0b1101, so both sets must be
        // named.
        const bool full = (sets[0] == kHorizontal || sets[0] == kVertical) && (sets[1] | sets[0]) == 0b1111;
        if (full)
            ways << kWordsFirstStep.arg(Goes(sets[0], names, false));
        else
            ways << kWordsOddEven.arg(Ways(sets[0], names), Ways(sets[1], names));
        ways << kWordsTurn;
    } else {
        // Runs of steps that may go the same ways, one sentence each.
        std::size_t from = 0;
        // Sets A, A, A, B give a run from index 0 to 2, told as steps 1 to 3, and then step 4
        // alone.
        while (from < sets.size()) {
            std::size_t to = from;
            while (to + 1 < sets.size() && sets[to + 1] == sets[from])
                ++to;
            if (to == from)
                ways << kWordsStepN.arg(from + 1).arg(Goes(sets[from], names, false));
            else if (to == from + 1)
                ways << kWordsStepsTwo.arg(from + 1).arg(to + 1).arg(Goes(sets[from], names, true));
            else
                ways << kWordsStepsRun.arg(from + 1).arg(to + 1).arg(Goes(sets[from], names, true));
            from = to + 1;
        }
    }
    sentences << ways.join(QLatin1Char(' '));
    return sentences;
}

QString GermanNumber(double value)
{
    // The locale is fixed, so the sheet reads the same whatever the system's language.
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    // Negative zero compares equal to 0, so the assignment drops its sign.
    if (value == 0)
        value = 0;  // no "-0"
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0,3".
    return german.toString(value, 'g', 15);
}

QString ArrowsOf(const std::vector<int>& codes)
{
    // Indexed by direction code, so the order must stay left, right, down, up.
    static const char16_t arrows[] = {u'←', u'→', u'↓', u'↑'};
    QString out;
    out.reserve(qsizetype(codes.size()) * 2);
    for (int code : codes) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        // Any other code becomes a dot, which keeps one sign per step.
        out += QChar(code >= 0 && code < 4 ? arrows[code] : u'·');
    }
    return out;
}

QString CodesOf(const std::vector<int>& codes)
{
    QString out;
    out.reserve(qsizetype(codes.size()) * 2);
    for (int code : codes) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        // Single digits skip the number conversion; negative codes and those above 9 need it.
        if (code >= 0 && code <= 9)
            out += QChar(u'0' + code);
        else
            out += QString::number(code);
    }
    return out;
}

}  // namespace korvanta
