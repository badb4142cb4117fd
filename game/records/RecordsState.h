// The daily exam's and the charts' state as plain data, held by the Board.
#pragma once

#include <array>

namespace Vel {

struct ChartColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};
inline constexpr int kChartColourCount = 6;

struct ExamState {
    bool dailyExamMode = false; // a test is being played as a step of the daily exam
    int step = 0;               // the exam's test being played, 0..3
};

struct ChartState {
    // One colour per player in the comparison of all players.
    std::array<ChartColour, kChartColourCount> colours{{
        {73, 154, 255}, {255, 123, 20}, {232, 20, 77}, {18, 232, 188}, {89, 255, 20}, {132, 144, 159},
    }};
    bool compare = false;
};

} // namespace Vel
