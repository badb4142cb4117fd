// The results of a finished test. For now a plain page with what the test yields (the test, its
// right answers and its mistakes) and a continue button back to the main menu; grading,
// recording and the chart come with the results screen proper.
#pragma once

#include "game/ui/BoardCtx.h"

namespace Vel {

class Graphics;

void ShowResults(BoardCtx& ctx);
void ResultsTick(BoardCtx& ctx);
void DrawResults(const BoardData& d, Graphics& g);

} // namespace Vel
