// The board view: the drawing on the whole screen, the step written large, the walks compared.
#include "lesson/board_window.h"

#include "hints/hint_texts.h"
#include "lesson/board_texts.h"
#include "toolkit/accessible_role.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/text_box.h"
#include "walk/result_list.h"
#include "walk/step_table.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace korvanta {

// The drawing's widget: paints the board's picture, drawn anew whenever its size changes.
class BoardDrawing : public QWidget {
public:
    explicit BoardDrawing(BoardWindow* board)
        : QWidget(board),
          m_board(board)
    {
        // Qt does not erase the widget before painting, so the image has to cover all of it; the
        // size check in paintEvent sees to that.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // A picture whose pixel ratio or size no longer fits the widget is drawn again before it is
    // painted. At ratio 1.25, a widget of 1580 x 1080 needs an image of 1975 x 1350 pixels.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QImage& image = m_board->m_picture.image();
        if (image.devicePixelRatio() != devicePixelRatioF()
            || image.size() != (QSizeF(size()) * devicePixelRatioF()).toSize())
            m_board->redraw();
        // The image is fetched again because redraw() may just have replaced the one compared
        // above.
        painter.drawImage(QPointF(0, 0), m_board->m_picture.image());
    }
    // While the board is hidden a new size draws nothing; Open() and the check in paintEvent catch
    // up later.
    void resizeEvent(QResizeEvent*) override
    {
        if (m_board->isVisible())
            m_board->redraw();
    }

private:
    BoardWindow* m_board;
};

