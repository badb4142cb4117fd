// Practice without the clock: a test started from its plan that plays as usual but with no
// count-down and no time limit, ends when the player presses FINISH (or when the test ends by
// itself), shows the right answers and mistakes without a grade, and records nothing.
#pragma once

#include "game/ui/BoardCtx.h"

namespace Vel {

// As StartTest, the session marked relaxed.
void StartRelaxedPractice(BoardCtx& ctx, TestId t);
// Once a tick in every play state, before the test's own tick: in a relaxed session the FINISH
// button is kept on the test's layout (after the test's own buttons, which keep their numbers,
// and put back when a test rebuilds its buttons), and a click on it ends the test as its time
// running out would, without the TIME'S UP pause. Returns true when it ended the test.
bool RelaxedFinishStep(BoardCtx& ctx);

} // namespace Vel
