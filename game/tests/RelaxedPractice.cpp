// Practice without the clock.
#include "game/tests/RelaxedPractice.h"

#include "game/assets/ResourceIds.h"
#include "game/tests/TestSession.h"
#include "game/ui/ScreenKit.h"

namespace Vel {
namespace {

constexpr const char* kFinishKey = "GB_B_FINISH";

// The FINISH button's number on the test's layout, added when missing.
int FinishButton(BoardData& d)
{
    // The FINISH button is found by its text index, so an existing one is reused and no second is
    // added on each tick.
    const int key = Lookup(d.texts.table, kFinishKey);
    for (int i = 0; i < d.ui.ButtonCount(LayoutId::GameBoard); ++i)
        if (d.ui.Button(LayoutId::GameBoard, i).textIndex == key)
            return i;
    // A full layout gets no FINISH button; -1 makes the step return false and the session plays on
    // with only the test's own ending.
    if (d.ui.ButtonCount(LayoutId::GameBoard) >= kButtonsPerLayout)
        return -1;
    return AddButton(d.ui, d.texts.table, LayoutId::GameBoard, TextFont::Menu3, kFinishKey, ButtonStyle::Button2);
}

} // namespace

// StartTest replaces the whole session with a fresh one, so relaxed must be set after it or it
// would be wiped.
void StartRelaxedPractice(BoardCtx& ctx, TestId t)
{
    StartTest(ctx, t);
    ctx.d.session.relaxed = true;
}

bool RelaxedFinishStep(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    if (!s.relaxed)
        return false;
    const int finish = FinishButton(d);
    if (finish < 0)
        return false;
    HitTestButtons(d.ui, LayoutId::GameBoard);
    // Only a single click on the FINISH button itself ends the test; anything else leaves it to
    // the test's own tick.
    if (d.ui.in.clickCount != 1 || d.ui.Hovered(LayoutId::GameBoard) != finish)
        return false;
    // The click is used up and the mark, hover, fields and pending keys are cleared, so the review
    // or results screen starts with no input left from the test.
    d.ui.in.clickCount = 0;
    ctx.host.PlaySound(SOUND_BUTTONCLICK);
    s.mark.Clear();
    s.hoveredZone = -1;
    s.handedOver = true;
    ClearTextFields(d.ui);
    DropPendingInput(d.ui);
    // A test with its own step after time's up (MEMORY1's review) gets that step; every other test
    // goes straight to the results.
    if (const auto review = ScreensOf(s.current).afterTimesUp)
        review(ctx);
    else
        ctx.nav.showResults(ctx);
    return true;
}

} // namespace Vel
