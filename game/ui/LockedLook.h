// How the menus show a test that is not open yet and one played today: a locked button drawn
// dimmed with a padlock, the line that says when it opens, and a tick beside a played row. The
// plans and the chart choice share them, so a lock looks the same wherever it stands.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/Ui.h"

#include <string>

namespace Vel {

class Graphics;

// Button `index` of `layout` dimmed, its caption in a grey that still reads, a padlock at its
// right end; hovered (or focused) it lights as an open one does.
void DrawLockedButton(Graphics& g, const Ui& ui, LayoutId layout, int index);
// A small padlock whose body's top-left corner is (x, y): 14 wide, 17 high with its shackle.
void DrawPadlock(Graphics& g, int x, int y);
// A tick 16 wide standing on `baseline` from x, in `colour`.
void DrawSmallTick(Graphics& g, int x, int baseline, Color colour);
// The green of the played-today tick and its legend.
inline constexpr Color kPlayedGreen(0, 100, 30);
// A tick beside the row and the words "PLAYED TODAY" after it, from (x, baseline).
void DrawPlayedTodayMark(Graphics& g, const GameTexts& texts, int x, int baseline);
// What a locked test's button says when the pointer or the focus is on it: when it opens.
std::string LockHint(const GameTexts& texts, int testId);
// That line, centred on the screen at `baseline`, on a light strip so it reads on any sky.
void DrawLockHint(Graphics& g, const std::string& text, int baseline);

} // namespace Vel
