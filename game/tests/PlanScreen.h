// The four category plans, one screen told apart by its category: each test's play and rules
// buttons, locked and played-today variants.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>
#include <string>

namespace Vel {

class Graphics;

// The plan of `category`: its state, layout and buttons, rebuilt from the current player's locks
// and played-today flags.
void BuildPlan(BoardCtx& ctx, Category category);
void PlanTick(BoardCtx& ctx);
void DrawPlan(const BoardData& d, Graphics& g);
// The line under the rows while the pointer or the focus is on a locked test's button: when it
// opens. Empty otherwise.
std::string PlanLockHint(const BoardData& d);
// Every key a category's plan may show (play, rules and their locked variants, back, title), for
// the checks against the data files.
std::span<const ButtonSpec> PlanButtonKeys(Category category);
std::span<const LabelSpec> PlanLabelKeys(Category category);
LayoutId PlanLayout(Category category);

} // namespace Vel
