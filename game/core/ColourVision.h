// Colour arithmetic for judging what players can tell apart: sRGB to linear light and back, the
// colour-blind simulations, CIELAB, the CIEDE2000 distance and the contrast ratio of two colours.
// Plain numbers in, plain numbers out: no drawing, no game state, so the game, its content tools
// and its tests all measure colours the same way.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Vel {

// An 8-bit sRGB colour.
struct Rgb8 {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb8&) const = default;
};

constexpr Rgb8 RgbFromHex(uint32_t hex) { return {int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF)}; }

// Linear-light RGB, each channel 0..1.
using LinearRgb = std::array<double, 3>;

struct Lab {
    double l = 0; // 0 (black) .. 100 (white)
    double a = 0;
    double b = 0;
};

// How a colour is seen: as most people see it, or with one kind of cone missing altogether.
enum class Vision : int { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                   Vision::Tritanopia};
std::string_view NameOf(Vision vision);

// One channel, 0..255, to linear light (the sRGB transfer curve) and back (rounded, clamped).
double SrgbToLinear(int channel);
int LinearToSrgb(double linear);
LinearRgb ToLinear(Rgb8 colour);
Rgb8 ToSrgb(const LinearRgb& colour);

// What a viewer with `vision` sees: the full-severity dichromat matrices of the physiological
// model of Machado, Oliveira and Fernandes (2009), applied in linear light and clamped to the
// displayable range. Normal vision returns the colour unchanged.
LinearRgb Simulate(const LinearRgb& colour, Vision vision);
Rgb8 Simulate(Rgb8 colour, Vision vision);

// CIELAB under D65 from linear sRGB.
Lab ToLab(const LinearRgb& colour);
inline Lab ToLab(Rgb8 colour) { return ToLab(ToLinear(colour)); }

// The CIEDE2000 colour difference (kL = kC = kH = 1): about 1 for a just noticeable difference,
// 20 and more for colours nobody confuses at a glance.
double Ciede2000(const Lab& first, const Lab& second);

// Relative luminance (0 black .. 1 white) and the contrast ratio of two colours, 1..21, in
// either order.
double RelativeLuminance(const LinearRgb& colour);
double ContrastRatio(Rgb8 first, Rgb8 second);

} // namespace Vel
