// The choice of a chart: the sixteen tests and the daily exam.
#pragma once

#include <string>

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

void ShowChartSelect(BoardCtx& ctx);
void ChartSelectTick(BoardCtx& ctx);
void DrawChartSelect(const BoardData& d, Graphics& g);
// The line under the columns while the pointer or the focus is on a locked test's button: when
// it opens. Empty otherwise.
std::string ChartSelectLockHint(const BoardData& d);
// Every test open, and every test that can be locked locked: the two extremes of the screen.
extern const std::span<const ButtonSpec> kChartSelectButtons;
extern const std::span<const ButtonSpec> kChartSelectLockedButtons;
extern const std::span<const LabelSpec> kChartSelectLabels;

} // namespace Vel
