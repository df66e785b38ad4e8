// The ring that shows which control of a window has the keyboard focus.
#pragma once

#include <QPointer>
#include <QWidget>

namespace korvanta {

// A ring, kRingWidth pixels wide in the palette's highlight colour, drawn just outside the
// control inside the given area (a window or its client area) that has the keyboard focus, on
// top of everything there, so a keyboard user sees where keys go also on a locked box (which
// shows no text cursor), the check box, the scroll bar and the push buttons, whose own focus mark
// is only a thin dotted rectangle. It takes no mouse input and covers nothing but the ring's own
// pixels. The ring follows the control when it moves, resizes or hides.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRingWidth = 2;

    explicit FocusRing(QWidget* area);

    // The control the ring stands around, or nullptr while it is hidden.
    QWidget* target() const { return isVisible() ? m_target.data() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focus);
    void place();

    QPointer<QWidget> m_target;
};

}  // namespace korvanta
