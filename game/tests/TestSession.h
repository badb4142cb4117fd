// The test session: the start of a test, its screen built through the table of tests
// (TestScreens.h), the test clock, the in-test menu, the mark and the typed-answer field. The
// count-down, the play frame and time's up are screens of their own (ReadySetGoScreen,
// PlayScreen, TimesUpScreen). The session never asks which test it runs.
#pragma once

#include "game/tests/TestScreens.h"

#include <optional>
#include <span>
#include <string>

namespace Vel {

class Graphics;

// Begins the count-down of test t: a fresh session (counts, mark, boxes, keys and the test's own
// state all cleared; only what outlasts a run is kept), the music faded out, the first beep.
void StartTest(BoardCtx& ctx, TestId t);
// The first play screen of the current test, from its row of the table of tests.
void BuildTestScreen(BoardCtx& ctx);
// The once-a-second clock step of a play state (the timer sound on each of the last ten, and
// time's up at zero).
void CountDownSecond(BoardCtx& ctx);
// The in-test menu button (button 0 of the test screens) and Escape open the game menu, once.
void InTestMenuStep(BoardCtx& ctx);
// Input a test did not take before its screen changed is not the next screen's to act on.
void DropPendingInput(Ui& ui);
// An answer given: the success sound, one more right answer and a tick, or the failure sound,
// one more mistake (unless `countsAsMistake` is false) and a cross; the mark's top-left at (x, y).
void ScoreAnswer(BoardCtx& ctx, bool right, int x, int y, bool countsAsMistake = true);
// The same for an answer clicked: the mark stands on the box, cell or face answered, and a
// cross also marks `rightAnswers`, what would have been right (see TickClass).
void ScoreAnswer(BoardCtx& ctx, bool right, const MarkFrame& answered, std::span<const MarkFrame> rightAnswers);
// Once a tick, after the screen's own: the face sheets are wanted from the count-down of a
// test that shows faces until it ends (its time's up, or leaving it from the game menu), and
// while a menu or dialog stands over it.
void KeepTestImages(BoardCtx& ctx);

inline constexpr int kAnswerFieldY = 460;
void AddAnswerField(BoardCtx& ctx, int y = kAnswerFieldY);
// The typed answer when the submit button was clicked (`submitClicked`) or Enter was pressed;
// Enter is used up and the field emptied. Nothing otherwise.
std::optional<std::string> TakeTypedAnswer(BoardCtx& ctx, bool submitClicked);

} // namespace Vel
