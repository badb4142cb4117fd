// The answer boxes and the choice skeleton.
#include "game/tests/AnswerZones.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/TestScreens.h"
#include "game/tests/TestSession.h"
#include "game/text/Languages.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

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
constexpr int kNumberInset = 6; // a box's key number stands this far inside its top-left corner
constexpr int kBoxFaceRadius = 24; // the rounded corners of a box's face and its outline
// The mark's badge stands in a box's top right corner, where no word reaches (they stand in the
// middle): clear of the box beside it, and risen only as far as a line of text right above the
// box allows (the question of the number grid stands there).
constexpr int kBadgeInset = 6;
constexpr int kBadgeRise = 2;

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

bool NumberedBoxes(const BoardData& d)
{
    const PlayScreen* play = PlayScreenOf(StateOf(d));
    return play && play->keys == KeyTargetKind::Choices;
}

TextFont BoxFont(const BoardData& d)
{
    if (!FollowsSpanishSetRules(d.texts.language))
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

void AskNumberQuestion(BoardData& d, const std::string& text, int answer, const NumberChoices& choices)
{
    d.session.questionText = text;
    d.session.numericAnswer = answer;
    PlaceNumberChoices(d, choices);
}

MarkFrame ZoneFrame(const AnswerZone& z)
{
    // The box images paint their face 2 pixels in at the sides, 1.5 from the top and 4.5 from
    // the bottom, its corners rounded by 22, and outline it up to 1.75 either side.
    return {.left = z.left,
            .top = z.top,
            .right = z.right,
            .bottom = z.bottom - 3,
            .radius = kBoxFaceRadius,
            .badgeInset = kBadgeInset,
            .badgeRise = kBadgeRise};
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
    // The number keys' labels only for a player using keys: a mouse player sees the boxes as
    // they always were.
    Font* numberFont = d.ui.focusShown && NumberedBoxes(d) ? FontOf(TextFont::Menu3) : nullptr;
    for (int i = 0; i < s.zoneCount; ++i) {
        const AnswerZone& z = s.zones[size_t(i)];
        if (Image* box = BoxImage(s.zoneLayout, z.done))
            g.DrawCel(box, z.left, z.top, i == s.hoveredZone ? 1 : 0);
        if (Font* font = FontOf(z.font)) {
            g.SetColor(Color(0, 0, 0));
            g.SetFont(font);
            g.DrawString(z.text, z.textX, z.textY);
        }
        if (numberFont && i < 9) {
            g.SetColor(Color(0, 0, 0));
            g.SetFont(numberFont);
            g.DrawString(std::to_string(i + 1), z.left + kNumberInset, z.top + kNumberInset + numberFont->GetAscent());
        }
    }
}

void PlayKeyTargets(const BoardData& d, KeyTargets& targets)
{
    const PlayScreen* play = PlayScreenOf(StateOf(d));
    const TestSession& s = d.session;
    switch (play ? play->keys : KeyTargetKind::None) {
    case KeyTargetKind::None:
        return;
    case KeyTargetKind::Choices:
    case KeyTargetKind::Boxes:
        targets.numbered = play->keys == KeyTargetKind::Choices;
        for (int i = 0; i < s.zoneCount; ++i) {
            const AnswerZone& z = s.zones[size_t(i)];
            targets.Add({z.left, z.top, z.right, z.bottom});
        }
        return;
    case KeyTargetKind::Cells:
        if (const auto* state = std::get_if<Analysis3State>(&s.perTest))
            for (int i = 0; i < state->cellCount; ++i) {
                const Analysis3Cell& c = state->cells[size_t(i)];
                targets.Add({c.x, c.y, c.x + kAnalysis3CellSize, c.y + kAnalysis3CellSize});
            }
        return;
    case KeyTargetKind::Faces:
        if (const auto* state = std::get_if<Analysis2State>(&s.perTest))
            for (int i = 0; i < state->personCount; ++i) {
                const CrowdBox face = Analysis2FaceBox(*state, i);
                // The press goes to the middle of the face, which no other face covers.
                const auto [x, y] = Analysis2FaceMiddle(*state, i);
                targets.Add({face.left, face.top, face.right, face.bottom}, x, y);
            }
        return;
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
    const bool known = s.correctZone >= 0 && s.correctZone < s.zoneCount;
    const MarkFrame answer[] = {known ? ZoneFrame(s.zones[size_t(s.correctZone)]) : MarkFrame{}};
    ScoreAnswer(ctx, right, ZoneFrame(s.zones[size_t(s.hoveredZone)]), std::span(answer, known ? 1 : 0));
    if (rules.answered)
        rules.answered(ctx, right);
}

} // namespace Vel
