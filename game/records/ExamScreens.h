// The daily exam: its start screen with four tests drawn one per category, the steps from test
// to test, and its results screen with the average grade recorded once a day.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

void ShowExamStart(BoardCtx& ctx);
void ExamStartTick(BoardCtx& ctx);
void DrawExamStart(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kExamStartButtons;
extern const std::span<const LabelSpec> kExamStartLabels;

// The next test's instruction screen, or the results after the fourth.
void NextExamStep(BoardCtx& ctx);
// The grade of the test just finished, stored for the exam; it does not move the exam on.
void StoreExamGrade(BoardCtx& ctx);
// What a test's end does in the exam: the grade stored, then the next step, once.
void FinishExamTest(BoardCtx& ctx);

void ShowExamResults(BoardCtx& ctx);
void ExamResultsTick(BoardCtx& ctx);
void DrawExamResults(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kExamResultsButtons;
extern const std::span<const LabelSpec> kExamResultsLabels;

} // namespace Vel
