// The report card: the player's grades, category by category, with the way to the stamps and
// the charts.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

void ShowReportCard(BoardCtx& ctx);
void ReportCardTick(BoardCtx& ctx);
void DrawReportCard(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kReportCardButtons;
extern const std::span<const LabelSpec> kReportCardLabels;

} // namespace Vel
