// Turns a finished test's two counts into what the results screen shows and the history keeps:
// the accuracy, the grade 0..100 and the comment line. Pure functions.
#pragma once

#include <string>

namespace Vel {

// Right answers as a whole percentage of all answers, truncated; 0 when there were none.
// Counts are 0 or more; the result is kept within 0..100 whatever they are.
int Accuracy(int correct, int mistakes);

// The grade of test `testId` (0..15): the raw score against the test's target count, less a
// quarter point per point of accuracy lost, bent through a curve generous at the bottom and
// compressed at the top. Any other id scores 0; a score below 0 grades 0.
int Grade(int testId, int correct, int mistakes);

// The curve alone, from the score s (raw score plus penalty) to the grade 0..100.
int GradeFromScore(int score);

// The key of the comment line for a grade: "RESULTS0" below 10, then one per ten up to
// "RESULTS90" for 90..99, and "RESULTS100".
std::string ResultCommentKey(int grade);

// What the owl says about a grade: "OWL_RESULTS_4" from 90, else against the previous grade of
// the test (-1 for none): "OWL_RESULTS_5" for the first, "OWL_RESULTS_1" better,
// "OWL_RESULTS_2" the same, "OWL_RESULTS_3" worse.
const char* ResultOwlKey(int grade, int previousGrade);

} // namespace Vel
