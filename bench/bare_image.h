// The bare-loop side of the drawing benchmarks: a plain pixel buffer the size of the drawable
// area of picWeg, written with the simplest loops.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

struct BareImage {
    static constexpr int kSide = 359;
    std::vector<quint32> pixels = std::vector<quint32>(std::size_t(kSide) * kSide, 0xffffffff);

    void clear() { std::fill(pixels.begin(), pixels.end(), quint32(0xffffffff)); }

    // The pixels left..right x top..bottom, clipped to the buffer.
    void fill(int left, int top, int right, int bottom, quint32 colour)
    {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, kSide - 1);
        bottom = std::min(bottom, kSide - 1);
        if (left > right)
            return;
        if (left == right) {
            for (int y = top; y <= bottom; ++y)
                pixels[std::size_t(y) * kSide + std::size_t(left)] = colour;
            return;
        }
        for (int y = top; y <= bottom; ++y)
            std::fill(pixels.begin() + y * kSide + left, pixels.begin() + y * kSide + right + 1, colour);
    }

    // A round dot, row by row.
    void dot(int cx, int cy, int width, quint32 colour)
    {
        const int r = width / 2;
        for (int y = -r; y <= r; ++y) {
            const int half = int(std::sqrt(double(r * r - y * y)));
            fill(cx - half, cy + y, cx + half, cy + y, colour);
        }
    }
};

}  // namespace bench
