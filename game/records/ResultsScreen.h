// The results of a finished practice test: counts, accuracy, grade and comment, the owl's
// comparison with the last grade, the result recorded once and a stamp it may earn.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

void ShowResults(BoardCtx& ctx);
void ResultsTick(BoardCtx& ctx);
void DrawResults(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kResultsButtons;
extern const std::span<const ScreenArea> kResultsAreas;
// The owl's balloon at (8, 72), for screens that show the owl there.
extern const std::span<const ScreenArea> kOwlAreas;

// The owl's comparison of a grade with the last recorded one, from a family of keys:
// 90 or more "_4"; otherwise no earlier grade "_5", equal "_2", higher "_1", lower "_3".
std::string ComparisonKey(std::string_view family, int grade, int previousGrade);
// "RESULTS0" .. "RESULTS100" by tens.
int CommentIndex(const GameTexts& texts, int grade);
// Records the result and checks the stamps; a failed save is told once.
void RecordAndSave(BoardCtx& ctx, int testId, int grade);
// The grade, comment and stamp lines the results and exam results screens share: the grade in
// a neutral ink with its scale beside it ("of 100") and a meter under it.
void DrawGradeLines(const BoardData& d, Graphics& g);
// A meter of a grade 0..100: a track of `width` x `height` from (left, top), filled from the left
// as far as the grade goes, with a 1-pixel edge around it.
void DrawGradeMeter(Graphics& g, int grade, int left, int top, int width, int height);
// Counts and grades are facts, not faults: they are drawn in this neutral dark ink.
inline constexpr Color kResultNumberColour(28, 40, 72);

} // namespace Vel
