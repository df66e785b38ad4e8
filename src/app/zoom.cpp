// Zooming the window, the menu "Ansicht": one factor for every control's position, size and font,
// the lines and outlines, and the drawing surface's resolution. Routines keep working in the
// design's twips and the surface's user coordinates; mouse positions are mapped back through the
// zoom. The menu bar and the window's frame do not zoom.
#include "app/form1.h"

#include "toolkit/zoom.h"

#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace korvanta {

namespace {

QSize DesignClientArea()
{
    return {TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight)};
}

}  // namespace

void Form1::createZoomActions()
{
    zoomActions.zoomIn =
        AddMenuEntry(menuAnsicht, nullptr, QStringLiteral("&Vergrößern"),
                     StandardShortcuts(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus)),
                     "actionVergroessern", [this] { ZoomIn(); });
    zoomActions.zoomOut =
        AddMenuEntry(menuAnsicht, nullptr, QStringLiteral("Ver&kleinern"),
                     StandardShortcuts(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)),
                     "actionVerkleinern", [this] { ZoomOut(); });
    zoomActions.original = AddMenuEntry(menuAnsicht, nullptr, QStringLiteral("&Originalgröße"),
                                        {QKeySequence(Qt::CTRL | Qt::Key_0)}, "actionOriginalgroesse",
                                        [this] { ZoomToDesign(); });
    menuAnsicht->addSeparator();
    zoomActions.fullScreen =
        AddMenuEntry(menuAnsicht, nullptr, QStringLiteral("&Vollbild"),
                     StandardShortcuts(QKeySequence::FullScreen, QKeySequence(Qt::Key_F11)), "actionVollbild",
                     [this] { ShowFullScreen(!m_fullScreen); });
    zoomActions.fullScreen->setCheckable(true);
}

void Form1::SetZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.25, 4.0);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    for (Control* control : ControlsBelow(clientArea()))
        control->setZoom(zoom);
    m_shapes->setZoom(zoom);
    layOutClientArea();
}

// The window at the size of the zoomed client area and the menu bar; in full screen the client
// area in the middle of the screen, the rest of it bare.
void Form1::layOutClientArea()
{
    clientArea()->updateGeometry();
    layout()->invalidate();
    if (m_fullScreen) {
        // The client area in the middle of the screen, the rest of it bare.
        const QSize screen = this->screen()->geometry().size();
        const QSize client = clientArea()->sizeHint();
        const int left = std::max(0, (screen.width() - client.width()) / 2);
        const int top = std::max(0, (screen.height() - client.height()) / 2);
        setContentsMargins(left, top, std::max(0, screen.width() - client.width() - left),
                           std::max(0, screen.height() - client.height() - top));
    } else {
        setContentsMargins(0, 0, 0, 0);
        resize(sizeHint());
    }
    layout()->activate();
}

void Form1::ZoomIn()
{
    if (!m_fullScreen)
        SetZoom(ZoomStepUp(m_zoom));
}

void Form1::ZoomOut()
{
    if (!m_fullScreen)
        SetZoom(ZoomStepDown(m_zoom));
}

void Form1::ZoomToDesign()
{
    if (!m_fullScreen)
        SetZoom(1);
}

// Vollbild is for the projector: no menu bar (F11 brings the window back), the client area as
// large as the screen holds it. Leaving it restores the zoom before.
void Form1::ShowFullScreen(bool on)
{
    zoomActions.fullScreen->setChecked(on);
    if (on == m_fullScreen)
        return;
    // Kept by the window itself: without a window manager the window's state falls back to
    // normal, and the window fills the screen all the same.
    m_fullScreen = on;
    if (on) {
        m_zoomBeforeFullScreen = m_zoom;
        menuBar()->hide();
        showFullScreen();
        // Without a window manager that places full-screen windows (a bare X server) the window
        // takes the screen itself.
        setGeometry(screen()->geometry());
        SetZoom(FillingZoom(DesignClientArea(), screen()->geometry().size()));
    } else {
        menuBar()->show();
        showNormal();
        SetZoom(m_zoomBeforeFullScreen);
    }
    layOutClientArea();
}

void Form1::FitToScreen()
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    // What does not zoom: the frame and the menu bar.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins around =
        frame + QMargins(0, height() - clientArea()->height(), width() - clientArea()->width(), 0);
    const QRect available = shownOn->availableGeometry();
    const double fitting = FittingZoom(DesignClientArea(), around, available.size());
    if (fitting == 1)
        return;
    SetZoom(fitting);
    // The frame is placed in the middle of the available area, its top-left corner never beyond
    // the area's (a window at the smallest zoom may still be larger than the area).
    const QSize framed = size().grownBy(frame);
    const QPoint corner(available.left() + std::max(0, (available.width() - framed.width()) / 2),
                        available.top() + std::max(0, (available.height() - framed.height()) / 2));
    move(corner);
}

void Form1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownBefore && !event->spontaneous()) {
        m_shownBefore = true;
        FitToScreen();
    }
}

}  // namespace korvanta
