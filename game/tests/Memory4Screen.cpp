// MEMORY4 on screen: cards to learn, then three "how many" questions about them. The deal, the
// questions and the growth come from the pure half (Memory4.h).
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/MemoryScreenKit.h"
#include "game/tests/TestSession.h"
#include "game/ui/ScreenKit.h"

namespace Vel {
namespace {

// Card at row r, column c is drawn at (28 + 150c, 76 + 150r); for example, row 1, column 2 lands
// at (328, 226).
constexpr int kGridLeft = 28;
constexpr int kGridTop = 76;
constexpr int kCardStep = 150;
constexpr int kQueryBaseline = 370;

Memory4State* StateIn(BoardData& d) { return std::get_if<Memory4State>(&d.session.perTest); }

// Does nothing unless perTest holds a Memory4State. Button 1 is the done button that
// Memory4MemorizeTick watches. Clearing the zones and question text keeps the last query's choices
// and line from lingering over the new deal.
void MemorizeScreen(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Memory4State* m = StateIn(d);
    if (!m)
        return;
    SetMemoryScreen(ctx, BoardState::Memory4Memorize, {"GB_B_MENU", "GB_B_MEMORY4_DONE"}, 1);
    // Turns the owl off so the recap it spoke on the query screen does not stay over the cards.
    d.owl.owl.active = 0;
    d.session.zoneCount = 0;
    d.session.hoveredZone = -1;
    d.session.questionText.clear();
    DealMemory4Cards(*m);
}

// The next question on the cards dealt; false when the grid has none left (a new deal then).
bool NextQuery(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Memory4State* m = StateIn(d);
    Memory4Query q;
    if (!m || !NextMemory4Query(*m, q).ok)
        return false;
    AskNumberQuestion(d, TextOf(d.texts, q.key), q.answer, q.choices);
    return true;
}

void QueryScreen(BoardCtx& ctx)
{
    // The buttons and zones are reset before NextQuery so that it fills a clean two-by-two set. If
    // no question is left, MemorizeScreen clears them again for a new deal.
    SetMemoryScreen(ctx, BoardState::Memory4Query, {"GB_B_MENU"});
    ResetAnswerZones(ctx.d.session, kChoiceCount, ZoneLayout::TwoByTwo);
    if (!NextQuery(ctx)) {
        MemorizeScreen(ctx);
        return;
    }
    OwlSays(ctx, "OWL_INS_MEMORY4RECAP");
}

void Answered(BoardCtx& ctx, bool right)
{
    if (Memory4State* m = StateIn(ctx.d))
        m->lastCorrect = right;
}

void AfterAnswer(BoardCtx& ctx)
{
    Memory4State* m = StateIn(ctx.d);
    if (!m)
        return;
    // A true result from ScoreMemory4 sends straight to a new deal by short-circuit. Otherwise the
    // next question on the same cards is asked, and a new deal follows only once the grid has none
    // left.
    if (ScoreMemory4(*m, m->lastCorrect) || !NextQuery(ctx))
        MemorizeScreen(ctx);
}

constexpr ChoiceRules kRules{.answered = &Answered, .next = &AfterAnswer};

} // namespace

void BuildMemory4(BoardCtx& ctx)
{
    ctx.d.session.perTest.emplace<Memory4State>();
    MemorizeScreen(ctx);
}

// Only button 1 (done) leads on; a click on button 0 is taken and ignored here.
void Memory4MemorizeTick(BoardCtx& ctx)
{
    // The done button of this test makes no sound.
    if (StateIn(ctx.d) && TakeClickedButton(ctx) == 1)
        QueryScreen(ctx);
}

void DrawMemory4Memorize(const BoardData& d, Graphics& g)
{
    const Memory4State* m = std::get_if<Memory4State>(&d.session.perTest);
    if (!m)
        return;
    for (int r = 0; r < kMemory4Rows; ++r)
        for (int c = 0; c < kMemory4Columns; ++c) {
            const int kind = m->grid[size_t(r)][size_t(c)];
            // Empty cells draw nothing; each card's kind picks the cel drawn over its back.
            if (kind == kMemory4NoCard)
                continue;
            const int x = kGridLeft + kCardStep * c;
            const int y = kGridTop + kCardStep * r;
            if (IMAGE_CARDBACK)
                g.DrawImage(IMAGE_CARDBACK, x, y);
            if (IMAGE_CARDSHAPES)
                g.DrawCel(IMAGE_CARDSHAPES, x, y, kind);
        }
}

void Memory4QueryTick(BoardCtx& ctx) { ChoiceTick<Memory4State>(ctx, kRules); }

void DrawMemory4Query(const BoardData& d, Graphics& g)
{
    g.SetColor(Color(0, 0, 0));
    // Shows the text NextQuery set, which MemorizeScreen clears.
    DrawCentred(g, FONT_MENU3, d.session.questionText, 400, kQueryBaseline);
    DrawAnswerZones(d, g);
}

} // namespace Vel
