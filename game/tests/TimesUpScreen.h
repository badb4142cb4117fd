// TIME'S UP!: the pause between a test whose clock ran out and what follows it.
#pragma once

#include "game/ui/BoardCtx.h"

namespace Vel {

class Graphics;

// The time has run out: the time's-up pause replaces the test, and nothing pending of the test
// (a mark, a click, Enter, Escape) reaches what follows.
void OnTimesUp(BoardCtx& ctx);
// After the pause, once: the test's review if it has one, else the exam's next step in the daily
// exam, else the results.
void TimesUpTick(BoardCtx& ctx);
void DrawTimesUp(const BoardData& d, Graphics& g);

} // namespace Vel
