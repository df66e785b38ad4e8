// Hand drawing on picWeg and the cursor cross that follows the pointer.
//
// The cross (lineX, lineY) and the rubber band (Line5) are line shapes over the drawing: they move
// without touching it, and clearing the surface leaves them. Segments drawn by hand are drawing
// and vanish with the next grid.
#pragma once

#include "toolkit/drawing_surface.h"
#include "toolkit/shapes.h"
#include "toolkit/text_box.h"
#include "toolkit/control_array.h"

#include <QtGlobal>

namespace korvanta {

class WalkView;

class HandDrawing {
public:
    struct Controls {
        DrawingSurface& picWeg;
        ControlArray<TextBox, 2>& txtKoordinate;  // the grid point under the pointer
        LineShape& lineX;                         // the cursor cross
        LineShape& lineY;
        LineShape& Line5;  // the rubber band from a segment's start to the pointer
    };

    HandDrawing(Controls controls, WalkView& view);

    // Pointer position in user coordinates of picWeg.
    void PointerMoved(double x, double y);
    void PointerPressed(double x, double y);
    void ClearDrawing();      // click of Command8, "x"
    void ClearHandDrawing();  // click of Command11, "cl"
    void HideCross();         // the pointer has left the surface

    // 1 after the first click of a segment, 0 otherwise.
    qint32 handClick() const { return m_handClick; }
    // The snapped grid point of the first click of the latest segment, and of its second click.
    double handStartX() const { return m_handStartX; }
    double handStartY() const { return m_handStartY; }
    double handEndX() const { return m_handEndX; }
    double handEndY() const { return m_handEndY; }

    // Back to the state of a window just created (a task being opened, "Neu"); the line shapes are
    // restored with the other controls.
    void Reset();

private:
    DrawingSurface& picWeg;
    ControlArray<TextBox, 2>& txtKoordinate;
    LineShape& lineX;
    LineShape& lineY;
    LineShape& Line5;
    WalkView& m_view;

    qint32 m_handClick = 0;
    double m_handStartX = 0;
    double m_handStartY = 0;
    double m_handEndX = 0;
    double m_handEndY = 0;
};

}  // namespace korvanta