namespace {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& accessibleName, int pixels, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(accessibleName);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    // Plain text keeps characters such as "<" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The index wraps round: with four colours, k = 4 gives the first one again.
QColor colourOf(std::size_t k)
{
    const BoardColour& c = kBoardColours[k % kBoardColours.size()];
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

// Qt::Window makes this a top-level window although it has a parent, which still owns it. Sources
// holds references, so the surface, the table and the list must stay alive as long as the board is
// used.
BoardWindow::BoardWindow(Sources sources, QWidget* window)
    : QWidget(window, Qt::Window),
      m_sources(sources)
{
    setObjectName(QStringLiteral("board"));
    setWindowTitle(kBoardTitle);
    setAccessibleName(kBoardName);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    auto* drawing = new BoardDrawing(this);
    m_drawing = drawing;
    m_drawing->setObjectName(QStringLiteral("boardDrawing"));
    SetAccessibleRole(m_drawing, QAccessible::Graphic);
    m_drawing->setAccessibleName(kBoardDrawingName);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("boardPanel"));
    panel->setAccessibleName(kBoardPanelName);
    auto* column = new QVBoxLayout(panel);
    m_mode = makeLabel(panel, QStringLiteral("boardMode"), kBoardModeName, 22, true);
    m_step = makeLabel(panel, QStringLiteral("boardStep"), kBoardStepName, 40, true);
    m_legend = makeLabel(panel, QStringLiteral("boardLegend"), kBoardLegendName, 26, false);
    // Overrides the plain text set by makeLabel, since showStep() builds coloured paragraphs here.
    // Text put into this label must therefore be HTML-escaped.
    m_legend->setTextFormat(Qt::RichText);
    m_keys = makeLabel(panel, QStringLiteral("boardKeys"), kBoardKeysName, 16, false);
    m_keys->setText(kBoardKeys);
    m_keys->setAccessibleDescription(kBoardKeys);
    column->addWidget(m_mode);
    column->addSpacing(16);
    column->addWidget(m_step);
    column->addSpacing(16);
    column->addWidget(m_legend);
    column->addStretch(1);
    column->addWidget(m_keys);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Only the drawing stretches. On a screen 1920 wide it gets 1580, the panel keeping its fixed
    // 340.
    row->addWidget(m_drawing, 1);
    row->addWidget(panel, 0);
    panel->setFixedWidth(340);
    setFocusPolicy(Qt::StrongFocus);
    // Fills the labels before the first opening, when no picture has been drawn yet.
    showStep();
}

void BoardWindow::Toggle()
{
    if (isVisible())
        Leave();
    else
        Open();
}

// The screen and geometry of the main window are set before showing, so that full screen opens
// there. The redraw makes up for changes that came while the board was hidden, as the notifying
// methods draw only when it is visible.
void BoardWindow::Open()
{
    if (QWidget* window = parentWidget()) {
        if (QScreen* screen = window->screen()) {
            setScreen(screen);
            setGeometry(screen->geometry());
        }
    }
    redraw();
    showFullScreen();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

// Only hides the board: the mode, the current row and the last step are kept for the next Open().
void BoardWindow::Leave()
{
    hide();
    if (QWidget* window = parentWidget()) {
        window->raise();
        window->activateWindow();
    }
}

bool BoardWindow::event(QEvent* event)
{
    // An event the pacer holds counts as handled and does not reach QWidget; the others go
    // through, and the pacer is told once they are done.
    if (m_pacer.holds(*event))
        return true;
    const bool handled = QWidget::event(event);
    m_pacer.handled(*event);
    return handled;
}

void BoardWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Arrow keys on the numeric keypad carry this modifier and would otherwise fail the check for
    // unmodified keys below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Tested before the modifier check, because a menu key with Ctrl or Alt would be passed on
    // there and would not close the board.
    if (!toggleKey.isEmpty() && QKeySequence(event->keyCombination()) == toggleKey) {
        Leave();
        return;
    }
    if (modifiers != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_Escape:
        Leave();
        return;
    case Qt::Key_Up:
        MoveRow(-1);
        return;
    case Qt::Key_Down:
        MoveRow(1);
        return;
    case Qt::Key_V:
        ToggleCompare();
        return;
    case Qt::Key_F5:
        if (onStartSteps)
            onStartSteps();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BoardWindow::DrawingShown()
{
    if (isVisible())
        redraw();
}

// Outside the comparison nothing is done here, since a changed drawing is reported through
// DrawingShown().
void BoardWindow::TaskChanged()
{
    if (m_comparing && isVisible())
        redraw();
}

void BoardWindow::StepDrawn(const StepDrawing::Step& step)
{
    // Kept even while the board is hidden, so that opening it later shows the step and its
    // highlight.
    m_lastStep = step;
    showStep();
    // The drawing that goes with the step comes with the surface's next refresh; the highlight
    // belongs to the step, so it is drawn with it now.
    if (isVisible())
        redraw();
}

void BoardWindow::ToggleCompare()
{
    m_comparing = !m_comparing;
    if (isVisible())
        redraw();
    // redraw() updates the labels too, but it is skipped while the board is hidden.
    showStep();
}

// The first call only switches the comparison on and keeps the row: with m_current at 2, Up first
// shows row 2, and the next Up goes to row 1.
void BoardWindow::MoveRow(int by)
{
    if (!m_comparing)
        m_comparing = true;
    else
        m_current += by;
    // Clamped to the rows there are when the walks are gathered.
    if (isVisible())
        redraw();
    else
        comparedWalks();
    showStep();
}

// Follows the walk from the origin through the codes and lengths now in the table, keeping the
// point before each move. For step number 3 the loop makes three moves, so `from` is the point
// after the second and (x, y) the point after the third. Nothing is highlighted once the walk is
// done or before its first segment.
std::optional<std::pair<QPointF, QPointF>> BoardWindow::highlight() const
{
    if (!m_lastStep || m_lastStep->state == StepDrawing::Step::State::Done || m_lastStep->number <= 0)
        return std::nullopt;
    const StepTable& table = m_sources.table;
    double x = 0;
    double y = 0;
    QPointF from;
    // Keeps the index within the table's columns if the step number is larger.
    const int last = std::min(m_lastStep->number, kStepColumns);
    for (int i = 0; i < last; ++i) {
        from = QPointF(x, y);
        MoveByCode(table.txtSchritt[i].number(), table.txtds[i].number(), x, y);
    }
    return std::pair{from, QPointF(x, y)};
}

// The rows of the list that are walks of the table's step count, from the current one on, each
// followed from the origin with the lengths in the table.
std::vector<BoardPicture::Walk> BoardWindow::comparedWalks()
{
    const StepTable& table = m_sources.table;
    const int steps = table.last() + 1;
    std::vector<ListedWalk> rows;
    for (const QString& line : m_sources.txtSammlung.text().split(QLatin1Char('\n'))) {
        QString text = line;
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        ListedWalk walk = ResultList::ReadWalk(text, steps);
        // Refused lines are left out, so m_current counts accepted walks and not lines of the
        // text.
        if (walk.refusal == ListedWalk::Refusal::None)
            rows.push_back(std::move(walk));
    }
    // The empty list is handled apart because std::clamp needs an upper bound not below the lower
    // one. With six rows, moving down from row 5 gives 6, which becomes 5 again.
    m_current = rows.empty() ? 0 : std::clamp(m_current, 0, int(rows.size()) - 1);
    m_compared.clear();
    std::vector<BoardPicture::Walk> walks;
    // At most four rows from the current one. With six rows and m_current at 4, the end is min(6,
    // 8) = 6 and two walks are compared.
    const std::size_t end = std::min(rows.size(), std::size_t(m_current) + kBoardColours.size());
    for (std::size_t r = std::size_t(m_current); r < end; ++r) {
        const ListRow& row = rows[r].row;
        BoardPicture::Walk walk;
        // Colours go by the place among the compared rows, so the current row has the first colour
        // and a walk changes colour when the row moves.
        walk.colour = colourOf(r - std::size_t(m_current));
        walk.current = r == std::size_t(m_current);
        double x = 0;
        double y = 0;
        // The origin is a point too: a walk of n moves has n + 1 points.
        walk.points.emplace_back(x, y);
        for (std::size_t i = 0; i < row.values.size() && i < std::size_t(kStepColumns); ++i) {
            MoveByCode(row.values[i], table.txtds[int(i)].number(), x, y);
            walk.points.emplace_back(x, y);
        }
        QString label = row.label;
        // The legend sets its own punctuation after the number, so "3." becomes "3".
        if (label.endsWith(QLatin1Char('.')))
            label.chop(1);
        // Filled in the same order as the walks, and before `walk` is moved from, as its colour is
        // still read here.
        m_compared.push_back({label.trimmed(), row.codes.trimmed(), walk.colour, walk.current});
        walks.push_back(std::move(walk));
    }
    return walks;
}

// The picture is drawn before showStep() runs, because the labels depend on what drawing leaves
// behind: m_compared from comparedWalks() and whether the picture is sharp. Painting follows later
// through update().
void BoardWindow::redraw()
{
    const qreal ratio = m_drawing->devicePixelRatioF();
    const QSize size = (QSizeF(m_drawing->size()) * ratio).toSize();
    if (m_comparing)
        m_picture.DrawWalks(m_sources.picWeg, size, ratio, comparedWalks());
    else
        m_picture.DrawSurface(m_sources.picWeg, size, ratio, highlight());
    ++m_redraws;
    showStep();
    m_drawing->update();
}

void BoardWindow::showStep()
{
    QString mode = m_comparing ? kBoardShowsWalks : kBoardShowsDrawing;
    if (!m_comparing && !m_picture.sharp())
        mode += QLatin1Char('\n') + kBoardEnlarged;
    m_mode->setText(mode);
    m_mode->setAccessibleDescription(mode);
    m_drawing->setAccessibleDescription(mode);

    // Nothing drawn step by step yet: the keys below say how to start it.
    QString step;
    if (m_lastStep && !m_comparing) {
        const StepDrawing::Step& s = *m_lastStep;
        // Tested before the Done state, so a walk that ended without a segment gets its own text
        // and not a count.
        if (s.number == 0) {
            step = kBoardNoStep;
        } else if (s.state == StepDrawing::Step::State::Done) {
            step = kBoardWholeWalk.arg(s.count);
        } else {
            QString where = kBoardStandsStill;
            // The code is a double and must equal an index exactly; a value such as 2.5, or one
            // beyond the names, leaves the text for standing still.
            for (std::size_t code = 0; code < kDirectionNames.size(); ++code)
                if (s.code == double(code))
                    where = kDirectionNames[code].trimmed();
            step = kBoardStep.arg(s.number).arg(s.count) + QLatin1Char('\n') + kBoardLength.arg(s.length)
                + QLatin1Char('\n') + where;
            if (s.state == StepDrawing::Step::State::Held)
                step += QLatin1Char('\n') + kBoardHeld;
        }
    }
    m_step->setText(step);
    m_step->setAccessibleDescription(step);

    QString legend;
    if (m_comparing) {
        if (m_compared.empty())
            legend = kBoardNoRows.arg(m_sources.table.last() + 1).toHtmlEscaped();
        for (std::size_t k = 0; k < m_compared.size(); ++k) {
            const ComparedRow& row = m_compared[k];
            // One arg() call with all three texts replaces the places in a single pass, so a "%2"
            // inside a label or code stays as it is. The result is escaped because it comes from
            // the list and goes into rich text.
            const QString text =
                kBoardLegendRow.arg(row.label, QString::fromUtf16(kBoardColours[k % kBoardColours.size()].name),
                                    row.codes)
                    .toHtmlEscaped();
            legend += QStringLiteral("<p style=\"color:%1\">%2■ %3%4</p>")
                          .arg(row.colour.name(), row.current ? QStringLiteral("<b>") : QString(), text,
                               row.current ? QStringLiteral("</b>") : QString());
        }
    }
    m_legend->setText(legend);
    // Built separately from the legend, without markup or escapes, for assistive technology; the
    // colour names stand in for the colours.
    QStringList described;
    if (m_comparing && m_compared.empty())
        described << kBoardNoRows.arg(m_sources.table.last() + 1);
    for (std::size_t k = 0; k < m_compared.size(); ++k)
        described << kBoardLegendRow.arg(m_compared[k].label,
                                         QString::fromUtf16(kBoardColours[k % kBoardColours.size()].name),
                                         m_compared[k].codes);
    m_legend->setAccessibleDescription(described.join(QLatin1Char('\n')));
    // The legend and the step text share the panel, and just one of them shows in either mode.
    m_legend->setVisible(m_comparing);
    m_step->setVisible(!m_comparing);
}

}  // namespace korvanta
