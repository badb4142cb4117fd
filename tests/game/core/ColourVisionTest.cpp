// The colour arithmetic the palette checks stand on: CIEDE2000 against published reference data,
// the dichromat simulations and the contrast ratio against facts that follow from their
// definitions.
#include "game/core/ColourVision.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Vel;

struct ReferencePair {
    Lab first;
    Lab second;
    double distance;
};

// From the CIEDE2000 test data published with Sharma, Wu and Dalal (2005): pairs that exercise
// the hue wrap-around at 0/360 degrees, the mean hue near 180 degrees, the blue region's rotation
// term, greys, and very dark colours.
constexpr ReferencePair kSharma[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColourVisionTest, Ciede2000MatchesThePublishedReferencePairs)
{
    for (const ReferencePair& p : kSharma) {
        EXPECT_NEAR(Ciede2000(p.first, p.second), p.distance, 1e-4)
            << "L " << p.first.l << " a " << p.first.a << " b " << p.first.b << " against L " << p.second.l << " a "
            << p.second.a << " b " << p.second.b;
        // The distance does not depend on the order of the pair.
        EXPECT_NEAR(Ciede2000(p.second, p.first), p.distance, 1e-4);
    }
}

TEST(ColourVisionTest, LabOfTheSrgbCornersIsTheKnownOne)
{
    // White is the reference white; black is the origin; mid grey has no hue.
    const Lab white = ToLab(Rgb8{255, 255, 255});
    EXPECT_NEAR(white.l, 100, 0.01);
    EXPECT_NEAR(white.a, 0, 0.01);
    EXPECT_NEAR(white.b, 0, 0.01);
    EXPECT_NEAR(ToLab(Rgb8{0, 0, 0}).l, 0, 1e-9);
    // The sRGB red primary: L* 53.24, a* 80.09, b* 67.20 in the usual tables.
    const Lab red = ToLab(Rgb8{255, 0, 0});
    EXPECT_NEAR(red.l, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.1);
    EXPECT_NEAR(red.b, 67.20, 0.1);
}

TEST(ColourVisionTest, SrgbRoundTripsThroughLinearLight)
{
    for (int v = 0; v <= 255; ++v)
        EXPECT_EQ(LinearToSrgb(SrgbToLinear(v)), v);
    EXPECT_DOUBLE_EQ(SrgbToLinear(255), 1.0);
    EXPECT_NEAR(SrgbToLinear(128), 0.2158605, 1e-6); // ((128/255 + 0.055) / 1.055)^2.4
}

TEST(ColourVisionTest, SimulationsKeepGreysAndMergeTheConfusedColours)
{
    // Every row of each matrix sums to 1, so greys stay the grey they were.
    for (Vision v : kVisions)
        for (int level : {0, 60, 128, 255})
            EXPECT_EQ(Simulate(Rgb8{level, level, level}, v), (Rgb8{level, level, level})) << NameOf(v);
    const auto distance = [](Rgb8 a, Rgb8 b, Vision v) {
        return Ciede2000(ToLab(Simulate(ToLinear(a), v)), ToLab(Simulate(ToLinear(b), v)));
    };
    // The classic confusions: a red and a green of similar lightness for a deuteranope, a blue
    // and a green for a tritanope; each is plain to normal vision.
    const Rgb8 red{204, 68, 0};
    const Rgb8 green{102, 136, 0};
    EXPECT_GT(distance(red, green, Vision::Normal), 30);
    EXPECT_LT(distance(red, green, Vision::Deuteranopia), 10);
    EXPECT_LT(distance(red, green, Vision::Protanopia), 20);
    const Rgb8 blue{60, 120, 220};
    const Rgb8 teal{40, 150, 130};
    EXPECT_GT(distance(blue, teal, Vision::Normal), 20);
    EXPECT_LT(distance(blue, teal, Vision::Tritanopia), distance(blue, teal, Vision::Normal) / 2);
}

TEST(ColourVisionTest, ContrastRatioFollowsTheLuminanceFormula)
{
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({90, 90, 90}, {90, 90, 90}), 1.0, 1e-12);
    // #767676 is the lightest grey with 4.5:1 on white, #777777 just misses it.
    EXPECT_GE(ContrastRatio(RgbFromHex(0x767676), RgbFromHex(0xFFFFFF)), 4.5);
    EXPECT_LT(ContrastRatio(RgbFromHex(0x777777), RgbFromHex(0xFFFFFF)), 4.5);
}

} // namespace
