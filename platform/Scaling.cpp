// Letterboxing, whole-multiple snapping and the inverse pointer mapping.
#include "platform/Scaling.h"

#include <algorithm>
#include <cstring>

namespace Plat {
namespace {

// Floor division for a positive divisor, so points left of the picture stay negative.
int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// Share of the window a panel and a title bar take, kept free when choosing the first size.
constexpr double kStartWindowShare = 0.9;

} // namespace

Viewport FitScreen(int windowWidth, int windowHeight, int gameWidth, int gameHeight)
{
    Viewport v;
    if (windowWidth <= 0 || windowHeight <= 0 || gameWidth <= 0 || gameHeight <= 0) {
        v.width = std::max(gameWidth, 0);
        v.height = std::max(gameHeight, 0);
        return v;
    }
    // The largest aspect-true box, in whole pixels.
    if (int64_t(windowWidth) * gameHeight <= int64_t(windowHeight) * gameWidth) {
        v.width = windowWidth;
        v.height = int(int64_t(windowWidth) * gameHeight / gameWidth);
    } else {
        v.height = windowHeight;
        v.width = int(int64_t(windowHeight) * gameWidth / gameHeight);
    }
    const int whole = std::min(windowWidth / gameWidth, windowHeight / gameHeight);
    if (whole >= 1 && double(v.width) <= double(whole) * gameWidth * kWholeMultipleSlack) {
        v.width = whole * gameWidth;
        v.height = whole * gameHeight;
        v.scale = whole;
    } else {
        v.scale = 0;
    }
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

void WindowToGame(const Viewport& view, int gameWidth, int gameHeight, int& x, int& y)
{
    if (view.width <= 0 || view.height <= 0)
        return;
    // The centre of window pixel p lies at p + 1/2; times game/view, in halves to stay integral.
    x = int(FloorDiv((2 * int64_t(x - view.x) + 1) * gameWidth, 2 * int64_t(view.width)));
    y = int(FloorDiv((2 * int64_t(y - view.y) + 1) * gameHeight, 2 * int64_t(view.height)));
}

int StartScale(int desktopWidth, int desktopHeight, int gameWidth, int gameHeight)
{
    if (desktopWidth <= 0 || desktopHeight <= 0 || gameWidth <= 0 || gameHeight <= 0)
        return 1;
    const double fit = std::min(desktopWidth * kStartWindowShare / gameWidth,
                                desktopHeight * kStartWindowShare / gameHeight);
    return std::max(1, int(fit));
}

void ScaleWhole(const uint32_t* src, int srcPitch, int width, int height, int scale, uint32_t* dst, int dstPitch)
{
    if (scale <= 0 || width <= 0 || height <= 0)
        return;
    const size_t rowBytes = size_t(width) * size_t(scale) * 4;
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = src + size_t(y) * size_t(srcPitch);
        uint32_t* out = dst + size_t(y) * size_t(scale) * size_t(dstPitch);
        if (scale == 1) {
            std::memcpy(out, in, size_t(width) * 4);
        } else if (scale == 2) {
            for (int x = 0; x < width; ++x)
                out[2 * x] = out[2 * x + 1] = in[x];
        } else {
            for (int x = 0; x < width; ++x)
                std::fill_n(out + size_t(x) * size_t(scale), scale, in[x]);
        }
        // The other rows of the block are copies of the first.
        for (int r = 1; r < scale; ++r)
            std::memcpy(out + size_t(r) * size_t(dstPitch), out, rowBytes);
    }
}

} // namespace Plat
