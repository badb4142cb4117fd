// The results, the daily exam and the charts as plain data, held by the Board.
#pragma once

#include "game/core/TestDefs.h"
#include "game/records/rules/Streaks.h"

#include <array>
#include <string>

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
    // The text table entries of the tests' names, found when the exam's results are built.
    std::array<int, kExamTests> nameIndex{-1, -1, -1, -1};
};

// A chart is browsed from the choice of charts, or shown right after a result.
enum class ChartMode : int { Browsing = 1, AfterResult = 2 };

// One month of one test for every player slot: what a chart draws.
struct ChartLines {
    static constexpr int kNone = -1;
    // Per slot, the grade recorded on day d (1..31) of the month, kNone for none; [0] unused.
    std::array<std::array<int, 32>, kChartColourCount> days{};
    // Per slot, the nearest grade of the test before the month's first record and after its
    // last one, kNone for none (and always kNone when the month has no record of the slot's).
    std::array<int, kChartColourCount> before{};
    std::array<int, kChartColourCount> after{};
    int monthDays = 31;
};

struct ChartState {
    int test = kDailyExamId; // TestId 0..15, or the daily exam
    int month = 0;           // 0..11
    int year = 70;           // years since 1900
    ChartMode mode = ChartMode::Browsing;
    ChartLines lines;
    std::string monthTitle;
    // One colour per player in the comparison of all players.
    std::array<ChartColour, kChartColourCount> colours{{
        {0, 114, 178}, {179, 71, 0}, {168, 25, 95}, {0, 115, 90}, {90, 60, 150}, {80, 80, 80},
    }};
    bool compare = false; // all players' lines; kept from one chart to the next
};

// The calendar of daily exams: one month, with the player's runs of exam days.
struct CalendarState {
    int month = 0; // 0..11
    int year = 70; // years since 1900
    MonthExams exams;
    Streaks streaks;
    std::string monthTitle;
    std::string streakLine; // "Days in a row: 5"
    std::string bestLine;   // "Best ever: 12"
    std::array<std::string, 7> dayNames; // from Sunday
};

} // namespace Vel
