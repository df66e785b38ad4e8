// The window's link to Qt's event loop: deferred widget refresh, the pending-events call and End.
//
// Controls keep their state themselves and treat their widgets as a view of it. Writing a
// control's state only marks it dirty (a flag test when it already is). The dirty widgets are
// brought up to date
//   - when control returns to the event loop (a zero-time timer),
//   - at the end of every user input event delivered to a control, so a click or a key press
//     leaves every widget showing the state its routine produced,
//   - and, while a routine lets events run through DoEvents, at most about 60 times a second.
#pragma once

#include <QEvent>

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
        if (!m_dirty)
            enqueue();
    }

private:
    friend class Refresher;
    void enqueue();
    bool m_dirty = false;
};

class Refresher {
public:
    // Brings every dirty widget up to date now.
    static void flush();
    // Flushes unless a routine is letting events run and the last flush is less than a frame old.
    static void flushIfDue();
    // Called by widgets after they handled an event: a user input event has run its routine to
    // the end, so the widgets show the result at once (unless a routine is letting events run,
    // whose refreshes DoEvents paces).
    static void afterEvent(QEvent::Type type);

private:
    friend class Syncable;
    friend void DoEvents();
    static void add(Syncable* item);
    static void remove(Syncable* item);
    static void arm();
    static inline std::vector<Syncable*> s_dirty;
    static inline int s_doEventsDepth = 0;
};

// Runs every queued user event to completion, then returns (refreshing the widgets first when
// a frame's time has passed since the last refresh).
void DoEvents();

// DoEvents, but only when at least a millisecond has passed since the last DoEvents; otherwise
// returns at once. For loops that run millions of passes: no user event waits noticeably.
void DoEventsIfDue();

// Closes the window and ends the program at once, also from inside a routine that lets events
// run: nothing runs on, nothing is saved.
[[noreturn]] void End();

} // namespace korvanta
