// Zooming the window, the menu "Ansicht": one factor for every control's position, size and font,
// the lines and outlines, and the drawing surface's resolution. Routines keep working in the
// design's twips and the surface's user coordinates; mouse positions are mapped back through the
// zoom. The menu bar and the window's frame do not zoom. No text, no state and no routine's twips
// or user coordinates change.
//
// The window never grows beyond its screen: zooming by hand stops where the window with its frame
// would no longer fit the screen's available area (the hint bar says so), and in Vollbild where
// the client area would no longer fit the screen. After the first show and after Vollbild the
// window keeps its frame, title bar included, on the screen once the window manager has framed it.
//
// A window that the user or the window manager makes larger or smaller (its edge dragged,
// maximized) shows the client area at the largest zoom that fits below the menu bar, in the
// middle of the room; the window keeps the size it was given. It never becomes smaller than the
// client area at the smallest zoom step with the menu bar. Zooming by hand makes a normal window
// as large as the zoomed client area again; a maximized one keeps its size. "Originalgröße" brings
// back the window at zoom 1 at the place it had when it last stood at the size of its client
// area, a maximized window first shown normal.
//
// Kept between runs: the zoom the user chose and the window's place and size. The next run opens
// at that zoom as far as the screen holds it (the same rules as a first start), and at that place
// when it lies on a screen that exists now; otherwise where the desktop puts a new window.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace korvanta {

class Form1;

// The note shown for a few seconds on entering Vollbild.
inline constexpr char16_t kFullScreenNote[] = u"F11 oder Esc: Vollbild verlassen";
// The progress of a running search inside the client area in Vollbild, where the title bar is not
// seen (%1: the share of the odometer's cycle done, in whole percent).
inline constexpr char16_t kFullScreenProgress[] = u"Suche %1 %";
// The hint bar when a zoom by hand stops at the screen's edge.
inline constexpr char16_t kHintZoomLimit[] =
    u"Größer passt das Fenster nicht auf den Bildschirm: die Vergrößerung bleibt hier stehen.";

class WindowZoom {
public:
    explicit WindowZoom(Form1& form);
    ~WindowZoom();

    double factor() const { return m_zoom; }
    bool fullScreen() const { return m_fullScreen; }

    void SetZoom(double zoom);  // clamped to 0.25..4, whatever the screen
    void ZoomIn();              // "Vergrößern": the next step up, as far as the screen holds it
    void ZoomOut();             // "Verkleinern": the next step down
    // "Originalgröße": zoom 1, or as near as the screen holds it; a normal window as large as the
    // client area, at its place from before it was enlarged or maximized.
    void ZoomToDesign();
    // "Vollbild": the client area as large as the screen holds it, in its middle, no menu bar;
    // Strg +/−/0 zoom it within the screen, the menus' keys open the menus, a note says how to
    // leave. A bar that shows above the client area (the offer of a left-over session) stands
    // right above it there too, and the client area takes the room below it, never covered, never
    // cut. Leaving it brings back the zoom, the place and the size before.
    void ShowFullScreen(bool on);
    void ToggleFullScreen() { ShowFullScreen(!m_fullScreen); }
    void FitToScreen();  // at the first show: zoomed down when the window does not fit

    // What the window shows of a running search besides its title: in Vollbild the progress in
    // the client area (nothing once the search has ended, nothing in a normal window).
    void ShowSearchProgress(std::optional<int> percent);

    // The largest zoom the screen holds: in Vollbild the client area inside the screen below the
    // bars above it, otherwise the window with its frame, menu bar and bars inside the available
    // area.
    double largestZoom() const;

    // A bar above the client area showed or went. A normal window grows by its height or gives it
    // back, so the client area keeps its zoom and place; one that would no longer fit its screen
    // with the bar is zoomed down until it does, and back up towards the zoom the user chose once
    // the bar has gone (a maximized window keeps its size, and the client area takes the zoom that
    // fits). In Vollbild the client area takes the room below the bars:
    // at the largest zoom when it stood at the largest, otherwise at its own as far as the room
    // holds it.
    void BarsChanged();

    // Moves the window so that its frame's top-left corner stands at `corner` (where it stands now
    // when none is given), or as near to it as keeps the frame inside the screen's available area;
    // the corner, with the title bar, is never beyond the area's.
    void KeepFrameOnScreen(std::optional<QPoint> corner = std::nullopt);

    // Before the first show: the remembered zoom, and the remembered place when a screen that
    // exists now holds its top-left corner; FitToScreen then applies both.
    void RestoreRemembered();
    // The window moved or changed its size: remembered half a second after the last change, unless
    // in Vollbild or before the first show.
    void PlaceChanged();
    // The window's layout has placed the client area: in a window larger than the client area it
    // goes to the middle of the room below the menu bar.
    void centreClientArea();
    // The window's size changed: by the user or the window manager (after the first show, not in
    // Vollbild, not minimized) the client area takes the largest zoom that fits, in the middle.
    void WindowResized();
    // A change of place not yet remembered is remembered now (the program is about to end).
    void KeepPlaceNow();

private:
    class Signs;
    class FrameWatch;
    class MenuKeys;

    void layOutClientArea();
    void zoomWithin(double wanted);
    void fitToWindow();
    void zoomToDesignNow();
    QMargins nonZooming() const;
    int barsAbove() const;
    QSize fullScreenRoom(int bars) const;
    QSize minimumWindow() const;
    // A window at its client area's size that stands below the zoom the user chose (a bar or the
    // frame made it give some up) takes as much of it back as the screen holds now; whether it
    // grew.
    bool regainWantedZoom();
    bool fillsGivenSize() const;
    void keepPlace();

    Form1& m_form;
    double m_zoom = 1;
    double m_zoomBeforeFullScreen = 1;
    QPoint m_placeBeforeFullScreen;
    bool m_fullScreen = false;
    bool m_barsChangedInFullScreen = false;  // a bar showed or went since Vollbild began
    int m_barsLaidOut = 0;  // in Vollbild: the height of the bars the client area was laid out below
    std::optional<int> m_progress;
    std::unique_ptr<Signs> m_signs;
    FrameWatch* m_watch = nullptr;   // a child of the window, deleted with this
    MenuKeys* m_menuKeys = nullptr;  // a child of the window, made with the signs, deleted with this
    double m_wantedZoom = 1;               // the zoom chosen last or opened at, as the screen holds it
    std::optional<QRect> m_restoredPlace;  // the remembered place, when on a screen that exists now
    bool m_placeShown = false;             // the first show has placed the window
    bool m_laying = false;                 // the window is being resized to its client area
    bool m_keepWindowSize = false;         // the zoom fits the client area into the window's size
    std::optional<QPoint> m_tightPlace;    // where the window last stood at its client area's size
    QTimer m_placeTimer;                   // runs from a change of place until it is remembered
    QTimer m_fitTimer;                     // runs from a change of size until the zoom fits it
    QTimer m_designTimer;                  // runs from "Originalgröße" until a maximized window rests
    bool m_designPending = false;          // "Originalgröße" waits for the window to rest
};

}  // namespace korvanta
