// The offer of the sessions left unsaved, as a bar above the client area: which session (its time
// and task's name, and how many are offered), "Wiederherstellen" and "Verwerfen". It shows while a
// session is offered, one after the other, newest first; the "Datei" menu's entry stays beside it.
// The window grows by the bar's height while it shows, so the client area keeps its size and its
// controls their places; in Vollbild the bar stands right above the client area, which takes the
// room below it (WindowZoom::BarsChanged).
#pragma once

class QLabel;
class QMainWindow;
class QPushButton;
class QToolBar;

namespace korvanta {

class SessionRecovery;
class WindowZoom;

class RecoveryBar {
public:
    explicit RecoveryBar(SessionRecovery& recovery);

    // Puts the bar, hidden, above the window's client area; `zoom` makes room for it.
    void Attach(QMainWindow& window, WindowZoom& zoom);
    // Shows the newest offer, or hides the bar when none is left.
    void ShowOffer();

    QToolBar* bar() const { return m_bar; }

private:
    SessionRecovery& m_recovery;
    WindowZoom* m_zoom = nullptr;
    QToolBar* m_bar = nullptr;
    QLabel* m_text = nullptr;
};

}  // namespace korvanta
