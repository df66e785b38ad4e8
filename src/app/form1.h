// Form1: Korvanta's one window. It holds every control, the window state and every routine.
//
// The controls are the storage of the walk's parameters: routines read the step table, the step
// count and the other settings from the controls at the moment they need them and write their
// results back into controls. The routines are defined in the folder of their subsystem
// (walk/, view/, panel/, hints/); app/ creates the controls from the layout tables (layout.cpp)
// and wires every event to its routine (wiring.cpp).
#pragma once

#include "lesson/task_file.h"
#include "toolkit/containers.h"
#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/drawing_surface.h"
#include "toolkit/shapes.h"
#include "toolkit/text_box.h"
#include "walk/tally.h"
#include "walk/tally_debt.h"

#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;

class QAction;
class QMenu;

namespace korvanta {

struct Worksheet;
class BlockSearch;  // walk/block_search.h

// Number of columns of the step table (indices 0..28).
constexpr int kStepColumns = 29;

// How many searches may run inside each other (a click on "(Weiter) Suche" during a search
// starts one more). Each one holds an event dispatch on the stack; a click beyond this depth
// does nothing.
constexpr int kMaxSearchDepth = 8;

// The window's title, and its title while a search runs (%1: the share of the odometer's cycle
// done, in whole percent).
inline constexpr char16_t kWindowTitle[] = u"Korvanta";
inline constexpr char16_t kSearchTitle[] = u"Korvanta – Suche %1 %";

// The client area, the widget that holds the controls, in twips at zoom 1 (852 x 666 pixels).
inline constexpr int kClientWidth = 12780;
inline constexpr int kClientHeight = 9990;

class ClientArea;

// The window: the menu bar above, the client area (clientArea(), 852 x 666 pixels) below it. The
// client area holds every control that is not inside another control.
class Form1 : public QMainWindow {
    Q_OBJECT

    // The client area, owned by the window as its central widget.
    ClientArea* m_client;
    // Lines and outlines drawn on the client area. Declared before the controls: it outlives the
    // shapes.
    std::unique_ptr<ShapeLayer> m_shapes;

public:
    // Creates the window with every control in its designer state, wires every event and runs the
    // load behaviour, so the window opens in its working state.
    Form1();
    ~Form1() override;

    // The widget beneath the menu bar that holds the controls.
    QWidget* clientArea() const;

    // ---- Menu bar (app/menu.cpp) -----------------------------------------------------------
    // "Datei", "Bearbeiten" and "Hilfe". Each area of the program adds its own entries to them
    // with AddMenuEntry, called from createMenus in the order the entries stand.
    QMenu* menuDatei = nullptr;
    QMenu* menuBearbeiten = nullptr;
    QMenu* menuAnsicht = nullptr;
    QMenu* menuHilfe = nullptr;
    // The separator above "Beenden": the entries of "Datei" stand above it.
    QAction* endOfDatei = nullptr;
    QAction* actionNeu = nullptr;
    QAction* actionOeffnen = nullptr;
    QAction* actionSpeichern = nullptr;
    QAction* actionSpeichernUnter = nullptr;
    QAction* actionBeenden = nullptr;

    // Adds an entry to a menu before the entry `before` (at the end when null): its text with
    // the accelerator marked by &, its shortcuts, its objectName, and the routine it runs.
    QAction* AddMenuEntry(QMenu* menu, QAction* before, const QString& text,
                          const QList<QKeySequence>& shortcuts, const char* name,
                          std::function<void()> routine);
    // The shortcuts of a standard key on this platform, with `shortcut` first, so the key that
    // the menu shows works everywhere.
    static QList<QKeySequence> StandardShortcuts(QKeySequence::StandardKey key, const QKeySequence& shortcut);

    // ---- Controls, by area of the window -------------------------------------------------

    // Top bar: step count and the key of the direction codes.
    Label Label6;
    TextBox txtSchritte;  // number of steps, N + 1 (locked)
    TextBox txtN;         // N, the index of the last active column (hidden, locked)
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
    ControlArray<TextBox, kStepColumns> txtVon;      // lowest allowed direction code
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
    ScrollBar hscSkala;
    LineShape Line5;
    LineShape lineX;
    LineShape lineY;

    // Hint bar.
    TextBox txtHilfe;

    // ---- Window state ----------------------------------------------------------------------

    // Running position during an evaluation, the endpoint after it.
    double curX = 0;
    double curY = 0;
    // The label of the most recent step that moved: "(-" + length text + ", 0)" and the like.
    // It survives from one evaluation to the next. Kept as its direction code and length text,
    // which are cheap to store; lastStepText() writes the label out.
    int lastStepCode = -1;  // -1: no step has moved yet
    QString lastStepLength;
    QString lastStepText() const;

    // How often each grid point was the endpoint of an evaluation since it was last cleared:
    // the counts added so far and the counts the block search owes (tallyOwed). endpointTally()
    // pays what is owed and returns the counts; everything that reads the tally reads it there.
    const EndpointTally& endpointTally();
    TallyDebt tallyOwed;

