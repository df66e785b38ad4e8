// Zooming the window and Vollbild.
#include "app/window_zoom.h"

#include "app/form1.h"
#include "toolkit/zoom.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace korvanta {

namespace {

QSize DesignClientArea()
{
    return {TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight)};
}

// How long the place must stay unchanged before it is remembered: a window dragged across the
// screen is written once, where it comes to rest.
constexpr int kPlaceSettleMs = 500;

}  // namespace

WindowZoom::WindowZoom(Form1& form)
    : m_form(form)
{
    m_placeTimer.setSingleShot(true);
    m_placeTimer.setInterval(kPlaceSettleMs);
    QObject::connect(&m_placeTimer, &QTimer::timeout, [this] { keepPlace(); });
}

void WindowZoom::SetZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.25, 4.0);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    for (Control* control : ControlsBelow(m_form.clientArea()))
        control->setZoom(zoom);
    m_form.m_shapes->setZoom(zoom);
    layOutClientArea();
}

// The window at the size of the zoomed client area and the menu bar; in full screen the client
// area in the middle of the screen, the rest of it bare.
void WindowZoom::layOutClientArea()
{
    QWidget* client = m_form.clientArea();
    client->updateGeometry();
    m_form.layout()->invalidate();
    if (m_fullScreen) {
        // The client area in the middle of the screen, the rest of it bare.
        const QSize screen = m_form.screen()->geometry().size();
        const QSize clientSize = client->sizeHint();
        const int left = std::max(0, (screen.width() - clientSize.width()) / 2);
        const int top = std::max(0, (screen.height() - clientSize.height()) / 2);
        m_form.setContentsMargins(left, top, std::max(0, screen.width() - clientSize.width() - left),
                                  std::max(0, screen.height() - clientSize.height() - top));
    } else {
        m_form.setContentsMargins(0, 0, 0, 0);
        m_form.resize(m_form.sizeHint());
    }
    m_form.layout()->activate();
}

// The zoom the user chooses is remembered for the next run.
void WindowZoom::ZoomIn()
{
    if (m_fullScreen)
        return;
    SetZoom(ZoomStepUp(m_zoom));
    m_form.remembered.SetZoom(m_zoom);
}

void WindowZoom::ZoomOut()
{
    if (m_fullScreen)
        return;
    SetZoom(ZoomStepDown(m_zoom));
    m_form.remembered.SetZoom(m_zoom);
}

void WindowZoom::ZoomToDesign()
{
    if (m_fullScreen)
        return;
    SetZoom(1);
    m_form.remembered.SetZoom(m_zoom);
}

// Vollbild is for the projector: no menu bar (F11 brings the window back), the client area as
// large as the screen holds it. Leaving it restores the zoom before.
void WindowZoom::ShowFullScreen(bool on)
{
    m_form.menus.actionVollbild->setChecked(on);
    if (on == m_fullScreen)
        return;
    // Kept by the window itself: without a window manager the window's state falls back to
    // normal, and the window fills the screen all the same.
    m_fullScreen = on;
    if (on) {
        m_zoomBeforeFullScreen = m_zoom;
        m_form.menuBar()->hide();
        m_form.showFullScreen();
        // Without a window manager that places full-screen windows (a bare X server) the window
        // takes the screen itself.
        m_form.setGeometry(m_form.screen()->geometry());
        SetZoom(FillingZoom(DesignClientArea(), m_form.screen()->geometry().size()));
    } else {
        m_form.menuBar()->show();
        m_form.showNormal();
        SetZoom(m_zoomBeforeFullScreen);
    }
    layOutClientArea();
}

void WindowZoom::FitToScreen()
{
    const QScreen* shownOn = m_form.screen();
    if (!shownOn)
        return;
    // What does not zoom: the frame and the menu bar.
    const QWindow* window = m_form.windowHandle();
    const QMargins frame = window ? window->frameMargins() : QMargins();
    const QWidget* client = m_form.clientArea();
    const QMargins around =
        frame + QMargins(0, m_form.height() - client->height(), m_form.width() - client->width(), 0);
    const QRect available = shownOn->availableGeometry();
    const double fitting = FittingZoom(DesignClientArea(), around, available.size(), m_wantedZoom);
    SetZoom(fitting);
    m_placeShown = true;
    if (m_restoredPlace) {
        // The size it had, when the zoom is what it was and the screen holds it; the frame moved
        // back onto the available area where it sticks out, its top-left corner first.
        if (fitting == m_wantedZoom)
            m_form.resize(m_restoredPlace->size().boundedTo(available.size().shrunkBy(frame)));
        const QSize framed = m_form.size().grownBy(frame);
        QPoint corner = m_restoredPlace->topLeft();
        corner.setX(std::max(available.left(), std::min(corner.x(), available.right() + 1 - framed.width())));
        corner.setY(
            std::max(available.top(), std::min(corner.y(), available.bottom() + 1 - framed.height())));
        m_form.move(corner);
        return;
    }
    if (fitting == m_wantedZoom)
        return;
    // The frame is placed in the middle of the available area, its top-left corner never beyond
    // the area's (a window at the smallest zoom may still be larger than the area).
    const QSize framed = m_form.size().grownBy(frame);
    const QPoint corner(available.left() + std::max(0, (available.width() - framed.width()) / 2),
                        available.top() + std::max(0, (available.height() - framed.height()) / 2));
    m_form.move(corner);
}

void WindowZoom::RestoreRemembered()
{
    m_wantedZoom = m_form.remembered.zoom().value_or(1);
    m_restoredPlace.reset();
    const std::optional<QRect> place = m_form.remembered.windowPlace();
    if (!place)
        return;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(place->topLeft())) {
            m_restoredPlace = place;
            m_form.setScreen(screen);
            m_form.move(place->topLeft());
            return;
        }
    }
}

void WindowZoom::PlaceChanged()
{
    if (m_placeShown && !m_fullScreen && m_form.windowState() == Qt::WindowNoState)
        m_placeTimer.start();
}

void WindowZoom::KeepPlaceNow()
{
    if (m_placeTimer.isActive()) {
        m_placeTimer.stop();
        keepPlace();
    }
}

// The frame's top-left corner and the window's size.
void WindowZoom::keepPlace()
{
    if (!m_fullScreen && m_form.windowState() == Qt::WindowNoState)
        m_form.remembered.SetWindowPlace(QRect(m_form.pos(), m_form.size()));
}

}  // namespace korvanta
