// The colours that carry answers: every pair a player must tell apart stays apart under normal
// vision and each dichromat simulation, and each colour still looks like what it is called.
#include "game/core/AnswerPalette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Vel;

struct Pair {
    NamedColour first;
    NamedColour second;
};

std::vector<Pair> EveryPair(std::span<const NamedColour> group)
{
    std::vector<Pair> pairs;
    for (size_t i = 0; i < group.size(); ++i)
        for (size_t j = i + 1; j < group.size(); ++j)
            pairs.push_back({group[i], group[j]});
    return pairs;
}

// Fails naming the pair, the vision and the distance of every pair that comes too close; prints
// the closest pair of the group.
void ExpectApart(const char* group, const std::vector<Pair>& pairs)
{
    double worst = 1e9;
    std::string worstName;
    for (const Pair& p : pairs)
        for (Vision v : kVisions) {
            const Lab a = ToLab(Simulate(ToLinear(p.first.rgb), v));
            const Lab b = ToLab(Simulate(ToLinear(p.second.rgb), v));
            const double distance = Ciede2000(a, b);
            const double lightness = std::abs(a.l - b.l);
            const std::string name =
                std::string(group) + ": " + p.first.name + " / " + p.second.name + " under " + std::string(NameOf(v));
            EXPECT_GE(distance, kMinAnswerDistance) << name << ": CIEDE2000 distance " << distance;
            EXPECT_GE(lightness, kMinAnswerLightness) << name << ": lightness difference " << lightness;
            if (distance < worst) {
                worst = distance;
                worstName = name;
            }
        }
    std::printf("closest pair of %s: %s, CIEDE2000 %.1f\n", group, worstName.c_str(), worst);
}

TEST(AnswerPaletteTest, EveryPairAPlayerMustTellApartStaysApartForEveryEye)
{
    ExpectApart("word inks", EveryPair(kWordInks));
    ExpectApart("card colours", EveryPair(kCardColours));
    std::vector<Pair> pictures;
    for (const PicturePair& p : kPicturePairs)
        pictures.push_back({p.first, p.second});
    ExpectApart("picture pairs", pictures);
}

// The hue window (CIELAB hue angle, degrees, counterclockwise from `from` to `to`) and the least
// chroma of each name a player reads, so that a colour moved for the sake of the simulations
// still looks like its name to everyone else.
struct NameLook {
    const char* name;
    double from;
    double to;
    double minChroma;
};
constexpr NameLook kLooks[] = {
    {"ANALYSIS1_RED", 15, 50, 50},   {"red", 15, 50, 50},       {"ANALYSIS1_GREEN", 120, 170, 25},
    {"green", 120, 190, 25},         {"ANALYSIS1_BLUE", 310, 15, 40}, // drawn pink
    {"blue", 250, 315, 40},          {"yellow", 75, 110, 50},
};

bool InWindow(double hue, double from, double to) { return from <= to ? hue >= from && hue <= to : hue >= from || hue <= to; }

TEST(AnswerPaletteTest, EveryNamedColourLooksLikeItsName)
{
    std::vector<NamedColour> named(kWordInks.begin(), kWordInks.end());
    named.insert(named.end(), kCardColours.begin(), kCardColours.end());
    int checked = 0;
    for (const NamedColour& c : named) {
        const Lab lab = ToLab(c.rgb);
        if (std::string(c.name) == "ANALYSIS1_BLACK") {
            EXPECT_LT(lab.l, 10) << c.name;
            ++checked;
            continue;
        }
        for (const NameLook& look : kLooks) {
            if (std::string(c.name) != look.name)
                continue;
            double hue = std::atan2(lab.b, lab.a) * 180 / M_PI;
            if (hue < 0)
                hue += 360;
            EXPECT_TRUE(InWindow(hue, look.from, look.to)) << c.name << ": hue " << hue;
            EXPECT_GE(std::hypot(lab.a, lab.b), look.minChroma) << c.name;
            ++checked;
        }
    }
    EXPECT_EQ(checked, int(named.size())); // every colour has its look
}

} // namespace
