// The test session: the start of a test and its count-down, its screen built through the table
// of tests (TestScreens.h), the test clock, the in-test menu, time's up and what follows it, the
// typed-answer field, and the drawing every play screen shares. The session never asks which
// test it runs.
#pragma once

#include "game/tests/TestScreens.h"

#include <optional>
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
// The time has run out: the time's-up pause replaces the test, and nothing pending of the test
// (a mark, a click, Enter, Escape) reaches what follows.
void OnTimesUp(BoardCtx& ctx);
// An answer given: the success sound, one more right answer and a tick, or the failure sound,
// one more mistake (unless `countsAsMistake` is false) and a cross; the mark's top-left at (x, y).
void ScoreAnswer(BoardCtx& ctx, bool right, int x, int y, bool countsAsMistake = true);
// Once a tick, after the screen's own: the face sheets are wanted from the count-down of a
// test that shows faces until it ends (its time's up, or leaving it from the game menu), and
// while a menu or dialog stands over it.
void KeepTestImages(BoardCtx& ctx);

inline constexpr int kAnswerFieldY = 460;
void AddAnswerField(BoardCtx& ctx, int y = kAnswerFieldY);
// The typed answer when the submit button was clicked (`submitClicked`) or Enter was pressed;
// Enter is used up and the field emptied. Nothing otherwise.
std::optional<std::string> TakeTypedAnswer(BoardCtx& ctx, bool submitClicked);

void ReadySetGoTick(BoardCtx& ctx);
void DrawReadySetGo(const BoardData& d, Graphics& g);
// Every play state: the test's own tick from its play screen.
void PlayTick(BoardCtx& ctx);
// Background, banner, title and menu button; the owl where the test shows it; the test's own
// drawing; the clock (red for the last ten seconds) and the mark.
void DrawPlayScreen(const BoardData& d, Graphics& g);
void TimesUpTick(BoardCtx& ctx);
void DrawTimesUp(const BoardData& d, Graphics& g);

// The background, banner, title and menu button every test screen shares.
void DrawTestBackground(const BoardData& d, Graphics& g);

} // namespace Vel
