// The evaluation of the walk the step table describes, its endpoint and its log.
#include "walk/walker.h"

#include "toolkit/numbers.h"
#include "walk/tally_keeper.h"
#include "walk/walk_display.h"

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

Walker::Walker(StepTable& table, Boxes boxes, TallyKeeper& tally, WalkDisplay& display)
    : m_table(table),
      m_boxes(boxes),
      m_tally(tally),
      m_display(display)
{
}

QString Walker::lastStepText() const
{
    QString text;
    appendStepLabel(text, m_lastStepCode, m_lastStepLength);
    return text;
}

void Walker::Reset()
{
    m_curX = m_curY = 0;
    m_lastStepCode = -1;
    m_lastStepLength.clear();
    m_digitIndex = 0;
}

// Follows the active columns from the origin; with Logging, appends one entry per column: CR LF,
// the label of the step that moved last and the position after the column, each coordinate in a
// field of at least 3 characters.
template <bool Logging>
int Walker::FollowWalk(QString& entries, int& movedCode, const QString*& movedLength, double& x,
                       double& y) const
{
    // The running position is kept in locals and stored once at the end: the compiler has to
    // assume that a store to a double member may change the box numbers the loop reads.
    double px = 0;
    double py = 0;
    const int last = m_table.last();
    const StepTableRow& codes = m_table.txtSchritt;
    const StepTableRow& lengths = m_table.txtds;
    int movedColumn = -1;
    for (int i = 0; i <= last; ++i) {
        const double code = codes[i].number();
        if (MoveByCode(code, lengths[i].number(), px, py)) {
            movedColumn = i;
            movedCode = int(code);
            movedLength = &lengths[i].text();
        }
        if constexpr (Logging) {
            entries.append(QLatin1String("\r\n"));
            appendStepLabel(entries, movedCode, *movedLength);
            AppendField(entries, FormatSignedText(px), 3);
            AppendField(entries, FormatSignedText(py), 3);
        }
    }
    x = px;
    y = py;
    return movedColumn;
}

// Follows the walk of the active columns from the origin, writes its endpoint into txtxakt and
// txtyakt, logs every step while "Lauf zeigen" is ticked and counts the endpoint in the tally.
// Codes other than exactly 0, 1, 2, 3 move nothing and log the label of the last step that moved.
// While the log is held, the entries are owed instead of written.
void Walker::EvaluateWalk()
{
    double x = 0;
    double y = 0;
    // The step that moved last in this evaluation so far; its label replaces lastStepText when
    // the loop is done (copying the length text once instead of at every step).
    int movedCode = m_lastStepCode;
    const QString* movedLength = &m_lastStepLength;
    int movedColumn = -1;
    if (m_boxes.Check1.value() != 1) {
        movedColumn = FollowWalk<false>(m_logEntries, movedCode, movedLength, x, y);
    } else if (m_logHeld) {
        if (m_logOwed++ == 0) {
            m_owedStepCode = m_lastStepCode;
            m_owedStepLength = m_lastStepLength;
        }
        movedColumn = FollowWalk<false>(m_logEntries, movedCode, movedLength, x, y);
    } else {
        QString& entries = m_logEntries;
        entries.resize(0);
        movedColumn = FollowWalk<true>(entries, movedCode, movedLength, x, y);
        m_boxes.txtProtokoll.append(entries);
    }
    if (movedColumn >= 0)
        RememberStep(movedCode, movedColumn);
    ShowEndpoint(x, y);
    m_tally.CountEndpoint(m_curX, m_curY);
}

void Walker::EvaluateHeldWalkAgain()
{
    if (!m_logHeld || m_logOwed == 0 || m_boxes.Check1.value() != 1) {
        EvaluateWalk();
        return;
    }
    ++m_logOwed;
    m_tally.CountEndpoint(m_curX, m_curY);
}

// Each owed evaluation appends its entries, as it would have: the first starts from the label
// the steps had before it, each later one from the label the one before it left.
void Walker::PayLog()
{
    m_logHeld = false;
    if (m_logOwed == 0)
        return;
    int movedCode = m_owedStepCode;
    QString movedFrom = m_owedStepLength;
    const QString* movedLength = &movedFrom;
    double x = 0;
    double y = 0;
    for (int k = 0; k < m_logOwed; ++k) {
        QString& entries = m_logEntries;
        entries.resize(0);
        FollowWalk<true>(entries, movedCode, movedLength, x, y);
        m_boxes.txtProtokoll.append(entries);
    }
    m_logOwed = 0;
    m_owedStepLength.clear();
}

void Walker::EmptyLog()
{
    m_boxes.txtProtokoll.setText(QString());
    m_logOwed = 0;
}

// The step that moved last: its code and the length text of its column (copied only when it is
// another text than the one kept).
void Walker::RememberStep(int code, int column)
{
    m_lastStepCode = code;
    const QString& length = m_table.txtds[column].text();
    if (!m_lastStepLength.isSharedWith(length))
        m_lastStepLength = length;
}

// The endpoint of the walk evaluated last: curX, curY and their boxes.
void Walker::ShowEndpoint(double x, double y)
{
    m_curX = x;
    m_curY = y;
    m_boxes.txtxakt.setText(FormatSignedText(m_curX).view());
    m_boxes.txtyakt.setText(FormatSignedText(m_curY).view());
}

// The "x" at the log.
void Walker::ClearLog()
{
    EmptyLog();
}

// Shows columns 0..N of the step table and hides the others; hidden columns keep their texts.
void Walker::ShowStepColumns()
{
    const int last = m_table.last();
    for (int i = 0; i < kStepColumns; ++i) {
        const bool active = i <= last;
        m_table.txtVon[i].setVisible(active);
        m_table.txtBis[i].setVisible(active);
        m_table.txtSchritt[i].setVisible(active);
        m_table.txtds[i].setVisible(active);
    }
}

}  // namespace korvanta
