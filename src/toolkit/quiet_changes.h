// Assignments that are no edit: while a QuietChanges lives, assigning a text to its box or a value
// to its scroll bar runs none of the control's change behaviours. In the manner of
// QSignalBlocker; used where the window is put back into a state as a whole (its designer state),
// where the change behaviours would run against a half-restored window.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/text_box.h"

#include <functional>
#include <utility>

namespace korvanta {

class QuietChanges {
public:
    explicit QuietChanges(TextBox& box)
        : m_first(&box.onChange),
          m_firstKept(std::exchange(box.onChange, nullptr))
    {
    }
    // Both the change and the scroll behaviour.
    explicit QuietChanges(ScrollBar& bar)
        : m_first(&bar.onChange),
          m_firstKept(std::exchange(bar.onChange, nullptr)),
          m_second(&bar.onScroll),
          m_secondKept(std::exchange(bar.onScroll, nullptr))
    {
    }
    ~QuietChanges()
    {
        *m_first = std::move(m_firstKept);
        if (m_second)
            *m_second = std::move(m_secondKept);
    }
    QuietChanges(const QuietChanges&) = delete;
    QuietChanges& operator=(const QuietChanges&) = delete;

private:
    std::function<void()>* m_first;
    std::function<void()> m_firstKept;
    std::function<void()>* m_second = nullptr;
    std::function<void()> m_secondKept;
};

}  // namespace korvanta
