// The worksheet ("Arbeitsblatt"): the task in words and the walks of the result list, each in a
// small grid drawn as vector graphics on A4 pages, for a PDF file or a printer. The window's
// worksheet actions gather what the sheet shows (WorksheetActions::MakeWorksheet); DrawWorksheet
// lays it out and draws it on any paged device, so the PDF and the printed sheet are the same
// pages.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;

namespace korvanta {

struct Worksheet {
    bool solutions = true;  // false: empty grids for the students to draw in
    QString title;
    QStringList task;  // the task in words, one line each
    QString intro;     // the line above the grids
    QString leftOut;   // rows of the list that the sheet leaves out, or empty
    // The grids show -extent..extent in x and y, the same section for every walk of the sheet.
    double extent = 6;
    // The width of picWeg's drawable area in pixels: pen widths are pixels of it, so a walk in a
    // grid looks as it does on the surface.
    double areaPixels = 359;

    struct Walk {
        QString label;                // "1." (with solutions) or "Weg 1" (without)
        QString codes;                // the codes, or empty without solutions
        std::vector<QPointF> points;  // the origin and the point after every step; empty without solutions
    };
    std::vector<Walk> walks;
};

// Where a worksheet's grids lie: for every page, the squares of its grids in millimetres from the
// paper's top-left corner, in the order of Worksheet::walks.
using WorksheetPages = std::vector<std::vector<QRectF>>;

// Draws the sheet on A4 pages of the device, with margins of 15 mm, and returns where the grids
// went; empty when the device cannot be painted on (a file that cannot be written).
WorksheetPages DrawWorksheet(const Worksheet& sheet, QPagedPaintDevice& device);

}  // namespace korvanta
