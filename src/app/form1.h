// Form1: Korvanta's one window, the composition root. It owns every control and the owners of
// the program's rooms, builds them in order and wires every event to its routine (wiring.cpp).
//
// The controls are the storage of the walk's parameters: the owners read the step table, the step
// count and the other settings from the controls at the moment they need them and write their
// results back into controls. Each owner holds its own state and touches only the controls it is
// handed; an owner calls only the owners below it (toolkit at the bottom, then walk, then view;
// panel and hints above view; lesson and this window on top). Where the walk engine must make the
// view or the panel act, it goes through the WalkDisplay the window hands it.
// docs/architecture.md draws the whole picture.
#pragma once

#include "app/menu.h"
#include "app/recent_menu.h"
#include "app/recovery_bar.h"
#include "app/window_zoom.h"
#include "hints/hint_bar.h"
#include "lesson/board_window.h"
#include "lesson/count_actions.h"
#include "lesson/help.h"
#include "lesson/lesson_texts.h"
#include "lesson/picture.h"
#include "lesson/recovery.h"
#include "lesson/remembered.h"
#include "lesson/task_document.h"
#include "lesson/task_history.h"
#include "lesson/worksheet_window.h"
#include "panel/parameter_panel.h"
#include "toolkit/containers.h"
#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/event_loop.h"
#include "toolkit/shapes.h"
#include "toolkit/text_box.h"
#include "view/hand_drawing.h"
#include "view/step_drawing.h"
#include "view/walk_view.h"
#include "walk/result_list.h"
#include "walk/search.h"
#include "walk/step_table.h"
#include "walk/tally_keeper.h"
#include "walk/walk_display.h"
#include "walk/walker.h"

#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace korvanta {

// The window's title while a search runs (%1: the share of the odometer's cycle done, in whole
// percent); otherwise the title is the program's name, kWindowTitle.
inline constexpr char16_t kSearchTitle[] = u"Korvanta – Suche %1 %";

// The client area, the widget that holds the controls, in twips at zoom 1 (852 x 666 pixels).
inline constexpr int kClientWidth = 12780;
inline constexpr int kClientHeight = 9990;

class ClientArea;

// Keeps the row the program wrote last in the result list in sight: when the widgets are brought
// up to date, after the list's own text, the list's widget is scrolled to its last line and its
// left edge. Scrolling is the widget's view only; no text changes.
class RowInSight : public Syncable {
public:
    explicit RowInSight(MultiLineTextBox& list)
        : m_list(list)
    {
    }
    void reveal() { markDirty(); }
    void sync() override;

private:
    MultiLineTextBox& m_list;
};

// The window: the menu bar above, the client area (clientArea(), 852 x 666 pixels) below it. The
// client area holds every control that is not inside another control.
class Form1 : public QMainWindow {
    Q_OBJECT

    // The client area, owned by the window as its central widget.
    ClientArea* m_client;
    // Lines and outlines drawn on the client area. Declared before the controls: it outlives the
    // shapes.
    std::unique_ptr<ShapeLayer> m_shapes;
    // What the walk engine asks of the view, the panel and the window (wiring.cpp). Declared
    // before the owners that hold it.
    class Display;
    std::unique_ptr<WalkDisplay> m_display;
    // The window paints at most once a frame, and rests after a costly paint.
    PaintPacer m_paintPacer{*this};

public:
    // Creates the window with every control in its designer state, wires every event and runs the
    // load behaviour, so the window opens in its working state.
    Form1();
    ~Form1() override;

    // The widget beneath the menu bar that holds the controls.
    QWidget* clientArea() const;

    // ---- Controls, by area of the window: the store of the walk's parameters -------------

