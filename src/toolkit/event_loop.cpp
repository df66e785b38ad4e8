#include "toolkit/event_loop.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace korvanta {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::milliseconds(16);  // about 60 refreshes a second
constexpr auto kEventSlice = std::chrono::milliseconds(1);

Clock::time_point s_lastFlush;
Clock::time_point s_lastDoEvents;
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

} // namespace

Syncable::~Syncable()
{
    if (m_dirty)
        Refresher::remove(this);
}

void Syncable::enqueue()
{
    m_dirty = true;
    Refresher::add(this);
}

void Refresher::add(Syncable* item)
{
    s_dirty.push_back(item);
    if (!s_armed)
        arm();
}

void Refresher::remove(Syncable* item)
{
    s_dirty.erase(std::remove(s_dirty.begin(), s_dirty.end(), item), s_dirty.end());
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
    // A sync may mark further items dirty (a widget that reports a change back); take them too.
    while (!s_dirty.empty()) {
        std::vector<Syncable*> batch;
        batch.swap(s_dirty);
        for (Syncable* item : batch) {
            item->m_dirty = false;
            item->sync();
        }
    }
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
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
        if (s_doEventsDepth == 0 && !s_dirty.empty())
            flush();
        break;
    default:
        break;
    }
}

void DoEvents()
{
    s_lastDoEvents = Clock::now();
    if (s_lastDoEvents - s_lastFlush >= kFrame)
        Refresher::flush();
    ++Refresher::s_doEventsDepth;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --Refresher::s_doEventsDepth;
}

void DoEventsIfDue()
{
    if (Clock::now() - s_lastDoEvents >= kEventSlice)
        DoEvents();
}

void End()
{
    std::fflush(nullptr);
    // Quit without unwinding: the routine that called End must not run on, and no window state
    // needs saving.
    std::_Exit(0);
}

} // namespace korvanta
