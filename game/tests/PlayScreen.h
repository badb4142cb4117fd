// The screen of every play state: one frame around the test's own play screen.
#pragma once

#include "game/ui/BoardCtx.h"

namespace Vel {

class Graphics;

// Every play state: the test's own tick from its play screen.
void PlayTick(BoardCtx& ctx);
// Background, banner, title and menu button; the owl where the test shows it; the test's own
// drawing; the clock (red for the last ten seconds) and the mark.
void DrawPlayScreen(const BoardData& d, Graphics& g);
// The background, banner, title and menu button every test screen shares.
void DrawTestBackground(const BoardData& d, Graphics& g);

} // namespace Vel
