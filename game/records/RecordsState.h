// The results, the daily exam and the charts as plain data, held by the Board.
#pragma once

#include "game/core/TestDefs.h"

#include <array>

namespace Vel {

struct ChartColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};
inline constexpr int kChartColourCount = 6;
inline constexpr int kExamTests = 4; // one per category, in category order

// The result on show (a test's, or the exam's on its own results screen).
struct ResultsState {
    int grade = 0;
    int commentIndex = -1; // text table entry of "RESULTS0" .. "RESULTS100"
    int startTick = 0;     // updateCount when the screen was built
    int newStamp = -1;     // 0..9: the stamp this result earned
};

struct ExamState {
    // From the exam's start screen until the main menu: the tests played serve the exam.
    bool dailyExamMode = false;
    std::array<TestId, kExamTests> tests{};
    std::array<int, kExamTests> grades{};
    int step = 0; // exam tests started so far, 0..4
};

struct ChartState {
    // One colour per player in the comparison of all players.
    std::array<ChartColour, kChartColourCount> colours{{
        {73, 154, 255}, {255, 123, 20}, {232, 20, 77}, {18, 232, 188}, {89, 255, 20}, {132, 144, 159},
    }};
    bool compare = false;
};

} // namespace Vel
