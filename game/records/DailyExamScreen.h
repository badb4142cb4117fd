// The daily exam: its start screen with four tests drawn one per category, and the steps from
// test to test. Its results are DailyExamResultsScreen.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

void ShowDailyExam(BoardCtx& ctx);
void DailyExamTick(BoardCtx& ctx);
void DrawDailyExam(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kDailyExamButtons;
extern const std::span<const LabelSpec> kDailyExamLabels;

// The next test's instruction screen, or the results after the fourth.
void NextExamStep(BoardCtx& ctx);
// The grade of the test just finished, stored for the exam; it does not move the exam on.
void StoreExamGrade(BoardCtx& ctx);
// What a test's end does in the exam: the grade stored, then the next step, once.
void FinishExamTest(BoardCtx& ctx);

} // namespace Vel
