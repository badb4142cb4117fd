// The start-up trace that bench/startup.sh reads: asked for only by the environment, each moment
// written once, in the order a player sees them.
#include "tests/support/GameTestApp.h"
#include "tests/support/BoardProbe.h"
#include "tests/support/Scenario.h"
#include "platform/Keys.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using QvTest::GameFixture;
using QvTest::GameTestApp;

using TraceTest = GameFixture;

struct TraceLine {
    std::string moment;
    double sinceStart = -1;
    double epoch = -1;
};

std::vector<TraceLine> TraceLines(const std::string& text)
{
    std::vector<TraceLine> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag, ms, epochTag;
        TraceLine t;
        if (words >> tag >> t.moment >> t.sinceStart >> ms >> epochTag >> t.epoch && tag == "QUORVANE_TRACE")
            lines.push_back(t);
    }
    return lines;
}

TEST_F(TraceTest, OnlyTheValueOneTurnsItOn)
{
    const struct {
        const char* value; // null: unset
        bool on;
    } cases[] = {{nullptr, false}, {"0", false}, {"", false}, {"yes", false}, {"1", true}};
    for (const auto& c : cases) {
        if (c.value)
            ::setenv("QUORVANE_TRACE", c.value, 1);
        else
            ::unsetenv("QUORVANE_TRACE");
        GameTestApp app;
        EXPECT_EQ(app.m_traceMoments, c.on) << (c.value ? c.value : "(unset)");
    }
    ::unsetenv("QUORVANE_TRACE");
}

TEST_F(TraceTest, EachMomentIsWrittenOnceInOrder)
{
    ::setenv("QUORVANE_TRACE", "1", 1);
    GameTestApp app;
    ::unsetenv("QUORVANE_TRACE");
    ::testing::internal::CaptureStderr();
    app.Init();
    app.LoadEverything();
    for (int i = 0; i < 3; ++i) {
        app.DrawDirtyStuff();
        app.Ticks(1);
    }
    app.StartBoard();
    app.Ticks(20);
    app.DrawDirtyStuff();
    // The owl greets the player, then stands quiet (MORE may still blink): the measurements of a
    // still screen wait for that.
    app.Ticks(3000);
    const std::vector<TraceLine> lines = TraceLines(::testing::internal::GetCapturedStderr());

    // The first frame is drawn before the window opens and shown as it opens, so it is told
    // before the start is over; the sound device opens after it.
    const std::vector<std::string> expected = {
        "seed:", "settings_marked", "manifest_read", "splash_loaded", "display_open", "window_shown",
        "first_frame", "sound_open", "init_done", "loading_done", "continue_offered",
        "state:MainMenu", // the Board's first screen, before it is ready
        "main_menu", "owl_talking", "owl_quiet"};
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (expected[i] == "seed:")
            EXPECT_EQ(lines[i].moment.rfind("seed:", 0), 0u) << lines[i].moment;
        else
            EXPECT_EQ(lines[i].moment, expected[i]) << i;
    }
    EXPECT_TRUE(app.m_boardReady);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GE(lines[i].sinceStart, 0) << lines[i].moment;
        EXPECT_GT(lines[i].epoch, 1.6e12) << lines[i].moment; // wall-clock milliseconds, not seconds
        if (i > 0) {
            EXPECT_GE(lines[i].sinceStart, lines[i - 1].sinceStart) << lines[i].moment;
        }
    }
}

TEST_F(TraceTest, NothingIsWrittenWhenNotAskedFor)
{
    ::unsetenv("QUORVANE_TRACE");
    GameTestApp app;
    app.Init();
    ::testing::internal::CaptureStderr();
    app.StartBoard();
    app.DrawDirtyStuff();
    EXPECT_TRUE(TraceLines(::testing::internal::GetCapturedStderr()).empty());
}

class StateTraceTest : public QvTest::Scenario {};

// A script playing the real game waits for "state:<name>" instead of guessing how long a screen
// takes: each change of screen is told once, still ticks tell nothing, and a screen passed
// through within one tick (the main menu between the new player and the practice choice) is
// not told, since nobody could click on it.
TEST_F(StateTraceTest, EachChangeOfScreenIsToldOnceByName)
{
    ::setenv("QUORVANE_TRACE", "1", 1);
    ::testing::internal::CaptureStderr();
    StartGame();
    ::unsetenv("QUORVANE_TRACE");
    Tick(50);
    ClickKey("MM_B_PRACTICE"); // no player yet: enrol first
    ASSERT_EQ(State(), Vel::BoardState::ProfileNew);
    Type("ann");
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), Vel::BoardState::PracticeSelect);
    Tick(50);
    ClickKey("PS_B_BACK");
    ASSERT_EQ(State(), Vel::BoardState::MainMenu);
    Tick(20);
    std::vector<std::string> states;
    for (const TraceLine& line : TraceLines(::testing::internal::GetCapturedStderr()))
        if (line.moment.starts_with("state:"))
            states.push_back(line.moment);
    const std::vector<std::string> expected = {"state:MainMenu", "state:ProfileNew", "state:PracticeSelect",
                                               "state:MainMenu"};
    EXPECT_EQ(states, expected);
}

} // namespace
