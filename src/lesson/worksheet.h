// The worksheet ("Arbeitsblatt"): a title, a line for name, class and date, the task in sentences,
// the key of the direction codes, and grids of squared paper to draw in, with the walks of the
// result list in them or empty. The window's worksheet actions gather what the sheet shows
// (WorksheetActions::MakeWorksheet); LayOutWorksheet places the grids on A4 pages and
// DrawWorksheet draws them as vector graphics on any paged device, so the PDF, the preview and
// the printed sheet are the same pages.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;

namespace korvanta {

struct Worksheet {
    QString title;
    bool nameLine = true;  // a line for name, class and date under the title
    QStringList task;      // the task's paragraphs
    QString key;           // the key of the direction codes
    QStringList notes;     // lines under the key: how many walks the sheet shows, rows left out

    struct Walk {
        QString label;                // "Weg 1"
        QString codes;                // "0 2 1 3", empty for an empty grid
        QString arrows;               // "← ↓ → ↑", empty for an empty grid
        std::vector<QPointF> points;  // the origin and the point after every step; empty for an empty grid
        QRectF reach;                 // the part of the plane the grid must show (x right, y up)
    };
    std::vector<Walk> walks;
};

// One grid as it lies on a page: its squares in millimetres from the paper's top-left corner and
// the section of the plane it shows.
struct PlacedGrid {
    QRectF square;           // the grid's outer lines on the paper, millimetres
    QRectF section;          // the plane's section: left, bottom (y()), width, height, in units
    double squareMm = 5;     // the side of one square on the paper
    int unitsPerSquare = 1;  // 1, or the scale written beside the grid
    QRectF box;              // the grid with its caption, millimetres on the paper
};

// Where a worksheet's grids lie: for every page, its grids in the order of Worksheet::walks.
using WorksheetPages = std::vector<std::vector<PlacedGrid>>;

struct WorksheetLayout {
    bool landscape = false;
    WorksheetPages pages;
};

// Places the sheet's grids on A4 pages, portrait or landscape, whichever needs fewer pages
// (portrait when equal). Text sizes are measured on `device`.
WorksheetLayout LayOutWorksheet(const Worksheet& sheet, QPaintDevice& device);

// How many grids of `walk`'s size fit on the first page of a sheet with `sheet`'s header, in the
// orientation that takes more of them.
int GridsOnOnePage(const Worksheet& sheet, const Worksheet::Walk& walk, QPaintDevice& device);

// Told after each page: the pages drawn and the pages in all; false stops the drawing.
using WorksheetProgress = std::function<bool(int done, int total)>;

// Draws the sheet on A4 pages of the device, laid out by LayOutWorksheet, and returns where the
// grids went; empty when the device cannot be painted on, its painter fails at the end, or the
// progress stopped the drawing.
WorksheetPages DrawWorksheet(const Worksheet& sheet, QPagedPaintDevice& device,
                             const WorksheetProgress& progress = {});

}  // namespace korvanta
