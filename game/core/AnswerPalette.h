// Every colour that carries an answer in a test, in one place: the inks of the colour-word tests,
// the colours of the memory cards and the colour pairs of the pictures in the pairs test. Each
// group's colours must stay apart for every player, colour-blind ones too; the palette's test
// (tests/game/core/AnswerPaletteTest.cpp) holds every pair of a group to that under the
// simulations of ColourVision.h, so a colour changed here is checked there.
//
// What "apart" means here: a CIEDE2000 distance of at least kMinAnswerDistance and a lightness
// difference of at least kMinAnswerLightness (CIELAB L*) for every pair of a group, under normal
// vision and the three dichromat simulations. The lightness term keeps a pair apart for a viewer
// who tells colours mostly by how light they are, whatever the hues do.
#pragma once

#include "game/core/ColourVision.h"

#include <array>

namespace Vel {

inline constexpr double kMinAnswerDistance = 20.0;
inline constexpr double kMinAnswerLightness = 5.0;

struct NamedColour {
    const char* name; // the colour's text key where the player reads its name, else a plain name
    Rgb8 rgb;
};

// The inks words are written in (the colour count and the ink colours tests), by index. They
// stand on the pale word board and the test background, so each is also dark enough for large
// text there (3:1). Index 2's key says blue for an old reason, but its text, what the player
// reads, is "pink".
inline constexpr std::array<NamedColour, 4> kWordInks = {{
    {"ANALYSIS1_BLACK", RgbFromHex(0x000000)},
    {"ANALYSIS1_RED", RgbFromHex(0x9C0F00)},
    {"ANALYSIS1_BLUE", RgbFromHex(0xBE34B4)},
    {"ANALYSIS1_GREEN", RgbFromHex(0x6B9A64)},
}};

// The card colours of the card count test, kind k and k + 4 sharing colour k % 4; the queries
// name them "red", "green", "blue" and "yellow".
inline constexpr std::array<NamedColour, 4> kCardColours = {{
    {"red", RgbFromHex(0xC80208)},
    {"green", RgbFromHex(0x51BA93)},
    {"blue", RgbFromHex(0x490ADC)},
    {"yellow", RgbFromHex(0xF6F936)},
}};

// The pairs test shows each of its twelve figures twice, once in each colour of its pair here;
// only the colour tells the two apart, so the two colours of each figure must stay apart (the
// figures themselves tell every other two pictures apart).
struct PicturePair {
    NamedColour first;  // cel figure
    NamedColour second; // cel figure + 12
};
inline constexpr int kPictureFigures = 12;
inline constexpr NamedColour kPictureSun{"sun", RgbFromHex(0xF9C74F)};
inline constexpr NamedColour kPictureOrange{"orange", RgbFromHex(0xF3A04A)};
inline constexpr NamedColour kPicturePink{"pink", RgbFromHex(0xF49AC1)};
inline constexpr NamedColour kPictureCoral{"coral", RgbFromHex(0xF08A6C)};
inline constexpr NamedColour kPictureNavy{"navy", RgbFromHex(0x2B4C9B)};
inline constexpr NamedColour kPictureForest{"forest", RgbFromHex(0x1F6B45)};
inline constexpr NamedColour kPicturePlum{"plum", RgbFromHex(0x5E2F8C)};
inline constexpr NamedColour kPictureTeal{"teal", RgbFromHex(0x16606A)};
inline constexpr std::array<PicturePair, kPictureFigures> kPicturePairs = {{
    {kPictureCoral, kPictureNavy},   {kPictureOrange, kPictureForest}, {kPictureSun, kPicturePlum},
    {kPicturePink, kPictureTeal},    {kPictureSun, kPictureNavy},      {kPicturePink, kPictureForest},
    {kPictureOrange, kPicturePlum},  {kPictureSun, kPictureTeal},      {kPictureCoral, kPictureNavy},
    {kPicturePink, kPictureForest},  {kPictureCoral, kPicturePlum},    {kPictureOrange, kPictureTeal},
}};

} // namespace Vel
