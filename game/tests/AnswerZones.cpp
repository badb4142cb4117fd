// The answer boxes and the choice skeleton.
#include "game/tests/AnswerZones.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/TestScreens.h"
#include "game/tests/TestSession.h"

#include <algorithm>
#include <array>

namespace Vel {
namespace {

struct Point {
    int x;
    int y;
};
constexpr std::array<Point, 4> kTwoByTwo = {{{205, 417}, {404, 417}, {205, 506}, {404, 506}}};
// Four 190-wide boxes 198 apart span 784 pixels: 8 on either side centres them on the screen.
constexpr int kFourColumnsX = 8;
constexpr int kFourColumnsY = 120;
constexpr int kFourColumnsStepX = 198;
constexpr int kFourColumnsStepY = 92;
constexpr int kColumnX = 144;
constexpr std::array<int, 4> kColumnY = {256, 328, 400, 472};

Image* BoxImage(ZoneLayout layout, bool done)
{
    if (layout == ZoneLayout::Column)
        return IMAGE_BUTTON5;
    return done ? IMAGE_BUTTON4B : IMAGE_BUTTON4;
}

// Beyond the four places of the two short layouts a box would stand off the board; it keeps the
// last place rather than an undefined one.
Point BoxTopLeft(ZoneLayout layout, int i)
{
    switch (layout) {
    case ZoneLayout::TwoByTwo:
        return kTwoByTwo[size_t(std::min(i, 3))];
    case ZoneLayout::FourColumns:
        return {(i % 4) * kFourColumnsStepX + kFourColumnsX, (i / 4) * kFourColumnsStepY + kFourColumnsY};
    case ZoneLayout::Column:
        return {kColumnX, kColumnY[size_t(std::min(i, 3))]};
    }
    return {0, 0};
}

TextFont BoxFont(const BoardData& d)
{
    if (d.texts.language != Language::Spanish)
        return TextFont::Menu2;
    const PlayScreen* play = PlayScreenOf(StateOf(d));
    return play ? play->spanishBoxFont : TextFont::Menu3;
}

} // namespace

void ResetAnswerZones(TestSession& s, int count, ZoneLayout layout)
{
    for (AnswerZone& z : s.zones)
        z = AnswerZone{};
    s.zoneCount = std::clamp(count, 0, kAnswerZoneCount);
    s.zoneLayout = layout;
    s.hoveredZone = -1;
}

void PlaceAnswerZone(BoardData& d, int i, const std::string& text)
{
    if (i < 0 || i >= kAnswerZoneCount)
        return;
    const Point at = BoxTopLeft(d.session.zoneLayout, i);
    PlaceAnswerZoneAt(d, i, text, at.x, at.y);
}

void PlaceAnswerZoneAt(BoardData& d, int i, const std::string& text, int left, int top)
{
    TestSession& s = d.session;
    if (i < 0 || i >= kAnswerZoneCount)
        return;
    AnswerZone& z = s.zones[size_t(i)];
    z.text = text;
    z.font = BoxFont(d);
    Font* font = FontOf(z.font);
    z.textWidth = font ? font->StringWidth(text) : 0;
    z.textHeight = font ? font->GetHeight() : 0;
    const Image* box = BoxImage(s.zoneLayout, false);
    z.boxWidth = box ? box->GetCelWidth() : 0;
    z.boxHeight = box ? box->GetCelHeight() : 0;
    z.left = left;
    z.top = top;
    z.right = z.left + z.boxWidth;
    z.bottom = z.top + z.boxHeight;
    z.textX = z.left + z.boxWidth / 2 - z.textWidth / 2;
    z.textY = z.top + z.boxHeight / 2 + z.textHeight / 4;
}

void PlaceNumberChoices(BoardData& d, const NumberChoices& choices)
{
    for (int i = 0; i < kChoiceCount; ++i)
        PlaceAnswerZone(d, i, ChoiceText(choices.values[size_t(i)]));
    d.session.correctZone = choices.correctZone;
}

void HitTestZones(TestSession& s, const PointerInput& in)
{
    s.hoveredZone = -1;
    for (int i = 0; i < s.zoneCount; ++i) {
        const AnswerZone& z = s.zones[size_t(i)];
        if (in.mouseX >= z.left && in.mouseX <= z.right && in.mouseY >= z.top && in.mouseY <= z.bottom) {
            s.hoveredZone = i;
            return;
        }
    }
}

void DrawAnswerZones(const BoardData& d, Graphics& g)
{
    const TestSession& s = d.session;
    for (int i = 0; i < s.zoneCount; ++i) {
        const AnswerZone& z = s.zones[size_t(i)];
        if (Image* box = BoxImage(s.zoneLayout, z.done))
            g.DrawCel(box, z.left, z.top, i == s.hoveredZone ? 1 : 0);
        if (Font* font = FontOf(z.font)) {
            g.SetColor(Color(0, 0, 0));
            g.SetFont(font);
            g.DrawString(z.text, z.textX, z.textY);
        }
    }
}

void ChoiceStep(BoardCtx& ctx, const ChoiceRules& rules)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    PointerInput& in = d.ui.in;
    HitTestZones(s, in);
    if (s.mark.IsAwaiting()) {
        if (in.clickCount == 1)
            in.clickCount = 0;
        if (s.mark.TakeFinished() && rules.next)
            rules.next(ctx);
        return;
    }
    if (in.clickCount != 1)
        return;
    in.clickCount = 0;
    if (s.hoveredZone < 0)
        return;
    const bool right = s.hoveredZone == s.correctZone;
    const AnswerZone& z = s.zones[size_t(s.hoveredZone)];
    const int markWidth = IMAGE_TICKS ? IMAGE_TICKS->GetCelWidth() : 0;
    ScoreAnswer(ctx, right, (z.left + z.right) / 2 - markWidth / 2, z.top - rules.markRaise);
    if (rules.answered)
        rules.answered(ctx, right);
}

} // namespace Vel
