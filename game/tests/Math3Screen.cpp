// MATH3 on screen: a 3 x 3 grid of numbers, a row or a column lit for the sums, a question about
// the grid and four boxes. Grid and question come from the pure generator (Math3.h); the
// question's text is the text table's, filled in through the safe formatter.
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/TestSession.h"
#include "game/tests/TestTexts.h"

namespace Vel {
namespace {

constexpr int kGridLeft = 133;
constexpr int kGridTop = 82;
constexpr int kCellStepX = 178;
constexpr int kCellStepY = 98;
constexpr int kCellCentreX = 88;
constexpr int kCellBaseline = 56;
constexpr int kQuestionBaseline = 408;

void NextQuestion(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    if (!std::holds_alternative<Math3Question>(s.perTest))
        return;
    // The type of the last question outlasts the run; the grid on screen is this run's.
    Math3Question& q = s.perTest.emplace<Math3Question>(NextMath3Question(s.acrossRuns.math3));
    AskNumberQuestion(ctx.d, Math3QuestionText(ctx.d.texts, q), q.answer, q.choices);
}

constexpr ChoiceRules kRules{.answered = nullptr, .next = &NextQuestion};

} // namespace

void BuildMath3(BoardCtx& ctx) { StartChoiceTest<Math3Question>(ctx, &NextQuestion); }

void Math3Tick(BoardCtx& ctx) { ChoiceTick<Math3Question>(ctx, kRules); }

void DrawMath3(const BoardData& d, Graphics& g)
{
    const Math3Question* q = std::get_if<Math3Question>(&d.session.perTest);
    if (q) {
        const int numberHeight = FONT_MENU0 ? FONT_MENU0->GetHeight() : 0;
        for (int column = 0; column < kMath3GridSide; ++column) {
            for (int row = 0; row < kMath3GridSide; ++row) {
                const int x = kGridLeft + kCellStepX * column;
                const int y = kGridTop + kCellStepY * row;
                const bool lit = row == q->highlightedRow || column == q->highlightedColumn;
                if (IMAGE_GRID)
                    g.DrawCel(IMAGE_GRID, x, y, lit ? 1 : 0);
                g.SetColor(Color(0, 0, 0));
                DrawCentred(g, FONT_MENU0, std::to_string(q->grid[size_t(column * kMath3GridSide + row)]),
                                x + kCellCentreX, y + kCellBaseline + numberHeight / 4);
            }
        }
    }
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU3, d.session.questionText, 400, kQuestionBaseline);
    DrawAnswerZones(d, g);
}

} // namespace Vel
