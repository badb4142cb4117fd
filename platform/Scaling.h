// Fitting the fixed-size game screen into a window of any size, and mapping the pointer back:
// pure functions, shared by every back end and tested without a display.
#pragma once

#include <cstdint>

namespace Plat {

// Where the game's picture lies in the window. Outside it are the letterbox bars.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The whole multiple the picture is drawn at with nearest-neighbour pixels, or 0 when it is
    // scaled smoothly to a size that is no whole multiple.
    int scale = 1;
};

// A whole multiple is used when it fills the window nearly as well as smooth scaling would:
// a picture at most this much smaller (linear) than the largest one that fits.
constexpr double kWholeMultipleSlack = 1.1;

// The largest picture of the game's aspect that fits the window, centred; snapped down to a
// whole multiple within kWholeMultipleSlack. A window of no area gets the game's own size.
Viewport FitScreen(int windowWidth, int windowHeight, int gameWidth, int gameHeight);

// A window pixel to the game pixel drawn under its centre. Exact for whole multiples (each game
// pixel owns `scale` x `scale` window pixels); points on the bars map outside 0..size-1 (left of or
// above the picture to negative numbers), so the game sees them as outside its screen.
void WindowToGame(const Viewport& view, int gameWidth, int gameHeight, int& x, int& y);

// The whole multiple for the first window: the largest one whose window (with room for the
// desktop's panels and the window's frame) fits the usable desktop, at least 1. A high-density
// display, whose desktop is counted in many more pixels, gets a bigger window this way.
int StartScale(int desktopWidth, int desktopHeight, int gameWidth, int gameHeight);

// Draws `src` (`width` x `height`, `srcPitch` pixels a row) `scale` times larger into `dst`
// (`dstPitch` pixels a row), each pixel becoming a `scale` x `scale` block.
void ScaleWhole(const uint32_t* src, int srcPitch, int width, int height, int scale, uint32_t* dst, int dstPitch);

// Smooth (bilinear) scaling of all of `src` (`srcWidth` x `srcHeight`) onto `dstWidth` x
// `dstHeight`, writing only the destination pixels inside [areaX, areaX + areaWidth) x
// [areaY, areaY + areaHeight): each comes out exactly as a scaling of the whole picture makes it,
// so a changed part of the picture can be brought to the window on its own. `dst` points at the
// destination's pixel (0, 0). The alpha byte of the result is 0xFF.
void ScaleLinearArea(const uint32_t* src, int srcPitch, int srcWidth, int srcHeight, uint32_t* dst, int dstPitch,
                     int dstWidth, int dstHeight, int areaX, int areaY, int areaWidth, int areaHeight);

// In: a changed part of the source (x, y, width, height); out: the destination pixels that
// ScaleLinearArea makes from it, possibly a few more.
void LinearAreaOf(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int& x, int& y, int& width, int& height);

} // namespace Plat
