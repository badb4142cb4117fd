// Images kept in a compact form (run-coded spans, or palette indices) draw exactly as their
// full-colour originals and stay compact while they are drawn.
#include <gtest/gtest.h>

#include <random>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

using Vel::Color;
using Vel::Graphics;
using Vel::MemoryImage;
using Vel::Rect;

namespace {

std::vector<uint32_t> Pixels(const MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    return {bits, bits + size_t(image.GetWidth()) * size_t(image.GetHeight())};
}

// A sprite sheet the way the art is made: a clear background of one value, bodies of opaque
// and of partly transparent pixels, a cel grid whose cels start in the middle of spans, and
// with many colours also a row opaque wall to wall and a partly transparent run longer than
// 255 pixels.
std::vector<uint32_t> Sheet(int w, int h, std::mt19937& rng, int colours, uint32_t clear = 0x00FFFFFF)
{
    std::vector<uint32_t> opaque, partial;
    for (int i = 0; i < colours; ++i) {
        const uint32_t rgb = rng() & 0xFFFFFF;
        if (i % 2) opaque.push_back(0xFF000000u | rgb);
        else partial.push_back((1 + rng() % 254) << 24 | rgb);
    }
    std::vector<uint32_t> bits(size_t(w) * h, clear);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t& p = bits[size_t(y) * w + x];
            const int block = (x / 9 + y / 4) % 4;
            if (colours > 256 && y == 3) p = opaque[size_t(x) % opaque.size()];
            else if (colours > 256 && y == 5 && x < 400) p = partial[size_t(x) % partial.size()];
            else if (block == 1) p = opaque[rng() % opaque.size()];
            else if (block == 2) p = partial[rng() % partial.size()];
            else if (rng() % 50 == 0) p = opaque[rng() % opaque.size()]; // a lone speck
        }
    }
    return bits;
}

MemoryImage Plain(const std::vector<uint32_t>& bits, int w, int h)
{
    MemoryImage image;
    image.SetBits(bits.data(), w, h);
    image.RecomputeAlphaFlags();
    return image;
}

MemoryImage RandomScreen(int w, int h, std::mt19937& rng, bool opaque)
{
    std::vector<uint32_t> bits(size_t(w) * h);
    for (uint32_t& p : bits) p = opaque ? rng() | 0xFF000000u : rng();
    return Plain(bits, w, h);
}

struct Draw {
    const char* what;
    Rect src;
    int x, y;
};

} // namespace

TEST(CompactImageTest, CompactSheetsDrawPixelForPixelLikeTheirOriginals)
{
    std::mt19937 rng(5);
    const int w = 450, h = 40;
    const Draw draws[] = {
        {"whole sheet", Rect(0, 0, w, h), 10, 12},
        {"a cel mid-row", Rect(90, 8, 90, 20), 33, 7},
        {"off the left and top", Rect(0, 0, 200, 30), -57, -9},
        {"off the right and bottom", Rect(170, 2, 280, 38), 380, 45},
        {"one column", Rect(301, 0, 1, h), 0, 0},
    };
    const Color tints[] = {Color::White(), Color(255, 120, 40, 200), Color(30, 255, 255, 255)};
    for (bool palettised : {false, true}) {
        const std::vector<uint32_t> bits = Sheet(w, h, rng, palettised ? 200 : 4000);
        MemoryImage plain = Plain(bits, w, h);
        MemoryImage compact = Plain(bits, w, h);
        ASSERT_TRUE(palettised ? compact.Palletize() : compact.RunCode());
        compact.RecomputeAlphaFlags();
        EXPECT_EQ(compact.m_hasTrans, plain.m_hasTrans);
        EXPECT_EQ(compact.m_hasAlpha, plain.m_hasAlpha);
        const size_t compactBytes = compact.PixelBytes();
        EXPECT_LT(compactBytes, plain.PixelBytes());

        for (bool opaqueScreen : {true, false}) {
            const MemoryImage screen = RandomScreen(500, 80, rng, opaqueScreen);
            for (int mode : {Vel::kDrawModeNormal, Vel::kDrawModeAdditive}) {
                for (const Color& tint : tints) {
                    for (const Draw& d : draws) {
                        MemoryImage want = screen, got = screen;
                        for (auto [dest, src] : {std::pair<MemoryImage*, MemoryImage*>{&want, &plain}, std::pair<MemoryImage*, MemoryImage*>{&got, &compact}}) {
                            Graphics g(dest);
                            g.SetDrawMode(mode);
                            g.SetColor(tint);
                            g.SetImageTint(!(tint == Color::White()));
                            g.DrawImage(src, d.x, d.y, d.src);
                        }
                        ASSERT_EQ(Pixels(got), Pixels(want))
                            << d.what << (palettised ? " palettised" : " run-coded") << " mode " << mode
                            << " tint " << std::hex << tint.ToPacked();
                    }
                }
            }
        }
        // Drawing never rebuilt the 32-bit pixels or any table beside the compact form.
        EXPECT_EQ(compact.PixelBytes(), compactBytes);
        EXPECT_TRUE(palettised ? compact.IsPalletized() : compact.IsRunCoded());
        EXPECT_EQ(Pixels(compact), bits);
    }
}

