// Letterboxing, whole-multiple snapping and the inverse pointer mapping.
#include "platform/Scaling.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The two passes of the smooth scaler. Each channel comes out as (a (256 - f) + b f) / 256
// rounded down, as Mix makes it; the vector forms do the same sums in 16-bit lanes (the
// largest, 255 x 256, fits), so either form gives the same bytes.

// into[i] = Mix(row[first[i]], row[second[i]], weight[i]).
void MixAcross(const uint32_t* row, const int* first, const int* second, const uint32_t* weight, size_t count,
               uint32_t* into)
{
    for (size_t i = 0; i < count; ++i)
        into[i] = Mix(row[first[i]], row[second[i]], weight[i]);
}

#if defined(__SSE2__)
struct Lanes {
    int16_t weight[8];
};

inline __m128i Load(const Lanes& lanes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes.weight)); }

// The same with the two source pixels side by side (second[i] == first[i] + 1, or the weight is 0
// and the pixel right of first[i] exists): one 8-byte load brings both, and `lanes` holds each
// column's weights ready for the 16-bit lanes, 256 - f for the left pixel's four bytes and f for
// the right one's.
void MixAcrossPairs(const uint32_t* row, const int* first, const Lanes* lanes, size_t count, uint32_t* into)
{
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128i p0 = _mm_mullo_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first[i])), zero), Load(lanes[i]));
        const __m128i p1 = _mm_mullo_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first[i + 1])), zero),
            Load(lanes[i + 1]));
        // Left and right halves added: a (256 - f) + b f in the low four lanes of each.
        const __m128i s0 = _mm_add_epi16(p0, _mm_srli_si128(p0, 8));
        const __m128i s1 = _mm_add_epi16(p1, _mm_srli_si128(p1, 8));
        const __m128i both = _mm_srli_epi16(_mm_unpacklo_epi64(s0, s1), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(into + i), _mm_packus_epi16(both, zero));
    }
    for (; i < count; ++i) {
        const __m128i p = _mm_mullo_epi16(
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first[i])), zero), Load(lanes[i]));
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(p, _mm_srli_si128(p, 8)), 8);
        into[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
    }
}
#endif

// out[i] = Mix(upper[i], lower[i], f), opaque.
void MixDown(const uint32_t* upper, const uint32_t* lower, uint32_t f, size_t count, uint32_t* out)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i fb = _mm_set1_epi16(short(f));
    const __m128i fa = _mm_set1_epi16(short(256 - f));
    for (; i + 4 <= count; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), fa),
                                                         _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), fb)), 8);
        const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), fa),
                                                          _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), fb)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; i < count; ++i)
        out[i] = Mix(upper[i], lower[i], f) | 0xFF000000u;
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
    const size_t count = size_t(right - left);
    // Per destination column: the two source columns it mixes and the weight of the right one.
    std::vector<int> first(count), second(count);
    std::vector<uint32_t> weight(count);
    for (size_t i = 0; i < count; ++i) {
        const int sx = SourceAt(left + int(i), srcWidth, dstWidth);
        weight[i] = uint32_t(sx & 255);
        first[i] = sx >> 8;
        second[i] = weight[i] != 0 ? first[i] + 1 : first[i];
    }
#if defined(__SSE2__)
    // Columns whose two source pixels can be read as one pair: all but one reading the last
    // source column, which has no right neighbour to load with it.
    size_t paired = count;
    while (paired > 0 && first[paired - 1] + 1 >= srcWidth)
        --paired;
    std::vector<Lanes> lanes(paired);
    for (size_t i = 0; i < paired; ++i) {
        const auto f = int16_t(weight[i]), g = int16_t(256 - weight[i]);
        lanes[i] = Lanes{{g, g, g, g, f, f, f, f}};
    }
#endif
    // A source row scaled across, kept: on a display larger than the picture neighbouring
    // destination rows read the same two source rows, and the horizontal mixes are most of the work.
    const auto scaleRow = [&](int sourceRow, std::vector<uint32_t>& into) {
        const uint32_t* row = src + size_t(sourceRow) * size_t(srcPitch);
#if defined(__SSE2__)
        MixAcrossPairs(row, first.data(), lanes.data(), paired, into.data());
        MixAcross(row, first.data() + paired, second.data() + paired, weight.data() + paired, count - paired,
                  into.data() + paired);
#else
        MixAcross(row, first.data(), second.data(), weight.data(), count, into.data());
#endif
    };
    std::vector<uint32_t> upper(count), lower(count);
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
            for (size_t i = 0; i < count; ++i)
                out[i] = upper[i] | 0xFF000000u;
            continue;
        }
        if (lowerRow != row1) {
            scaleRow(row1, lower);
            lowerRow = row1;
        }
        MixDown(upper.data(), lower.data(), fy, count, out);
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
