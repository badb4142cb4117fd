// The main menu: the three destinations, options, quit and the player button, with the current
// player's name and the owl.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"
#include "game/players/Unlocks.h"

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
    // Tests opened by the daily exams (and the exam habit's stamp) are announced here, one
    // opening a visit. The rest of the greeting comes with the owl's greetings.
    if (!CurrentPlayer(d).empty) {
        const OwlNews news = CheckUnlocks(CurrentPlayer(d));
        for (size_t i = 0; i < news.keys.size(); ++i) {
            const std::string& text = TextOf(d.texts, news.keys[i]);
            if (i == 0)
                d.owl.owl.Say(text, OwlClass::kMainMenuX, OwlClass::kMainMenuY, d.updateCount);
            else
                d.owl.owl.QueueText(text);
        }
    }
}

namespace {

// The destinations of the first three buttons, as pendingDestination numbers them.
enum Destination { kToExam = 0, kToPractice = 1, kToReportCard = 2 };

} // namespace

void OpenDestination(BoardCtx& ctx, int destination)
{
    switch (destination) {
    case kToExam:
        if (ctx.nav.showExamStart)
            ctx.nav.showExamStart(ctx);
        break;
    case kToPractice:
        BuildPracticeSelect(ctx);
        break;
    case kToReportCard:
        if (ctx.nav.showReportCard)
            ctx.nav.showReportCard(ctx);
        break;
    default:
        break;
    }
}

namespace {

// A slot with no player gets one before anything else: the new-player screen for that very
// slot, never for another that may hold a player.
void EnrolInCurrentSlot(BoardCtx& ctx)
{
    PlayerState& p = ctx.d.players;
    p.selectedSlot = p.file.currentPlayer;
    ShowProfileNew(ctx, true);
}

} // namespace

void MainMenuTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    if (d.ui.currentLayout != LayoutId::MainMenu)
        return;
    const int button = TakeButtonClick(ctx);
    const bool noPlayer = CurrentPlayer(d).empty != 0;
    switch (button) {
    case kDailyExam:
    case kPractice:
    case kReportCard:
        d.players.pendingDestination = button;
        d.menus.optionsOrigin = -1;
        if (noPlayer) {
            EnrolInCurrentSlot(ctx);
            d.players.enrolmentPending = true;
        } else {
            OpenDestination(ctx, button);
        }
        break;
    case kOptions:
        OpenOptions(ctx, OptionsOrigin::MainMenu);
        break;
    case kQuit:
        ShowQuitDialog(ctx);
        break;
    case kEnrol:
        d.players.enrolmentPending = false; // from here the player screens lead back to the menu
        if (noPlayer)
            EnrolInCurrentSlot(ctx);
        else
            ShowProfileSelect(ctx);
        break;
    default:
        break;
    }
}

void DrawMainMenu(const BoardData& d, Graphics& g)
{
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    d.owl.owl.Draw(&g, d.texts.language);
    if (!CurrentPlayer(d).empty) {
        g.SetColor(Color(0, 0, 0));
        DrawCentred(g, TextFont::Menu3, d.players.playerName, 688, 100);
    }
    for (int i = 0; i < d.ui.ButtonCount(LayoutId::MainMenu); ++i)
        DrawButton(g, d.ui, LayoutId::MainMenu, i, i == d.ui.Hovered(LayoutId::MainMenu));
}

} // namespace Vel
