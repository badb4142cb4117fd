// simulate_vision VISION IN.png OUT.png: a picture as a viewer with protanopia, deuteranopia or
// tritanopia sees it, through the same simulation the answer palette is checked with, for looking
// at a screen with the eyes of a colour-blind player.
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/ImageWriter.h"
#include "game/core/ColourVision.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

int main(int argc, char** argv)
{
    const std::map<std::string, Vel::Vision> visions = {{"protanopia", Vel::Vision::Protanopia},
                                                        {"deuteranopia", Vel::Vision::Deuteranopia},
                                                        {"tritanopia", Vel::Vision::Tritanopia}};
    if (argc != 4 || !visions.count(argv[1])) {
        std::fprintf(stderr, "usage: simulate_vision protanopia|deuteranopia|tritanopia IN.png OUT.png\n");
        return 2;
    }
    const Vel::Vision vision = visions.at(argv[1]);
    std::optional<Vel::ImageData> image = Vel::ReadPngFile(argv[2]);
    if (!image) {
        std::fprintf(stderr, "simulate_vision: cannot read %s as a PNG picture\n", argv[2]);
        return 1;
    }
    // The picture's colours repeat a lot: each is simulated once.
    std::map<uint32_t, uint32_t> seen;
    for (uint32_t& p : image->bits) {
        const uint32_t rgb = p & 0xFFFFFFu;
        auto it = seen.find(rgb);
        if (it == seen.end()) {
            const Vel::Rgb8 s = Vel::Simulate(Vel::RgbFromHex(rgb), vision);
            it = seen.emplace(rgb, uint32_t(s.r) << 16 | uint32_t(s.g) << 8 | uint32_t(s.b)).first;
        }
        p = (p & 0xFF000000u) | it->second;
    }
    const std::vector<uint8_t> png = Vel::EncodePng(image->bits.data(), image->width, image->height);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (png.empty() || !out) {
        std::fprintf(stderr, "simulate_vision: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
