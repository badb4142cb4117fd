// ANALYSIS1 on screen: nine coloured words on a board, a question that counts letters or colours
// among them and four answer boxes. Words and question come from the pure generator
// (Analysis1.h); the question line is the text table's, filled in through the safe formatter.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/TestSession.h"
#include "game/tests/TestTexts.h"

#include <array>

namespace Vel {
namespace {

constexpr int kBoardX = 16;
constexpr int kBoardY = 80;
constexpr int kWordsPerRow = 3;
// Each word is centred in its third of the 768-wide board, so that the margins at the board's
// edges are equal whatever the words' widths.
constexpr std::array<int, kWordsPerRow> kWordCentreX = {144, 400, 656};
constexpr std::array<int, 3> kWordBaseline = {152, 232, 312};
constexpr int kQuestionBaseline = 384;

void NextQuestion(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    if (!std::holds_alternative<Analysis1Question>(s.perTest))
        return;
    const Alpha4List& words = ctx.d.texts.alpha4;
    // The question type outlasts the run; the words on screen are this run's.
    Analysis1Question& q = s.perTest.emplace<Analysis1Question>(NextAnalysis1Question(
        s.acrossRuns.analysis1, std::span(words.items.data(), size_t(words.count))));
    AskNumberQuestion(ctx.d, Analysis1QuestionText(ctx.d.texts, q), q.answer, q.choices);
}

constexpr ChoiceRules kRules{.answered = nullptr, .next = &NextQuestion};

} // namespace

void BuildAnalysis1(BoardCtx& ctx) { StartChoiceTest<Analysis1Question>(ctx, &NextQuestion); }

void Analysis1Tick(BoardCtx& ctx) { ChoiceTick<Analysis1Question>(ctx, kRules); }

void DrawAnalysis1(const BoardData& d, Graphics& g)
{
    if (IMAGE_WORDBOARD)
        g.DrawImage(IMAGE_WORDBOARD, kBoardX, kBoardY);
    if (const auto* q = std::get_if<Analysis1Question>(&d.session.perTest); q && FONT_MENU1) {
        g.SetFont(FONT_MENU1);
        for (int i = 0; i < kAnalysis1WordCount; ++i) {
            const Analysis1Word& word = q->words[size_t(i)];
            const AnalysisColour& c = kAnalysisColours[size_t(word.colour)];
            g.SetColor(Color(c.r, c.g, c.b));
            DrawCentred(g, FONT_MENU1, word.text, kWordCentreX[size_t(i % kWordsPerRow)],
                        kWordBaseline[size_t(i / kWordsPerRow)]);
        }
    }
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU3, d.session.questionText, 400, kQuestionBaseline);
    DrawAnswerZones(d, g);
}

} // namespace Vel
