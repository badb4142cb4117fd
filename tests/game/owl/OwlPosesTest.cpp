// The owl's flattened heads: a look drawn from one picture must be the picture its layers make,
// pixel for pixel, over any background, under any clip; looks no single picture can stand for are
// left to the layers.
#include "game/owl/OwlPoses.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Vel::Image;
using Vel::MemoryImage;

constexpr int kW = 12;
constexpr int kH = 10;

// A layer from rows of characters: '.' transparent, '#' opaque, 'a'..'z' partly transparent
// (alpha 9 for 'a' up to 234 for 'z'), each with a colour of its own.
MemoryImage Layer(const std::vector<const char*>& rows, uint32_t rgb)
{
    MemoryImage image;
    image.Create(kW, kH);
    uint32_t* bits = image.GetBits();
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; rows[y][x]; ++x) {
            const char c = rows[y][x];
            const uint32_t alpha = c == '#' ? 255 : c >= 'a' && c <= 'z' ? uint32_t(c - 'a') * 9 + 9 : 0;
            if (alpha)
                bits[y * kW + x] = alpha << 24 | ((rgb + uint32_t(x * 0x0B0305 + y * 0x030B07)) & 0xFFFFFF);
        }
    image.BitsChanged();
    return image;
}

// A face with a soft edge, eyes and a beak on its opaque middle (one beak pixel hangs below the
// face), and a halo above that rests on the edge of the head.
struct Owl {
    MemoryImage face = Layer({"............",
                              "............",
                              "...dmmmmd...",
                              "..m######m..",
                              "..m######m..",
                              "..m######m..",
                              "..m######m..",
                              "...dmmmmd...",
                              "............",
                              "............"},
                             0x806040);
    MemoryImage halo = Layer({"...kkkkkk...",
                              "..k#....#k..",
                              "...wkkkkw...",
                              "............"},
                             0xF0E020);
    MemoryImage eyes = Layer({"", "", "", "...qz.zq....", "...#...#...."}, 0x202020);
    MemoryImage beak = Layer({"", "", "", "", "", "....#g......", ".....#......", "............", ".....p......",
                              ".....c......"},
                             0xE09020);
};

std::vector<uint32_t> Noise(int w, int h, bool opaque)
{
    std::vector<uint32_t> bits(size_t(w) * size_t(h));
    uint32_t seed = 7;
    for (uint32_t& p : bits) {
        seed = seed * 1664525u + 1013904223u;
        p = opaque ? seed | 0xFF000000u : seed;
    }
    return bits;
}

TEST(OwlPosesTest, AFlattenedHeadDrawsWhatItsLayersDrawOverAnyBackgroundAndClip)
{
    Owl owl;
    struct Case {
        int x, y;
        Vel::Rect clip;
        bool opaqueBackground;
    };
    const Case cases[] = {
        {4, 3, Vel::Rect(0, 0, 30, 20), true},  // whole
        {4, 3, Vel::Rect(0, 0, 30, 20), false}, // onto see-through pixels
        {4, 3, Vel::Rect(9, 5, 4, 3), true},    // a clip through the middle of the head
        {-5, -2, Vel::Rect(0, 0, 30, 20), true}, // past the top-left corner
        {24, 14, Vel::Rect(0, 0, 30, 20), true}, // past the bottom-right corner
    };
    for (Image* eyes : {static_cast<Image*>(&owl.eyes), static_cast<Image*>(nullptr)}) {
        for (const Case& c : cases) {
            Vel::OwlPoses poses;
            MemoryImage layered, flattened;
            const std::vector<uint32_t> background = Noise(30, 20, c.opaqueBackground);
            layered.SetBits(background.data(), 30, 20);
            flattened.SetBits(background.data(), 30, 20);
            Vel::Graphics lg(&layered), fg(&flattened);
            lg.SetClipRect(c.clip);
            fg.SetClipRect(c.clip);
            for (Image* layer : {static_cast<Image*>(&owl.face), static_cast<Image*>(&owl.halo), eyes,
                                  static_cast<Image*>(&owl.beak)})
                lg.DrawImage(layer, c.x, c.y);
            ASSERT_TRUE(poses.Draw(&fg, &owl.face, &owl.halo, eyes, &owl.beak, c.x, c.y));
            const std::vector<uint32_t> want(layered.GetBits(), layered.GetBits() + 30 * 20);
            const std::vector<uint32_t> got(flattened.GetBits(), flattened.GetBits() + 30 * 20);
            EXPECT_EQ(got, want) << "at " << c.x << "," << c.y << (eyes ? "" : " without eyes");
            // Drawn again, the same picture serves.
            EXPECT_TRUE(poses.Draw(&fg, &owl.face, &owl.halo, eyes, &owl.beak, c.x, c.y));
            EXPECT_EQ(poses.HeadsBuilt(), 1);
        }
    }
}

TEST(OwlPosesTest, LooksNoSinglePictureCanStandForAreLeftToTheLayers)
{
    Owl owl;
    // An eye on the face's soft edge: the blend of two partly transparent pixels depends on
    // what lies below them.
    MemoryImage edgeEyes = Layer({"", "", "", "..k........."}, 0x202020);
    // A halo reaching down over the eyes: drawn after them it would cover them.
    MemoryImage lowHalo = Layer({"", "", "", "...#........"}, 0xF0E020);
    const std::vector<uint32_t> background = Noise(30, 20, true);
    struct Case {
        const char* what;
        Image* halo;
        Image* eyes;
        bool tint;
        int drawMode;
    };
    const Case cases[] = {
        {"eye on the soft edge", &owl.halo, &edgeEyes, false, Vel::kDrawModeNormal},
        {"halo over the eyes", &lowHalo, &owl.eyes, false, Vel::kDrawModeNormal},
        {"tinted", &owl.halo, &owl.eyes, true, Vel::kDrawModeNormal},
        {"additive", &owl.halo, &owl.eyes, false, Vel::kDrawModeAdditive},
    };
    for (const Case& c : cases) {
        Vel::OwlPoses poses;
        MemoryImage screen;
        screen.SetBits(background.data(), 30, 20);
        Vel::Graphics g(&screen);
        g.SetImageTint(c.tint);
        g.SetColor(Vel::Color(200, 100, 50));
        g.SetDrawMode(c.drawMode);
        EXPECT_FALSE(poses.Draw(&g, &owl.face, c.halo, c.eyes, &owl.beak, 4, 3)) << c.what;
        EXPECT_EQ(std::vector<uint32_t>(screen.GetBits(), screen.GetBits() + 30 * 20), background) << c.what;
    }
}

TEST(OwlPosesTest, TheContentBoxHoldsExactlyThePixelsThatAreNotTransparent)
{
    Owl owl;
    Vel::OwlPoses poses;
    EXPECT_EQ(poses.ContentBox(&owl.face), Vel::Rect(2, 2, 8, 6));
    EXPECT_EQ(poses.ContentBox(&owl.halo), Vel::Rect(2, 0, 8, 3));
    EXPECT_EQ(poses.ContentBox(&owl.beak), Vel::Rect(4, 5, 2, 5));
    MemoryImage empty;
    empty.Create(5, 5);
    EXPECT_TRUE(poses.ContentBox(&empty).IsEmpty());
    // Changed pixels are seen.
    owl.halo.GetBits()[9 * kW + 11] = 0x01000000;
    owl.halo.BitsChanged();
    EXPECT_EQ(poses.ContentBox(&owl.halo), Vel::Rect(2, 0, 10, 10));
}

} // namespace
