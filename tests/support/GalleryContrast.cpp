// Every text on every screen of the gallery against what lies under it: each string drawn is
// measured in its colour against the screen's pixels under its glyphs as they were just before it
// was drawn. A text fails below 4.5:1, or 3:1 in the large fonts (24 px and more); the failure
// names the screen, the text and the ratio.
//
// Texts drawn with a translucent colour (a credit line fading in) are in passing and not judged.
// Which pixels: those the string changed by at least half of what its colour would change them
// (the glyphs' cores, not their anti-aliased fringes). Their 5th-percentile ratio is the text's:
// a stray pixel of a box's anti-aliased outline under a word does not decide, a background that
// is too light under a tenth of the word does.
#include "tests/support/GalleryScreens.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/assets/ResourceIds.h"
#include "game/core/ColourVision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

struct Finding {
    std::string screen;
    std::string text;
    double ratio = 0;
    double limit = 0;
};

Vel::Rgb8 RgbOf(uint32_t p) { return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }

class ContrastMeter : public Vel::TextDrawObserver {
public:
    std::set<Vel::Font*> largeFonts;
    std::string screen;
    std::vector<Finding> measured;

    void BeforeText(Vel::Graphics& g, const std::string& text, int x, int y, const Vel::Color& color) override
    {
        m_box = Vel::Rect();
        auto* image = dynamic_cast<Vel::MemoryImage*>(g.m_destImage);
        Vel::Font* font = g.GetFont();
        // A text fading in or out (its colour not opaque) is in passing; it is judged once shown.
        if (!image || !font || color.alpha < 255 || text.find_first_not_of(' ') == std::string::npos)
            return;
        const int left = x + int(g.GetTransX()) - 4;
        const int top = y + int(g.GetTransY()) - font->GetAscent() - 2;
        Vel::Rect box(left, top, font->StringWidth(text) + 8, font->GetHeight() + 4);
        Vel::Rect clip = g.GetClipRect();
        box = box.Intersection(clip).Intersection(Vel::Rect(0, 0, image->GetWidth(), image->GetHeight()));
        if (box.IsEmpty())
            return;
        m_box = box;
        m_before.resize(size_t(box.width) * size_t(box.height));
        const uint32_t* bits = image->GetBits();
        for (int row = 0; row < box.height; ++row)
            std::copy_n(bits + size_t(box.y + row) * size_t(image->GetWidth()) + size_t(box.x), box.width,
                        m_before.begin() + std::ptrdiff_t(row) * box.width);
    }

    void AfterText(Vel::Graphics& g, const std::string& text, int, int, const Vel::Color& color) override
    {
        if (m_box.IsEmpty())
            return;
        auto* image = dynamic_cast<Vel::MemoryImage*>(g.m_destImage);
        const uint32_t* bits = image->GetBits();
        std::vector<double> ratios;
        const double alpha = color.alpha / 255.0;
        for (int row = 0; row < m_box.height; ++row)
            for (int col = 0; col < m_box.width; ++col) {
                const uint32_t before = m_before[size_t(row) * size_t(m_box.width) + size_t(col)];
                const uint32_t after = bits[size_t(m_box.y + row) * size_t(image->GetWidth()) + size_t(m_box.x + col)];
                if (before == after)
                    continue;
                const Vel::Rgb8 under = RgbOf(before);
                const Vel::Rgb8 drawn = RgbOf(after);
                // The text's colour as it lands on this pixel, its own alpha blended in.
                const Vel::Rgb8 ink{int(under.r + (color.red - under.r) * alpha),
                                    int(under.g + (color.green - under.g) * alpha),
                                    int(under.b + (color.blue - under.b) * alpha)};
                const int full = std::max({std::abs(ink.r - under.r), std::abs(ink.g - under.g), std::abs(ink.b - under.b)});
                const int got = std::max({std::abs(drawn.r - under.r), std::abs(drawn.g - under.g), std::abs(drawn.b - under.b)});
                if (full == 0 || 2 * got < full)
                    continue;
                ratios.push_back(Vel::ContrastRatio(ink, under));
            }
        if (ratios.empty())
            return;
        std::sort(ratios.begin(), ratios.end());
        const double ratio = ratios[ratios.size() / 20];
        const double limit = largeFonts.count(g.GetFont()) ? 3.0 : 4.5;
        measured.push_back({screen, text, ratio, limit});
    }

private:
    Vel::Rect m_box;
    std::vector<uint32_t> m_before;
};

ContrastMeter& Meter()
{
    static ContrastMeter meter;
    return meter;
}

// The whole screen drawn afresh with the meter listening: every text, not only those of the
// last repaint's dirty area.
void MeasureScreen(const std::string& name, QvTest::GameTestApp& app)
{
    ContrastMeter& meter = Meter();
    // The game's fonts of 24 px and more.
    meter.largeFonts = {Vel::FONT_MENU0, Vel::FONT_MENU1, Vel::FONT_MENU2};
    meter.screen = name;
    app.GetWidgetManager()->MarkAllDirty();
    Vel::Graphics::SetTextObserver(&meter);
    app.GetWidgetManager()->DrawScreen();
    Vel::Graphics::SetTextObserver(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QvTest::SetScreenSink(MeasureScreen);
    const int failed = RUN_ALL_TESTS();
    const std::vector<Finding>& all = Meter().measured;
    int low = 0;
    const Finding* worst = nullptr;
    for (const Finding& f : all) {
        if (!worst || f.ratio / f.limit < worst->ratio / worst->limit)
            worst = &f;
        if (f.ratio < f.limit) {
            ++low;
            std::fprintf(stderr, "%s: \"%s\" has contrast %.2f:1, below %.1f:1\n", f.screen.c_str(), f.text.c_str(),
                         f.ratio, f.limit);
        }
    }
    if (worst)
        std::printf("%zu texts measured; lowest against its limit: %s \"%s\" %.2f:1 (limit %.1f:1)\n", all.size(),
                    worst->screen.c_str(), worst->text.c_str(), worst->ratio, worst->limit);
    if (all.empty()) {
        std::fprintf(stderr, "no text was measured\n");
        return 1;
    }
    return failed || low ? 1 : 0;
}
