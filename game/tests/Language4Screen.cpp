// LANGUAGE4 on screen: sets of four-letter words in rows of four, to be clicked in list order.
// The sets and the verdict on a click come from the pure rules (Language4.h); this file places
// the boxes, scores the clicks and shows the next set once the last tick of a set has gone.
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/core/PickBadge.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/rules/Language4.h"
#include "game/tests/LanguageSteps.h"
#include "game/tests/TestSession.h"
#include "game/ui/ScreenKit.h"

#include <algorithm>
#include <string>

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
    // After a wrong box the one that comes next in the list is marked as well.
    const int next = state->correctZone;
    const bool known = !right && next >= 0 && next < s.zoneCount;
    const MarkFrame answer[] = {known ? ZoneFrame(s.zones[size_t(next)]) : MarkFrame{}};
    ScoreAnswer(ctx, right, ZoneFrame(s.zones[size_t(box)]), std::span(answer, known ? 1 : 0));
    if (right) {
        s.zones[size_t(box)].done = true;
        s.correctZone = state->correctZone;
    }
}

void DrawLanguage4(const BoardData& d, Graphics& g)
{
    DrawAnswerZones(d, g);
    // Each box already used shows when it was picked, on the disc its art leaves for that; the
    // boxes were picked in click order, so the k-th of it holds number k + 1.
    const TestSession& s = d.session;
    const Language4State* state = std::get_if<Language4State>(&s.perTest);
    Font* font = FontOf(TextFont::Menu3);
    if (!state || !font)
        return;
    g.SetColor(Color(0, 0, 0));
    const int baselineBelowCentre = (font->GetAscent() - font->GetDescent()) / 2;
    for (int k = 0; k < std::min(state->position, kLanguage4LargestSet); ++k) {
        const int box = state->clickOrder[size_t(k)];
        if (box < 0 || box >= s.zoneCount || !s.zones[size_t(box)].done)
            continue;
        const AnswerZone& z = s.zones[size_t(box)];
        DrawCentred(g, font, std::to_string(k + 1), z.left + kPickDiscX, z.top + kPickDiscY + baselineBelowCentre);
    }
}

} // namespace Vel
