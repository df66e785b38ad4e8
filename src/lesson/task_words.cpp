// The task of the window in German words, and the warning the lesson material opens over the
// window.
#include "lesson/task_words.h"

#include "lesson/lesson_texts.h"
#include "toolkit/numbers.h"
#include "walk/step_table.h"

#include <QMessageBox>

namespace korvanta {

namespace {

// "a", "a oder b", "a, b oder c": the alternatives joined as a sentence joins them.
QString Alternatives(const QStringList& names)
{
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(kListSeparator) + kLastAlternative + names.last();
}

}  // namespace

QStringList TaskWords(const LessonInputs& in)
{
    const StepTable& table = in.table;
    const std::array<QString, 4>& directionNames = in.directionNames;
    const int last = table.last();
    QStringList lengths;
    QStringList steps;
    for (int i = 0; i <= last; ++i) {
        const QString length = FormatPlain(table.txtds[i].number());
        lengths << length;
        QStringList names;
        for (int code = 0; code < int(directionNames.size()); ++code)
            if (table.AllowsCode(i, code))
                names << directionNames[std::size_t(code)].trimmed();
        steps << kTaskStep.arg(i + 1).arg(length, names.isEmpty() ? kTaskNoDirection : Alternatives(names));
    }
    QStringList words;
    words << kTaskSteps.arg(last + 1).arg(FormatPlain(in.txtZielx.number()),
                                          FormatPlain(in.txtZiely.number()));
    words << kTaskLengths.arg(lengths.join(kListSeparator));
    words << steps;
    return words;
}

void OpenWarning(QWidget& window, const QString& name, const QString& text, const QString& reason)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf16(kWindowTitle), text, QMessageBox::Ok,
                                &window);
    box->setObjectName(name);
    box->setInformativeText(reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace korvanta
