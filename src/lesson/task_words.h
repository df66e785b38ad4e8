// What the lesson material reads of the window (the task, the result list, the drawing), and the
// task in German words: the number of steps, the target, the lengths and the directions each step
// may take. The words head the copied result list and the worksheet.
#pragma once

#include "lesson/remembered.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/text_box.h"

#include <QString>
#include <QStringList>

#include <array>

class QWidget;

namespace korvanta {

class StepTable;

struct LessonInputs {
    QWidget& window;  // the parent of the lesson's dialogs and messages
    const StepTable& table;
    const TextBox& txtZielx;
    const TextBox& txtZiely;
    const MultiLineTextBox& txtSammlung;
    DrawingSurface& picWeg;
    const std::array<QString, 4>& directionNames;  // the comment box's names of the directions
    Remembered& remembered;                        // the folders the file dialogs start in
};

// One line per item: the task with its number of steps and its target, the lengths, then each
// active step with its length and the names of the directions it may take.
QStringList TaskWords(const LessonInputs& inputs);

// A warning over the window that does not hold up the caller (a search goes on): the box is
// window-modal, titled with the program's name, opened and left to the event loop, deletes itself
// when closed, and is found by its objectName. A reason, when given, stands under the text.
void OpenWarning(QWidget& window, const QString& name, const QString& text, const QString& reason = {});

}  // namespace korvanta
