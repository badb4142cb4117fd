// What the memory tests' screens share: their buttons on the game board, a click on one of them
// taken without the click sound (some of these buttons are silent).
#pragma once

#include "game/tests/rules/Memory2.h"
#include "game/ui/BoardCtx.h"

#include <initializer_list>

namespace Vel {

class Graphics;

// The memorised and done buttons take the smaller font with the Spanish data's longer words.
TextFont DoneButtonFont(const BoardData& d);
// The game board's buttons replaced by these, in order (button 0 first), on `state`.
void SetMemoryScreen(BoardCtx& ctx, BoardState state, std::initializer_list<const char*> keys, int doneButton = -1);
// The game board's button a pending left click is on (the click used up), or -1; no sound.
int TakeClickedButton(BoardCtx& ctx);

} // namespace Vel
