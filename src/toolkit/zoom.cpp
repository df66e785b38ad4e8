/*
 * Picks zoom factors from hand-zoom steps or from how a client area fits the space it is given.
 * Fitting is judged on sizes rounded by ZoomedSize, not on the exact ratio. FittingZoom tries the
 * wanted zoom first and falls back on LargestFittingZoom, bounded by a readable minimum.
 */
#include "toolkit/zoom.h"

#include <algorithm>
#include <cmath>

namespace korvanta {

namespace {

// Steps are compared with a margin, so that a zoom a hair off a step (a fitted 0.8999) counts as
// that step.
constexpr double kSameStep = 1e-6;

}  // namespace

double ZoomStepUp(double zoom)
{
    // The steps ascend, so the first one above the zoom is the nearest: 1.2 gives 1.25.
    for (const double step : kZoomSteps) {
        if (step > zoom + kSameStep)
            return step;
    }
    return kZoomSteps.back();
}

double ZoomStepDown(double zoom)
{
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
        if (*step < zoom - kSameStep)
            return *step;
    }
    return kZoomSteps.front();
}

QSize ZoomedSize(QSize size, double zoom)
{
    return {int(std::lround(size.width() * zoom)), int(std::lround(size.height() * zoom))};
}

double LargestFittingZoom(QSize client, QMargins around, QSize available)
{
    const QSize room = available.shrunkBy(around);
    // Guards the divisions below against a zero side.
    if (client.isEmpty() || room.isEmpty())
        return 0;
    const auto fits = [&](int hundredths) {
        const QSize zoomed = ZoomedSize(client, hundredths / 100.0);
        return zoomed.width() <= room.width() && zoomed.height() <= room.height();
    };
    const double largest =
        std::min(double(room.width()) / client.width(), double(room.height()) / client.height());
    // Hundredths: rounding the client area to whole pixels may let one more fit, or want less.
    int hundredths = int(std::floor(largest * 100 + kSameStep)) + 1;
    // Starts one hundredth above the exact ratio: 30 pixels into 20 gives 66, yet 67 fits, as 20.1
    // rounds to 20.
    while (hundredths > 0 && !fits(hundredths))
        --hundredths;
    return hundredths / 100.0;
}

double FittingZoom(QSize client, QMargins around, QSize available, double wanted)
{
    const QSize room = available.shrunkBy(around);
    const QSize atWanted = ZoomedSize(client, wanted);
    if (client.isEmpty() || (atWanted.width() <= room.width() && atWanted.height() <= room.height()))
        return wanted;
    // With 1 wanted and 0.6 fitting, the result is 0.73; with 0.5 wanted and 0.4 fitting, it stays
    // 0.5.
    return std::max(std::min(LargestFittingZoom(client, around, available), wanted),
                    std::min(kSmallestFittingZoom, wanted));
}

double FillingZoom(QSize client, QSize screen)
{
    if (client.isEmpty() || screen.isEmpty())
        return 1;
    // The smaller ratio keeps both sides on the screen: 800×600 on 1920×1080 gives 1.8, not 2.4.
    return std::min(double(screen.width()) / client.width(), double(screen.height()) / client.height());
}

}  // namespace korvanta
