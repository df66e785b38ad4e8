// Zooming the window: one factor for every control's position, size and font, the lines and
// outlines, and the drawing surface's resolution. Routines keep working in the design's twips and
// the surface's user coordinates; mouse positions are mapped back through the zoom.
#include "app/form1.h"

#include "toolkit/zoom.h"

#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace korvanta {

namespace {

// The captions of the zoom's actions, with their accelerators.
constexpr char16_t kZoomInText[] = u"&Vergrößern";
constexpr char16_t kZoomOutText[] = u"Ver&kleinern";
constexpr char16_t kOriginalSizeText[] = u"&Originalgröße";
constexpr char16_t kFullScreenText[] = u"&Vollbild";

QSize ClientArea()
{
    return {TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight)};
}

}  // namespace

void Form1::createZoomActions()
{
    const auto make = [this](const char16_t* text, const QString& name, QKeySequence key,
                             std::function<void()> run) {
        auto* action = new QAction(QString::fromUtf16(text), this);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        return action;
    };
    zoomActions.zoomIn = make(kZoomInText, QStringLiteral("actZoomIn"), QKeySequence::ZoomIn, [this] { ZoomIn(); });
    zoomActions.zoomOut =
        make(kZoomOutText, QStringLiteral("actZoomOut"), QKeySequence::ZoomOut, [this] { ZoomOut(); });
    zoomActions.original = make(kOriginalSizeText, QStringLiteral("actOriginalSize"),
                                QKeySequence(Qt::CTRL | Qt::Key_0), [this] { ZoomToDesign(); });
    zoomActions.fullScreen = make(kFullScreenText, QStringLiteral("actFullScreen"), QKeySequence::FullScreen,
                                  [this] { ShowFullScreen(zoomActions.fullScreen->isChecked()); });
    zoomActions.fullScreen->setCheckable(true);
}

void Form1::SetZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.25, 4.0);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    for (Control* control : ControlsBelow(this))
        control->setZoom(zoom);
    m_shapes->setZoom(zoom);
    if (!isFullScreen())
        resize(ZoomedSize(ClientArea(), zoom));
    update();
}

void Form1::ZoomIn()
{
    if (!isFullScreen())
        SetZoom(ZoomStepUp(m_zoom));
}

void Form1::ZoomOut()
{
    if (!isFullScreen())
        SetZoom(ZoomStepDown(m_zoom));
}

void Form1::ZoomToDesign()
{
    if (!isFullScreen())
        SetZoom(1);
}

void Form1::ShowFullScreen(bool on)
{
    zoomActions.fullScreen->setChecked(on);
    if (on == isFullScreen())
        return;
    if (on) {
        m_zoomBeforeFullScreen = m_zoom;
        showFullScreen();
        SetZoom(FillingZoom(ClientArea(), screen()->geometry().size()));
    } else {
        showNormal();
        SetZoom(m_zoomBeforeFullScreen);
    }
}

void Form1::FitToScreen()
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect available = shownOn->availableGeometry();
    const double fitting = FittingZoom(ClientArea(), frame, available.size());
    if (fitting == 1)
        return;
    SetZoom(fitting);
    // The frame is placed in the middle of the available area, its top-left corner never beyond
    // the area's (a window at the smallest zoom may still be larger than the area).
    const QSize framed = ZoomedSize(ClientArea(), fitting).grownBy(frame);
    const QPoint corner(available.left() + std::max(0, (available.width() - framed.width()) / 2),
                        available.top() + std::max(0, (available.height() - framed.height()) / 2));
    move(corner);
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownBefore && !event->spontaneous()) {
        m_shownBefore = true;
        FitToScreen();
    }
}

}  // namespace korvanta
