// A test's instruction screen: its title, the owl reading the rules page by page, and the start
// button. The same screen serves the daily exam (numbered title, quit instead of back) and a test
// already played today (the owl only says so).
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/InstructionsScreen.h"
#include "game/tests/TestSession.h"
#include "game/tests/TestTexts.h"

#include <string>

namespace Vel {
namespace {

constexpr Color kTitleColour(255, 255, 255);
enum InstructionButton { kStart = 0, kBackOrQuit = 1 };

constexpr ButtonSpec kButtons[] = {
    {"IS_B_STARTTEST", TextFont::Menu2, ButtonStyle::Button1B},
    {"IS_B_BACK", TextFont::Menu3, ButtonStyle::Button2},
    {"IS_B_QUIT", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr int kQuitSpec = 2;

std::string TitleKey(TestId t) { return "IS_H_TITLE_" + std::string(DefOf(t).stem); }

} // namespace

const std::span<const ButtonSpec> kInstructionButtons = kButtons;

void ShowInstructions(BoardCtx& ctx, TestId t, bool alreadyPlayed)
{
    BoardData& d = ctx.d;
    const bool exam = d.exam.dailyExamMode;
    SetState(d, BoardState::Instructions);
    d.session.current = t;
    d.owl.owl.active = 0;
    ClearButtons(d.ui, LayoutId::Instructions);
    const ButtonSpec& start = kButtons[kStart];
    const ButtonSpec& leave = kButtons[exam ? kQuitSpec : kBackOrQuit];
    AddButton(d.ui, d.texts.table, LayoutId::Instructions, start.font, start.key, start.style);
    AddButton(d.ui, d.texts.table, LayoutId::Instructions, leave.font, leave.key, leave.style);
    ClearLabels(d.ui, LayoutId::Instructions);
    ClearTextFields(d.ui);
    if (alreadyPlayed) {
        AddLabel(d.ui, d.texts.table, LayoutId::Instructions, TextFont::Menu2, TitleKey(t), "", kTitleColour);
        OwlSays(ctx, "OWL_INS_ALREADYPLAYED1");
        return;
    }
    if (exam)
        AddLabel(d.ui, d.texts.table, LayoutId::Instructions, TextFont::Menu2, ExamTitleKey(t),
                 ExamTitleText(d.texts, t, d.exam.step + 1), kTitleColour);
    else
        AddLabel(d.ui, d.texts.table, LayoutId::Instructions, TextFont::Menu2, TitleKey(t), "", kTitleColour);
    // The owl's pages A, B, C ... as many as the test has.
    const std::string stem = "OWL_INS_" + std::string(DefOf(t).stem);
    OwlSays(ctx, stem + "A");
    for (int page = 1; page < DefOf(t).instructionPages; ++page)
        d.owl.owl.QueueText(TextAt(d.texts, Lookup(d.texts.table, stem + char('A' + page))));
}

void InstructionsTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    MenuState& m = d.menus;
    if (m.dialogAnswer != -1 && m.answeredKind == DialogKind::QuitExam) {
        const bool quit = m.dialogAnswer == 0;
        m.dialogAnswer = -1;
        if (quit) {
            ctx.nav.buildMainMenu(ctx);
            return;
        }
    }
    switch (TakeButtonClick(ctx)) {
    case kStart:
        StartTest(ctx, d.session.current);
        break;
    case kBackOrQuit:
        // The whole exam would go with one click, where the next test's START TEST stands
        // a moment later: asked first.
        if (d.exam.dailyExamMode)
            ctx.nav.ask(ctx, DialogKind::QuitExam, TextAt(d.texts, d.texts.fixed.quitExamHeader),
                        TextAt(d.texts, d.texts.fixed.quitExamText));
        else // out of an exam the rules are always reached from the test's plan: back there
            ctx.nav.showPlan(ctx, DefOf(d.session.current).category);
        break;
    default:
        break;
    }
}

void DrawInstructions(const BoardData& d, Graphics& g)
{
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    if (Image* banner = d.exam.dailyExamMode ? IMAGE_BANNER4 : IMAGE_BANNER1)
        g.DrawImage(banner, 0, 0);
    d.owl.owl.Draw(&g, d.texts.language);
    DrawLayoutItems(g, d.ui, LayoutId::Instructions);
}

} // namespace Vel
