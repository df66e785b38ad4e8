// The window's link to Qt's event loop: deferred widget refresh, paced painting, the pending-events
// call and End.
//
// Controls keep their state themselves and treat their widgets as a view of it. Writing a
// control's state only marks it dirty (a flag test when it already is). The dirty widgets are
// brought up to date
//   - when control returns to the event loop (a zero-time timer),
//   - at the end of every discrete user input event delivered to a control (a press, a key, the
//     wheel, a drop), so a click or a key press leaves every widget showing the state its routine
//     produced (also inside a routine that lets events run: such input comes at the user's pace,
//     never once per pass of a loop); after a mouse move only when no routine is letting events
//     run or a frame's time has passed, since moves come about once a millisecond,
//   - and, while a routine lets events run through DoEvents, at most about 60 times a second.
// Before user input reaches a control's widget, that one widget is brought up to date first, so
// the user always edits what the program last wrote and the edit never replaces a newer text
// with the old one.
// The window itself paints at most once a frame, and with rests in between when a paint is costly
// (PaintPacer): widgets brought up to date sooner show their new pixels when the rest is over.
#pragma once

#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace korvanta {

// Something whose widget shows state held elsewhere.
class Syncable {
public:
    Syncable() = default;
    Syncable(const Syncable&) = delete;
    Syncable& operator=(const Syncable&) = delete;
    virtual ~Syncable();

    // Brings the widget up to date with the state. Called by the Refresher only.
    virtual void sync() = 0;

protected:
    void markDirty()
    {
        if (!m_dirty && !m_gone)
            enqueue();
    }

    // Takes the item off the pending refreshes for good: no refresh touches it any more. For an
    // owner about to take its widget away.
    void unregister();

private:
    friend class Refresher;
    void enqueue();
    // Brings the widget up to date now and takes the item off the pending refreshes.
    void syncNow();
    bool m_dirty = false;
    bool m_gone = false;
};

class Refresher {
public:
    // Brings every dirty widget up to date now.
    static void flush();
    // Flushes unless a routine is letting events run and the last flush is less than a frame old.
    static void flushIfDue();
    // Called by a control's widget before it handles an event: user input (a key, an input
    // method, a mouse press or release, the wheel, a drop, a context menu and the paste in it)
    // first brings this control's widget up to date. Any other event costs a switch.
    static void beforeEvent(Syncable& item, QEvent::Type type)
    {
        if (item.m_dirty && isEdit(type))
            item.syncNow();
    }
    // Called by widgets after they handled an event: a discrete user input event has run its
    // routine to the end, so the widgets show the result at once; after a mouse move they are
    // refreshed as flushIfDue does.
    static void afterEvent(QEvent::Type type);

private:
    friend class Syncable;
    friend void DoEvents();
    static bool isEdit(QEvent::Type type);
    static void add(Syncable* item);
    static void remove(Syncable* item);
    static void arm();
    // The pending refreshes; those before s_next are taken already by a running flush.
    static inline std::vector<Syncable*> s_dirty;
    static inline std::size_t s_next = 0;
    static inline int s_doEventsDepth = 0;
};

// Runs every queued user event to completion, then returns (refreshing the widgets first when
// a frame's time has passed since the last refresh). Calls may nest: an event run here may start
// another routine that calls DoEvents.
void DoEvents();

// Paces a loop of many short passes that lets events run: the first pass always lets them run,
// later passes about once a millisecond. The clock is read only every few passes, a number that
// adapts to what a pass costs, so the pacing costs next to nothing per pass; after events ran it
// starts again from one pass, since they may have made passes slower.
class EventPacer {
public:
    // Call at the start of every pass; returns whether events ran.
    bool pass()
    {
        if (--m_countdown > 0)
            return false;
        return look();
    }
    // When events are due next: a pass that does much work at once can end its work there.
    std::chrono::steady_clock::time_point due() const { return m_lastRun + kEventSlice; }
    // The next pass lets events run, whatever the clock says.
    void yieldNext()
    {
        m_started = false;
        m_countdown = 0;
    }
    // Runs right before events run: a loop that keeps what it shows as data draws it here, so
    // that whatever the events run, and the widgets' refresh among them, sees it.
    std::function<void()> beforeEvents;

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kEventSlice = std::chrono::milliseconds(1);
    bool look();

    long m_stride = 1;     // passes between two readings of the clock
    long m_countdown = 0;  // passes left until the next reading; 0: the first pass runs events
    bool m_started = false;
    Clock::time_point m_lastRun;
    Clock::time_point m_lastLook;
};

// Paces the painting of a top-level window: at most once a frame, and so that painting takes at
// most about a tenth of the time. A paint request that comes sooner is held and sent again when
// its time has come, so a routine that changes widgets many times a second (a search finding row
// after row, each row starting with a click) repaints them at the screen's pace, and a window
// whose repaint costs more (a large zoom on a dense screen) repaints less often instead of
// slowing the routine down. What the widgets hold is never held back, only their pixels.
class PaintPacer {
public:
    explicit PaintPacer(QObject& window);
    // Called by the window before it handles an event: true when the event was a paint request
    // held for later, which the window then leaves unhandled.
    bool holds(const QEvent& event);
    // Called by the window after it handled an event: a paint's cost sets when the next may come.
    void handled(const QEvent& event);

private:
    using Clock = std::chrono::steady_clock;
    // The time left after a paint before the next, as a multiple of the paint's own time, and at
    // most three frames: the window still repaints some 20 times a second, and a key typed
    // after a paint of the whole zoomed window shows at once.
    static constexpr int kRestPerPaint = 9;
    static constexpr std::chrono::milliseconds kLongestRest{48};
    QObject& m_window;
    QTimer m_due;  // sends the held request when its time has come
    Clock::time_point m_nextPaint;
    Clock::time_point m_paintStart;
    bool m_painting = false;
};

// Closes the window and ends the program at once, also from inside a routine that lets events
// run: nothing runs on, nothing is saved but what AtEnd asks for.
[[noreturn]] void End();
// `last` runs when End() ends the program, just before it ends: for a quick write that must not be
// lost (the window's kept work, a place of the window not yet remembered). It must outlive the program's run; the
// functions run in the order they were given.
void AtEnd(std::function<void()> last);

}  // namespace korvanta
