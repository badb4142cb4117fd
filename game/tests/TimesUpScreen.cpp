// TIME'S UP!: the pause after a test's clock runs out, under the test's title and beside its
// owl, then the review, the exam's next step or the results.
#include "game/tests/TimesUpScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/PlayScreen.h"
#include "game/tests/TestSession.h"
#include "game/ui/ScreenKit.h"

namespace Vel {
namespace {

constexpr int kTimesUpTicks = 300; // the pause lasts more ticks than this

} // namespace

void OnTimesUp(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    SetState(d, BoardState::TimesUp);
    d.owl.owl.active = 0;
    ClearButtons(d.ui, LayoutId::TimesUp);
    ClearTextFields(d.ui);
    d.session.mark.Clear();
    d.session.hoveredZone = -1;
    // The pause is timed from now, never from a tick left over from an earlier screen.
    d.session.lastSecondTick = d.updateCount;
    d.session.timesUpTick = d.updateCount;
    d.session.handedOver = false;
    DropPendingInput(d.ui);
}

void TimesUpTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    if (s.handedOver || d.updateCount - s.timesUpTick <= kTimesUpTicks)
        return;
    // Once only, whatever the next screen does: the exam must not be moved on twice.
    s.handedOver = true;
    if (const auto review = ScreensOf(s.current).afterTimesUp) {
        review(ctx);
        return;
    }
    if (d.exam.dailyExamMode)
        ctx.nav.nextExamStep(ctx);
    else
        ctx.nav.showResults(ctx);
}

void DrawTimesUp(const BoardData& d, Graphics& g)
{
    DrawTestHeader(d, g);
    DrawQuietOwl(g);
    DrawBetweenWord(g, TextAt(d.texts, d.texts.fixed.timesUp), 300);
}

} // namespace Vel