    // Top bar: step count and the key of the direction codes.
    Label Label6;
    // Number of steps, N + 1 (locked). Assigning a new text runs ParameterPanel::StepCountChanged,
    // which starts the walk afresh.
    TextBox txtSchritte;
    // N, the index of the last active column (hidden, locked). Assigning a new text runs
    // ParameterPanel::StepIndexChanged, which writes txtSchritte: the step-count cascade.
    TextBox txtN;
    Button cmdMinus;
    Button cmdPlus;
    LineShape Line1;
    LineShape Line2;
    LineShape Line3;
    Label Label9;
    Label Label7;
    Label Label8;
    // "Command9", hidden and never shown: its click marks the length boxes (MarkLengthBoxes).
    Button Command9;
    // "Command10", hidden and never shown: its click resets the length boxes (ResetLengthBoxes).
    Button Command10;
    TextBox Text1;

    // Step frame: the step table, its labels, the comment box and the preset panel.
    Frame Frame1;
    ControlArray<TextBox, kStepColumns> txtBis;      // highest allowed direction code
    // Lowest allowed direction code. Assigning a new text to any of them runs
    // Walker::LowerBoundChanged: every column's code goes back to its "von".
    ControlArray<TextBox, kStepColumns> txtVon;
    ControlArray<TextBox, kStepColumns> txtSchritt;  // current direction code
    ControlArray<TextBox, kStepColumns> txtds;       // step length
    Label Label2;
    Label Label1;
    Label Label3;
    Label Label4;
    ControlArray<Label, 2> Label14;  // direction labels
    TextBox txtKommentar;            // hidden
    Panel picParameter;
    ControlArray<Button, 4> cmdOption;
    Outline Shape2;
    Button cmdWeiter;
    Button cmdWegzeigen;
    // "Reset": every column takes its "von" code; the walk is evaluated and drawn (ResetWalk).
    Button Command2;
    Button cmdNatZ;

    // Left column: search, target, endpoint, scale and the large buttons.
    Button cmdSuche;
    Outline Shape1;
    // "Stop": ends the running search, and every search it runs inside (StopSearch).
    Button Command1;
    Label Label11;
    Label Label12;
    Label Label5;
    TextBox txtZielx;
    TextBox txtZiely;
    Label Label10;
    TextBox txtxakt;
    TextBox txtyakt;
    TextBox txtSkala;  // locked
    Label Label13;
    // "- 1" at the scale: txtSkala one down, the grid drawn at the new scale (ScaleDown).
    Button Command7;
    // "+ 1" at the scale: txtSkala one up, grid and walk drawn at the new scale (ScaleUp).
    Button Command6;
    // "zeigen": draws the grid and the current walk (DrawWalk), like "Weg".
    Button Command5;
    CheckBox Check1;  // "Lauf zeigen"
    Button cmdLauf;
    // "Beenden": ends the program at once, also during a search.
    Button Command4;

    // Result list and log.
    Label Label15;
    TextBox txtAnzahl;
    MultiLineTextBox txtSammlung;
    // "x" at the result list: clears the list and its count (ClearResults).
    Button Command3;
    Label Label16;
    MultiLineTextBox txtProtokoll;
    Button cmdclProt;

    // Drawing surface and the controls on it.
    DrawingSurface picWeg;
    ControlArray<TextBox, 2> txtKoordinate;
    // "cl" on the drawing surface: clears the hand drawing, draws the grid and walk anew
    // (ClearHandDrawing).
    Button Command11;
    // "x" on the drawing surface: the grid alone, without walk and hand drawing (ClearDrawing).
    Button Command8;
    Button cmdB;
    Button cmdDelB;
    // The scale up to 60. Assigning a new value runs WalkView::ScaleChanged, which writes
    // txtSkala and draws grid and walk.
    ScrollBar hscSkala;
    LineShape Line5;
    LineShape lineX;
    LineShape lineY;

    // Hint bar.
    TextBox txtHilfe;

    // The window's own mouse-move behaviour, over the bare client area.
    std::function<void()> onMouseMove;

    // ---- The owners, in the order they are built: each is built from the controls and the
    // owners before it. ---------------------------------------------------------------------------

