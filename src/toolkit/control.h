// The common part of every control: a widget that shows state the control keeps itself.
//
// A control is created once from its designer properties (create()), after which the routines
// read and write its state through plain member functions. Reads cost nothing; writes mark the
// control dirty and the Refresher brings the widget up to date later (event_loop.h). User input
// on the widget flows the other way at once: the control takes the new state and runs the
// behaviour wired to it.
#pragma once

#include "toolkit/cached_scroll_bar.h"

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
#include <utility>
#include <vector>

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
    // Leaves the pending refreshes, cuts the connections the control made to its widget and
    // deletes the widget (unless its container already did), so that the widget never reports to
    // a control that no longer exists and no refresh reaches a control being destroyed. Qt's own
    // connections stay, so that everything watching the widget learns that it is gone.
    ~Control() override;

    QWidget* widget() const { return m_widget; }

    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    // Position and size in twips, relative to the container.
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // A position the control already has costs one comparison: routines place boxes on every
    // step of a search.
    void setLeft(int twips)
    {
        if (m_left != twips) {
            m_left = twips;
            markDirty();
        }
    }
    void setTop(int twips)
    {
        if (m_top != twips) {
            m_top = twips;
            markDirty();
        }
    }

    std::function<void(const MouseInfo&)> onMouseMove;
    std::function<void(const MouseInfo&)> onMouseDown;
    std::function<void(const MouseInfo&)> onDoubleClick;

    // What assistive technology (a screen reader, a magnifier) says of the control: its name and
    // a longer description. A description that depends on the control's state comes from
    // describe instead: it is asked again each time the widget is brought up to date, so it
    // never costs more than the refresh itself.
    void setAccessibleName(const QString& name);
    void setAccessibleDescription(const QString& description);
    std::function<QString()> describe;

    void sync() override;

    // How much larger than its design the control is shown, the same for every control of a window:
    // its position, size and font are the design's times the zoom. Its state, the twips of its position and
    // its mouse positions stay in the design's units at every zoom.
    double zoom() const { return m_zoom; }
    virtual void setZoom(double zoom);
    // The font of the designer properties, at zoom 1.
    const QFont& designFont() const { return m_font; }

    // Called by the control's widget.
    virtual MouseInfo mouseInfo(const QMouseEvent* event) const;

protected:
    // Gives the control its widget, names it, places it on its container (on top of the
    // controls created before it) and shows the designer state at once.
    void attach(QWidget* widget, QWidget* container, const QString& name, const Design& design);

    // Connects a signal of the widget (or of a part of it) to the control; the destructor cuts
    // the connection before the widget goes.
    template <class Sender, class Signal, class Slot>
    void connectWidget(Sender* sender, Signal signal, Slot&& slot)
    {
        m_connections.push_back(QObject::connect(sender, signal, std::forward<Slot>(slot)));
    }

private:
    QPointer<QWidget> m_widget;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_visible = true;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    double m_zoom = 1;
    QFont m_font;
};

// The buttons a mouse event reports: the one pressed or released, or those held during a move.
Qt::MouseButtons buttonsOf(const QMouseEvent* event);

// Whether a press that reaches mousePressEvent is the second press of a double click. Qt decides
// that by its own rule (the same button within the double-click time, the pointer never farther
// than the double-click distance from the first press in between) and delivers such a press as a
// double-click event, which QWidget hands on to mousePressEvent.
inline bool IsSecondPressOfDoubleClick(const QMouseEvent* press)
{
    return press->type() == QEvent::MouseButtonDblClick
        || press->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
}

// Gives the widget the designer's colours: the back colour in backRole (a widget showing it in
// the Window role fills its background), the fore colour in foreRole. A widget without designer
// colours keeps the system palette untouched.
void ApplyDesignColours(QWidget* widget, QPalette::ColorRole backRole, QPalette::ColorRole foreRole,
                        const Design& design);

// Lines one logical pixel wide along the rectangle's edges, as bands, so that they cover whole
// device pixels at any device ratio: one colour above and left, one below and right.
void PaintBevel(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);
// Paints the edge of a box: a thin single line when flat, else the sunken three-dimensional edge.
void PaintEdge(QPainter& painter, const QRect& rect, bool flat, const QPalette& palette);
// Width in pixels of that edge.
constexpr int EdgeWidth(bool flat)
{
    return flat ? 1 : 2;
}

