// The test session: the start of a test, its screen built through the table of tests, the test
// clock and the in-test menu. Each test adds its own screen builder and play-screen code to the
// table in TestScreens.cpp; the session itself never asks which test it runs.
#pragma once

#include "game/ui/BoardCtx.h"

namespace Vel {

class Graphics;

// What one test brings: the builder of its first play screen (after the common part: title,
// menu button, counts, clock) and, per play state, its tick and draw. Null: only the common part.
struct TestScreens {
    TestId id;
    bool menuButton;                  // button 0 is "GB_B_MENU" (not on MEMORY1's memorising screen)
    void (*build)(BoardCtx&);         // the test's own set-up and first question
};
const TestScreens& ScreensOf(TestId id);

// Begins the count-down of test t: a fresh session (counts, mark, keys and the test's own
// state all cleared), the music faded out, the first beep.
void StartTest(BoardCtx& ctx, TestId t);
// The first play screen of the current test, from its row of the table of tests.
void BuildTestScreen(BoardCtx& ctx);
// The once-a-second clock step of a play state (the timer sound on each of the last ten).
void CountDownSecond(BoardCtx& ctx);
// The in-test menu button (button 0 of the test screens) and Escape open the game menu.
void InTestMenuStep(BoardCtx& ctx);

// The background, banner, title and menu button every test screen shares.
void DrawTestBackground(const BoardData& d, Graphics& g);

} // namespace Vel
