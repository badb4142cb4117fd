// The owl's greeting as the main menu opens in the running game.
#include "tests/support/Scenario.h"

#include "game/ui/BoardCtx.h"

namespace {

class GreetingScreenTest : public QvTest::Scenario {
protected:
    std::string Said(std::string_view key)
    {
        char out[256];
        const int length = Vel::OwlClass::ComposeText(Vel::TextOf(Data().texts, key), Data().players.playerName, out);
        return std::string(out, size_t(length));
    }
};

TEST_F(GreetingScreenTest, AFirstStartGetsTheFirstTimeWelcome)
{
    SetDate(2026, 11, 25, 20);
    StartGame();
    ASSERT_EQ(State(), Vel::BoardState::MainMenu);
    ASSERT_TRUE(Players().players[0].empty);
    // Even on Christmas night: an empty slot hears the welcome and nothing of the day.
    EXPECT_EQ(OwlText(), Said("OWL_WELCOME1A"));
    const Vel::OwlClass& owl = Data().owl.owl;
    ASSERT_EQ(owl.queueCount, 5);
    const char* queued[] = {"OWL_WELCOME1B", "OWL_WELCOME1C", "OWL_WELCOME1D", "OWL_START1", "OWL_START2"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(owl.queue[size_t(i)], Vel::TextOf(Data().texts, queued[i])) << i;
    // The birthday list of the English data was loaded at start.
    EXPECT_GT(Data().texts.birthdays.count, 0);
}

} // namespace
