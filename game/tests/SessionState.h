// The running test's state as plain data: which test, its counts, its clock and mark, and the
// test's own state. Held by the Board; the session's functions (TestSession.h) change it.
#pragma once

#include "game/core/TestDefs.h"
#include "game/tests/TickClass.h"
#include "game/tests/TimerClass.h"

#include <array>
#include <variant>

namespace Vel {

inline constexpr int kMemoryTestValues = 21;

// One alternative per test that keeps state of its own; StartTest replaces it whole, so nothing
// of one test (a level, a streak, a half-typed answer) reaches the next. A test without state of
// its own yet runs with the empty alternative.
using PerTestState = std::variant<std::monostate>;

struct TestSession {
    TestId current = TestId::Language1;
    int correct = 0;
    int mistakes = 0;
    int readyCount = 0;
    int lastSecondTick = 0;    // updateCount at the last clock step
    int lastCountdownTick = 0; // updateCount at the last count-down step (and caret blink)
    TimerClass timer;
    TickClass tick; // the right / wrong mark
    std::array<int, kMemoryTestValues> memoryTestValues{};
    PerTestState perTest;
};

} // namespace Vel
