// The board view ("Tafelbild"): the drawing alone on the whole screen, for the class to see. It
// shows what picWeg shows, drawn anew at the screen's size (view/board_picture.h), and follows
// every change of the drawing as the window's widgets are refreshed: at the screen's pace, not
// once for each walk a search draws. Beside the drawing it writes large the segment the walk
// drawn step by step is at, and, when walks of the result list are compared, their legend; the
// walks compared are those the list holds now.
//
// Keys: Esc leaves it (while the walk is drawn step by step, Esc first ends that drawing);
// V switches between the window's drawing and the walks of the list; ↑/↓ go to the previous and
// next row of the list, the row and the three after it drawn together in their colours; F5 draws
// the walk step by step; the board's own menu key leaves it too.
#pragma once

#include "toolkit/event_loop.h"
#include "view/board_picture.h"
#include "view/step_drawing.h"

#include <QKeySequence>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace korvanta {

class DrawingSurface;
class MultiLineTextBox;
class StepTable;

class BoardWindow : public QWidget {
public:
    struct Sources {
        const DrawingSurface& picWeg;
        const StepTable& table;
        const MultiLineTextBox& txtSammlung;
    };
    // A window of its own that closes with `window`, shown on its screen.
    BoardWindow(Sources sources, QWidget* window);

    // Shows the board on the whole screen of the main window, or leaves it when it shows.
    void Toggle();
    void Open();
    void Leave();

    // The surface has shown a new drawing: the board draws it too, while it is open.
    void DrawingShown();
    // The task changed (a step such as "x" on the list, typing, undo, redo): while the walks of
    // the list are compared, they follow the list and the table at once, also when the drawing
    // stays as it is.
    void TaskChanged();
    // The walk drawn step by step reached a step, held, or ended.
    void StepDrawn(const StepDrawing::Step& step);
    // The walks of the list instead of the window's drawing, and back.
    void ToggleCompare();
    // The previous (-1) or next (+1) row of the list as the current one; compares the walks.
    void MoveRow(int by);

    // The walk drawn step by step is started from the board (F5).
    std::function<void()> onStartSteps;
    // The key of the board's menu entry, which leaves it too.
    QKeySequence toggleKey;

    bool comparing() const { return m_comparing; }
    // The row of the list compared first, 0 = the first row of the table's step count.
    int currentRow() const { return m_current; }
    // The rows compared now, with the colours they are drawn in.
    struct ComparedRow {
        QString label;
        QString codes;
        QColor colour;
        bool current;
    };
    const std::vector<ComparedRow>& compared() const { return m_compared; }
    const BoardPicture& picture() const { return m_picture; }
    QWidget* drawing() const { return m_drawing; }
    QLabel* stepLabel() const { return m_step; }
    QLabel* legend() const { return m_legend; }
    QLabel* modeLabel() const { return m_mode; }
    // How often the picture was drawn anew.
    int redraws() const { return m_redraws; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class BoardDrawing;
    // Draws the picture anew at the drawing's size in device pixels.
    void redraw();
    // The segment drawn last step by step, in user coordinates.
    std::optional<std::pair<QPointF, QPointF>> highlight() const;
    std::vector<BoardPicture::Walk> comparedWalks();
    void showStep();

    Sources m_sources;
    BoardPicture m_picture;
    PaintPacer m_pacer{*this};
    QWidget* m_drawing = nullptr;
    QLabel* m_mode = nullptr;
    QLabel* m_step = nullptr;
    QLabel* m_legend = nullptr;
    QLabel* m_keys = nullptr;
    std::optional<StepDrawing::Step> m_lastStep;
    bool m_comparing = false;
    int m_current = 0;
    std::vector<ComparedRow> m_compared;
    int m_redraws = 0;
};

}  // namespace korvanta
