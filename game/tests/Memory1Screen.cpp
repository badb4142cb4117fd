// MEMORY1 on screen: the shopping list learnt on its own clock, typed back in the recall, then
// the review that lights the items found. The list, the check of a typed item and the review's
// steps come from the pure half (Memory1.h).
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/core/Constants.h"
#include "game/tests/LanguageSteps.h"
#include "game/tests/MemoryScreenKit.h"
#include "game/tests/PlayScreen.h"
#include "game/tests/TestSession.h"
#include "game/ui/LockedLook.h"
#include "game/ui/ScreenKit.h"

#include <algorithm>
#include <array>

namespace Vel {
namespace {

constexpr int kRecallFieldY = 390;
constexpr int kMarkX = 72;
constexpr int kMarkY = 290; // above the field, as in the word tests: never over the typed word
constexpr int kItemsPerColumn = 7;
// Each column of the list stands in its third of the screen: its words start at the same x,
// and the block they make, as wide as its longest word, is centred on the third's middle. So
// the list sits balanced on the screen whatever the lengths of the words drawn.
constexpr int kColumnCentreX[] = {133, 400, 667};
static_assert(kMemory1ItemCount <= kItemsPerColumn * int(std::size(kColumnCentreX)));
constexpr int kFirstBaseline = 124;
constexpr int kLineStep = 64;
constexpr Color kTitleColour(255, 255, 255);
// A found item: a deep green, which reads on the pale sky (a contrast of 5 and more) and is
// still told from the black of the others at a glance.
constexpr Color kShownColour(0, 112, 32);
constexpr int kTickGap = 22; // from a found item's tick to its word

Memory1State* StateIn(BoardData& d) { return std::get_if<Memory1State>(&d.session.perTest); }

void StartRecall(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    SetMemoryScreen(ctx, BoardState::Memory1Recall, {"GB_B_MEMORY1_EXIT", "GB_B_MEMORY1_SUBMIT"});
    ClearTextFields(d.ui);
    AddAnswerField(ctx, kRecallFieldY);
    s.correct = 0;
    s.mistakes = 0;
    s.timer.Start(kMemory1RecallSeconds, d.updateCount);
    s.lastSecondTick = d.updateCount;
    // An Enter pressed while learning is not an answer: it would count an empty line as a miss.
    d.ui.in.enterPressed = false;
    OwlSays(ctx, "OWL_INS_MEMORY1RECAP");
}

void DrawItems(const BoardData& d, Graphics& g, bool lightShown)
{
    const Memory1State* m = std::get_if<Memory1State>(&d.session.perTest);
    if (!m || !FONT_MENU2)
        return;
    g.SetFont(FONT_MENU2);
    const ShoppingList& list = d.texts.shopping;
    const auto item = [&](int i) -> const std::string* {
        const int index = m->picked[size_t(i)];
        return index >= 0 && index < list.count ? &list.items[size_t(index)] : nullptr;
    };
    std::array<int, std::size(kColumnCentreX)> widest{};
    for (int i = 0; i < kMemory1ItemCount; ++i)
        if (const std::string* text = item(i)) {
            int& w = widest[size_t(i / kItemsPerColumn)];
            w = std::max(w, FONT_MENU2->StringWidth(*text));
        }
    for (int i = 0; i < kMemory1ItemCount; ++i) {
        const std::string* text = item(i);
        if (!text)
            continue;
        const size_t column = size_t(i / kItemsPerColumn);
        const bool lit = lightShown && m->shown[size_t(i)];
        // On the review the ticks stand in a margin of each column, and the block of ticks and
        // words is what is centred.
        const int margin = lightShown ? kTickGap : 0;
        const int x = kColumnCentreX[column] - (widest[column] + margin) / 2 + margin;
        const int baseline = kFirstBaseline + kLineStep * (i % kItemsPerColumn);
        // A found item gets a tick as well as its colour: the colour alone is easily missed.
        if (lit)
            DrawSmallTick(g, x - kTickGap, baseline, kShownColour);
        g.SetFont(FONT_MENU2);
        g.SetColor(lit ? kShownColour : Color(0, 0, 0));
        g.DrawString(*text, x, baseline);
    }
}

void HandOn(BoardCtx& ctx)
{
    if (ctx.d.exam.dailyExamMode)
        ctx.nav.nextExamStep(ctx);
    else
        ctx.nav.showResults(ctx);
}

} // namespace

void BuildMemory1(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetMemoryScreen(ctx, BoardState::Memory1Memorize, {"GB_B_MEMORY1_MEMORIZED"}, 0);
    Memory1State& m = d.session.perTest.emplace<Memory1State>();
    // The start-up check has made sure the list gives 21 items.
    PickMemory1Items(m, d.texts.shopping);
}

void Memory1MemorizeTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    if (!StateIn(d))
        return;
    // Learning has a clock of its own: its end starts the recall, not time's up.
    if (d.updateCount - s.lastSecondTick > kTicksPerSecond) {
        s.lastSecondTick = d.updateCount;
        if (s.timer.TickSecond() && StateOf(d) == BoardState::Memory1Memorize)
            StartRecall(ctx);
        if (s.timer.IsLow())
            ctx.host.PlaySound(SOUND_TIMERLOW);
        if (StateOf(d) != BoardState::Memory1Memorize)
            return;
    }
    if (TakeClickedButton(ctx) == 0) {
        ctx.host.PlaySound(SOUND_BUTTONCLICK);
        StartRecall(ctx);
    }
}

