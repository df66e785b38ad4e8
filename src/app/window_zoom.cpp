// Zooming the window and Vollbild.
#include "app/window_zoom.h"

#include "app/form1.h"
#include "toolkit/zoom.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPainter>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QRegion>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace korvanta {

namespace {

QSize DesignClientArea()
{
    return {TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight)};
}

// The frame the window manager put around the window; none before it is framed.
QMargins frameOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Zooms a hair apart are the same zoom (a fitted zoom against a step).
constexpr double kSameZoom = 1e-6;

// The signs in the client area, in its design pixels: the note at the top in the middle, above
// the key of the direction codes; the progress in the free room of the top bar, left of "c".
constexpr QRect kNotePlace(246, 6, 360, 34);
constexpr QRect kProgressPlace(628, 6, 172, 34);
constexpr int kSignPixels = 17;  // the signs' text at zoom 1
// Dark and light, read from the back of a classroom; colours the window uses nowhere else.
constexpr QRgb kNoteBack = qRgb(40, 40, 40);
constexpr QRgb kProgressBack = qRgb(16, 64, 112);
constexpr QRgb kSignText = qRgb(255, 255, 255);
// The note stands this long, then fades out over kNoteFade.
constexpr int kNoteStands = 3000;
constexpr int kNoteFade = 1000;

// After the window was shown or left Vollbild, the window manager frames and places it within
// moments; until then the frame's size is not known. The window looks this long.
constexpr int kSettleMs = 3000;

// How long the place must stay unchanged before it is remembered: a window dragged across the
// screen is written once, where it comes to rest.
constexpr int kPlaceSettleMs = 500;

// How long a window shown normal again after being maximized must keep its size before
// "Originalgröße" zooms and places it.
constexpr int kRestMs = 250;

}  // namespace

// The note and the progress: plain labels over the client area that take no mouse and no focus,
// made the first time Vollbild needs them. In Vollbild the screen around the client area is
// black, as a projector's picture around a slide.
class WindowZoom::Signs : public QObject {
public:
    Signs(WindowZoom& zoom, Form1& form)
        : m_zoom(zoom),
          m_form(form),
          m_note(makeSign(form.clientArea(), "fullScreenNote", kNoteBack)),
          m_progress(makeSign(form.clientArea(), "fullScreenProgress", kProgressBack)),
          m_fade(new QGraphicsOpacityEffect(m_note))
    {
        m_note->setText(QString::fromUtf16(kFullScreenNote));
        m_note->setGraphicsEffect(m_fade);
        auto* fadeOut = new QPropertyAnimation(m_fade, "opacity", &m_showing);
        fadeOut->setDuration(kNoteFade);
        fadeOut->setStartValue(1.0);
        fadeOut->setEndValue(0.0);
        m_showing.addAnimation(new QPauseAnimation(kNoteStands, &m_showing));
        m_showing.addAnimation(fadeOut);
        QObject::connect(&m_showing, &QAbstractAnimation::finished, m_note, &QWidget::hide);
        form.installEventFilter(this);
    }

    // Paints the bare screen around the client area before the window paints itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_form && event->type() == QEvent::Paint && m_zoom.fullScreen()) {
            QPainter painter(&m_form);
            const QRegion bare = QRegion(m_form.rect())
                - QRegion(QRect(m_form.clientArea()->mapTo(&m_form, QPoint(0, 0)),
                                m_form.clientArea()->size()));
            for (const QRect& part : bare)
                painter.fillRect(part, Qt::black);
        }
        return false;
    }

    void place(double zoom)
    {
        QFont font = m_note->font();
        font.setPixelSize(std::max(1, int(std::lround(kSignPixels * zoom))));
        font.setBold(true);
        for (QLabel* sign : {m_note, m_progress}) {
            sign->setFont(font);
            const QRect design = sign == m_note ? kNotePlace : kProgressPlace;
            sign->setGeometry(
                QRectF(QPointF(design.topLeft()) * zoom, QSizeF(design.size()) * zoom).toRect());
        }
    }

    void showNote()
    {
        m_showing.stop();
        m_fade->setOpacity(1);
        m_note->show();
        m_note->raise();
        m_showing.start();
    }

    void hideNote()
    {
        m_showing.stop();
        m_note->hide();
    }

    void showProgress(std::optional<int> percent)
    {
        if (!percent) {
            m_progress->hide();
            return;
        }
        m_progress->setText(QString::fromUtf16(kFullScreenProgress).arg(*percent));
        if (!m_progress->isVisible()) {
            m_progress->show();
            m_progress->raise();
        }
    }

