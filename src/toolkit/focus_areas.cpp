/*
 * Two window shortcuts call move(), which finds the focused control's area through areaOf() and
 * tries the areas in turn until entry() yields a control to focus.
 */
#include "toolkit/focus_areas.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

namespace korvanta {

FocusAreas::FocusAreas(QWidget* window, std::vector<Area> areas)
    : QObject(window),
      m_window(window),
      m_areas(std::move(areas))
{
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), window);
    auto* back = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), window);
    for (QShortcut* key : {next, back})
        key->setContext(Qt::WindowShortcut);
    connect(next, &QShortcut::activated, this, [this] { move(1); });
    connect(back, &QShortcut::activated, this, [this] { move(-1); });
}

int FocusAreas::areaOf(const QWidget* control) const
{
    // Climbing the parents lets a focused inner child count for its listed container; the nearest
    // listed ancestor wins.
    for (const QWidget* widget = control; widget && widget != m_window; widget = widget->parentWidget()) {
        for (std::size_t k = 0; k < m_areas.size(); ++k) {
            for (const QWidget* member : m_areas[k].controls) {
                if (member == widget)
                    return int(k);
            }
        }
    }
    return -1;
}

QWidget* FocusAreas::entry(const Area& area) const
{
    for (QWidget* control : area.controls) {
        if (control->isVisibleTo(m_window) && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            return control;
    }
    return nullptr;
}

int FocusAreas::move(int step)
{
    const int count = int(m_areas.size());
    int from = areaOf(QApplication::focusWidget());
    // With three areas, forward starts at 2 and reaches 0, back starts at 0 and reaches 2.
    if (from < 0)
        from = step > 0 ? count - 1 : 0;
    // The last round returns to the starting area itself; with no areas the loop never runs, so
    // nothing divides by zero.
    for (int k = 1; k <= count; ++k) {
        // The added count is needed because % keeps the sign: -1 % 3 is -1, which becomes 2.
        const int to = ((from + step * k) % count + count) % count;
        if (QWidget* control = entry(m_areas[std::size_t(to)])) {
            control->setFocus(Qt::TabFocusReason);
            return to;
        }
    }
    return -1;
}

}  // namespace korvanta
