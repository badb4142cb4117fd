// The plain results page: the test's heading, its right answers and its mistakes.
#include "game/records/ResultsScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/ui/ScreenKit.h"

#include <string>

namespace Vel {

void ShowResults(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    const TestSession& s = d.session;
    SetState(d, BoardState::Results);
    d.owl.owl.active = 0;
    PlayStateMusic(ctx);
    ClearButtons(d.ui, LayoutId::Results);
    AddButton(d.ui, d.texts.table, LayoutId::Results, TextFont::Menu3, "RS_B_CONTINUE", ButtonStyle::Button2);
    ClearLabels(d.ui, LayoutId::Results);
    const auto text = [&d](const char* key) { return TextAt(d.texts, Lookup(d.texts.table, key)); };
    AddLabel(d.ui, d.texts.table, LayoutId::Results, TextFont::Menu2, "RS_H_" + std::string(DefOf(s.current).stem), "",
             Color(255, 255, 255));
    AddLabel(d.ui, d.texts.table, LayoutId::Results, TextFont::Menu2, "RS_T_CORRECT",
             text("RS_T_CORRECT") + " " + std::to_string(s.correct), Color(0, 0, 0));
    AddLabel(d.ui, d.texts.table, LayoutId::Results, TextFont::Menu2, "RS_T_MISTAKES",
             text("RS_T_MISTAKES") + " " + std::to_string(s.mistakes), Color(0, 0, 0));
    ClearTextFields(d.ui);
}

void ResultsTick(BoardCtx& ctx)
{
    if (ctx.d.ui.currentLayout == LayoutId::Results && TakeButtonClick(ctx) == 0)
        ctx.nav.buildMainMenu(ctx);
}

void DrawResults(const BoardData& d, Graphics& g) { DrawStandardScreen(g, d.ui, LayoutId::Results, IMAGE_BANNER3); }

} // namespace Vel
