// Fitting the game screen into windows of several sizes, and the pointer's way back.
#include "platform/Scaling.h"
#include "platform/Window.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

constexpr int kGameW = 800;
constexpr int kGameH = 600;

TEST(ScalingTest, PictureIsLetterboxedAndSnappedToWholeMultiples)
{
    // Worked out by hand: the largest 4:3 box, whole multiples when within 10%.
    const struct {
        int w, h;
        Plat::Viewport view; // x, y, width, height, scale
    } cases[] = {
        {800, 600, {0, 0, 800, 600, 1}},
        {1600, 1200, {0, 0, 1600, 1200, 2}},
        {2400, 1800, {0, 0, 2400, 1800, 3}},
        {1280, 720, {160, 0, 960, 720, 0}},     // 1.2x: smooth, bars left and right
        {1920, 1080, {240, 0, 1440, 1080, 0}},  // 1.8x
        {800, 1000, {0, 200, 800, 600, 1}},     // tall: bars above and below
        {1700, 1250, {50, 25, 1600, 1200, 2}},  // 2.08x fits: sharp 2x, a little more bar
        {1760, 1320, {80, 60, 1600, 1200, 2}},  // 2.2x: exactly the 10% limit
        {1768, 1326, {0, 0, 1768, 1326, 0}},    // 2.21x: smooth fills it
        {400, 300, {0, 0, 400, 300, 0}},        // smaller than the game: smooth
        {0, 0, {0, 0, 800, 600, 1}},            // nothing to fit into
    };
    for (const auto& c : cases) {
        const Plat::Viewport v = Plat::FitScreen(c.w, c.h, kGameW, kGameH);
        EXPECT_EQ(v.x, c.view.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.view.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.view.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.view.height) << c.w << "x" << c.h;
        EXPECT_EQ(v.scale, c.view.scale) << c.w << "x" << c.h;
    }
}

TEST(ScalingTest, ClickOnAButtonsEdgePixelHitsAndOnePixelOutsideMisses)
{
    // A button covering game pixels x 100..199, y 50..79. For each window, the window pixels that
    // show its first and last columns and rows, worked out by hand: at a whole multiple s with
    // the picture at (ox, oy) they are ox + 100s .. ox + 200s - 1; at 1.2x a window pixel p shows
    // game pixel floor((p - ox + 0.5) / 1.2).
    const struct {
        int w, h;
        int left, right, top, bottom; // window pixels on the button's edges
    } cases[] = {
        {800, 600, 100, 199, 50, 79},
        {1600, 1200, 200, 399, 100, 159},
        {1700, 1250, 250, 449, 125, 184},
        {1280, 720, 280, 399, 60, 95},
        {800, 1000, 100, 199, 250, 279},
    };
    auto hits = [](const Plat::Viewport& v, int x, int y) {
        Plat::WindowToGame(v, kGameW, kGameH, x, y);
        return x >= 100 && x <= 199 && y >= 50 && y <= 79;
    };
    for (const auto& c : cases) {
        const Plat::Viewport v = Plat::FitScreen(c.w, c.h, kGameW, kGameH);
        const int midX = (c.left + c.right) / 2, midY = (c.top + c.bottom) / 2;
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_TRUE(hits(v, c.left, midY));
        EXPECT_TRUE(hits(v, c.right, midY));
        EXPECT_TRUE(hits(v, midX, c.top));
        EXPECT_TRUE(hits(v, midX, c.bottom));
        EXPECT_FALSE(hits(v, c.left - 1, midY));
        EXPECT_FALSE(hits(v, c.right + 1, midY));
        EXPECT_FALSE(hits(v, midX, c.top - 1));
        EXPECT_FALSE(hits(v, midX, c.bottom + 1));
    }
}

