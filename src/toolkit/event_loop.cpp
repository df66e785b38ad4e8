#include "toolkit/event_loop.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace korvanta {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::milliseconds(16);  // about 60 refreshes a second

Clock::time_point s_lastFlush;
bool s_armed = false;

// The timer that refreshes the widgets once control is back in the event loop.
QTimer& refreshTimer()
{
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        QObject::connect(t, &QTimer::timeout, [] {
            s_armed = false;
            Refresher::flushIfDue();
        });
        return t;
    }();
    return *timer;
}

}  // namespace

Syncable::~Syncable()
{
    unregister();
}

void Syncable::unregister()
{
    m_gone = true;
    if (m_dirty) {
        m_dirty = false;
        Refresher::remove(this);
    }
}

void Syncable::enqueue()
{
    m_dirty = true;
    Refresher::add(this);
}

void Syncable::syncNow()
{
    Refresher::remove(this);
    m_dirty = false;
    sync();
}

bool Refresher::isEdit(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:  // a middle-button release pastes
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::ContextMenu:  // its menu pastes, deletes, undoes
        return true;
    default:
        return false;
    }
}

void Refresher::add(Syncable* item)
{
    s_dirty.push_back(item);
    if (!s_armed)
        arm();
}

void Refresher::remove(Syncable* item)
{
    // A dirty item stands once among the refreshes not yet taken.
    const auto pending = s_dirty.begin() + std::ptrdiff_t(s_next);
    const auto found = std::find(pending, s_dirty.end(), item);
    if (found != s_dirty.end())
        s_dirty.erase(found);
}

void Refresher::arm()
{
    if (!QCoreApplication::instance())
        return;
    s_armed = true;
    refreshTimer().start(0);
}

void Refresher::flush()
{
    s_lastFlush = Clock::now();
    // One item at a time, straight from the list: a sync may mark further items dirty (they are
    // appended and taken too) or destroy items still waiting (they leave the list). A flush
    // started by a sync takes over the same list.
    while (s_next < s_dirty.size()) {
        Syncable* item = s_dirty[s_next++];
        item->m_dirty = false;
        item->sync();
    }
    s_dirty.clear();
    s_next = 0;
}

void Refresher::flushIfDue()
{
    if (s_dirty.empty())
        return;
    if (s_doEventsDepth > 0 && Clock::now() - s_lastFlush < kFrame) {
        // A routine is letting events run: the frame is not over yet. Stay armed, so the widgets
        // are refreshed as soon as control is back in the event loop; DoEvents refreshes them
        // once the frame is over.
        arm();
        return;
    }
    flush();
}

void Refresher::afterEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseMove:
        // A move is no discrete input: the mouse reports one every millisecond or so. Its
        // behaviour (a hint, the cursor cross) has run already; the widgets follow at the paced
        // rate, so a moving mouse does not repaint the window once per move inside a search.
        flushIfDue();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        if (!s_dirty.empty())
            flush();
        break;
    default:
        break;
    }
}

void DoEvents()
{
    if (Clock::now() - s_lastFlush >= kFrame)
        Refresher::flush();
    // The depth counts the routines letting events run; it drops however processEvents is left.
    struct Depth {
        Depth() { ++Refresher::s_doEventsDepth; }
        ~Depth() { --Refresher::s_doEventsDepth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool EventPacer::look()
{
    // Four readings a millisecond keep every user event's wait well under one.
    constexpr auto kLookEvery = std::chrono::microseconds(250);
    constexpr long kLargestStride = 1L << 16;
    const Clock::time_point now = Clock::now();
    if (m_started) {
        const auto sinceLook = now - m_lastLook;
        if (sinceLook < kLookEvery / 2)
            m_stride = std::min(m_stride * 2, kLargestStride);
        else if (sinceLook > kLookEvery)
            m_stride = std::max(m_stride / 2, 1L);
        m_lastLook = now;
        if (now - m_lastRun < kEventSlice) {
            m_countdown = m_stride;
            return false;
        }
    }
    m_started = true;
    if (beforeEvents)
        beforeEvents();
    DoEvents();
    m_lastRun = m_lastLook = Clock::now();
    m_stride = 1;
    m_countdown = 1;
    return true;
}

PaintPacer::PaintPacer(QObject& window)
    : m_window(window)
{
    m_due.setSingleShot(true);
    m_due.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_due, &QTimer::timeout, [this] {
        QCoreApplication::postEvent(&m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });
}

bool PaintPacer::holds(const QEvent& event)
{
    if (event.type() != QEvent::UpdateRequest)
        return false;
    const Clock::time_point now = Clock::now();
    if (now >= m_nextPaint) {
        m_paintStart = now;
        m_painting = true;
        m_due.stop();
        return false;
    }
    if (!m_due.isActive())
        m_due.start(std::chrono::ceil<std::chrono::milliseconds>(m_nextPaint - now));
    return true;
}

void PaintPacer::handled(const QEvent& event)
{
    if (event.type() != QEvent::UpdateRequest || !m_painting)
        return;
    m_painting = false;
    const Clock::time_point end = Clock::now();
    const auto rest = std::min<Clock::duration>(kRestPerPaint * (end - m_paintStart), kLongestRest);
    m_nextPaint = std::max(m_paintStart + kFrame, end + rest);
}

namespace {

std::vector<std::function<void()>>& atEnd()
{
    static std::vector<std::function<void()>> functions;
    return functions;
}

}  // namespace

void AtEnd(std::function<void()> last)
{
    atEnd().push_back(std::move(last));
}

void End()
{
    for (const std::function<void()>& last : atEnd())
        last();
    std::fflush(nullptr);
    // Quit without unwinding: the routine that called End must not run on, and no window state
    // needs saving.
    std::_Exit(0);
}

}  // namespace korvanta
