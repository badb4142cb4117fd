// The main menu: the three destinations, options, quit and the player button, with the current
// player's name.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"

namespace Vel {
namespace {

enum MainMenuButton { kDailyExam, kPractice, kReportCard, kOptions, kQuit, kEnrol };

constexpr ButtonSpec kButtons[] = {
    {"MM_B_DAILYEXAM", TextFont::Menu2, ButtonStyle::Button1},
    {"MM_B_PRACTICE", TextFont::Menu2, ButtonStyle::Button1},
    {"MM_B_REPORTCARD", TextFont::Menu2, ButtonStyle::Button1},
    {"MM_B_OPTIONS", TextFont::Menu3, ButtonStyle::Button2},
    {"MM_B_QUIT", TextFont::Menu3, ButtonStyle::Button2},
    {"MM_B_ENROL", TextFont::Menu3, ButtonStyle::Button2},
};

// The owl's balloon at (8, 8).
constexpr ScreenArea kAreas[] = {{8, 8, 592, 180}};

} // namespace

const std::span<const ButtonSpec> kMainMenuButtons = kButtons;
const std::span<const ScreenArea> kMainMenuAreas = kAreas;

void BuildMainMenu(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::MainMenu);
    d.owl.owl.active = 0;
    PlayStateMusic(ctx);
    BuildLayout(d.ui, d.texts.table, LayoutId::MainMenu, kButtons);
    ClearTextFields(d.ui);
    // The owl's greeting for the main menu comes with the owl's speech.
    d.owl.lastVoiceTick = d.updateCount;
    d.exam.dailyExamMode = false;
    d.ui.stateStack.Clear();
    d.ui.layoutStack.Clear();
    d.menus.coveredDialogCount = 0;
}

void MainMenuTick(BoardCtx& ctx)
{
    const int button = TakeButtonClick(ctx);
    switch (button) {
    case kDailyExam:
    case kPractice:
    case kReportCard:
        // Where the player goes after enrolling, or straight away; the exam, practice, report
        // card and new-player screens are built with their own parts of the game.
        ctx.d.players.pendingDestination = button;
        ctx.d.menus.optionsOrigin = -1;
        break;
    case kQuit:
        ShowQuitDialog(ctx);
        break;
    case kOptions:
    case kEnrol:
        // The options and player screens come with their own parts of the game.
        break;
    default:
        break;
    }
}

void DrawMainMenu(const BoardData& d, Graphics& g)
{
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    // The owl joins this screen with its speech and drawing.
    if (!CurrentPlayer(d).empty) {
        g.SetColor(Color(0, 0, 0));
        DrawCentred(g, TextFont::Menu3, d.players.playerName, 688, 100);
    }
    for (int i = 0; i < d.ui.ButtonCount(LayoutId::MainMenu); ++i)
        DrawButton(g, d.ui, LayoutId::MainMenu, i, i == d.ui.Hovered(LayoutId::MainMenu));
}

} // namespace Vel
