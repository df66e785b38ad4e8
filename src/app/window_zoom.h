// Zooming the window, the menu "Ansicht": one factor for every control's position, size and font,
// the lines and outlines, and the drawing surface's resolution. Routines keep working in the
// design's twips and the surface's user coordinates; mouse positions are mapped back through the
// zoom. The menu bar and the window's frame do not zoom. No text, no state and no routine's twips
// or user coordinates change.
#pragma once

namespace korvanta {

class Form1;

class WindowZoom {
public:
    explicit WindowZoom(Form1& form)
        : m_form(form)
    {
    }

    double factor() const { return m_zoom; }
    void SetZoom(double zoom);     // clamped to 0.25..4
    void ZoomIn();                 // "Vergrößern": the next step up
    void ZoomOut();                // "Verkleinern": the next step down
    void ZoomToDesign();           // "Originalgröße": zoom 1
    void ShowFullScreen(bool on);  // "Vollbild": the client area as large as the screen allows
    void ToggleFullScreen() { ShowFullScreen(!m_fullScreen); }
    void FitToScreen();            // at the first show: zoomed down when the window does not fit

private:
    void layOutClientArea();

    Form1& m_form;
    double m_zoom = 1;
    double m_zoomBeforeFullScreen = 1;
    bool m_fullScreen = false;
};

}  // namespace korvanta
