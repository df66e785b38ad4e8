// The cost of a key typed into the result list txtSammlung of a real window, by the length of the
// list: a short list and one of about 1,000,000 characters (rows as the search writes them), with
// the key at the end of the list and in its middle, and a Backspace at the end. Each figure is the
// mean time of a key press and release through the widget, the box taking the edit, and the
// refresh that follows the event, over many keys (the best of three rounds of 200). Beside each, a
// bare QPlainTextEdit given the same text: what Qt's widget costs alone.
#include "measure.h"

#include "app/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>

using namespace korvanta;

namespace {

// Rows of the result list as a search of 12 steps writes them, up to at least `length` characters.
QString ListOf(qsizetype length)
{
    QString list;
    for (int row = 1; list.size() < length; ++row)
        list += QStringLiteral("%1.   0 1 0 1 2 3 2 1 0 3 2 1\r\n").arg(row, 3);
    return list;
}

// Microseconds a key costs, as the mean over `keys` presses of `key` at a place in the list: the
// end, or the start of its middle line. With a box, the list is the box's text; without, a bare
// QPlainTextEdit of the same size is given the list, for what Qt's widget costs alone.
double MicrosecondsPerKey(MultiLineTextBox* box, QPlainTextEdit* bare, const QString& list,
                          QTextCursor::MoveOperation where, Qt::Key key, int keys)
{
    QPlainTextEdit* edit = bare;
    if (box) {
        box->setText(list);
        Refresher::flush();
        edit = box->textEdit();
    } else {
        bare->setPlainText(QString(list).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }
    edit->moveCursor(where);
    if (where == QTextCursor::Start) {
        // The middle of the list: the start of its middle block.
        QTextCursor cursor(edit->document()->findBlockByNumber(edit->document()->blockCount() / 2));
        edit->setTextCursor(cursor);
    }
    QTest::keyClick(edit, key);  // the first key may lay out more than the others
    // The best of three rounds: the machine's other work only ever adds to a round.
    double micros = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < keys; ++i)
            QTest::keyClick(edit, key);
        const double mean = double(timer.nsecsElapsed()) / 1000.0 / keys;
        micros = round == 0 ? mean : std::min(micros, mean);
    }
    if (box)
        bench::keep(box->text().size());
    return micros;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    QCoreApplication::processEvents();

    QPlainTextEdit bare;
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.setFont(form.txtSammlung.textEdit()->font());
    bare.resize(form.txtSammlung.textEdit()->size());
    bare.show();

    const int keys = 200;
    const qsizetype lengths[] = {100, 1000000};
    const struct {
        const char* name;
        QTextCursor::MoveOperation where;
        Qt::Key key;
    } edits[] = {{"letter at the end", QTextCursor::End, Qt::Key_A},
                 {"letter in the middle", QTextCursor::Start, Qt::Key_A},
                 {"Backspace at the end", QTextCursor::End, Qt::Key_Backspace}};
    std::printf("%-36s %14s %20s\n", "microseconds a key", "txtSammlung", "bare QPlainTextEdit");
    for (const qsizetype length : lengths) {
        const QString text = ListOf(length);
        for (const auto& edit : edits) {
            const QByteArray what =
                QStringLiteral("%1 chars, %2").arg(text.size()).arg(QLatin1String(edit.name)).toUtf8();
            const double box =
                MicrosecondsPerKey(&form.txtSammlung, nullptr, text, edit.where, edit.key, keys);
            const double plain = MicrosecondsPerKey(nullptr, &bare, text, edit.where, edit.key, keys);
            std::printf("%-36s %14.1f %20.1f\n", what.constData(), box, plain);
            std::fflush(stdout);
        }
    }
    return 0;
}
