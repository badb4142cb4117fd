// ANALYSIS4 on screen: a colour's name written in an ink of another (or, at first, its own)
// colour, and four boxes naming the colours. Inks and words come from the pure rules
// (Analysis4.h); this file shows them and scores the clicks through the choice skeleton.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/TestSession.h"

namespace Vel {
namespace {

constexpr int kQuestionBaseline = 374;

std::string ColourName(const GameTexts& texts, int colour)
{
    return UpperCaseColourName(TextOf(texts, kAnalysisColours[size_t(colour)].nameKey));
}

void NextQuestion(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    Analysis4State* state = std::get_if<Analysis4State>(&s.perTest);
    if (!state)
        return;
    const Analysis4Question q = NextAnalysis4Question(*state, s.acrossRuns.analysis4);
    s.questionText = ColourName(ctx.d.texts, q.word);
    s.numericAnswer = q.ink; // the value behind the right box
    s.correctZone = q.correctZone;
}

constexpr ChoiceRules kRules{.answered = nullptr, .next = &NextQuestion};

} // namespace

void BuildAnalysis4(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    ResetAnswerZones(s, kChoiceCount, ZoneLayout::TwoByTwo);
    for (int i = 0; i < kAnalysisColourCount; ++i)
        PlaceAnswerZone(ctx.d, i, ColourName(ctx.d.texts, i));
    // The session starts every test afresh, so nothing of a question before is left to avoid:
    // the first ink may be any colour, black too.
    s.perTest.emplace<Analysis4State>(StartAnalysis4(-1));
    NextQuestion(ctx);
    OwlSays(ctx, "OWL_INS_ANALYSIS4D");
}

void Analysis4Tick(BoardCtx& ctx) { ChoiceTick<Analysis4State>(ctx, kRules); }

void DrawAnalysis4(const BoardData& d, Graphics& g)
{
    if (const auto* state = std::get_if<Analysis4State>(&d.session.perTest); state && state->ink >= 0) {
        const AnalysisColour& ink = kAnalysisColours[size_t(state->ink)];
        g.SetColor(Color(ink.r, ink.g, ink.b));
        DrawCentred(g, FONT_MENU0, d.session.questionText, 400, kQuestionBaseline);
    }
    DrawAnswerZones(d, g);
}

} // namespace Vel
