// READY, SET, GO!: the count-down StartTest opens, then the test's first play screen.
#pragma once

#include "game/ui/BoardCtx.h"

namespace Vel {

class Graphics;

void ReadySetGoTick(BoardCtx& ctx);
void DrawReadySetGo(const BoardData& d, Graphics& g);

} // namespace Vel