TEST(CompactImageTest, MirroredStretchedAndTurnedDrawsMatchAndLeaveTheSourceCompact)
{
    std::mt19937 rng(9);
    const int w = 120, h = 30;
    const std::vector<uint32_t> bits = Sheet(w, h, rng, 3000);
    MemoryImage plain = Plain(bits, w, h);
    MemoryImage compact = Plain(bits, w, h);
    ASSERT_TRUE(compact.RunCode());
    const size_t compactBytes = compact.PixelBytes();
    const MemoryImage screen = RandomScreen(200, 120, rng, true);
    const auto drawn = [&](MemoryImage& src, int which) {
        MemoryImage dest = screen;
        Graphics g(&dest);
        switch (which) {
        case 0: g.DrawImageMirror(&src, -7, 4, Rect(10, 2, 100, 25)); break;
        case 1: g.DrawImage(&src, Rect(5, 5, 190, 70), Rect(20, 3, 80, 20)); break;
        case 2: g.SetFastStretch(true); g.DrawImage(&src, Rect(0, 9, 60, 100), Rect(30, 0, 90, 30)); break;
        case 3: g.DrawImageRotated(&src, 40, 30, 0.7, 60, 15, Rect(4, 4, 100, 22)); break;
        }
        return Pixels(dest);
    };
    for (int which = 0; which < 4; ++which) EXPECT_EQ(drawn(compact, which), drawn(plain, which)) << "draw " << which;
    EXPECT_EQ(compact.PixelBytes(), compactBytes);
}

TEST(CompactImageTest, WrittenPixelsTakeOverFromTheCompactForm)
{
    std::mt19937 rng(2);
    const std::vector<uint32_t> bits = Sheet(64, 16, rng, 500);
    MemoryImage image = Plain(bits, 64, 16);
    ASSERT_TRUE(image.RunCode());
    // A copy keeps the compact form and the same pixels.
    MemoryImage copy = image;
    EXPECT_TRUE(copy.IsRunCoded());
    EXPECT_EQ(Pixels(copy), bits);

    // Drawing into a run-coded image writes its 32-bit pixels; the spans are dropped, and
    // what is drawn from it afterwards shows the change.
    Graphics(&image).FillRect(0, 0, 4, 4);
    EXPECT_FALSE(image.IsRunCoded());
    MemoryImage dest = RandomScreen(64, 16, rng, true), want = dest;
    MemoryImage changed = Plain(Pixels(image), 64, 16);
    Graphics(&dest).DrawImage(&image, 0, 0);
    Graphics(&want).DrawImage(&changed, 0, 0);
    EXPECT_EQ(Pixels(dest), Pixels(want));
    EXPECT_TRUE(image.CheckGuard());

    // Run-coding again after reading the pixels gives the rebuilt copy back.
    ASSERT_TRUE(copy.RunCode());
    const size_t bytes = copy.PixelBytes();
    ASSERT_NE(copy.GetBits(), nullptr);
    EXPECT_GT(copy.PixelBytes(), bytes);
    ASSERT_TRUE(copy.RunCode());
    EXPECT_EQ(copy.PixelBytes(), bytes);
    EXPECT_EQ(copy.RunCodedBytes(), bytes);

    // An empty image has nothing to code, and one whose clear pixels differ in colour
    // (which a filtered stretch would show) keeps its full colour.
    MemoryImage empty;
    EXPECT_FALSE(empty.RunCode());
    std::vector<uint32_t> mixedClear = bits;
    mixedClear[0] = 0x00123456;
    MemoryImage mixed = Plain(mixedClear, 64, 16);
    EXPECT_FALSE(mixed.RunCode());
    EXPECT_FALSE(mixed.IsRunCoded());
    EXPECT_EQ(Pixels(mixed), mixedClear);
}

namespace {

// The alpha flags come from a scan that passes over opaque blocks whole: one pixel that is not
// opaque is found wherever it lies, at a block's edges and in the last, shorter block too.
TEST(AlphaFlagsTest, OnePixelThatIsNotOpaqueIsFoundAnywhere)
{
    const int w = 13, h = 11; // 143 pixels: two whole blocks of 64 and a part
    const struct {
        uint32_t alpha;
        bool trans, partial;
    } kinds[] = {{0x00, true, false}, {0x80, false, true}, {0xFE, false, true}};
    for (const auto& kind : kinds)
        for (const int at : {0, 62, 63, 64, 127, 128, 142}) {
            std::vector<uint32_t> bits(size_t(w) * h, 0xFF336699u);
            bits[size_t(at)] = kind.alpha << 24 | 0x336699u;
            const MemoryImage image = Plain(bits, w, h);
            EXPECT_EQ(image.m_hasTrans, kind.trans) << "alpha " << kind.alpha << " at " << at;
            EXPECT_EQ(image.m_hasAlpha, kind.partial) << "alpha " << kind.alpha << " at " << at;
        }
    const MemoryImage opaque = Plain(std::vector<uint32_t>(size_t(w) * h, 0xFF000000u), w, h);
    EXPECT_FALSE(opaque.m_hasTrans || opaque.m_hasAlpha);
}

} // namespace
