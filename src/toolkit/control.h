// The common part of every control: a widget that shows state the control keeps itself.
//
// A control is created once from its designer properties (create()), after which the routines
// read and write its state through plain member functions. Reads cost nothing; writes mark the
// control dirty and the Refresher brings the widget up to date later (event_loop.h). User input
// on the widget flows the other way at once: the control takes the new state and runs the
// behaviour wired to it.
#pragma once

#include "toolkit/event_loop.h"
#include "toolkit/look.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace korvanta {

// What a mouse event reports to a behaviour: the buttons, the shift state and the position in
// the control's own coordinates (twips, or the user coordinates of a drawing surface).
struct MouseInfo {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers shift;
    double x = 0;
    double y = 0;
};

// Designer properties of a control, in the units of the layout tables (twips, points).
struct Design {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString text;
    QFont font = MakeFont(Face::TimesNewRoman, 9.75);
    Qt::Alignment align = Qt::AlignLeft;
    QColor back;  // invalid: the system colour of the control's kind
    QColor fore;  // invalid: the system colour of the control's kind
    bool flat = false;
    bool locked = false;
    bool hidden = false;
};

class Control : public Syncable {
public:
    // Deletes the widget (unless its container already did), so that it never reports to a
    // control that no longer exists.
    ~Control() override;

    QWidget* widget() const { return m_widget; }

    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    // Position and size in twips, relative to the container.
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int twips);
    void setTop(int twips);

    std::function<void(const MouseInfo&)> onMouseMove;
    std::function<void(const MouseInfo&)> onMouseDown;
    std::function<void(const MouseInfo&)> onDoubleClick;

    void sync() override;

    // Called by the control's widget.
    virtual MouseInfo mouseInfo(const QMouseEvent* event) const;

protected:
    // Gives the control its widget, names it, places it on its container (on top of the
    // controls created before it) and shows the designer state at once.
    void attach(QWidget* widget, QWidget* container, const QString& name, const Design& design);

private:
    QPointer<QWidget> m_widget;
    bool m_visible = true;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
};

// The buttons a mouse event reports: the one pressed or released, or those held during a move.
Qt::MouseButtons buttonsOf(const QMouseEvent* event);

// Whether this press completes a double click: the same button pressed again within the
// double-click time and distance of the previous press, by Qt's own rule. Call once per press.
bool IsSecondPressOfDoubleClick(const QMouseEvent* press);

// Paints the edge of a box: a thin single line when flat, else the sunken three-dimensional edge.
void PaintEdge(QPainter& painter, const QRect& rect, bool flat, const QPalette& palette);
// Width in pixels of that edge.
constexpr int EdgeWidth(bool flat) { return flat ? 1 : 2; }

// Mixes control behaviour into a standard Qt widget class: mouse tracking, reporting mouse
// moves, presses and double clicks to the control (the event stops here, as it would at any
// control), and refreshing the widgets once an input event has run its routine to the end.
template <class Base>
class ControlWidget : public Base {
public:
    template <class... Args>
    explicit ControlWidget(Control* control, Args&&... args)
        : Base(std::forward<Args>(args)...)
        , m_control(control)
    {
        Base::setMouseTracking(true);
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = Base::event(event);
        Refresher::afterEvent(event->type());
        return handled;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        Base::mouseMoveEvent(event);
        event->accept();
        if (m_control->onMouseMove)
            m_control->onMouseMove(m_control->mouseInfo(event));
    }

    // The second press of a double click is reported as a double click, not as another
    // button-down (Qt delivers it as a press followed by a double-click event).
    void mousePressEvent(QMouseEvent* event) override
    {
        const bool secondOfDouble = IsSecondPressOfDoubleClick(event);
        Base::mousePressEvent(event);
        event->accept();
        if (!secondOfDouble && m_control->onMouseDown)
            m_control->onMouseDown(m_control->mouseInfo(event));
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        Base::mouseDoubleClickEvent(event);
        event->accept();
        if (m_control->onDoubleClick)
            m_control->onDoubleClick(m_control->mouseInfo(event));
    }


private:
    Control* m_control;
};

} // namespace korvanta
