// ANALYSIS2 on screen: a target face shown large with its name until DONE is clicked, then the
// crowd of small faces in which the player clicks it. Persons, targets and growth come from the
// pure rules (Analysis2.h); this file shows them and scores the clicks.
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/FaceDrawing.h"
#include "game/tests/TestSession.h"
#include "game/ui/ScreenKit.h"
#include "game/text/Languages.h"


namespace Vel {
namespace {

constexpr int kTargetX = 315;
constexpr int kTargetY = 145;
constexpr int kNameBaseline = 392;
constexpr int kDoneButton = 1;

// The buttons of a screen of the test: MENU always (button 0), DONE on the target screen. The
// title label stays from the test's build.
void PlaceButtons(BoardCtx& ctx, bool withDone)
{
    BoardData& d = ctx.d;
    ClearButtons(d.ui, LayoutId::GameBoard);
    AddButton(d.ui, d.texts.table, LayoutId::GameBoard, TextFont::Menu3, "GB_B_MENU", ButtonStyle::Button2);
    if (withDone) {
        const TextFont font = FollowsSpanishSetRules(d.texts.language) ? TextFont::Menu4 : TextFont::Menu3;
        AddButton(d.ui, d.texts.table, LayoutId::GameBoard, font, "GB_B_ANALYSIS2_DONE", ButtonStyle::Button2);
    }
}

void ShowTarget(BoardCtx& ctx)
{
    SetState(ctx.d, BoardState::Analysis2Memorize);
    PlaceButtons(ctx, true);
}

void ShowCrowd(BoardCtx& ctx)
{
    SetState(ctx.d, BoardState::Analysis2Answer);
    PlaceButtons(ctx, false);
}

} // namespace

void BuildAnalysis2(BoardCtx& ctx)
{
    Analysis2State& state = ctx.d.session.perTest.emplace<Analysis2State>();
    TheCrowdFaces().Clear(); // a new crowd: nothing of the last run's faces is drawn again
    StartAnalysis2(state, ctx.d.texts.names);
    ShowTarget(ctx);
}

void Analysis2TargetTick(BoardCtx& ctx)
{
    if (!std::holds_alternative<Analysis2State>(ctx.d.session.perTest))
        return;
    if (TakeButtonClick(ctx) == kDoneButton)
        ShowCrowd(ctx);
}

void Analysis2CrowdTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    Analysis2State* state = std::get_if<Analysis2State>(&s.perTest);
    if (!state)
        return;
    PointerInput& in = d.ui.in;
    if (s.mark.IsAwaiting()) {
        // A click while the mark shows must not act on the target screen that follows it.
        if (in.clickCount == 1)
            in.clickCount = 0;
        if (s.mark.TakeFinished()) {
            ScoreAnalysis2(*state);
            NextAnalysis2Target(*state);
            ShowTarget(ctx);
        }
        return;
    }
    if (in.clickCount != 1)
        return;
    in.clickCount = 0;
    const int person = Analysis2PersonAt(*state, in.mouseX, in.mouseY);
    if (person < 0)
        return;
    const bool right = AnswerAnalysis2(*state, person);
    // A wrong face's cross comes with the face that was sought marked.
    const bool known = state->target >= 0 && state->target < state->personCount;
    const MarkFrame sought[] = {known ? Analysis2FaceFrame(*state, state->target) : MarkFrame{}};
    ScoreAnswer(ctx, right, Analysis2FaceFrame(*state, person), std::span(sought, known ? 1 : 0));
}

void DrawAnalysis2Target(const BoardData& d, Graphics& g)
{
    const auto* state = std::get_if<Analysis2State>(&d.session.perTest);
    if (!state || state->target < 0)
        return;
    const CrowdPerson& target = state->persons[size_t(state->target)];
    DrawFace(g, target, kTargetX, kTargetY);
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU3, target.fullName, 400, kNameBaseline);
}

void DrawAnalysis2Crowd(const BoardData& d, Graphics& g)
{
    const auto* state = std::get_if<Analysis2State>(&d.session.perTest);
    if (!state)
        return;
    // In index order: where faces overlap the later one lies on top, as the click test assumes.
    CrowdFaces& faces = TheCrowdFaces();
    for (int i = 0; i < state->personCount; ++i) {
        const CrowdPerson& p = state->persons[size_t(i)];
        faces.Draw(g, p, i, p.x, p.y, state->face.width, state->face.height);
    }
}

} // namespace Vel