private:
    static QLabel* makeSign(QWidget* client, const char* name, QRgb back)
    {
        auto* sign = new QLabel(client);
        sign->setObjectName(QLatin1String(name));
        sign->setAlignment(Qt::AlignCenter);
        sign->setAttribute(Qt::WA_TransparentForMouseEvents);
        sign->setFocusPolicy(Qt::NoFocus);
        sign->setAutoFillBackground(true);
        QPalette palette = sign->palette();
        palette.setColor(QPalette::Window, QColor(back));
        palette.setColor(QPalette::WindowText, QColor(kSignText));
        sign->setPalette(palette);
        sign->hide();
        return sign;
    }

    WindowZoom& m_zoom;
    Form1& m_form;
    QLabel* m_note;
    QLabel* m_progress;
    QGraphicsOpacityEffect* m_fade;
    QSequentialAnimationGroup m_showing;
};

// Watches the window for a few moments after it was shown or left Vollbild, until the window
// manager has framed it: then a window too large for the available area with its frame is zoomed
// down (at the first show), and the frame is moved onto the screen, back to where it stood
// before Vollbild. Without a window manager there is no frame, and the window stays where the
// program put it.
class WindowZoom::FrameWatch : public QObject {
public:
    FrameWatch(WindowZoom& zoom, Form1& form)
        : QObject(&form),
          m_zoom(zoom),
          m_form(form)
    {
        m_tick.setInterval(50);
        connect(&m_tick, &QTimer::timeout, this, [this] { look(); });
        form.installEventFilter(this);
    }

    // Starts watching; `fit` zooms the window down when it does not fit with its frame, `regain`
    // zooms it back up towards the zoom the user chose as far as it fits with its frame; `place`
    // is where the frame's top-left corner should stand.
    void watch(bool fit, std::optional<QPoint> place, bool regain = false)
    {
        m_fit = fit;
        m_regain = regain;
        m_place = place;
        m_since.start();
        m_tick.start();
        look();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_form && m_tick.isActive()
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            look();
        return false;
    }

private:
    void look()
    {
        if (!m_tick.isActive() || m_busy)
            return;
        // A window maximized meanwhile stands where the window manager put it.
        if (m_zoom.m_fullScreen || !m_form.isVisible() || m_form.isMaximized()) {
            m_tick.stop();
            return;
        }
        const QWindow* window = m_form.windowHandle();
        const bool framed = window && !window->frameMargins().isNull();
        const bool timeUp = m_since.elapsed() >= kSettleMs;
        if (!framed) {
            // No window manager has framed the window: it stays where the program put it, and
            // has no frame to count.
            if (timeUp) {
                m_tick.stop();
                if (std::exchange(m_regain, false))
                    m_zoom.regainWantedZoom();
            }
            return;
        }
        m_busy = true;
        if (std::exchange(m_regain, false))
            m_zoom.regainWantedZoom();
        if (m_fit) {
            m_fit = false;
            if (m_zoom.largestZoom() < m_zoom.factor() - kSameZoom)
                m_zoom.SetZoom(std::max(m_zoom.largestZoom(), kSmallestFittingZoom));
        }
        m_zoom.KeepFrameOnScreen(m_place);
        m_busy = false;
        // The window manager may still move the frame while it places it: watch on until the time
        // is up, putting it back whenever it leaves the screen.
        if (timeUp)
            m_tick.stop();
    }

    WindowZoom& m_zoom;
    Form1& m_form;
    QTimer m_tick;
    QElapsedTimer m_since;
    bool m_fit = false;
    bool m_regain = false;
    bool m_busy = false;
    std::optional<QPoint> m_place;
};

// The menus' keys in Vollbild, which the hidden menu bar no longer takes: each opens its menu
// below the top edge of the client area, each menu right of the one before as on the menu bar, so
// the key never reaches the box that has the focus. Left and right go on to the neighbouring menu.
class WindowZoom::MenuKeys : public QObject {
public:
    MenuKeys(WindowZoom& zoom, Form1& form)
        : QObject(&form),
          m_zoom(zoom),
          m_form(form),
          m_menus{form.menus.menuDatei, form.menus.menuBearbeiten, form.menus.menuAnsicht,
                  form.menus.menuAuswerten, form.menus.menuHilfe}
    {
        for (QMenu* menu : m_menus) {
            auto* key = new QShortcut(QKeySequence::mnemonic(menu->title()), &form);
            key->setObjectName(QStringLiteral("fullScreenKey_") + menu->objectName());
            connect(key, &QShortcut::activated, this, [this, menu] { open(menu); });
            m_keys.push_back(key);
            menu->installEventFilter(this);
        }
    }

