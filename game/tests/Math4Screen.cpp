// MATH4 on screen: "a ? b = c" and the four operator boxes. The question comes from the pure
// generator (Math4.h); the box of the missing operator is the right one.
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
    Math4State* level = std::get_if<Math4State>(&s.perTest);
    if (!level)
        return;
    level->previousOperator = s.acrossRuns.lastOperator;
    const Math4Question q = NextMath4Question(*level);
    s.acrossRuns.lastOperator = static_cast<int>(q.op);
    s.questionText = q.text;
    s.correctZone = q.correctZone;
    for (int i = 0; i < kChoiceCount; ++i)
        PlaceAnswerZone(ctx.d, i, kMath4BoxTexts[size_t(i)]);
}

void Answered(BoardCtx& ctx, bool right)
{
    if (Math4State* level = std::get_if<Math4State>(&ctx.d.session.perTest))
        ScoreMath4(*level, right);
}

constexpr ChoiceRules kRules{.answered = &Answered, .next = &NextQuestion};

} // namespace

void BuildMath4(BoardCtx& ctx)
{
    StartChoiceTest<Math4State>(ctx, &NextQuestion);
    OwlSays(ctx, "OWL_INS_MATH4RECAP");
}

void Math4Tick(BoardCtx& ctx) { ChoiceTick<Math4State>(ctx, kRules); }

void DrawMath4(const BoardData& d, Graphics& g)
{
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU0, d.session.questionText, 400, kQuestionBaseline);
    DrawAnswerZones(d, g);
}

} // namespace Vel
