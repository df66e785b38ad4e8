// The drawing surface's operations that a search repeats per candidate: a dot (PSet, 6 pixels
// wide, as the endpoint marker), a 1-pixel line across the surface (as a grid line), a 2-pixel
// segment (as a step of the walk) and Cls. Each beside a bare loop that writes the same pixels
// into a plain buffer.
#include "bare_image.h"
#include "measure.h"

#include "toolkit/drawing_surface.h"

#include <QApplication>

#include <cmath>
#include <vector>

using namespace korvanta;

namespace {

constexpr int kSide = bench::BareImage::kSide;

struct Bare : bench::BareImage {
    // A 2-pixel horizontal segment of one grid unit (15 pixels) with round ends.
    void segment(int x, int y, quint32 colour)
    {
        fill(x, y - 1, x + 15, y, colour);
        dot(x, y, 2, colour);
        dot(x + 15, y, 2, colour);
    }
    void vertical(int x, quint32 colour) { fill(x, 0, x, kSide - 1, colour); }
};

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    QWidget window;
    DrawingSurface surface;
    surface.create(&window, "surface",
                   {.left = 0, .top = 0, .width = 5415, .height = 5415, .back = Qt::white, .flat = true});
    surface.Scale(-12, 12, 12, -12);
    Bare bare;

    surface.setDrawWidth(6);
    surface.setForeColor(QColor(200, 50, 50));
    const double dots = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            surface.PSet(float(k % 25 - 12), float(k % 23 - 11));
    });
    const double dotsBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            bare.dot(int((k % 25) * 14.9), int((k % 23) * 14.9), 6, 0xffc83232);
    });
    bench::report("PSet, 6 pixels wide", dots, dotsBare);

    surface.setDrawWidth(1);
    surface.setForeColor(QColor(200, 200, 200));
    const double lines = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            const float x = float(k % 25 - 12);
            surface.Line(x, -12, x, 12);
        }
    });
    const double linesBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            bare.vertical(int((k % 25) * 14.9), 0xffc8c8c8);
    });
    bench::report("Line, 1 pixel, across the surface", lines, linesBare);

    surface.setDrawWidth(2);
    surface.setForeColor(Qt::blue);
    const double segments = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            const float x = float(k % 20 - 10);
            surface.Line(x, 0, x + 1, 0);
        }
    });
    const double segmentsBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            bare.segment(int((k % 20) * 15 + 10), 180, 0xff0000ff);
    });
    bench::report("Line, 2 pixels, one grid unit", segments, segmentsBare);

    // Read back after each erase: the erase itself only drops the kept drawing; the image is
    // filled when somebody looks.
    const double clears = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            surface.Cls();
            bench::keep(surface.image());
        }
    });
    const double clearsBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            bare.clear();
            bench::keep(bare.pixels[0]);
        }
    });
    bench::report("Cls", clears, clearsBare);
    return 0;
}
