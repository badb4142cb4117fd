// MEMORY3 on screen: a number to learn, then four look-alikes to pick it from. The number, the
// look-alikes and the growth come from the pure half (Memory3.h).
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/MemoryScreenKit.h"
#include "game/tests/TestSession.h"
#include "game/ui/ScreenKit.h"

namespace Vel {
namespace {

constexpr int kNumberBaseline = 300;
constexpr int kSelectBaseline = 220;

Memory3State* StateIn(BoardData& d) { return std::get_if<Memory3State>(&d.session.perTest); }

void MemorizeScreen(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Memory3State* m = StateIn(d);
    if (!m)
        return;
    SetMemoryScreen(ctx, BoardState::Memory3Memorize, {"GB_B_MENU", "GB_B_MEMORY3_DONE"}, 1);
    d.session.zoneCount = 0;
    d.session.hoveredZone = -1;
    NewMemory3Number(*m);
    d.session.questionText = m->number;
}

void QuestionScreen(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    Memory3State* m = StateIn(d);
    if (!m)
        return;
    Memory3Question q;
    // A number always has digits to change; should it not, a new number is the way on.
    if (!NextMemory3Question(m->number, q).ok) {
        MemorizeScreen(ctx);
        return;
    }
    SetMemoryScreen(ctx, BoardState::Memory3Recall, {"GB_B_MENU"});
    ResetAnswerZones(s, kChoiceCount, ZoneLayout::Column);
    for (int j = 0; j < kChoiceCount; ++j)
        PlaceAnswerZone(d, j, q.boxes[size_t(j)]);
    s.correctZone = q.correctZone;
}

void Answered(BoardCtx& ctx, bool right)
{
    if (Memory3State* m = StateIn(ctx.d))
        m->lastCorrect = right;
}

void AfterAnswer(BoardCtx& ctx)
{
    if (Memory3State* m = StateIn(ctx.d)) {
        ScoreMemory3(*m, m->lastCorrect);
        MemorizeScreen(ctx);
    }
}

constexpr ChoiceRules kRules{.answered = &Answered, .next = &AfterAnswer};

} // namespace

void BuildMemory3(BoardCtx& ctx)
{
    ctx.d.session.perTest.emplace<Memory3State>();
    MemorizeScreen(ctx);
}

void Memory3MemorizeTick(BoardCtx& ctx)
{
    // The done button of this test makes no sound.
    if (StateIn(ctx.d) && TakeClickedButton(ctx) == 1)
        QuestionScreen(ctx);
}

void DrawMemory3Memorize(const BoardData& d, Graphics& g)
{
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU0, d.session.questionText, 400, kNumberBaseline);
}

void Memory3QuestionTick(BoardCtx& ctx) { ChoiceTick<Memory3State>(ctx, kRules); }

void DrawMemory3Question(const BoardData& d, Graphics& g)
{
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU3, TextAt(d.texts, d.texts.fixed.memory3Select), 400, kSelectBaseline);
    DrawAnswerZones(d, g);
}

} // namespace Vel
