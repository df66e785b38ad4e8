// The step table and the evaluation of the walk it describes.
#include "app/form1.h"
#include "toolkit/numbers.h"
#include "walk/step_table.h"

namespace korvanta {

namespace {

// Appends the label of a step that moved with this code and length text.
void appendStepLabel(QString& text, int code, const QString& length)
{
    switch (code) {
    case 0:
        text.append(QLatin1String("(-")).append(length).append(QLatin1String(", 0)"));
        break;
    case 1:
        text.append(QLatin1String("(+")).append(length).append(QLatin1String(", 0)"));
        break;
    case 2:
        text.append(QLatin1String("(0, -")).append(length).append(QLatin1Char(')'));
        break;
    case 3:
        text.append(QLatin1String("(0, +")).append(length).append(QLatin1Char(')'));
        break;
    default:
        break;
    }
}

}  // namespace

QString Form1::lastStepText() const
{
    QString text;
    appendStepLabel(text, lastStepCode, lastStepLength);
    return text;
}

// Follows the walk of the active columns from the origin, writes its endpoint into txtxakt and
// txtyakt, logs every step while "Lauf zeigen" is ticked and counts the endpoint in the tally.
// Codes other than exactly 0, 1, 2, 3 move nothing and log the label of the last step that moved.
void Form1::EvaluateWalk()
{
    // The running position is kept in locals and stored once at the end: the compiler has to
    // assume that a store to a double member may change the box numbers the loop reads.
    double x = 0;
    double y = 0;
    const int last = LastActiveColumn(txtN.number(), kStepColumns);
    const bool logging = Check1.value() == 1;
    // The step that moved last in this evaluation so far; its label replaces lastStepText when
    // the loop is done (copying the length text once instead of at every step).
    int movedColumn = -1;
    int movedCode = lastStepCode;
    const QString* movedLength = &lastStepLength;
    QString& entries = m_logEntries;
    entries.resize(0);
    for (int i = 0; i <= last; ++i) {
        const double code = txtSchritt[i].number();
        if (MoveByCode(code, txtds[i].number(), x, y)) {
            movedColumn = i;
            movedCode = int(code);
            movedLength = &txtds[i].text();
        }
        if (logging) {
            entries.append(QLatin1String("\r\n"));
            appendStepLabel(entries, movedCode, *movedLength);
            AppendField(entries, FormatSignedText(x), 3);
            AppendField(entries, FormatSignedText(y), 3);
        }
    }
    if (movedColumn >= 0)
        RememberStep(movedCode, movedColumn);
    if (logging)
        txtProtokoll.append(entries);
    ShowEndpoint(x, y);
    CountEndpoint(curX, curY);
}

// The step that moved last: its code and the length text of its column (copied only when it is
// another text than the one kept).
void Form1::RememberStep(int code, int column)
{
    lastStepCode = code;
    if (!lastStepLength.isSharedWith(txtds[column].text()))
        lastStepLength = txtds[column].text();
}

// The endpoint of the walk evaluated last: curX, curY and their boxes.
void Form1::ShowEndpoint(double x, double y)
{
    curX = x;
    curY = y;
    txtxakt.setText(FormatSignedText(curX).view());
    txtyakt.setText(FormatSignedText(curY).view());
}

// The "x" at the log.
void Form1::ClearLog()
{
    txtProtokoll.setText(QString());
}

// Shows columns 0..N of the step table and hides the others; hidden columns keep their texts.
void Form1::ShowStepColumns()
{
    const int last = LastActiveColumn(txtN.number(), kStepColumns);
    for (int i = 0; i < kStepColumns; ++i) {
        const bool active = i <= last;
        txtVon[i].setVisible(active);
        txtBis[i].setVisible(active);
        txtSchritt[i].setVisible(active);
        txtds[i].setVisible(active);
    }
}

}  // namespace korvanta