    // The search passes whole blocks of candidates at once where it can (blockSkipping, on
    // unless switched off to compare with the search that takes every candidate one by one).
    bool blockSkipping = true;
    std::unique_ptr<BlockSearch> blockSearch;

    // Hand drawing on picWeg: handClick is 1 after the first click of a segment, 0 otherwise.
    // The start is the snapped grid point of the first click, the end that of the second.
    qint32 handClick = 0;
    double handStartX = 0;
    double handStartY = 0;
    double handEndX = 0;
    double handEndY = 0;

    // The comment box's names of the four directions, by direction code 0..3; filled at start-up.
    std::array<QString, 4> directionNames;

    // The column the odometer stands at while NextCombination runs.
    int digitIndex = 0;

    // The target search: enumDone is 1 when the candidate of the latest pass is the lowest
    // combination (or after "Stop"), stopRequested is 1 after "Stop"; both are cleared when a
    // search starts. searchDepth counts the searches running inside each other.
    qint32 enumDone = 0;
    qint32 stopRequested = 0;
    int searchDepth = 0;

    // Rows recorded in the result list since it was last cleared.
    qint64 foundCount = 0;

    // ---- Routines ----------------------------------------------------------------------------

    // app/startup.cpp: the load behaviour, from the designer state to the working state.
    void Load();
    // app/keyboard.cpp: the Tab order, the focus ring and Escape ("Stop" during a search).
    void SetUpKeyboard();

    // walk/evaluation.cpp
    void EvaluateWalk();
    void RememberStep(int code, int column);  // lastStepText becomes the label of this step
    void ShowEndpoint(double x, double y);    // curX, curY, txtxakt and txtyakt
    void ClearLog();
    void ShowStepColumns();

    // walk/tally_routines.cpp
    void CountEndpoint(double x, double y);  // the last step of EvaluateWalk
    void ClearTally();                       // click of cmdDelB, "del"
    void PayTally();                         // adds what tallyOwed holds
    void OweTally(TallyDebt&& owed);         // takes on what a run of the block search owes

    // walk/odometer.cpp
    void NextCombination();    // click of cmdWeiter, "next"
    void ResetWalk();          // click of Command2, "Reset"
    void LowerBoundChanged();  // change behaviour of every txtVon(i)
    bool AtLowestCombination() const;
    double CycleShare() const;

    // walk/search.cpp
    void SearchTarget();  // click of cmdSuche, "(Weiter) Suche"
    void StopSearch();    // click of Command1, "Stop"

    // walk/result_list.cpp
    void ClearResults();  // click of Command3, the "x" at the list

    // view/grid.cpp: the grid at the scale of txtSkala, and the three scale controls.
    void DrawGrid();
    void ScaleChanged();  // change and scroll behaviour of hscSkala
    void ScaleUp();       // click of Command6, "+ 1"
    void ScaleDown();     // click of Command7, "- 1"

    // view/walk_drawing.cpp
    void DrawWalk();
    void MarkEndpoint();

    // view/tally_overlay.cpp
    void ShowTally();

    // view/hand_drawing.cpp: pointer position in user coordinates of picWeg.
    void PointerMoved(double x, double y);
    void PointerPressed(double x, double y);
    void ClearDrawing();      // click of Command8, "x"
    void ClearHandDrawing();  // click of Command11, "cl"

    // hints/hints.cpp: the hint bar txtHilfe and the comment box txtKommentar, written by the
    // mouse-move behaviours; picWeg writes its hint in PointerMoved.
    struct FixedHint {
        Control* control;
        const QString* hint;
    };
    // The controls whose whole mouse-move behaviour is writing one fixed hint, with that hint.
    std::vector<FixedHint> FixedHints();
    void ShowHint(const QString& hint);  // mouse move over a control of FixedHints()
    void BareWindowMoved();              // mouse move over the window where no control lies
    void BareFrameMoved();               // mouse move over Frame1 where none of its controls lies
    void RangeBoxMoved(int index);       // mouse move over txtVon(index) or txtBis(index)
    void LengthBoxMoved(int index);      // mouse move over txtds(index)
    void DirectionBoxMoved(int index);   // mouse move over txtSchritt(index)
    void PlaceComment(const TextBox& box);
    // hints/accessibility.cpp: names and descriptions for assistive technology.
    void DescribeControls();
    // The window's own mouse-move behaviour, over the bare client area.
    std::function<void()> onMouseMove;

    // panel/presets.cpp
    void ApplyDirectionPreset(int index);  // click of cmdOption(index)
    void SetNaturalLengths();              // click of cmdNatZ, "IN"

    // panel/length_boxes.cpp
    void MarkLengthBoxes();                     // click of the hidden Command9
    void ColourLengthBox(int index, int code);  // the colour of direction code 0..3
    void ResetLengthBoxes();                    // click of the hidden Command10

    // panel/step_count.cpp
    void AddStep();           // click of cmdPlus, "+ 1"
    void RemoveStep();        // click of cmdMinus, "- 1"
    void StepIndexChanged();  // change behaviour of txtN
    void StepCountChanged();  // change behaviour of txtSchritte

