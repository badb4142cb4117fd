// The game menu a test opens (its menu button or Escape): back to the main menu after a
// question, options, or continue with the time the test had left.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Board.h"
#include "game/board/Screens.h"
#include "game/tests/PlayScreen.h"

namespace Vel {
namespace {

enum GameMenuButton { kMainMenu, kOptions, kContinue };

constexpr ButtonSpec kButtons[] = {
    {"GM_B_MAINMENU", TextFont::Menu3, ButtonStyle::Button2},
    {"GM_B_OPTIONS", TextFont::Menu3, ButtonStyle::Button2},
    {"GM_B_CONTINUE", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr LabelSpec kLabels[] = {{"GM_H_TITLE", TextFont::Menu1, Color(0, 0, 0)}};

} // namespace

const std::span<const ButtonSpec> kGameMenuButtons = kButtons;
const std::span<const LabelSpec> kGameMenuLabels = kLabels;

void OpenGameMenu(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    OpenOverlay(ctx, BoardState::GameMenu);
    BuildLayout(d.ui, d.texts.table, LayoutId::GameMenu, kButtons, kLabels);
}

void GameMenuTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Ui& ui = d.ui;
    HitTestButtons(ui);
    if (TakeDialogYes(d.menus, DialogKind::MainMenu)) {
        // The test is abandoned without a result. The menu first: a notice about a failed save
        // then opens over it instead of being wiped by it.
        BuildMainMenu(ctx);
        SavePlayers(ctx, true);
        return;
    }
    bool resume = false;
    if (ui.in.clickCount == 1) {
        ui.in.clickCount = 0;
        switch (ui.Hovered(LayoutId::GameMenu)) {
        case kMainMenu:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            OpenDialog(ctx, DialogKind::MainMenu, DialogStyle::YesNo, TextAt(d.texts, d.texts.fixed.mainMenuHeader),
                       TextAt(d.texts, d.texts.fixed.mainMenuText));
            return;
        case kOptions:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            OpenOptions(ctx, OptionsOrigin::GameMenu);
            return;
        case kContinue:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            resume = true;
            break;
        default:
            break;
        }
    }
    if (ui.in.escapePressed) {
        ui.in.escapePressed = false;
        resume = true;
    }
    if (resume)
        ReturnFromOverlay(ctx); // the test goes on with the time it had left
}

void DrawGameMenu(const BoardData& d, Graphics& g)
{
    DrawTestBackground(d, g);
    DrawDimLayer(g);
    if (IMAGE_BKG_OPTIONS)
        g.DrawImage(IMAGE_BKG_OPTIONS, 400 - IMAGE_BKG_OPTIONS->GetCelWidth() / 2, 60);
    DrawLayoutItems(g, d.ui, LayoutId::GameMenu);
}

} // namespace Vel