    void setEnabled(bool on)
    {
        for (QShortcut* key : m_keys)
            key->setEnabled(on);
    }

    void open(QMenu* menu)
    {
        // The menu names itself to the desktop while it is open on its own.
        menu->setWindowTitle(QString(menu->title()).remove(QLatin1Char('&')));
        const auto index = int(std::find(m_menus.begin(), m_menus.end(), menu) - m_menus.begin());
        const int step = int(std::lround(kMenuStep * m_zoom.factor()));
        menu->popup(m_form.clientArea()->mapToGlobal(QPoint(index * step, 0)));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_zoom.fullScreen())
            return false;
        auto* menu = static_cast<QMenu*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool intoSubmenu = menu->activeAction() && menu->activeAction()->menu();
        if ((key != Qt::Key_Left && key != Qt::Key_Right) || (key == Qt::Key_Right && intoSubmenu))
            return false;
        const auto at = std::find(m_menus.begin(), m_menus.end(), menu);
        if (at == m_menus.end())
            return false;
        const auto count = std::ptrdiff_t(m_menus.size());
        const std::ptrdiff_t next = ((at - m_menus.begin()) + (key == Qt::Key_Right ? 1 : count - 1)) % count;
        menu->hide();
        open(m_menus[std::size_t(next)]);
        return true;
    }

private:
    static constexpr int kMenuStep = 80;  // design pixels from one menu to the next

    WindowZoom& m_zoom;
    Form1& m_form;
    std::vector<QMenu*> m_menus;
    std::vector<QShortcut*> m_keys;
};

WindowZoom::WindowZoom(Form1& form)
    : m_form(form),
      m_watch(new FrameWatch(*this, form))
{
    m_placeTimer.setSingleShot(true);
    m_placeTimer.setInterval(kPlaceSettleMs);
    QObject::connect(&m_placeTimer, &QTimer::timeout, [this] { keepPlace(); });
    m_fitTimer.setSingleShot(true);
    m_fitTimer.setInterval(0);
    QObject::connect(&m_fitTimer, &QTimer::timeout, [this] { fitToWindow(); });
    m_designTimer.setSingleShot(true);
    m_designTimer.setInterval(kRestMs);
    QObject::connect(&m_designTimer, &QTimer::timeout, [this] { zoomToDesignNow(); });
}

// The watch and the menus' keys go before the window that holds them, which outlives this.
WindowZoom::~WindowZoom()
{
    delete m_menuKeys;
    delete m_watch;
}

// The smallest window: the client area at the smallest zoom step, with the menu bar.
QSize WindowZoom::minimumWindow() const
{
    return ZoomedSize(DesignClientArea(), kZoomSteps.front()).grownBy(nonZooming() - frameOf(m_form));
}

// A maximized window keeps the size the window manager gave it; so does a window zoomed to fit
// the size the user gave it.
bool WindowZoom::regainWantedZoom()
{
    if (m_fullScreen || fillsGivenSize() || !m_placeShown || m_zoom >= m_wantedZoom - kSameZoom)
        return false;
    const double zoom = std::min(m_wantedZoom, largestZoom());
    if (zoom <= m_zoom + kSameZoom)
        return false;
    SetZoom(zoom);
    return true;
}

bool WindowZoom::fillsGivenSize() const
{
    return m_keepWindowSize || m_form.isMaximized();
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
    if (m_signs)
        m_signs->place(zoom);
    layOutClientArea();
}

