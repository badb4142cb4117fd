/*
 * Converts 8-bit sRGB colours to linear light and back, and measures them there. Simulate
 * multiplies a linear colour by one fixed 3x3 matrix per kind of dichromacy. ToLab goes through
 * XYZ to CIELAB, which feeds Ciede2000. ContrastRatio takes each colour through ToLinear and
 * RelativeLuminance. Every function is pure and shares no state, so calls may come in any order.
 */
#include "game/core/ColourVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vel {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
constexpr Matrix kProtanopia = {{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Matrix kDeuteranopia = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix kTritanopia = {{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};

// D65 white of the sRGB primaries.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteY = 1.0;
constexpr double kWhiteZ = 1.08883;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Cube root above (6/29)^3, about 0.008856, and a straight line below it that meets the root
// there; t = 0 gives 4/29, so black gets L = 116 * 4/29 - 16 = 0.
double LabCurve(double t)
{
    constexpr double kDelta = 6.0 / 29.0;
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

// The hue angle in degrees, 0..360; 0 for a grey.
double HueAngle(double b, double a)
{
    // A grey is given hue 0; Ciede2000 keeps its grey flag so that this hue does not count as a
    // real direction.
    if (a == 0 && b == 0)
        return 0;
    const double h = Degrees(std::atan2(b, a));
    // atan2 gives -180..180 degrees, so -90 becomes 270.
    return h < 0 ? h + 360 : h;
}

// sqrt(c^7 / (c^7 + 25^7)): 0 at c = 0, about 0.707 at c = 25, and nearing 1 for high chroma.
double Pow7Ratio(double c)
{
    const double c7 = std::pow(c, 7);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

} // namespace

std::string_view NameOf(Vision vision)
{
    switch (vision) {
    case Vision::Normal: return "normal vision";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

double SrgbToLinear(int channel)
{
    // Out-of-range channels are clamped first, so 300 counts as 255.
    const double c = std::clamp(channel, 0, 255) / 255.0;
    // Below the knee the curve is linear; 128 gives ((0.502 + 0.055) / 1.055)^2.4, about 0.216.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int LinearToSrgb(double linear)
{
    const double c = std::clamp(linear, 0.0, 1.0);
    const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    // Rounding to the nearest step makes 0.216 come back as 128.
    return int(std::lround(v * 255));
}

LinearRgb ToLinear(Rgb8 colour) { return {SrgbToLinear(colour.r), SrgbToLinear(colour.g), SrgbToLinear(colour.b)}; }

Rgb8 ToSrgb(const LinearRgb& colour)
{
    return {LinearToSrgb(colour[0]), LinearToSrgb(colour[1]), LinearToSrgb(colour[2])};
}

LinearRgb Simulate(const LinearRgb& colour, Vision vision)
{
    const Matrix* m = nullptr;
    switch (vision) {
    // Normal vision returns the input as it is, without the clamp the matrices get.
    case Vision::Normal: return colour;
    case Vision::Protanopia: m = &kProtanopia; break;
    case Vision::Deuteranopia: m = &kDeuteranopia; break;
    case Vision::Tritanopia: m = &kTritanopia; break;
    }
    LinearRgb out{};
    for (size_t i = 0; i < 3; ++i) {
        double v = 0;
        for (size_t j = 0; j < 3; ++j)
            v += (*m)[i][j] * colour[j];
        // The matrices have weights above 1 and below 0; pure green under protanopia gives
        // 1.052583 in the first row, clamped to 1. Each row sums to about 1, so white stays white.
        out[i] = std::clamp(v, 0.0, 1.0);
    }
    return out;
}

Rgb8 Simulate(Rgb8 colour, Vision vision) { return ToSrgb(Simulate(ToLinear(colour), vision)); }

Lab ToLab(const LinearRgb& c)
{
    // Linear sRGB to XYZ; the y row holds the same luminance weights that RelativeLuminance uses.
    const double x = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
    const double fx = LabCurve(x / kWhiteX);
    const double fy = LabCurve(y / kWhiteY);
    const double fz = LabCurve(z / kWhiteZ);
    // White gives ratios of about 1, so f = 1, L = 100 and a = b = 0.
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Ciede2000(const Lab& first, const Lab& second)
{
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    // g ranges from 0 for strongly coloured pairs to 0.5 for near-greys, and stretches a before
    // the hues are taken.
    const double g = 0.5 * (1 - Pow7Ratio((c1 + c2) / 2));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double c1p = std::hypot(a1, first.b);
    const double c2p = std::hypot(a2, second.b);
    const double h1p = HueAngle(first.b, a1);
    const double h2p = HueAngle(second.b, a2);
    // If either colour has no chroma, the hue difference is 0 and the mean hue is just the sum of
    // the two hues.
    const bool grey = c1p * c2p == 0;

    const double dL = second.l - first.l;
    const double dC = c2p - c1p;
    double dh = 0;
    if (!grey) {
        dh = h2p - h1p;
        // The difference is taken the short way round the circle: 350 to 10 gives -340, which
        // becomes +20.
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

    const double meanL = (first.l + second.l) / 2;
    const double meanC = (c1p + c2p) / 2;
    double meanH = h1p + h2p;
    if (!grey) {
        if (std::abs(h1p - h2p) <= 180)
            meanH = (h1p + h2p) / 2;
        else
            meanH = h1p + h2p < 360 ? (h1p + h2p + 360) / 2 : (h1p + h2p - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    // The rotation term peaks at a mean hue of 275 and fades within a few tens of degrees of it.
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rC = 2 * Pow7Ratio(meanC);
    const double sL = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sC = 1 + 0.045 * meanC;
    const double sH = 1 + 0.015 * meanC * t;
    const double rT = -std::sin(Radians(2 * dTheta)) * rC;
    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double RelativeLuminance(const LinearRgb& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

double ContrastRatio(Rgb8 first, Rgb8 second)
{
    const double a = RelativeLuminance(ToLinear(first));
    const double b = RelativeLuminance(ToLinear(second));
    // The 0.05 offset bounds the ratio: white against black gives 1.05 / 0.05 = 21, and a colour
    // against itself gives 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace Vel
