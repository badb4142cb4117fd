// The player's record book: the report card, the ten stamps, the choice of charts and the chart
// of one test month by month, browsed or shown right after a result.
#pragma once

#include "game/records/rules/ChartData.h"
#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>
#include <vector>

namespace Vel {

class Graphics;

void ShowReportCard(BoardCtx& ctx);
void ReportCardTick(BoardCtx& ctx);
void DrawReportCard(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kReportCardButtons;
extern const std::span<const LabelSpec> kReportCardLabels;

void ShowStamps(BoardCtx& ctx);
void StampsTick(BoardCtx& ctx);
void DrawStamps(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kStampsButtons;
extern const std::span<const LabelSpec> kStampsLabels;
extern const std::span<const ScreenArea> kStampsAreas;
inline constexpr int kStampSize = 128; // a stamp's picture and click area, edges included

void ShowChartSelect(BoardCtx& ctx);
void ChartSelectTick(BoardCtx& ctx);
void DrawChartSelect(const BoardData& d, Graphics& g);
// Every test open, and every test that can be locked locked: the two extremes of the screen.
extern const std::span<const ButtonSpec> kChartSelectButtons;
extern const std::span<const ButtonSpec> kChartSelectLockedButtons;
extern const std::span<const LabelSpec> kChartSelectLabels;

// The chart of `test` (0..15, or the daily exam) in today's month.
void ShowChart(BoardCtx& ctx, int test, ChartMode mode);
void ChartTick(BoardCtx& ctx);
void DrawChart(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kChartBrowseButtons;
extern const std::span<const ButtonSpec> kChartResultButtons;
extern const std::span<const LabelSpec> kChartLabels;
extern const std::span<const ScreenArea> kChartAreas;
// The hover labels of the points under the mouse, in drawing order.
std::vector<HoverLabel> ChartHoverLabels(const BoardData& d);

} // namespace Vel
