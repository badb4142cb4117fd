// The screens that lead into a test: the four category plans (each test's play and rules
// buttons, locked and played-today variants) and a test's instruction screen with the owl's
// pages, in practice and in the daily exam.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

// The plan of `category`: its state, layout and buttons, rebuilt from the current player's locks
// and played-today flags.
void BuildPlan(BoardCtx& ctx, Category category);
void PlanTick(BoardCtx& ctx);
void DrawPlan(const BoardData& d, Graphics& g);
// Every key a category's plan may show (play, rules and their locked variants, back, title), for
// the checks against the data files.
std::span<const ButtonSpec> PlanButtonKeys(Category category);
std::span<const LabelSpec> PlanLabelKeys(Category category);
LayoutId PlanLayout(Category category);

// The instruction screen of test t. alreadyPlayed: the owl only says the test was played today.
void ShowInstructions(BoardCtx& ctx, TestId t, bool alreadyPlayed);
void InstructionsTick(BoardCtx& ctx);
void DrawInstructions(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kInstructionButtons; // start, back, quit (exam)

} // namespace Vel
