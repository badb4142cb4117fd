// ANALYSIS3 on screen: a grid of pictures in which the player selects the cells of each equal
// pair. Grids, clicks and growth come from the pure rules (Analysis3.h); this file shows them,
// sounds the selections and scores the pairs and mismatches.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/TestSession.h"

#include <array>

namespace Vel {
namespace {

constexpr int kQuestionBaseline = 112;

void ShowQuery(BoardCtx& ctx, const Analysis3State& state)
{
    ctx.d.session.questionText = TextOf(ctx.d.texts, Analysis3QueryKey(state));
}

} // namespace

void BuildAnalysis3(BoardCtx& ctx)
{
    Analysis3State& state = ctx.d.session.perTest.emplace<Analysis3State>();
    StartAnalysis3(state);
    ShowQuery(ctx, state);
}

void Analysis3Tick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    Analysis3State* state = std::get_if<Analysis3State>(&s.perTest);
    if (!state)
        return;
    PointerInput& in = d.ui.in;
    if (state->gridOver) {
        // Clicks wait for the next grid and must not land on it. A grid over without a mark
        // (none is shown only if something cleared it) moves on at once rather than stall.
        if (in.clickCount == 1)
            in.clickCount = 0;
        if (!s.mark.IsAwaiting() || s.mark.TakeFinished()) {
            EndAnalysis3Grid(*state);
            ShowQuery(ctx, *state);
        }
        return;
    }
    if (in.clickCount != 1)
        return;
    in.clickCount = 0;
    const Analysis3Click click = ClickAnalysis3(*state, in.mouseX, in.mouseY);
    switch (click.outcome) {
    case Analysis3Outcome::None:
        return;
    case Analysis3Outcome::Selected:
        ctx.host.PlaySound(SOUND_CLICKON);
        return;
    case Analysis3Outcome::Unselected:
        ctx.host.PlaySound(SOUND_CLICKOFF);
        return;
    case Analysis3Outcome::PairFound:
    case Analysis3Outcome::Mistake:
        break;
    }
    const bool right = click.outcome == Analysis3Outcome::PairFound;
    // A mistake's cross comes with the pairs that were there to find.
    std::array<MarkFrame, kMarkMaxRight> pairs{};
    const int left = right ? 0 : Analysis3PairsLeft(*state, pairs);
    ScoreAnswer(ctx, right, Analysis3CellFrame(*state, click.cell), std::span(pairs.data(), size_t(left)));
}

void DrawAnalysis3(const BoardData& d, Graphics& g)
{
    if (const auto* state = std::get_if<Analysis3State>(&d.session.perTest)) {
        for (int i = 0; i < state->cellCount; ++i) {
            const Analysis3Cell& cell = state->cells[size_t(i)];
            // A found cell keeps its selection in the rules, but drawn lit it would read as a
            // selection whose picture has gone: it shows the plain frame, empty.
            if (IMAGE_GRID2)
                g.DrawCel(IMAGE_GRID2, cell.x, cell.y, cell.found ? 0 : cell.selected);
            if (!cell.found && IMAGE_SHAPES)
                g.DrawCel(IMAGE_SHAPES, cell.x, cell.y, cell.picture);
        }
    }
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU3, d.session.questionText, 400, kQuestionBaseline);
}

} // namespace Vel
