// The drawing that a search repeats per candidate: DrawWalk (the grid and a walk of 28 steps) at
// scales 12 and 100, as with "Lauf zeigen" ticked, and MarkEndpoint, as with it cleared. Each
// beside a bare loop that writes the same pixels into a plain buffer: the clear, 2a + 1 lines
// each way, the origin dot, and per step a segment and three dots.
#include "bare_image.h"
#include "measure.h"

#include "app/form1.h"
#include "toolkit/numbers.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace korvanta;

namespace {

constexpr int kSide = bench::BareImage::kSide;

struct Bare : bench::BareImage {
    void grid(int a)
    {
        clear();
        for (int i = -a; i <= a; ++i) {
            const int p = std::min(int((i + a) * double(kSide) / (2 * a)), kSide - 1);
            const quint32 colour = i == 0 ? 0xff646464 : 0xffc8c8c8;
            fill(p, 0, p, kSide - 1, colour);
            fill(0, p, kSide - 1, p, colour);
        }
        dot(kSide / 2, kSide / 2, 10, 0xff000000);
        bench::keep(pixels[0]);
    }
    // A walk of 28 steps of the natural lengths, alternating right and up.
    void walk(int a)
    {
        grid(a);
        const double unit = double(kSide) / (2 * a);
        double x = 0;
        double y = 0;
        for (int i = 0; i < 28; ++i) {
            const double length = i + 1;
            const double x1 = i % 2 == 0 ? x + length : x;
            const double y1 = i % 2 == 0 ? y : y + length;
            const int px0 = int(kSide / 2 + x * unit);
            const int py0 = int(kSide / 2 - y * unit);
            const int px1 = int(kSide / 2 + x1 * unit);
            const int py1 = int(kSide / 2 - y1 * unit);
            fill(std::min(px0, px1), std::min(py0, py1) - 1, std::max(px0, px1), std::max(py0, py1),
                 0xff0000ff);
            dot(px0, py0, 2, 0xff0000ff);
            dot(px1, py1, 2, 0xff0000ff);
            dot(px0, py0, 5, 0xffff0000);
            dot(px1, py1, i == 27 ? 8 : 5, i == 27 ? 0xff000000 : 0xffff0000);
            x = x1;
            y = y1;
        }
        bench::keep(pixels[0]);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    Form1 form;
    Bare bare;

    // 28 steps (N = 27) of lengths 1..28, alternating right and up.
    form.txtN.setText(QStringLiteral("27"));
    for (int i = 0; i < kStepColumns; ++i) {
        form.txtds[i].setText(FormatSigned(i + 1));
        form.txtSchritt[i].setText(i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("3"));
    }

    for (int scale : {12, 100}) {
        form.txtSkala.setText(QString::number(scale));
        // Each picture is also read back, so the drawing kept after the erase is written out
        // as for a picture that reaches the screen.
        const double walks = bench::rate([&](long n) {
            for (long k = 0; k < n; ++k) {
                form.view.DrawWalk();
                bench::keep(form.picWeg.image());
            }
        });
        const double walksBare = bench::rate([&](long n) {
            for (long k = 0; k < n; ++k)
                bare.walk(scale);
        });
        const QByteArray what = "DrawWalk, 28 steps, scale " + QByteArray::number(scale);
        bench::report(what.constData(), walks, walksBare);
    }

    form.txtSkala.setText(QStringLiteral("12"));
    form.view.DrawGrid();
    // A new endpoint each time, as in a search: the box changes (to a text made beforehand, so
    // that only the marker is measured) and the dot moves.
    std::vector<QString> endpoints;
    for (int x = -12; x <= 12; ++x)
        endpoints.push_back(FormatSigned(x));
    const double marks = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            form.txtxakt.setText(endpoints[std::size_t(k % 25)]);
            form.view.MarkEndpoint();
        }
    });
    const double marksBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            bare.dot(int((k % 25) * 14.9) + 2, 180, 6, 0xffc83232);
    });
    bench::report("MarkEndpoint with a changed endpoint box", marks, marksBare);
    return 0;
}
