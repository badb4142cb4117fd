// The memory screens' shared pieces.
#include "game/tests/MemoryScreenKit.h"

#include "game/assets/ResourceIds.h"
#include "game/ui/ScreenKit.h"
#include "game/text/Languages.h"


namespace Vel {

// Spanish-rule languages get Menu4, others Menu3.
TextFont DoneButtonFont(const BoardData& d) { return FollowsSpanishSetRules(d.texts.language) ? TextFont::Menu4 : TextFont::Menu3; }

// Button numbers follow the order of `keys`; the default of -1 matches no button, so all take
// Menu3.
void SetMemoryScreen(BoardCtx& ctx, BoardState state, std::initializer_list<const char*> keys, int doneButton)
{
    BoardData& d = ctx.d;
    SetState(d, state);
    ClearButtons(d.ui, LayoutId::GameBoard);
    int i = 0;
    for (const char* key : keys) {
        AddButton(d.ui, d.texts.table, LayoutId::GameBoard, i == doneButton ? DoneButtonFont(d) : TextFont::Menu3, key,
                  ButtonStyle::Button2);
        ++i;
    }
}

int TakeClickedButton(BoardCtx& ctx)
{
    Ui& ui = ctx.d.ui;
    // The hit test runs first so that Hovered reflects the current pointer.
    HitTestButtons(ui, LayoutId::GameBoard);
    const int hovered = ui.Hovered(LayoutId::GameBoard);
    if (ui.in.clickCount != 1 || hovered < 0)
        return -1;
    // Only a single click counts, and it is used up so the next tick cannot take it again.
    ui.in.clickCount = 0;
    return hovered;
}

} // namespace Vel
