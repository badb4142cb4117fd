// MATH1 on screen: a sum, a difference or a product and four answer boxes. The questions come
// from the pure generator (Math1.h); this file only shows them, scores the clicks through the
// choice skeleton and steps the level. The template for a choice test's screen.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/TestSession.h"

namespace Vel {
namespace {

constexpr int kQuestionBaseline = 370;

void NextQuestion(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    const Math1State* level = std::get_if<Math1State>(&s.perTest);
    if (!level)
        return;
    const Math1Question q = NextMath1Question(*level);
    AskNumberQuestion(ctx.d, q.text, q.answer, q.choices);
    // MATH4 avoids the operator of the question before, even one of MATH1's.
    s.acrossRuns.lastOperator = static_cast<int>(q.op);
}

// The level counts the click itself, not the end of its mark.
void Answered(BoardCtx& ctx, bool right)
{
    if (Math1State* level = std::get_if<Math1State>(&ctx.d.session.perTest))
        ScoreMath1(*level, right);
}

constexpr ChoiceRules kRules{.answered = &Answered, .next = &NextQuestion};

} // namespace

void BuildMath1(BoardCtx& ctx)
{
    StartChoiceTest<Math1State>(ctx, &NextQuestion);
    OwlSays(ctx, "OWL_INS_MATH1RECAP");
}

void Math1Tick(BoardCtx& ctx) { ChoiceTick<Math1State>(ctx, kRules); }

void DrawMath1(const BoardData& d, Graphics& g)
{
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU0, d.session.questionText, 400, kQuestionBaseline);
    DrawAnswerZones(d, g);
}

} // namespace Vel
