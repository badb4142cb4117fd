// MATH2 on screen: one to five shapes worth points each and four boxes for their total. The
// shapes come from the pure generator (Math2.h); a right answer counts towards one more shape
// when its mark has gone.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/TestSession.h"

namespace Vel {
namespace {

constexpr int kShapeSpacing = 160;
constexpr int kShapeTop = 270;

void NextQuestion(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    Math2State* shapes = std::get_if<Math2State>(&s.perTest);
    if (!shapes)
        return;
    const Math2Question q = NextMath2Question(*shapes);
    s.numericAnswer = q.answer;
    PlaceNumberChoices(ctx.d, q.choices);
}

// Scored when the mark has gone, from the flag the click left.
void AfterMark(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    if (Math2State* shapes = std::get_if<Math2State>(&s.perTest))
        ScoreMath2(*shapes, s.lastAnswerRight);
    NextQuestion(ctx);
}

constexpr ChoiceRules kRules{.answered = nullptr, .next = &AfterMark};

} // namespace

void BuildMath2(BoardCtx& ctx)
{
    StartChoiceTest<Math2State>(ctx, &NextQuestion);
    OwlSays(ctx, "OWL_INS_MATH2RECAP");
}

void Math2Tick(BoardCtx& ctx) { ChoiceTick<Math2State>(ctx, kRules); }

void DrawMath2(const BoardData& d, Graphics& g)
{
    if (const Math2State* shapes = std::get_if<Math2State>(&d.session.perTest); shapes && IMAGE_MATHSHAPES) {
        const int count = std::clamp(shapes->shapeCount, 0, kMath2MaxShapes);
        for (int i = 0; i < count; ++i)
            g.DrawCel(IMAGE_MATHSHAPES, 400 - count * kShapeSpacing / 2 + i * kShapeSpacing, kShapeTop,
                      shapes->kinds[size_t(i)]);
    }
    DrawAnswerZones(d, g);
}

} // namespace Vel
