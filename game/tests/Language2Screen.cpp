// LANGUAGE2 on screen: four spellings of a word one below the other, one of them right. The
// questions and levels come from the pure rules (Language2.h); the clicks are scored by the choice
// skeleton, and the level moves on once the mark of the answer has gone.
#include "framework/graphics/Graphics.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/rules/Language2.h"
#include "game/tests/LanguageSteps.h"
#include "game/tests/TestSession.h"

namespace Vel {
namespace {

void NextQuestion(BoardCtx& ctx, const WordListDraw& drawn, const Language2Question& q)
{
    LogWordListFault(drawn);
    if (!drawn.ok)
        return; // the boxes keep the question before, rather than showing nothing to click
    for (int j = 0; j < kChoiceCount; ++j)
        PlaceAnswerZone(ctx.d, j, q.boxes[size_t(j)]);
    ctx.d.session.correctZone = q.correctZone;
}

void Answered(BoardCtx& ctx, bool right)
{
    if (Language2State* state = std::get_if<Language2State>(&ctx.d.session.perTest))
        RecordLanguage2Click(*state, right);
}

void AfterMark(BoardCtx& ctx)
{
    Language2State* state = std::get_if<Language2State>(&ctx.d.session.perTest);
    if (!state)
        return;
    AfterLanguage2Answer(*state);
    Language2Question q;
    const WordListDraw drawn = NextLanguage2Question(*state, ctx.d.texts.spelling, q);
    NextQuestion(ctx, drawn, q);
}

constexpr ChoiceRules kRules{.answered = &Answered, .next = &AfterMark};

} // namespace

void BuildLanguage2(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    ResetAnswerZones(s, kChoiceCount, ZoneLayout::Column);
    Language2State& state = s.perTest.emplace<Language2State>();
    Language2Question q;
    const WordListDraw drawn = StartLanguage2(state, ctx.d.texts.spelling, q);
    NextQuestion(ctx, drawn, q);
    if (!drawn.ok)
        s.zoneCount = 0; // no question: no empty boxes to click either
    OwlSays(ctx, "OWL_INS_LANGUAGE2RECAP");
}

void Language2Tick(BoardCtx& ctx) { ChoiceTick<Language2State>(ctx, kRules); }

void DrawLanguage2(const BoardData& d, Graphics& g) { DrawAnswerZones(d, g); }

} // namespace Vel
