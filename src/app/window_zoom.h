// Zooming the window, the menu "Ansicht": one factor for every control's position, size and font,
// the lines and outlines, and the drawing surface's resolution. Routines keep working in the
// design's twips and the surface's user coordinates; mouse positions are mapped back through the
// zoom. The menu bar and the window's frame do not zoom. No text, no state and no routine's twips
// or user coordinates change.
//
// Kept between runs: the zoom the user chose and the window's place and size. The next run opens
// at that zoom as far as the screen holds it (the same rules as a first start), and at that place
// when it lies on a screen that exists now; otherwise where the desktop puts a new window.
#pragma once

#include <QRect>
#include <QTimer>

#include <optional>

namespace korvanta {

class Form1;

class WindowZoom {
public:
    explicit WindowZoom(Form1& form);

    double factor() const { return m_zoom; }
    void SetZoom(double zoom);     // clamped to 0.25..4
    void ZoomIn();                 // "Vergrößern": the next step up
    void ZoomOut();                // "Verkleinern": the next step down
    void ZoomToDesign();           // "Originalgröße": zoom 1
    void ShowFullScreen(bool on);  // "Vollbild": the client area as large as the screen allows
    void ToggleFullScreen() { ShowFullScreen(!m_fullScreen); }
    void FitToScreen();  // at the first show: zoomed down when the window does not fit

    // Before the first show: the remembered zoom, and the remembered place when a screen that
    // exists now holds its top-left corner; FitToScreen then applies both.
    void RestoreRemembered();
    // The window moved or changed its size: remembered half a second after the last change, unless
    // in Vollbild or before the first show.
    void PlaceChanged();
    // A change of place not yet remembered is remembered now (the program is about to end).
    void KeepPlaceNow();

private:
    void layOutClientArea();
    void keepPlace();

    Form1& m_form;
    double m_zoom = 1;
    double m_zoomBeforeFullScreen = 1;
    bool m_fullScreen = false;
    double m_wantedZoom = 1;               // the zoom to open at, as far as the screen holds it
    std::optional<QRect> m_restoredPlace;  // the remembered place, when on a screen that exists now
    bool m_placeShown = false;             // the first show has placed the window
    QTimer m_placeTimer;                   // runs from a change of place until it is remembered
};

}  // namespace korvanta
