// "Anleitung" and "Über Korvanta": the manual in a window of its own beside the main window, and
// the about box with the version, the licence and the credit line.
#pragma once

class QWidget;

namespace korvanta {

class HelpActions {
public:
    explicit HelpActions(QWidget& window)
        : m_window(window)
    {
    }

    void ShowManual();  // "Anleitung": the manual in a window of its own, not modal
    void ShowAbout();   // "Über Korvanta": version, licence and credit line

private:
    QWidget& m_window;
};

}  // namespace korvanta
