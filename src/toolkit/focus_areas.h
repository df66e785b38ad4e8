// The areas of a window that F6 and Umschalt+F6 move the keyboard focus between.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QWidget;

namespace korvanta {

// A window's controls in areas, each a run of controls in the window's Tab order. F6 puts the
// focus on the first control of the next area that can take it now (visible, enabled, taking the
// focus from Tab), Umschalt+F6 on that of the area before; from the last area F6 goes round to the
// first. With the focus outside every area, F6 goes to the first area and Umschalt+F6 to the last.
// An area none of whose controls can take the focus is passed over. The keys work wherever the
// focus stands in the window, also in a text box.
class FocusAreas : public QObject {
    Q_OBJECT

public:
    struct Area {
        QString name;
        std::vector<QWidget*> controls;
    };

    FocusAreas(QWidget* window, std::vector<Area> areas);

    const std::vector<Area>& areas() const { return m_areas; }
    // The area that holds this control (or a control it belongs to), -1 when none does.
    int areaOf(const QWidget* control) const;
    // Moves the focus into the next area (step 1) or the one before (step -1); returns the area it
    // went to, or -1 when no control of any area can take the focus.
    int move(int step);

private:
    QWidget* entry(const Area& area) const;

    QWidget* m_window;
    std::vector<Area> m_areas;
};

}  // namespace korvanta
