// The ten stamps, earned or not; the owl tells how to earn any stamp the player clicks.
#include "game/records/StampsScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/records/ReportCardScreen.h"

#include <string>

namespace Vel {
namespace {

constexpr Color kTitleColour(255, 255, 255);
constexpr ButtonSpec kButtons[] = {{"STAMP_B_BACK", TextFont::Menu3, ButtonStyle::Button2}};
constexpr LabelSpec kLabels[] = {{"STAMP_H_TITLE", TextFont::Menu2, kTitleColour}};
// The owl's balloon at (8, 72) and the two rows of stamps.
constexpr ScreenArea kAreas[] = {{8, 72, 592, 244}, {48, 256, 48 + 4 * 144 + kStampSize, 400 + kStampSize}};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// Two rows of five, 144 px apart.
constexpr ScreenPoint StampCorner(int i) { return {48 + 144 * (i % 5), i < 5 ? 256 : 400}; }

bool Inside(int x, int y, const ScreenPoint& corner)
{
    return x >= corner.x && x <= corner.x + kStampSize && y >= corner.y && y <= corner.y + kStampSize;
}

} // namespace

const std::span<const ButtonSpec> kStampsButtons = kButtons;
const std::span<const LabelSpec> kStampsLabels = kLabels;
const std::span<const ScreenArea> kStampsAreas = kAreas;

void ShowStamps(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::Stamps);
    d.owl.owl.active = 0;
    PlayStateMusic(ctx);
    BuildLayout(d.ui, d.texts.table, LayoutId::Stamps, kButtons, kLabels);
    ClearTextFields(d.ui);
    OwlSays(ctx, "OWL_STAMP1");
}

void StampsTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    PointerInput& in = d.ui.in;
    if (in.clickCount == 1) {
        for (int i = 0; i < kStampCount; ++i) {
            if (!Inside(in.mouseX, in.mouseY, StampCorner(i)))
                continue;
            in.clickCount = 0;
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            // Earned or not: a stamp still to earn is the one the player wants explained.
            OwlSays(ctx, "STAMP" + std::to_string(i + 1) + "_ABOUT");
            return;
        }
    }
    if (TakeButtonClick(ctx) == 0)
        ShowReportCard(ctx);
}

void StampsKeyTargets(const BoardData&, KeyTargets& targets)
{
    for (int i = 0; i < kStampCount; ++i) {
        const ScreenPoint at = StampCorner(i);
        targets.Add({at.x, at.y, at.x + kStampSize, at.y + kStampSize});
    }
}

void DrawStamps(const BoardData& d, Graphics& g)
{
    DrawStandardScreen(g, d.ui, LayoutId::Stamps, IMAGE_BANNER5);
    const PlayerProfile& p = CurrentPlayer(d);
    if (IMAGE_STAMPS)
        for (int i = 0; i < kStampCount; ++i) {
            const ScreenPoint at = StampCorner(i);
            g.DrawCel(IMAGE_STAMPS, at.x, at.y, p.stamps[size_t(i)] ? i : i + kStampCount);
        }
    d.owl.owl.Draw(&g, d.texts.language);
}

} // namespace Vel
