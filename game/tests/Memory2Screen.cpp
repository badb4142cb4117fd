// MEMORY2 on screen: faces with their names to learn, then one face and four names to choose
// from. Persons, places, options and growth come from the pure half (Memory2.h).
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/core/FaceLayout.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/FaceDrawing.h"
#include "game/tests/MemoryScreenKit.h"
#include "game/tests/TestSession.h"
#include "game/ui/ScreenKit.h"
#include "game/text/Languages.h"

#include <array>

namespace Vel {
namespace {

constexpr int kNameCentreOffset = 85; // half a face's width
constexpr int kNameBaselineOffset = 230; // below the face box's 210 rows, clear of its shirt
// The asked face above its four names. The tallest hair fills the face box's top row, so the box
// starts below the header's bar and its shadow (rows 0..71). Below the names the menu button
// begins at y = 548: the names stand a little closer than the column layout's and the face shows
// down to the shoulders, its shirt's lowest rows cut off, rather than run into the first name.
constexpr int kAskedX = 400 - kFaceBoxWidth / 2;
constexpr int kAskedY = 72;
constexpr int kAskedShownHeight = 194; // of the face box's 210 rows
constexpr int kNameBoxX = 144;
constexpr std::array<int, kChoiceCount> kNameBoxY = {270, 340, 410, 480};

Memory2State* StateIn(BoardData& d) { return std::get_if<Memory2State>(&d.session.perTest); }

void MemorizeScreen(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Memory2State* m = StateIn(d);
    if (!m)
        return;
    SetMemoryScreen(ctx, BoardState::Memory2Memorize, {"GB_B_MENU", "GB_B_MEMORY2_DONE"}, 1);
    d.session.zoneCount = 0;
    d.session.hoveredZone = -1;
    // The start-up check has made sure the name lists give six different full names.
    NewMemory2Screen(*m, d.texts.names);
}

void QuestionScreen(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    TestSession& s = d.session;
    Memory2State* m = StateIn(d);
    if (!m)
        return;
    SetMemoryScreen(ctx, BoardState::Memory2Recall, {"GB_B_MENU"});
    ResetAnswerZones(s, kChoiceCount, ZoneLayout::Column);
    const Memory2Question q = NextMemory2Question(*m);
    s.numericAnswer = q.asked;
    for (int j = 0; j < kChoiceCount; ++j)
        PlaceAnswerZoneAt(d, j, m->persons[size_t(q.options[size_t(j)])].fullName, kNameBoxX, kNameBoxY[size_t(j)]);
    s.correctZone = q.correctZone;
}

void Answered(BoardCtx& ctx, bool right)
{
    if (Memory2State* m = StateIn(ctx.d))
        m->lastCorrect = right;
}

void AfterAnswer(BoardCtx& ctx)
{
    if (Memory2State* m = StateIn(ctx.d)) {
        ScoreMemory2(*m, m->lastCorrect);
        MemorizeScreen(ctx);
    }
}

constexpr ChoiceRules kRules{.answered = &Answered, .next = &AfterAnswer};

} // namespace

void BuildMemory2(BoardCtx& ctx)
{
    ctx.d.session.perTest.emplace<Memory2State>();
    MemorizeScreen(ctx);
}

void Memory2MemorizeTick(BoardCtx& ctx)
{
    if (StateIn(ctx.d) && TakeClickedButton(ctx) == 1) {
        ctx.host.PlaySound(SOUND_BUTTONCLICK);
        QuestionScreen(ctx);
    }
}

void DrawMemory2Memorize(const BoardData& d, Graphics& g)
{
    const Memory2State* m = std::get_if<Memory2State>(&d.session.perTest);
    if (!m)
        return;
    const TextFont nameFont = FollowsSpanishSetRules(d.texts.language) ? TextFont::Menu4 : TextFont::Menu3;
    for (int i = 0; i < m->personCount && i < kMemory2MaxPersons; ++i) {
        const Person& p = m->persons[size_t(i)];
        DrawFace(g, p, p.x, p.y);
        g.SetColor(Color(0, 0, 0));
        DrawCentred(g, nameFont, p.fullName, p.x + kNameCentreOffset, p.y + kNameBaselineOffset);
    }
}

void Memory2QuestionTick(BoardCtx& ctx) { ChoiceTick<Memory2State>(ctx, kRules); }

void DrawMemory2Question(const BoardData& d, Graphics& g)
{
    const Memory2State* m = std::get_if<Memory2State>(&d.session.perTest);
    const int asked = d.session.numericAnswer;
    if (m && asked >= 0 && asked < kMemory2MaxPersons) {
        Graphics face(g);
        face.ClipRect(kAskedX, kAskedY, kFaceBoxWidth, kAskedShownHeight);
        DrawFace(face, m->persons[size_t(asked)], kAskedX, kAskedY);
    }
    DrawAnswerZones(d, g);
}

} // namespace Vel
