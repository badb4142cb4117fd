// READY, SET, GO!: the count-down StartTest opens, then the test's first play screen.
#pragma once

#include "game/ui/BoardCtx.h"

namespace Vel {

class Graphics;

void ReadySetGoTick(BoardCtx& ctx);
// How many of the ring's dots are lit `ticksIntoStep` update ticks into a step of the count-down:
// one at its start, all of them once its second is over.
int LitRingDots(int ticksIntoStep);
void DrawReadySetGo(const BoardData& d, Graphics& g);

} // namespace Vel