TEST(ScalingTest, BarsMapOutsideTheGameScreen)
{
    const Plat::Viewport v = Plat::FitScreen(1280, 720, kGameW, kGameH); // bars 160 wide
    int x = 159, y = 0;
    Plat::WindowToGame(v, kGameW, kGameH, x, y);
    EXPECT_LT(x, 0); // left bar: negative, never column 0
    x = 160;
    y = 719;
    Plat::WindowToGame(v, kGameW, kGameH, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 599);
    x = 1120; // first pixel of the right bar
    Plat::WindowToGame(v, kGameW, kGameH, x, y);
    EXPECT_GE(x, kGameW);
}

TEST(ScalingTest, FirstWindowIsTheLargestWholeMultipleThatFitsTheDesktop)
{
    const struct {
        int w, h, scale;
    } cases[] = {
        {1366, 728, 1},  // a small laptop's usable desktop
        {1920, 1050, 1},
        {2560, 1400, 2}, // 1600 x 1200 leaves room for a panel and the frame
        {3840, 2120, 3}, // a 4K display
        {640, 480, 1},   // too small for any: still 1
        {0, 0, 1},       // unknown
    };
    for (const auto& c : cases)
        EXPECT_EQ(Plat::StartScale(c.w, c.h, kGameW, kGameH), c.scale) << c.w << "x" << c.h;
}

TEST(ScalingTest, WholeMultipleMakesSquareBlocksAndKeepsTheDestinationsPitch)
{
    // A 2 x 2 picture in a row pitch of 3, drawn 3 times larger into rows of 8 (2 spare pixels).
    const std::vector<uint32_t> src = {1, 2, 0xDEAD, 3, 4, 0xDEAD};
    std::vector<uint32_t> dst(8 * 6, 7);
    Plat::ScaleWhole(src.data(), 3, 2, 2, 3, dst.data(), 8);
    const std::vector<uint32_t> expected = {
        1, 1, 1, 2, 2, 2, 7, 7, //
        1, 1, 1, 2, 2, 2, 7, 7, //
        1, 1, 1, 2, 2, 2, 7, 7, //
        3, 3, 3, 4, 4, 4, 7, 7, //
        3, 3, 3, 4, 4, 4, 7, 7, //
        3, 3, 3, 4, 4, 4, 7, 7, //
    };
    EXPECT_EQ(dst, expected);
}

TEST(ScalingTest, SmoothScalingMixesNeighboursByTheirDistance)
{
    // Black and white side by side, twice as wide: the pixel centres of the result fall a
    // quarter and three quarters of the way between the two (64/256 and 192/256 of white, cut
    // down to whole levels); the outer ones sit beyond the centres and keep the end colours.
    const std::vector<uint32_t> src = {0x00000000, 0x00FFFFFF};
    std::vector<uint32_t> dst(4, 7);
    Plat::ScaleLinearArea(src.data(), 2, 2, 1, dst.data(), 4, 4, 1, 0, 0, 4, 1);
    EXPECT_EQ(dst, (std::vector<uint32_t>{0xFF000000, 0xFF3F3F3F, 0xFFBFBFBF, 0xFFFFFFFF}));
}

// One channel of the bilinear rule: each destination pixel's centre, mapped into the source in
// 1/256 pixels and kept inside it, mixes the two pixels around it across, then the two mixed rows
// down, each mix a (256 - f) + b f over 256 rounded down.
uint32_t SmoothPixel(const std::vector<uint32_t>& src, int sw, int sh, int dw, int dh, int x, int y)
{
    const auto at = [](int d, int s, int n) {
        return int(std::clamp<long long>(((2LL * d + 1) * s * 256) / (2LL * n) - 128, 0, (s - 1) * 256LL));
    };
    const int px = at(x, sw, dw), py = at(y, sh, dh);
    const int x0 = px / 256, y0 = py / 256, fx = px % 256, fy = py % 256;
    const int x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const auto c = [&](int cx, int cy) { return int((src[size_t(cy * sw + cx)] >> shift) & 255); };
        const int top = (c(x0, y0) * (256 - fx) + c(x1, y0) * fx) / 256;
        const int bottom = (c(x0, y1) * (256 - fx) + c(x1, y1) * fx) / 256;
        out |= uint32_t((top * (256 - fy) + bottom * fy) / 256) << shift;
    }
    return out;
}