// What every control's widget tells of itself: the control it shows. Code that walks the widget
// tree (zooming the window) finds the controls through it.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual Control* shownControl() const = 0;
};

// The controls whose widgets lie in the widget tree below root, in the tree's order.
std::vector<Control*> ControlsBelow(const QWidget* root);

// Mixes control behaviour into a standard Qt widget class: mouse tracking, reporting mouse
// moves, presses and double clicks to the control (the event stops here, as it would at any
// control), bringing the widget up to date before user input edits it, and refreshing the
// widgets once an input event has run its routine to the end.
template <class Base>
class ControlWidget : public Base, public ControlView {
public:
    template <class... Args>
    explicit ControlWidget(Control* control, Args&&... args)
        : Base(std::forward<Args>(args)...),
          m_control(control)
    {
        Base::setMouseTracking(true);
    }

protected:
    bool event(QEvent* event) override
    {
        Refresher::beforeEvent(*m_control, event->type());
        const bool handled = Base::event(event);
        Refresher::afterEvent(event->type());
        return handled;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        Base::mouseMoveEvent(event);
        event->accept();
        reportMove(event);
    }

    // Runs the control's mouse-move behaviour; the event's position is the widget's own.
    void reportMove(const QMouseEvent* event)
    {
        if (m_control->onMouseMove)
            m_control->onMouseMove(m_control->mouseInfo(event));
    }

    // The second press of a double click is reported as a double click, not as another
    // button-down.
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

    Control* control() const { return m_control; }

public:
    Control* shownControl() const override { return m_control; }

private:
    Control* m_control;
};

// The same for a scroll area (the multi-line box): its viewport's events (the mouse over the
// text, drops, the context menu) take the same path as the events of the widget itself. The
// scroll bars and the corner between them belong to the box as well: a mouse move over them
// runs the box's mouse-move behaviour (the scroll bar still scrolls as usual). Qt would let a
// scroll bar keep the move to itself and hand a move over the corner on to the box's container.
template <class Base>
class ScrollAreaControlWidget : public ControlWidget<Base> {
public:
    template <class... Args>
    explicit ScrollAreaControlWidget(Control* control, Args&&... args)
        : ControlWidget<Base>(control, std::forward<Args>(args)...)
    {
        Base::setHorizontalScrollBar(new CachedScrollBar<>(Qt::Horizontal));
        Base::setVerticalScrollBar(new CachedScrollBar<>(Qt::Vertical));
        for (QWidget* bar : {static_cast<QWidget*>(Base::horizontalScrollBar()),
                             static_cast<QWidget*>(Base::verticalScrollBar())}) {
            bar->setMouseTracking(true);
            bar->installEventFilter(this);
        }
    }

protected:
    bool event(QEvent* event) override
    {
        // A move reaches the scroll area itself only over the corner between its scroll bars.
        if (event->type() != QEvent::MouseMove)
            return ControlWidget<Base>::event(event);
        event->accept();
        this->reportMove(static_cast<QMouseEvent*>(event));
        Refresher::afterEvent(event->type());
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove
            && (watched == Base::horizontalScrollBar() || watched == Base::verticalScrollBar())) {
            const auto* move = static_cast<QMouseEvent*>(event);
            auto* bar = static_cast<QWidget*>(watched);
            const QPointF at = bar->mapTo(this, move->position());
            const QMouseEvent here(QEvent::MouseMove, at, move->globalPosition(), move->button(),
                                   move->buttons(), move->modifiers(), move->pointingDevice());
            this->reportMove(&here);
            Refresher::afterEvent(event->type());
        }
        return Base::eventFilter(watched, event);
    }

    bool viewportEvent(QEvent* event) override
    {
        Refresher::beforeEvent(*this->control(), event->type());
        const bool handled = Base::viewportEvent(event);
        Refresher::afterEvent(event->type());
        return handled;
    }
};

}  // namespace korvanta
