// Pictures of the drawing and the clipboard: "Bild exportieren…", "Bild kopieren" and
// "Liste kopieren".
//
// A picture holds the drawing alone: what the routines drew on picWeg since it was last cleared
// (grid, walk, endpoint dots, hand drawing, the tally overlay), not the surface's frame, its
// boxes, buttons and scroll bar, nor the cursor cross and rubber band that follow the pointer.
#pragma once

#include "lesson/task_words.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace korvanta {

// How large a picture is: as the window shows it (no width), or a width on paper at a resolution.
struct PictureSize {
    double widthCm = 0;  // 0: the screen's
    int dpi = 0;

    bool screen() const { return widthCm <= 0 || dpi <= 0; }
    // The width in pixels on paper: the width in inches times the dots per inch.
    int printPixels() const;
};

class PictureActions {
public:
    explicit PictureActions(LessonInputs inputs)
        : m_in(inputs)
    {
    }

    // The drawing as an image: at the screen's size the very pixels the window shows, else drawn
    // anew at the print resolution. Its dots per metre say its size on paper.
    QImage DrawingPicture(PictureSize size = {}) const;
    // The drawing as an SVG document of the same size: rectangles, circles, lines and texts, or,
    // when the drawing holds too many shapes to be kept (drawingKept()), the picture embedded.
    QByteArray DrawingSvg(PictureSize size = {}) const;
    bool drawingKept() const;
    // The widest picture the drawing is drawn anew for, in pixels; wider ones would be enlarged.
    int largestPixels() const;
    // The size of the picture at the screen's size, in pixels.
    QSize screenPixels() const;

    // Writes the picture to `path`, as SVG when the name ends in ".svg", else as PNG. The file is
    // replaced only when the whole picture was written; a failure is a message naming the file
    // and the reason, and returns false.
    bool ExportPicture(const QString& path, PictureSize size = {});
    void ExportPictureDialog();  // "Bild exportieren…"
    void CopyPicture();          // "Bild kopieren": the screen-sized picture as an image and as SVG
    QString ListText() const;    // the task in words and the rows of the list
    void CopyList();             // "Liste kopieren"

private:
    LessonInputs m_in;
    PictureSize m_print{10, 300};  // the print size the size dialog offers
};

}  // namespace korvanta
