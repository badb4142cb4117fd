// The credits: the lines of credits.txt scroll up from the bottom, fading in over the lower
// part of the screen and out over the upper part, and start again from below. Any click leaves.
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"

#include <algorithm>

namespace Vel {
namespace {

constexpr ButtonSpec kButtons[] = {{"CS_B_DONE", TextFont::Menu3, ButtonStyle::Button2}};

constexpr int kStartY = 560;     // the first line's baseline when the scroll (re)starts
constexpr int kLineHeight = 32;
constexpr int kScrollTicks = 4;  // one pixel up after more ticks than this
constexpr int kEndY = 130;       // the scroll starts again once the last line is above this
constexpr int kFadeInFrom = 480; // lines below this baseline fade in over kFadeSpan pixels
constexpr int kFadeOutFrom = 210; // lines above this baseline fade out over kFadeSpan pixels
constexpr int kFadeSpan = 70;

int LineAlpha(int y)
{
    if (y > kFadeInFrom)
        return int(std::max(0, kFadeSpan - (y - kFadeInFrom)) / double(kFadeSpan) * 255.0);
    if (y < kFadeOutFrom) {
        const int d = std::min(kFadeOutFrom - y, kFadeSpan);
        return int((kFadeSpan - d) / double(kFadeSpan) * 255.0);
    }
    return 255;
}

} // namespace

const std::span<const ButtonSpec> kCreditsButtons = kButtons;

void OpenCredits(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    MenuState& m = d.menus;
    OpenOverlay(ctx, BoardState::Credits);
    d.owl.owl.active = 0;
    m.creditScrollTick = d.updateCount;
    m.creditScrollY = kStartY;
    m.creditAlpha.fill(0);
    ClearButtons(d.ui, LayoutId::Credits);
    for (const ButtonSpec& b : kButtons)
        AddButton(d.ui, d.texts.table, LayoutId::Credits, b.font, b.key, b.style);
}

void CreditsTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    MenuState& m = d.menus;
    Ui& ui = d.ui;
    HitTestButtons(ui);
    if (d.updateCount - m.creditScrollTick > kScrollTicks) {
        m.creditScrollY -= 1;
        m.creditScrollTick = d.updateCount;
        const int lines = std::clamp(d.texts.credits.count, 0, CreditLines::kCapacity);
        if (m.creditScrollY < kEndY - kLineHeight * lines)
            m.creditScrollY = kStartY;
        for (int i = 0; i < lines; ++i)
            m.creditAlpha[size_t(i)] = LineAlpha(m.creditScrollY + kLineHeight * i);
    }
    if (ui.in.clickCount == 1) {
        ui.in.clickCount = 0;
        ctx.host.PlaySound(SOUND_BUTTONCLICK);
        // Back to the options they were opened from, over the main menu or a test alike: a screen
        // mode chosen there is still pending and is applied when the options are left.
        ReturnFromOverlay(ctx);
    }
}

void DrawCredits(const BoardData& d, Graphics& g)
{
    const MenuState& m = d.menus;
    if (IMAGE_BKG_CREDITS_SCREEN)
        g.DrawImage(IMAGE_BKG_CREDITS_SCREEN, 0, 0);
    if (FONT_MENU3) {
        g.SetFont(FONT_MENU3);
        g.SetImageTint(true);
        const int lines = std::clamp(d.texts.credits.count, 0, CreditLines::kCapacity);
        for (int i = 0; i < lines; ++i) {
            const int alpha = m.creditAlpha[size_t(i)];
            if (alpha <= 0)
                continue;
            const std::string& line = d.texts.credits.items[size_t(i)];
            g.SetColor(Color(0, 0, 0, alpha));
            g.DrawString(line, 400 - FONT_MENU3->StringWidth(line) / 2, m.creditScrollY + kLineHeight * i);
        }
        g.SetImageTint(false);
    }
    for (int i = 0; i < d.ui.ButtonCount(LayoutId::Credits); ++i)
        DrawButton(g, d.ui, LayoutId::Credits, i, i == d.ui.Hovered(LayoutId::Credits));
}

} // namespace Vel
