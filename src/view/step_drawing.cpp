// The walk drawn step by step, at the teacher's pace.
#include "view/step_drawing.h"

#include "view/walk_view.h"
#include "walk/step_table.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace korvanta {

StepDrawing::StepDrawing(WalkView& view, const StepTable& table)
    : m_view(view),
      m_table(table)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(m_pace);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { drawNext(); });
}

StepDrawing::~StepDrawing()
{
    stop();
}

int StepDrawing::stepCount() const
{
    return m_table.last() + 1;
}

void StepDrawing::Start()
{
    stop();
    m_shown = 0;
    if (stepCount() == 0) {
        m_view.DrawWalk();
        report(Step::State::Done);
        return;
    }
    m_running = true;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    m_timer.start();
    drawNext();
}

void StepDrawing::ToggleHold()
{
    if (!m_running)
        return;
    if (m_timer.isActive()) {
        m_timer.stop();
        report(Step::State::Held);
    } else {
        m_timer.start();
        report(Step::State::Drawing);
    }
}

void StepDrawing::Finish()
{
    if (!m_running)
        return;
    stop();
    m_shown = stepCount();
    m_view.DrawWalk();
    report(Step::State::Done);
}

void StepDrawing::SetPace(std::chrono::milliseconds interval)
{
    m_pace = interval;
    m_timer.setInterval(interval);  // a running beat keeps going at the new pace
}

// One more step; the last one ends the drawing with "Weg"'s picture.
void StepDrawing::drawNext()
{
    const int count = stepCount();
    m_shown = std::min(m_shown + 1, count);
    m_view.DrawWalkSteps(m_shown);
    if (m_shown >= count) {
        stop();
        report(Step::State::Done);
    } else {
        report(Step::State::Drawing);
    }
}

void StepDrawing::report(Step::State state)
{
    if (!onStep)
        return;
    Step step;
    step.number = m_shown;
    step.count = stepCount();
    step.state = state;
    if (m_shown > 0) {
        step.code = m_table.txtSchritt[m_shown - 1].number();
        step.length = m_table.txtds[m_shown - 1].text().trimmed();
    }
    onStep(step);
}

void StepDrawing::stop()
{
    m_timer.stop();
    if (m_running) {
        m_running = false;
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(this);
    }
}

namespace {

bool isModifierOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Space and Escape without modifiers are taken here, also before they could act as a shortcut or
// press a button. Any other key (a modifier alone aside), press of a mouse button or turn of the
// wheel ends the drawing and then goes on to do what it does.
bool StepDrawing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (isModifierOnly(key->key()))
            break;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Escape)) {
            if (event->type() == QEvent::KeyPress) {
                if (key->key() == Qt::Key_Escape)
                    Finish();
                else if (!key->isAutoRepeat())
                    ToggleHold();
            }
            event->accept();
            return true;
        }
        Finish();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        Finish();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace korvanta
