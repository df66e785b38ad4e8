/*
 * Builds both kinds of container on one widget class and paints their line shapes. build() creates
 * the widget, gives it the grouping role and its shape layer, then attaches it with its design; a
 * repaint draws the frame first and the shapes over it.
 */
#include "toolkit/containers.h"

#include "toolkit/accessible_role.h"

#include <QPainter>

namespace korvanta {

namespace {

class ContainerWidget : public ControlWidget<QFrame> {
public:
    explicit ContainerWidget(Container* container)
        : ControlWidget<QFrame>(container),
          m_container(container)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (ReachesFrame(*this, *event))
            QFrame::paintEvent(event);
        QPainter painter(this);
        m_container->shapes().paint(painter);
    }

private:
    Container* m_container;
};

}  // namespace

QPointF TwipsToPixelPoint(QPointF twips)
{
    return twips / double(kTwipsPerPixel);
}

void Container::build(QWidget* container, const QString& name, const Design& design, bool etched)
{
    auto* frame = new ContainerWidget(this);
    SetAccessibleRole(frame, QAccessible::Grouping);
    // paintEvent dereferences the layer, so it must exist before attach() shows the widget.
    m_shapes = std::make_unique<ShapeLayer>(frame, TwipsToPixelPoint);
    attach(frame, container, name, design);
    // The etched border wins over a flat design; a container with neither gets no frame style
    // here.
    if (etched)
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    else if (design.flat)
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    ApplyDesignColours(frame, QPalette::Window, QPalette::WindowText, design);
}

}  // namespace korvanta
