// Every button caption and label of every screen of the gallery measured in the font it is drawn
// in: a caption wider than its button (less a small margin on each side) or a label running off
// the screen fails, named with its screen, key and text. Run it once per language: with
// QV_TEST_LANG set to a locale ("es_ES.UTF-8") the game starts in that language.
#include "tests/support/BoardProbe.h"
#include "tests/support/GalleryScreens.h"

#include "framework/graphics/Font.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr int kCaptionMargin = 6; // pixels kept clear between a caption and its button's edge
constexpr int kScreenWidth = 800;

std::set<std::string>& Findings()
{
    static std::set<std::string> findings;
    return findings;
}

// The widest line of a text that may hold line feeds.
int Width(Vel::Font* font, const std::string& text)
{
    int widest = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        widest = std::max(widest, font->StringWidth(line));
    return widest;
}

void MeasureScreen(const std::string& screen, QvTest::GameTestApp& app)
{
    if (!app.m_board)
        return;
    const Vel::BoardData& d = Vel::BoardProbe::Data(*app.m_board);
    const Vel::Ui& ui = d.ui;
    const Vel::LayoutId layout = ui.currentLayout;
    const auto key = [&d](const Vel::LayoutItem& item) {
        return item.textIndex >= 0 ? d.texts.table.entries[size_t(item.textIndex)].key : std::string("?");
    };
    for (int i = 0; i < ui.ButtonCount(layout); ++i) {
        const Vel::LayoutItem& b = ui.Button(layout, i);
        Vel::Font* font = Vel::FontOf(b.font);
        if (!font || b.imageWidth == 0)
            continue;
        const int width = Width(font, b.text);
        if (width > b.imageWidth - 2 * kCaptionMargin)
            Findings().insert(key(b) + " \"" + b.text + "\": " + std::to_string(width) + " px in a " +
                              std::to_string(b.imageWidth) + " px button (" + screen + ")");
    }
    for (int i = 0; i < ui.LabelCount(layout); ++i) {
        const Vel::LayoutItem& l = ui.Label(layout, i);
        Vel::Font* font = Vel::FontOf(l.font);
        if (!font)
            continue;
        const int right = l.textX + Width(font, l.text);
        if (l.textX < 0 || right > kScreenWidth - kCaptionMargin)
            Findings().insert(key(l) + " \"" + l.text + "\": runs from x " + std::to_string(l.textX) + " to " +
                              std::to_string(right) + " (" + screen + ")");
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QvTest::SetScreenSink(MeasureScreen);
    const int failed = RUN_ALL_TESTS();
    for (const std::string& f : Findings())
        std::printf("does not fit: %s\n", f.c_str());
    std::printf("%zu texts do not fit\n", Findings().size());
    return failed || !Findings().empty() ? 1 : 0;
}
