// The worksheet ("Arbeitsblatt"): a title, a line for name, class and date, the task in sentences,
// the key of the direction codes, and grids of squared paper to draw in, with the walks of the
// result list in them, empty, or empty under the codes of given walks. A key ("Lösungen") shows
// the walks in grids that lie exactly where the pupils' grids lie, so it can be laid over their
// sheet. The window's worksheet actions gather what the sheet shows
// (WorksheetActions::MakeWorksheet); LayOutWorksheet and LayOutWithKey place the grids on A4
// pages and DrawWorksheets draws them as vector graphics on any paged device, so the PDF, the
// preview and the printed sheet are the same pages.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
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

    bool drawWalks = true;  // false: the grids stay empty and only the codes under them are printed
    // How many codes a walk of the task has: every caption keeps room for that many codes and
    // arrows, printed or not, so an empty grid leaves room to write them and the key's captions
    // take the room of the pupils'.
    int steps = 0;
    // Every point a walk of the task reaches is a whole multiple of this many units (the whole
    // lengths' greatest common divisor); 0 when a length is not a whole number.
    qint64 lattice = 1;
    // Several grids a page: each grid at the smallest scale that fits a share of the page
    // (three across and four down, upright), instead of the smallest that fits the page.
    bool compact = false;
};

// One grid as it lies on a page: its squares in millimetres from the paper's top-left corner and
// the section of the plane it shows.
struct PlacedGrid {
    QRectF square;           // the grid's outer lines on the paper, millimetres
    QRectF section;          // the plane's section: left, bottom (y()), width, height, in units
    double squareMm = 5;     // the side of one square on the paper, the same for every grid of a sheet
    int unitsPerSquare = 1;  // the scale written under the grid
    QRectF box;              // the grid with its caption, millimetres on the paper
};

// Where a worksheet's grids lie: for every page, its grids in the order of Worksheet::walks.
using WorksheetPages = std::vector<std::vector<PlacedGrid>>;

struct WorksheetLayout {
    bool landscape = false;
    WorksheetPages pages;
};

// Told as the work goes on: how much is done of how much; false stops the work.
using WorksheetProgress = std::function<bool(qint64 done, qint64 total)>;

// Places the sheet's grids on A4 pages, portrait or landscape, whichever needs fewer pages
// (portrait when equal). Every page holds grids (the first grid always fits under the header),
// and every grid of the sheet has squares of one size: 5 mm, or less where a grid needs it, but
// not under 4 mm while a scale lets the grid fit at 4 mm. A grid is at one unit a square when it
// fits so, else at the smallest scale whose grid lines every point of a walk of the task falls
// on, else at the smallest scale that fits. Text sizes are measured on `device`. Empty when the
// progress stopped the work.
WorksheetLayout LayOutWorksheet(const Worksheet& sheet, QPaintDevice& device,
                                const WorksheetProgress& progress = {});

// The pupils' sheet and its key laid out together: the same orientation, the same header height
// (the taller of the two) and the same square size, so the key's grids lie on its pages exactly
// where the sheet's grids lie on the sheet's pages, grid for grid, when the key's walks have the
// sheet's reaches. The orientation is the one that gives the sheet fewer pages.
std::pair<WorksheetLayout, WorksheetLayout> LayOutWithKey(const Worksheet& sheet, const Worksheet& key,
                                                          QPaintDevice& device,
                                                          const WorksheetProgress& progress = {});

// How many grids of `walk`'s size fit on the first page of a sheet with `sheet`'s header, in the
// orientation that takes more of them.
int GridsOnOnePage(const Worksheet& sheet, const Worksheet::Walk& walk, QPaintDevice& device);

// One laid-out sheet to draw; its pages are numbered on their own ("Seite 1 von 3").
struct WorksheetPart {
    const Worksheet* sheet = nullptr;
    const WorksheetLayout* layout = nullptr;
};

// Draws the parts one after the other on A4 pages of the device, in the orientation of the first
// part (laid out together, they share it). The progress is told after every page. False when the
// device cannot be painted on, its painter fails at the end, or the progress stopped the drawing.
bool DrawWorksheets(const std::vector<WorksheetPart>& parts, QPagedPaintDevice& device,
                    const WorksheetProgress& progress = {});

// Lays out the sheet and draws it alone; returns where the grids went, empty when nothing was
// drawn.
WorksheetPages DrawWorksheet(const Worksheet& sheet, QPagedPaintDevice& device,
                             const WorksheetProgress& progress = {});

}  // namespace korvanta
