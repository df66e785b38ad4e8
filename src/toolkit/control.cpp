/*
 * Keeps a control's stored state and its widget in step. attach() writes the design straight to
 * the widget; later position and visibility setters change only the stored values and mark the
 * control dirty, and sync() carries them over where the widget differs. Zoom and accessible texts
 * skip that path and reach the widget at once. The free functions collect the controls of a widget
 * tree and paint colours and edges.
 */
#include "toolkit/control.h"

#include <QPainter>

#include <qdrawutil.h>

namespace korvanta {

Qt::MouseButtons buttonsOf(const QMouseEvent* event)
{
    // A press or release reports the button that went down or up; a move the buttons held.
    return event->button() != Qt::NoButton ? Qt::MouseButtons(event->button()) : event->buttons();
}

Control::~Control()
{
    unregister();
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    // The QPointer turns null once the widget is destroyed elsewhere, and deleting null does
    // nothing.
    delete m_widget.data();
}

void Control::attach(QWidget* widget, QWidget* container, const QString& name, const Design& design)
{
    m_widget = widget;
    widget->setParent(container);
    widget->setObjectName(name);
    widget->setFont(design.font);
    m_font = design.font;
    m_left = design.left;
    m_top = design.top;
    m_width = design.width;
    m_height = design.height;
    m_visible = !design.hidden;
    widget->setProperty("flat", design.flat);
    widget->setGeometry(ZoomedPixels(m_left, m_top, m_width, m_height, m_zoom));
    // setParent() hides the widget, so its visibility has to be set after it.
    widget->setVisible(m_visible);
    widget->raise();
}

void Control::setZoom(double zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    // Scaled from the design font, not from the widget's current one, so that repeated zooming
    // does not add up.
    m_widget->setFont(ZoomedFont(m_font, zoom));
    // Width and height reach the widget only in attach() and here; sync() merely moves it.
    m_widget->setGeometry(ZoomedPixels(m_left, m_top, m_width, m_height, zoom));
}

void Control::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    markDirty();
}

void Control::setAccessibleName(const QString& name)
{
    if (m_widget->accessibleName() != name)
        m_widget->setAccessibleName(name);
}

void Control::setAccessibleDescription(const QString& description)
{
    if (m_widget->accessibleDescription() != description)
        m_widget->setAccessibleDescription(description);
}

void Control::sync()
{
    const QPoint position(ZoomedPixels(m_left, m_zoom), ZoomedPixels(m_top, m_zoom));
    if (m_widget->pos() != position)
        m_widget->move(position);
    // Equal values mean disagreement: hidden though it should be visible, or the reverse.
    // isVisible() would not do, since it is also false while a parent is hidden.
    if (m_widget->isHidden() == m_visible)
        m_widget->setVisible(m_visible);
    if (describe)
        setAccessibleDescription(describe());
}

MouseInfo Control::mouseInfo(const QMouseEvent* event) const
{
    // Divides the zoom out again: at zoom 2, pixel 10 gives the same twips as pixel 5 at zoom 1.
    const QPointF twips = event->position() * (kTwipsPerPixel / m_zoom);
    return {buttonsOf(event), event->modifiers(), twips.x(), twips.y()};
}

std::vector<Control*> ControlsBelow(const QWidget* root)
{
    std::vector<Control*> controls;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        // ControlView is no QObject, so only dynamic_cast can reach it from a QWidget; widgets
        // that are no control's view give null and are passed over. The search is recursive and
        // leaves out root itself.
        if (const auto* view = dynamic_cast<const ControlView*>(widget))
            controls.push_back(view->shownControl());
    }
    return controls;
}

void ApplyDesignColours(QWidget* widget, QPalette::ColorRole backRole, QPalette::ColorRole foreRole,
                        const Design& design)
{
    if (!design.back.isValid() && !design.fore.isValid())
        return;
    QPalette palette = widget->palette();
    if (design.back.isValid()) {
        palette.setColor(backRole, design.back);
        // A back colour in any other role switches the automatic fill off.
        widget->setAutoFillBackground(backRole == QPalette::Window);
    }
    if (design.fore.isValid())
        palette.setColor(foreRole, design.fore);
    widget->setPalette(palette);
}

void PaintBevel(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    // Four bands one logical pixel wide: a pen would centre the line on the pixel edge, and on a
    // screen with more device pixels per logical pixel half of it would fall outside.
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
    // bottom() is the last row inside the rectangle (top 0, height 10 gives row 9), so the band
    // stays within it. Drawn later, the bottom and right bands also take the two corners they
    // share with the others.
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
}

void PaintEdge(QPainter& painter, const QRect& rect, bool flat, const QPalette& palette)
{
    if (flat) {
        PaintBevel(painter, rect, Qt::black, Qt::black);
    } else {
        // True asks for the sunken look; without a brush the inside is left unpainted, so content
        // already drawn there stays.
        qDrawWinPanel(&painter, rect, palette, true, nullptr);
    }
}

}  // namespace korvanta
