// The daily exam's results screen, after its fourth test.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

void ShowDailyExamResults(BoardCtx& ctx);
void DailyExamResultsTick(BoardCtx& ctx);
void DrawDailyExamResults(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kDailyExamResultsButtons;
extern const std::span<const LabelSpec> kDailyExamResultsLabels;

} // namespace Vel