void DrawMemory1Memorize(const BoardData& d, Graphics& g) { DrawItems(d, g, false); }

void Memory1RecallTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    Memory1State* m = StateIn(d);
    if (!m)
        return;
    const int button = TakeClickedButton(ctx);
    if (button == 0) {
        ctx.host.PlaySound(SOUND_BUTTONCLICK);
        StartMemory1ReviewScreen(ctx);
        return;
    }
    const std::optional<std::string> typed = TakeTypedAnswer(ctx, button == 1);
    if (!typed)
        return;
    const RecallResult r = SubmitMemory1Item(*m, d.texts.shopping, *typed);
    if (r.outcome == RecallOutcome::NewFind) {
        ++s.correct;
        if (r.item >= 0 && r.item < kMemory1ItemCount && m->picked[size_t(r.item)] < d.texts.shopping.count)
            s.accepted.Add(d.texts.shopping.items[size_t(m->picked[size_t(r.item)])]);
        ctx.host.PlaySound(SOUND_SUCCESS);
        if (r.allFound) {
            StartMemory1ReviewScreen(ctx);
            return;
        }
        s.mark.ShowMark(0, kMarkX, kMarkY, d.updateCount);
    } else {
        // A repeat costs nothing; only an item that was never on the list is a mistake.
        if (r.outcome == RecallOutcome::NotInList)
            ++s.mistakes;
        ctx.host.PlaySound(SOUND_FAILURE);
        s.mark.ShowMark(1, kMarkX, kMarkY, d.updateCount);
    }
    if (r.owlKey)
        OwlSays(ctx, r.owlKey);
}

void DrawMemory1Recall(const BoardData& d, Graphics& g)
{
    DrawTextFields(g, d.ui);
    DrawAcceptedWords(d, g, "GB_T_ITEMSFOUND");
}

void StartMemory1ReviewScreen(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    Memory1State* m = StateIn(d);
    SetMemoryScreen(ctx, BoardState::Memory1Review, {"GB_B_MEMORY1_CONTINUE"});
    ClearLabels(d.ui, LayoutId::GameBoard);
    AddLabel(d.ui, d.texts.table, LayoutId::GameBoard, TextFont::Menu2, "GB_H_MEMORY1_TITLE", "", kTitleColour);
    d.owl.owl.active = 0;
    // Nothing typed in the recall may reach the next test: the field goes, and an Enter or
    // Escape pressed here would otherwise answer (or open the menu of) the next typed test.
    ClearTextFields(d.ui);
    d.ui.in.enterPressed = false;
    d.ui.in.escapePressed = false;
    s.mark.Clear();
    if (m)
        StartMemory1Review(*m, d.updateCount);
}

void Memory1ReviewTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Memory1State* m = StateIn(d);
    if (!m)
        return;
    // Keys mean nothing here; kept, they would act on the next screen that reads them.
    d.ui.in.enterPressed = false;
    d.ui.in.escapePressed = false;
    if (StepMemory1Review(*m, d.updateCount))
        ctx.host.PlaySound(SOUND_BEEP2);
    if (TakeClickedButton(ctx) != 0 || m->handedOn)
        return;
    ctx.host.PlaySound(SOUND_BUTTONCLICK);
    m->handedOn = true;
    HandOn(ctx);
}

void DrawMemory1Review(const BoardData& d, Graphics& g)
{
    DrawTestBackground(d, g);
    DrawItems(d, g, true);
}

} // namespace Vel
