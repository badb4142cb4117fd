// LANGUAGE4 on screen: sets of four-letter words in rows of four, to be clicked in list order.
// The sets and the verdict on a click come from the pure rules (Language4.h); this file places
// the boxes, scores the clicks and shows the next set once the last tick of a set has gone.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/rules/Language4.h"
#include "game/tests/LanguageSteps.h"
#include "game/tests/TestSession.h"

namespace Vel {
namespace {

// The boxes of the state's set, with the words from the list and the boxes already done.
void PlaceSet(BoardCtx& ctx, const Language4State& state, const WordListDraw& drawn)
{
    LogWordListFault(drawn);
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    if (!drawn.ok) {
        s.zoneCount = 0; // no set: nothing to click rather than words that are not there
        return;
    }
    ResetAnswerZones(s, state.setSize, ZoneLayout::FourColumns);
    const Alpha4List& list = d.texts.alpha4;
    for (int i = 0; i < state.setSize; ++i) {
        const int index = state.listIndex[size_t(i)];
        PlaceAnswerZone(d, i, index >= 0 && index < list.count ? list.items[size_t(index)] : std::string());
        s.zones[size_t(i)].done = state.done[size_t(i)];
    }
    s.correctZone = state.correctZone;
}

} // namespace

void BuildLanguage4(BoardCtx& ctx)
{
    Language4State& state = ctx.d.session.perTest.emplace<Language4State>();
    const WordListDraw drawn = StartLanguage4(state, ctx.d.texts.alpha4);
    PlaceSet(ctx, state, drawn);
}

void Language4Tick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    Language4State* state = std::get_if<Language4State>(&s.perTest);
    if (!state)
        return;
    PointerInput& in = d.ui.in;
    HitTestZones(s, in);
    if (state->setComplete) {
        // As in every click test, a click made while the mark fades is dropped: it must not
        // land on a box of the set to come. The set that ends always shows its tick; should
        // none be awaited, the test goes on rather than standing still.
        if (in.clickCount == 1)
            in.clickCount = 0;
        if (!s.mark.IsAwaiting() || s.mark.TakeFinished()) {
            const WordListDraw drawn = NextLanguage4Set(*state, d.texts.alpha4);
            PlaceSet(ctx, *state, drawn);
            // Without a set there is nothing to wait for; the fault is logged once, not every tick.
            state->setComplete = false;
        }
        return;
    }
    if (in.clickCount != 1)
        return;
    in.clickCount = 0;
    const int box = s.hoveredZone;
    const Language4Click click = ClickLanguage4(*state, box);
    if (click == Language4Click::Ignored)
        return;
    const bool right = click == Language4Click::Right;
    const AnswerZone& z = s.zones[size_t(box)];
    const int markWidth = IMAGE_TICKS ? IMAGE_TICKS->GetCelWidth() : 0;
    ScoreAnswer(ctx, right, (z.left + z.right) / 2 - markWidth / 2, z.top);
    if (right) {
        s.zones[size_t(box)].done = true;
        s.correctZone = state->correctZone;
    }
}

void DrawLanguage4(const BoardData& d, Graphics& g) { DrawAnswerZones(d, g); }

} // namespace Vel
