#include "toolkit/control.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>

#include <cmath>
#include <qdrawutil.h>

namespace korvanta {

Qt::MouseButtons buttonsOf(const QMouseEvent* event)
{
    // A press or release reports the button that went down or up; a move the buttons held.
    return event->button() != Qt::NoButton ? Qt::MouseButtons(event->button()) : event->buttons();
}

Control::~Control()
{
    if (m_widget) {
        m_widget->disconnect();
        delete m_widget.data();
    }
}

void Control::attach(QWidget* widget, QWidget* container, const QString& name, const Design& design)
{
    m_widget = widget;
    widget->setParent(container);
    widget->setObjectName(name);
    widget->setFont(design.font);
    m_left = design.left;
    m_top = design.top;
    m_width = design.width;
    m_height = design.height;
    m_visible = !design.hidden;
    widget->setProperty("flat", design.flat);
    widget->setGeometry(TwipsToPixels(m_left, m_top, m_width, m_height));
    widget->setVisible(m_visible);
    widget->raise();
}

void Control::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    markDirty();
}

void Control::setLeft(int twips)
{
    if (m_left == twips)
        return;
    m_left = twips;
    markDirty();
}

void Control::setTop(int twips)
{
    if (m_top == twips)
        return;
    m_top = twips;
    markDirty();
}

void Control::sync()
{
    const QPoint position(TwipsToPixels(m_left), TwipsToPixels(m_top));
    if (m_widget->pos() != position)
        m_widget->move(position);
    if (m_widget->isHidden() == m_visible)
        m_widget->setVisible(m_visible);
}

MouseInfo Control::mouseInfo(const QMouseEvent* event) const
{
    const QPointF pos = event->position();
    return {buttonsOf(event), event->modifiers(), pos.x() * kTwipsPerPixel,
            pos.y() * kTwipsPerPixel};
}

bool IsSecondPressOfDoubleClick(const QMouseEvent* press)
{
    static ulong lastTime = 0;
    static Qt::MouseButton lastButton = Qt::NoButton;
    static QPointF lastPosition;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF position = press->globalPosition();
    const bool second = lastButton == press->button() && press->timestamp() - lastTime < ulong(hints->mouseDoubleClickInterval())
        && std::abs(position.x() - lastPosition.x()) <= hints->mouseDoubleClickDistance()
        && std::abs(position.y() - lastPosition.y()) <= hints->mouseDoubleClickDistance();
    // A double click is complete; the next press starts afresh.
    lastButton = second ? Qt::NoButton : press->button();
    lastTime = press->timestamp();
    lastPosition = position;
    return second;
}

void PaintEdge(QPainter& painter, const QRect& rect, bool flat, const QPalette& palette)
{
    if (flat) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    } else {
        qDrawWinPanel(&painter, rect, palette, true, nullptr);
    }
}

} // namespace korvanta