// The bars standing above the client area while they show (the offer of a left-over session),
// in a normal window below the menu bar: their height, which does not zoom.
int WindowZoom::barsAbove() const
{
    int above = 0;
    for (const QToolBar* tools : m_form.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (m_form.toolBarArea(const_cast<QToolBar*>(tools)) == Qt::TopToolBarArea && tools->isVisibleTo(&m_form))
            above += std::max(tools->height(), tools->sizeHint().height());
    return above;
}

// What does not zoom around the client area: the frame, the bars above it and, in a normal
// window, the menu bar. (The room a larger window gives around the client area is not counted:
// it is free.)
QMargins WindowZoom::nonZooming() const
{
    const QMenuBar* bar = m_form.menuBar();
    const int above = (bar->isVisibleTo(&m_form) ? bar->height() : 0) + barsAbove();
    return frameOf(m_form) + QMargins(0, above, 0, 0);
}

// In Vollbild: the screen below bars of this height, the room of the client area.
QSize WindowZoom::fullScreenRoom(int bars) const
{
    const QSize screen = m_form.screen()->geometry().size();
    return {screen.width(), std::max(0, screen.height() - bars)};
}

double WindowZoom::largestZoom() const
{
    const QScreen* screen = m_form.screen();
    if (!screen)
        return m_zoom;
    if (m_fullScreen)
        return FillingZoom(DesignClientArea(), fullScreenRoom(barsAbove()));
    if (m_form.isMaximized())
        return LargestFittingZoom(DesignClientArea(), nonZooming() - frameOf(m_form), m_form.size());
    return LargestFittingZoom(DesignClientArea(), nonZooming(), screen->availableGeometry().size());
}

// The window at the size of the zoomed client area and the menu bar; in full screen the client
// area in the middle of the screen, the rest of it bare.
void WindowZoom::layOutClientArea()
{
    QWidget* client = m_form.clientArea();
    // The client area is never laid out larger than its zoomed size: in a larger window it stands
    // in the middle of the room below the menu bar (centreClientArea).
    client->setMaximumSize(client->sizeHint());
    client->updateGeometry();
    m_form.layout()->invalidate();
    if (m_fullScreen) {
        // The client area in the middle of the room below the bars, the rest of the screen bare.
        // The window's layout puts the bars at the top of what the margins leave, right above the
        // client area, as wide as it is.
        m_barsLaidOut = barsAbove();
        const QSize room = fullScreenRoom(m_barsLaidOut);
        const QSize clientSize = client->sizeHint();
        const int left = std::max(0, (room.width() - clientSize.width()) / 2);
        const int top = std::max(0, (room.height() - clientSize.height()) / 2);
        m_form.setContentsMargins(left, top, std::max(0, room.width() - clientSize.width() - left),
                                  std::max(0, room.height() - clientSize.height() - top));
    } else {
        m_form.setContentsMargins(0, 0, 0, 0);
        m_form.setMinimumSize(minimumWindow());
        if (!fillsGivenSize()) {
            m_laying = true;
            m_form.resize(m_form.sizeHint());
            m_laying = false;
            if (m_placeShown && m_form.windowState() == Qt::WindowNoState)
                m_tightPlace = m_form.pos();
        }
    }
    m_form.layout()->activate();
    centreClientArea();
}

// The window's layout puts the client area at the top left of the room below the menu bar, at
// most at its zoomed size; in a normal window larger than that it is moved to the middle of the
// room, each time the layout has placed it. (In Vollbild the window's margins leave the room
// exactly as large as the client area, in the middle of the screen.)
void WindowZoom::centreClientArea()
{
    if (m_fullScreen)
        return;
    QWidget* client = m_form.clientArea();
    const QMargins menu = nonZooming() - frameOf(m_form);
    const QRect room = m_form.rect().marginsRemoved(menu);
    const QSize size = client->sizeHint().boundedTo(room.size());
    const QRect middle(room.left() + (room.width() - size.width()) / 2,
                       room.top() + (room.height() - size.height()) / 2, size.width(), size.height());
    if (client->geometry() != middle)
        client->setGeometry(middle);
}

// The zoom follows the size the window has once the events of the moment have run: a window
// leaving Vollbild or maximized state passes through sizes it does not keep.
void WindowZoom::WindowResized()
{
    if (m_laying || m_fullScreen || !m_placeShown)
        return;
    if (m_designPending)
        m_designTimer.start();  // not at rest yet
    else
        m_fitTimer.start();
}

// The largest zoom, in hundredths, at which the client area fits the room below the menu bar, at
// least the smallest step (the smallest window holds it); a zoom that fits and is the largest
// within a hundredth stays, so a window at the size of its client area keeps its zoom.
void WindowZoom::fitToWindow()
{
    if (m_fullScreen || m_designPending || m_form.isFullScreen() || m_form.isMinimized() || !m_form.isVisible())
        return;
    const QMargins menu = nonZooming() - frameOf(m_form);
    const QSize room = m_form.size().shrunkBy(menu);
    const QSize shown = ZoomedSize(DesignClientArea(), m_zoom);
    const double fitting =
        std::clamp(LargestFittingZoom(DesignClientArea(), menu, m_form.size()), kZoomSteps.front(), 4.0);
    const bool fits = shown.width() <= room.width() && shown.height() <= room.height();
    if (fits && fitting < m_zoom + 0.01 + kSameZoom) {
        centreClientArea();  // in the middle of the room as it is now
        return;
    }
    m_keepWindowSize = true;
    SetZoom(fitting);
    m_keepWindowSize = false;
}

// Zooms to the wanted zoom, or as near to it as the screen holds; when the screen stops it, the
// hint bar says so. A normal window keeps its frame on the screen.
void WindowZoom::zoomWithin(double wanted)
{
    const double largest = largestZoom();
    if (wanted > largest + kSameZoom) {
        wanted = std::max(largest, std::min(m_zoom, wanted));
        m_form.hints.ShowHint(QString::fromUtf16(kHintZoomLimit));
    }
    SetZoom(wanted);
    if (!m_fullScreen) {
        KeepFrameOnScreen();
        // The zoom the user chooses for a normal window is remembered for the next run, and is
        // the one the window comes back to when a bar made it give some up.
        m_wantedZoom = m_zoom;
        m_form.remembered.SetZoom(m_zoom);
    }
}

void WindowZoom::ZoomIn()
{
    zoomWithin(ZoomStepUp(m_zoom));
}

void WindowZoom::ZoomOut()
{
    zoomWithin(ZoomStepDown(m_zoom));
}

void WindowZoom::ZoomToDesign()
{
    if (m_fullScreen) {
        zoomWithin(1);
        return;
    }
    if (m_form.isMaximized()) {
        // The window manager shows the window normal again in its own time, through sizes and
        // places of its own: the zoom and the place follow once the window has come to rest.
        m_designPending = true;
        m_form.showNormal();
        m_designTimer.start();
        return;
    }
    zoomToDesignNow();
}

void WindowZoom::zoomToDesignNow()
{
    m_designPending = false;
    m_designTimer.stop();
    zoomWithin(1);
    // As large as its client area, the window goes back to where it stood at that size.
    if (m_tightPlace)
        KeepFrameOnScreen(*m_tightPlace);
}

// Vollbild is for the projector: no menu bar (F11 or Esc brings the window back), the client area
// as large as the screen holds it. Leaving it restores the zoom, place and size before.
void WindowZoom::ShowFullScreen(bool on)
{
    m_form.menus.actionVollbild->setChecked(on);
    if (on == m_fullScreen)
        return;
    if (!m_signs) {
        m_signs = std::make_unique<Signs>(*this, m_form);
        m_signs->place(m_zoom);
        m_menuKeys = new MenuKeys(*this, m_form);
    }
    // Kept by the window itself: without a window manager the window's state falls back to
    // normal, and the window fills the screen all the same.
    m_fullScreen = on;
    m_menuKeys->setEnabled(on);
    if (on) {
        m_zoomBeforeFullScreen = m_zoom;
        m_barsChangedInFullScreen = false;
        m_placeBeforeFullScreen = m_form.pos();
        m_form.menuBar()->hide();
        m_form.showFullScreen();
        // Without a window manager that places full-screen windows (a bare X server) the window
        // takes the screen itself.
        m_form.setGeometry(m_form.screen()->geometry());
        SetZoom(largestZoom());
        m_signs->showNote();
    } else {
        m_signs->hideNote();
        m_form.menuBar()->show();
        m_form.showNormal();
        SetZoom(m_zoomBeforeFullScreen);
    }
    m_signs->showProgress(on ? m_progress : std::nullopt);
    layOutClientArea();
    if (!on) {
        m_form.move(m_placeBeforeFullScreen);
        // A bar that went while the window was in Vollbild gave its room back: the window takes
        // it once it has its frame again, which counts.
        m_watch->watch(false, m_placeBeforeFullScreen, std::exchange(m_barsChangedInFullScreen, false));
    }
}

void WindowZoom::BarsChanged()
{
    if (!m_fullScreen) {
        // A window at its client area's size that would no longer fit its screen with the bar is
        // zoomed down until it does, as at its first show, and stays at its client area's size.
        if (!fillsGivenSize() && m_placeShown && largestZoom() < m_zoom - kSameZoom)
            SetZoom(std::max(largestZoom(), kSmallestFittingZoom));
        // One that gave up some of its zoom to a bar takes it back once the bar has gone.
        const bool regained = regainWantedZoom();
        layOutClientArea();
        if (regained)
            KeepFrameOnScreen();
        // A window that keeps its size has less room or more: the zoom follows as on a resize.
        if (fillsGivenSize())
            m_fitTimer.start();
        return;
    }
    m_barsChangedInFullScreen = true;
    const double largestBefore = FillingZoom(DesignClientArea(), fullScreenRoom(m_barsLaidOut));
    const double largest = largestZoom();
    SetZoom(m_zoom >= largestBefore - kSameZoom ? largest : std::min(m_zoom, largest));
    layOutClientArea();  // also when the zoom stays: the bars moved the client area's room
}

void WindowZoom::ShowSearchProgress(std::optional<int> percent)
{
    m_progress = percent;
    if (m_signs)
        m_signs->showProgress(m_fullScreen ? percent : std::nullopt);
}

void WindowZoom::FitToScreen()
{
    const QScreen* shownOn = m_form.screen();
    if (!shownOn)
        return;
    // What does not zoom: the frame and the menu bar.
    const QRect available = shownOn->availableGeometry();
    const QWindow* window = m_form.windowHandle();
    const QMargins frame = window ? window->frameMargins() : QMargins();
    const double fitting = FittingZoom(DesignClientArea(), nonZooming(), available.size(), m_wantedZoom);
    // The smallest window and the client area's largest size hold from the first show on, also
    // when the zoom stays.
    m_form.setMinimumSize(minimumWindow());
    m_form.clientArea()->setMaximumSize(m_form.clientArea()->sizeHint());
    SetZoom(fitting);
    m_placeShown = true;
    if (m_restoredPlace) {
        // The size it had, when the zoom is what it was and the screen holds it; the frame moved
        // back onto the available area where it sticks out, its top-left corner first.
        if (fitting == m_wantedZoom)
            m_form.resize(m_restoredPlace->size().boundedTo(available.size().shrunkBy(frame)));
        KeepFrameOnScreen(m_restoredPlace->topLeft());
        // Once the window manager has framed it, the frame goes back to where it stood.
        m_watch->watch(true, m_restoredPlace->topLeft());
        return;
    }
    if (fitting != m_wantedZoom) {
        // The frame is placed in the middle of the available area, its top-left corner never
        // beyond the area's (a window at the smallest zoom may still be larger than the area).
        const QSize framed = m_form.size().grownBy(frame);
        m_form.move(QPoint(available.left() + std::max(0, (available.width() - framed.width()) / 2),
                           available.top() + std::max(0, (available.height() - framed.height()) / 2)));
    }
    // A window manager frames the window only after it is shown: then the frame counts too.
    m_watch->watch(true, std::nullopt);
}

void WindowZoom::KeepFrameOnScreen(std::optional<QPoint> corner)
{
    const QScreen* screen = m_form.screen();
    if (!screen || m_fullScreen || m_form.isMaximized())
        return;
    const QRect available = screen->availableGeometry();
    const QWindow* window = m_form.windowHandle();
    const QSize framed = m_form.size().grownBy(window ? window->frameMargins() : QMargins());
    const QPoint at = corner.value_or(m_form.pos());
    const QPoint inside(
        std::max(available.left(), std::min(at.x(), available.right() + 1 - framed.width())),
        std::max(available.top(), std::min(at.y(), available.bottom() + 1 - framed.height())));
    if (inside != m_form.pos())
        m_form.move(inside);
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
            // FitToScreen moves the window to the place at the first show. Before the show it is
            // only sent to another screen when the place lies on one: placing it on the screen it
            // is on already left the X window at its first size when the fitting zoom shrank it
            // once the window manager had framed it.
            m_restoredPlace = place;
            if (screen != m_form.screen()) {
                m_form.setScreen(screen);
                m_form.move(place->topLeft());
            }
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
// A window at rest at its client area's size has its place there too ("Originalgröße"); a window
// on its way to being maximized passes through places it does not keep, and is not at rest.
void WindowZoom::keepPlace()
{
    if (!m_fullScreen && m_form.windowState() == Qt::WindowNoState) {
        m_form.remembered.SetWindowPlace(QRect(m_form.pos(), m_form.size()));
        if (m_form.size() == m_form.sizeHint())
            m_tightPlace = m_form.pos();
    }
}

}  // namespace korvanta
