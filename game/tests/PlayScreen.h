// The screen of every play state: one frame around the test's own play screen.
#pragma once

#include "game/ui/BoardCtx.h"

#include <string>

namespace Vel {

class Graphics;

// Every play state: the test's own tick from its play screen.
void PlayTick(BoardCtx& ctx);
// Background, banner, title and menu button; the owl where the test shows it; the test's own
// drawing; the clock (red for the last ten seconds) and the mark.
void DrawPlayScreen(const BoardData& d, Graphics& g);
// The background, banner, title and menu button every test screen shares.
void DrawTestBackground(const BoardData& d, Graphics& g);
// The screens between a test's screens (the count-down, time's up, a pause in a test): the
// background, the banner and the test's title, without its buttons, which act there on nothing.
void DrawTestHeader(const BoardData& d, Graphics& g);
// The owl where it stands on a test screen, quiet: no balloon, nothing said.
void DrawQuietOwl(Graphics& g);
// A word between two screens, large and centred, on a light disc-like panel so it reads on
// the sky.
void DrawBetweenWord(Graphics& g, const std::string& word, int baseline);

} // namespace Vel
