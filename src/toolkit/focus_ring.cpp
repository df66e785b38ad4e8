#include "toolkit/focus_ring.h"

#include "toolkit/accessible_role.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace korvanta {

FocusRing::FocusRing(QWidget* area)
    : QWidget(area)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The ring only marks the control that has the focus; a screen reader hears that control.
    KeepOutOfAccessibility(this);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focus)
{
    QWidget* area = parentWidget();
    if (focus && !area->isAncestorOf(focus))
        focus = nullptr;
    if (focus == m_target)
        return;
    // Watch the control and every container up to the area: each of them may move it.
    for (QWidget* widget = m_target; widget && widget != area; widget = widget->parentWidget())
        widget->removeEventFilter(this);
    m_target = focus;
    for (QWidget* widget = m_target; widget && widget != area; widget = widget->parentWidget())
        widget->installEventFilter(this);
    place();
}

void FocusRing::place()
{
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    const QRect inner(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size());
    const QRect outer = inner.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth);
    setGeometry(outer);
    // Only the ring belongs to this widget: what lies inside it stays the control's.
    setMask(QRegion(rect()).subtracted(QRegion(inner.translated(-outer.topLeft()))));
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight));
}

}  // namespace korvanta
