// The main menu: the three destinations, options, quit and the player button, with the current
// player's name and the owl.
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"
#include "game/owl/Greetings.h"
#include "game/players/LocalTime.h"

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

// The owl's greeting for this visit: the first text said, the rest queued behind it.
void GreetOnMainMenu(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    StartGreeting(d.owl.greeting);
    const std::vector<GreetingLine> lines =
        DecideGreeting(CurrentPlayer(d), LocalNow(), d.texts.language, d.texts.birthdays, d.owl.greeting);
    for (size_t i = 0; i < lines.size(); ++i) {
        const GreetingLine& line = lines[i];
        // The owl cuts a text to its balloon's buffer, so a long description cannot overrun it.
        const std::string text = line.famous >= 0
            ? FamousBirthdayText(TextOf(d.texts, line.question ? "FAMEBIRTHDAY1" : "FAMEBIRTHDAY2"),
                                 TextOf(d.texts, "FAMEBIRTHDAY3"), d.texts.birthdays.entries[size_t(line.famous)],
                                 line.question)
            : TextOf(d.texts, line.key);
        if (i == 0)
            d.owl.owl.Say(text, OwlClass::kMainMenuX, OwlClass::kMainMenuY, d.updateCount);
        else
            d.owl.owl.QueueText(text);
    }
}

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
    GreetOnMainMenu(ctx);
}

void OpenDestination(BoardCtx& ctx, Destination destination)
{
    switch (destination) {
    case Destination::DailyExam:
        ctx.nav.showDailyExam(ctx);
        break;
    case Destination::Practice:
        BuildPracticeSelect(ctx);
        break;
    case Destination::ReportCard:
        ctx.nav.showReportCard(ctx);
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
    // A tick on screen: the player has seen this visit's greeting begin.
    SeenGreeting(d.owl.greeting);
    const int button = TakeButtonClick(ctx);
    const bool noPlayer = CurrentPlayer(d).empty != 0;
    switch (button) {
    case kDailyExam:
    case kPractice:
    case kReportCard: {
        const Destination to = button == kDailyExam ? Destination::DailyExam
                               : button == kPractice ? Destination::Practice
                                                     : Destination::ReportCard;
        d.players.pendingDestination = to;
        d.menus.optionsOrigin = OptionsOrigin::None;
        if (noPlayer) {
            EnrolInCurrentSlot(ctx);
            d.players.enrolmentPending = true;
        } else {
            OpenDestination(ctx, to);
        }
        break;
    }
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

FittedName FitMainMenuName(const std::string& name)
{
    const int room = kMainMenuNameArea.right - kMainMenuNameArea.left;
    const auto width = [](TextFont font, const std::string& text) {
        Font* f = FontOf(font);
        return f ? f->StringWidth(text) : 0;
    };
    for (TextFont font : {TextFont::Menu3, TextFont::Menu4})
        if (width(font, name) <= room)
            return {font, name};
    // Characters off the end (a name is Latin-1, one byte each) until it fits with the dots.
    std::string cut = name;
    while (!cut.empty()) {
        cut.pop_back();
        if (width(TextFont::Menu4, cut + "...") <= room)
            break;
    }
    return {TextFont::Menu4, cut + "..."};
}

void DrawMainMenu(const BoardData& d, Graphics& g)
{
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    d.owl.owl.Draw(&g, d.texts.language);
    if (!CurrentPlayer(d).empty) {
        g.SetColor(Color(0, 0, 0));
        const FittedName name = FitMainMenuName(d.players.playerName);
        DrawCentred(g, name.font, name.text, (kMainMenuNameArea.left + kMainMenuNameArea.right) / 2, 100);
    }
    for (int i = 0; i < d.ui.ButtonCount(LayoutId::MainMenu); ++i)
        DrawButton(g, d.ui, LayoutId::MainMenu, i, i == d.ui.Hovered(LayoutId::MainMenu));
}

} // namespace Vel
