// The chart of one test month by month, browsed or shown right after a result, with every
// player's line in the comparison.
#pragma once

#include "game/records/rules/ChartData.h"
#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>
#include <vector>

namespace Vel {

class Graphics;

// The chart of `test` (0..15, or the daily exam) in today's month.
void ShowChart(BoardCtx& ctx, int test, ChartMode mode);
void ChartViewTick(BoardCtx& ctx);
// The chart of `test` in today's month as browsing shows it, set up on `d` (a copy the export
// draws from) without going to it: its data, title and layout.
void SetUpChartPicture(BoardData& d, int test);
void DrawChartView(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kChartBrowseButtons;
extern const std::span<const ButtonSpec> kChartResultButtons;
extern const std::span<const LabelSpec> kChartLabels;
extern const std::span<const ScreenArea> kChartAreas;
// The points of the lines drawn, after the buttons: keys reach each point's hover label.
void ChartKeyTargets(const BoardData& d, KeyTargets& targets);
// The hover labels of the points under the mouse, in drawing order.
std::vector<HoverLabel> ChartHoverLabels(const BoardData& d);

} // namespace Vel
