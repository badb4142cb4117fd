// Letterboxing, whole-multiple snapping and the inverse pointer mapping.
#include "platform/Scaling.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

namespace {

// Source position of destination pixel `d`'s centre, in 1/256 pixels, kept inside the picture.
int SourceAt(int d, int srcSize, int dstSize)
{
    const long long pos = ((2LL * d + 1) * srcSize * 256) / (2LL * dstSize) - 128;
    return int(std::clamp<long long>(pos, 0, (srcSize - 1) * 256LL));
}

// a + (b - a) x f / 256 on the two bytes of each 16-bit half.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f)
{
    const uint32_t rb = (((a & 0x00FF00FFu) * (256 - f) + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t g = ((((a >> 8) & 0x00FF00FFu) * (256 - f) + ((b >> 8) & 0x00FF00FFu) * f)) & 0xFF00FF00u;
    return rb | g;
}

} // namespace

void ScaleLinearArea(const uint32_t* src, int srcPitch, int srcWidth, int srcHeight, uint32_t* dst, int dstPitch,
                     int dstWidth, int dstHeight, int areaX, int areaY, int areaWidth, int areaHeight)
{
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;
    const int left = std::max(areaX, 0);
    const int top = std::max(areaY, 0);
    const int right = std::min(areaX + areaWidth, dstWidth);
    const int bottom = std::min(areaY + areaHeight, dstHeight);
    if (left >= right || top >= bottom)
        return;
    std::vector<int> column(size_t(right - left));
    for (int x = left; x < right; ++x)
        column[size_t(x - left)] = SourceAt(x, srcWidth, dstWidth);
    // A source row scaled across, kept: on a display larger than the picture neighbouring
    // destination rows read the same two source rows, and the horizontal mixes are most of the work.
    const auto scaleRow = [&](int sourceRow, std::vector<uint32_t>& into) {
        const uint32_t* row = src + size_t(sourceRow) * size_t(srcPitch);
        for (int x = left; x < right; ++x) {
            const int sx = column[size_t(x - left)];
            const int x0 = sx >> 8;
            const uint32_t fx = uint32_t(sx & 255);
            into[size_t(x - left)] = Mix(row[x0], row[fx != 0 ? x0 + 1 : x0], fx);
        }
    };
    std::vector<uint32_t> upper(column.size()), lower(column.size());
    int upperRow = -1, lowerRow = -1;
    for (int y = top; y < bottom; ++y) {
        const int sy = SourceAt(y, srcHeight, dstHeight);
        const uint32_t fy = uint32_t(sy & 255);
        const int row0 = sy >> 8;
        const int row1 = fy != 0 ? row0 + 1 : row0;
        if (upperRow != row0) {
            if (lowerRow == row0) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                scaleRow(row0, upper);
                upperRow = row0;
            }
        }
        uint32_t* out = dst + size_t(y) * size_t(dstPitch) + left;
        if (fy == 0) {
            for (size_t i = 0; i < upper.size(); ++i)
                out[i] = upper[i] | 0xFF000000u;
            continue;
        }
        if (lowerRow != row1) {
            scaleRow(row1, lower);
            lowerRow = row1;
        }
        for (size_t i = 0; i < upper.size(); ++i)
            out[i] = Mix(upper[i], lower[i], fy) | 0xFF000000u;
    }
}

void LinearAreaOf(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int& x, int& y, int& width, int& height)
{
    if (srcWidth <= 0 || srcHeight <= 0 || width <= 0 || height <= 0) {
        width = height = 0;
        return;
    }
    // A destination pixel reads the two source pixels around its centre; widened by one source
    // pixel on each side and a destination pixel for the rounding, the range holds every reader.
    const auto span = [](int from, int count, int srcSize, int dstSize, int& outFrom, int& outCount) {
        const long long first = std::max<long long>(0, (from - 1LL) * dstSize / srcSize - 1);
        const long long last = std::min<long long>(dstSize, (from + count + 1LL) * dstSize / srcSize + 2);
        outFrom = int(first);
        outCount = int(std::max<long long>(0, last - first));
    };
    span(x, width, srcWidth, dstWidth, x, width);
    span(y, height, srcHeight, dstHeight, y, height);
}

} // namespace Plat
