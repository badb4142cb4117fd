// A test's instruction screen with the owl's pages, in practice and in the daily exam.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

// The instruction screen of test t. alreadyPlayed: the owl only says the test was played today.
void ShowInstructions(BoardCtx& ctx, TestId t, bool alreadyPlayed);
void InstructionsTick(BoardCtx& ctx);
void DrawInstructions(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kInstructionButtons; // start, back, quit (exam)

} // namespace Vel