    // lesson/task_window.cpp: task files. A file is read and checked whole before anything in the
    // window changes; a bad file or a failed save shows a message naming the file and the problem.
    // Opening and "Neu" during a search stop it first and act once it has recorded its row.
    QString taskPath;  // the file the task was last opened from or saved to; empty: none yet
    // Asks for the file to open (forSaving false) or to save to; empty when the user cancels.
    // A file dialog unless set otherwise (tests answer here).
    std::function<QString(bool forSaving)> askTaskFile;
    void NewTask();                      // "Neu": the window as freshly started, no file
    void OpenTaskDialog();               // "Öffnen…"
    void SaveCurrentTask();              // "Speichern": to taskPath, or asks like "Speichern unter…"
    void SaveTaskAs();                   // "Speichern unter…"
    bool OpenTask(const QString& path);  // false, with a message, when the file is bad
    bool SaveTask(const QString& path);  // false, with a message, when writing failed
    Task CurrentTask() const;            // the task as the window holds it now
    void ApplyTask(const Task& task);    // the window as freshly started, then the task typed in
    // Runs the action now, or, while a search runs, stops the search and runs the action once the
    // outermost search has ended.
    void RunAfterSearch(std::function<void()> action);
    // Called by the outermost search when it has recorded its row.
    void SearchEnded();
    void ShowTaskMessage(const QString& text);  // OpenWarning named "taskMessage"
    // A warning over the window that does not hold up the caller (a search goes on): the box is
    // window-modal, opened and left to the event loop, deletes itself when closed, and is found
    // by its objectName.
    void OpenWarning(const QString& name, const QString& text);

    // lesson/task_words.cpp: the task in German words, one line each.
    QStringList TaskWords() const;
    bool AllowsCode(int column, int code) const;  // the odometer lets the column take the code
    // lesson/picture.cpp: picWeg as shown, as PNG and on the clipboard; the list as text.
    QImage SurfacePicture();
    bool ExportPicture(const QString& path);
    void ExportPictureDialog();  // "Bild exportieren…"
    void CopyPicture();          // "Bild kopieren"
    QString ListText() const;
    void CopyList();                                // "Liste kopieren"
    void ReportLessonProblem(const QString& text);  // OpenWarning named "lessonProblem"
    // lesson/worksheet_window.cpp: the worksheet as PDF and on the printer.
    Worksheet MakeWorksheet(bool solutions) const;
    // Both return where the grids lie on the pages, no pages when nothing could be written.
    std::vector<std::vector<QRectF>> WriteWorksheet(const QString& path, bool solutions);
    std::vector<std::vector<QRectF>> PrintWorksheet(QPrinter& printer, bool solutions);
    void AskWorksheetKind(const QString& title, const std::function<void(bool solutions)>& then);
    void WorksheetDialog();          // "Arbeitsblatt…"
    void PrintDialog();              // "Drucken…"
    void createLessonMenuEntries();  // lesson/menu_entries.cpp

    // lesson/help.cpp
    void AddHelpEntries();  // "Anleitung" (F1) and "Über Korvanta" in the menu "Hilfe"
    void ShowManual();      // "Anleitung": the manual in a window of its own, not modal
    void ShowAbout();       // "Über Korvanta": version, licence and credit line

    // app/zoom.cpp: the window shown larger or smaller, the entries of "Ansicht". Every control's
    // position, size and font, the lines and the drawing surface's resolution follow the zoom; no
    // text, no state and no routine's twips or user coordinates change.
    double zoom() const { return m_zoom; }
    void SetZoom(double zoom);     // clamped to 0.25..4
    void ZoomIn();                 // "Vergrößern": the next step up
    void ZoomOut();                // "Verkleinern": the next step down
    void ZoomToDesign();           // "Originalgröße": zoom 1
    void ShowFullScreen(bool on);  // "Vollbild": the client area as large as the screen allows
    void FitToScreen();            // at the first show: zoomed down when the window does not fit
    struct ZoomActions {
        QAction* zoomIn = nullptr;
        QAction* zoomOut = nullptr;
        QAction* original = nullptr;
        QAction* fullScreen = nullptr;
    } zoomActions;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EndpointTally m_endpointTally;

    // EvaluateWalk's log entries of one evaluation, before they go to txtProtokoll; kept so that
    // logging every candidate of a search allocates nothing.
    QString m_logEntries;

    friend class ClientArea;

    // What "Neu" brings back: the controls as createControls left them (lesson/task_window.cpp).
    struct DesignerState;
    std::unique_ptr<DesignerState> m_design;
    void RememberDesign();
    void RestoreDesign();
    std::function<void()> m_afterSearch;  // waits for the running search to end

    void createControls();                                  // layout.cpp
    void createMenus();                                     // menu.cpp
    void wireEvents();                                      // wiring.cpp
    void createZoomActions();                               // zoom.cpp
    void layOutClientArea();                                // zoom.cpp
    qint64 lastLineOnSamePixels(qint64 i, qint64 a) const;  // view/grid.cpp

    // The zoom (zoom.cpp).
    double m_zoom = 1;
    double m_zoomBeforeFullScreen = 1;
    bool m_fullScreen = false;
    bool m_shownBefore = false;
};

}  // namespace korvanta
