// The worksheet's words: the task as German sentences built from the step table, the key of the
// direction codes, a walk's codes as arrows, and numbers written as a German school book writes
// them ("0,5", "(3 | -2)").
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace korvanta {

class StepTable;

// The allowed direction codes of one step as bits: 1 << code for code 0..3.
using DirectionSet = unsigned;

// What the task's sentences are made of, read from the window or given by a test.
struct TaskShape {
    std::vector<double> lengths;           // one per step
    std::vector<DirectionSet> directions;  // one per step
    double targetX = 0;
    double targetY = 0;
};

TaskShape ShapeOfTask(const StepTable& table, double targetX, double targetY);

// The task in sentences, one paragraph each: the steps and their lengths, where the walk starts
// and ends, which way each step may go. `names` are the directions of codes 0..3 ("nach links").
QStringList TaskSentences(const TaskShape& task, const std::array<QString, 4>& names);

// A number as German texts write it: a decimal comma, no group separator.
QString GermanNumber(double value);

// The codes 0..3 as arrows, separated by blanks.
QString ArrowsOf(const std::vector<int>& codes);
// The codes separated by blanks.
QString CodesOf(const std::vector<int>& codes);

}  // namespace korvanta