TEST(ScalingTest, EverySmoothPixelMixesItsFourNeighboursAcrossThenDown)
{
    // Extreme levels side by side (where a sum could overflow), random ones elsewhere, and
    // widths that leave every remainder of a group of pixels.
    constexpr int kW = 23, kH = 17;
    std::vector<uint32_t> src(kW * kH);
    uint32_t seed = 99;
    for (size_t i = 0; i < src.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        src[i] = i % 3 == 0 ? (i % 2 ? 0xFFFFFFFFu : 0u) : seed;
    }
    for (const auto& size : {std::pair{29, 22}, std::pair{30, 21}, std::pair{31, 40}, std::pair{32, 23}, std::pair{70, 19}}) {
        const int dw = size.first, dh = size.second;
        std::vector<uint32_t> dst(size_t(dw * dh));
        Plat::ScaleLinearArea(src.data(), kW, kW, kH, dst.data(), dw, dw, dh, 0, 0, dw, dh);
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x)
                ASSERT_EQ(dst[size_t(y * dw + x)], SmoothPixel(src, kW, kH, dw, dh, x, y))
                    << dw << "x" << dh << " at " << x << "," << y;
    }
}

TEST(ScalingTest, APartScaledAloneMatchesTheWholeAndAChangeStaysInsideItsArea)
{
    constexpr int kW = 40, kH = 30;
    std::vector<uint32_t> src(kW * kH);
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (uint32_t& p : src)
        p = next();
    for (const auto& size : {std::pair{57, 41}, std::pair{64, 48}, std::pair{103, 77}}) {
        const int dw = size.first, dh = size.second;
        std::vector<uint32_t> whole(size_t(dw * dh));
        Plat::ScaleLinearArea(src.data(), kW, kW, kH, whole.data(), dw, dw, dh, 0, 0, dw, dh);
        // Parts, one reaching past the edges: inside they equal the whole, outside untouched.
        for (const Plat::ScreenArea a : {Plat::ScreenArea{5, 7, 13, 9}, Plat::ScreenArea{-4, 30, 90, 30}}) {
            std::vector<uint32_t> part(size_t(dw * dh), 1);
            Plat::ScaleLinearArea(src.data(), kW, kW, kH, part.data(), dw, dw, dh, a.x, a.y, a.width, a.height);
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x) {
                    const bool inside = x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
                    ASSERT_EQ(part[size_t(y * dw + x)], inside ? whole[size_t(y * dw + x)] : 1u)
                        << dw << "x" << dh << " at " << x << "," << y;
                }
        }
        // A changed block of the source changes the result only inside the area given for it.
        std::vector<uint32_t> changed = src;
        const int bx = 17, by = 11, bw = 6, bh = 4;
        for (int y = by; y < by + bh; ++y)
            for (int x = bx; x < bx + bw; ++x)
                changed[size_t(y * kW + x)] = ~changed[size_t(y * kW + x)];
        std::vector<uint32_t> after(size_t(dw * dh));
        Plat::ScaleLinearArea(changed.data(), kW, kW, kH, after.data(), dw, dw, dh, 0, 0, dw, dh);
        int ax = bx, ay = by, aw = bw, ah = bh;
        Plat::LinearAreaOf(kW, kH, dw, dh, ax, ay, aw, ah);
        int differing = 0;
        for (int y = 0; y < dh; ++y)
            for (int x = 0; x < dw; ++x)
                if (whole[size_t(y * dw + x)] != after[size_t(y * dw + x)]) {
                    ++differing;
                    EXPECT_TRUE(x >= ax && x < ax + aw && y >= ay && y < ay + ah) << dw << "x" << dh << " " << x << "," << y;
                }
        EXPECT_GT(differing, bw * bh) << dw << "x" << dh;
    }
}

} // namespace
