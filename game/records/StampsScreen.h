// The ten stamps a player can earn, each with the owl's word on how.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

void ShowStamps(BoardCtx& ctx);
void StampsTick(BoardCtx& ctx);
void DrawStamps(const BoardData& d, Graphics& g);
void StampsKeyTargets(const BoardData& d, KeyTargets& targets); // the ten stamps
extern const std::span<const ButtonSpec> kStampsButtons;
extern const std::span<const LabelSpec> kStampsLabels;
extern const std::span<const ScreenArea> kStampsAreas;
inline constexpr int kStampSize = 128; // a stamp's picture and click area, edges included

} // namespace Vel