    // walk/: the step table's boxes, the tally, the walk and its odometer, the result list, the
    // target search.
    StepTable table;
    TallyKeeper tally;
    Walker walker;
    ResultList results;
    TargetSearch search;
    // view/: grid, scale, walk, endpoint dots and tally overlay on picWeg; hand drawing and the
    // cursor cross.
    WalkView view;
    HandDrawing hand;
    // The current walk drawn step by step at the teacher's pace ("Weg Schritt für Schritt zeigen").
    StepDrawing steps;
    // panel/: step count, presets, lengths, the marking of the length boxes.
    ParameterPanel panel;
    // hints/: the hint bar, the comment box, the step boxes' accessible texts.
    HintBar hints;
    // lesson/: what is kept between runs, task files, pictures and the clipboard, the worksheet,
    // the manual and the about box.
    Remembered remembered;
    TaskDocument document;
    PictureActions pictures;
    WorksheetActions worksheet;
    HelpActions help;
    // lesson/: "Auswerten", the walks counted, explained and sorted in a window of their own.
    CountActions count;
    // lesson/: undo and redo, the title's changed mark; the recovery file of unsaved work.
    TaskHistory history;
    SessionRecovery recovery;
    // lesson/: the drawing alone on the whole screen ("Tafelbild"), a window of its own.
    BoardWindow board;
    // app/: the menu bar with every entry (menu.cpp), the zoom and Vollbild (window_zoom.cpp).
    MenuBar menus;
    WindowZoom zoom;
    RecentTasksMenu recentTasks;  // "Zuletzt geöffnet" (recent_menu.cpp)
    RecoveryBar recoveryBar;      // the sessions left unsaved, offered above the client area

    // The program's window keeps its zoom, place, folders and recent tasks between runs in the
    // user's settings (remembering.cpp): reads what an earlier run kept. Before the first show.
    void RememberBetweenRuns();

    // A line of the result list chosen (double click, "Weg zeigen" in its context menu, Strg+Eingabe):
    // a row of the table's step count puts its codes into the "Weg" row, evaluates and draws the
    // walk and marks the length boxes, as emptying the log, typing the codes, pressing
    // "x/y zeigen" and "Weg" would, with the marking after them; any other line says in the hint
    // bar why it shows nothing and changes nothing else (show_walk.cpp).
    void ShowListedWalk(const QString& line);
    // The walk with these codes (one per active column) in the "Weg" row and drawn, as typing them
    // and pressing "Weg" would; one step of the undo history (show_walk.cpp).
    void ShowWalkCodes(const std::vector<double>& codes);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;      // remembering.cpp
    void resizeEvent(QResizeEvent* event) override;  // remembering.cpp

private:
    friend class ClientArea;
    friend class WindowZoom;

    RowInSight m_rowInSight{txtSammlung};

    std::unique_ptr<WalkDisplay> makeDisplay();  // wiring.cpp
    void createControls();                       // layout.cpp: the controls from the layout tables
    void RememberDesign();                       // layout.cpp: what "Neu" brings back
    void createMenus();                          // menu.cpp: every entry of the menu bar
    void wireEvents();                           // wiring.cpp
    void DescribeControls();                     // descriptions.cpp: names for assistive technology
    void SetUpKeyboard();                        // keyboard.cpp: Tab order, focus ring, Escape
    void SetUpAreas();                           // areas.cpp: F6 and Umschalt+F6 between areas
    void Load();                                 // startup.cpp: the load behaviour

    // The controls whose whole mouse-move behaviour is writing one fixed hint, with that hint
    // (wiring.cpp); their accessible descriptions are the same hints.
    struct FixedHint {
        Control* control;
        const QString* hint;
    };
    std::vector<FixedHint> FixedHints();
    // What the lesson material reads of the window.
    LessonInputs lessonInputs();

    bool m_shownBefore = false;  // the window fits itself to the screen when first shown
};

}  // namespace korvanta
