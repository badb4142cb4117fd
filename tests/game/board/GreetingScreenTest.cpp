// The owl's greeting as the main menu opens in the running game.
#include "tests/support/Scenario.h"

#include "game/ui/BoardCtx.h"
#include "platform/Keys.h"

#include <filesystem>

namespace {

using GreetingScreenTest = QvTest::Scenario;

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

// A first start that enrols through one of the main menu's destinations builds the main menu on
// the way there, under the chosen screen. The welcome (and a birthday greeting) belongs to the
// first main menu the player sees: back from that screen, not spent on a menu never shown.
TEST_F(GreetingScreenTest, AnEnrolmentThroughADestinationKeepsTheWelcomeForTheFirstMenuSeen)
{
    const struct {
        const char* destination;
        Vel::BoardState lands;
        const char* back;
    } routes[] = {
        {"MM_B_DAILYEXAM", Vel::BoardState::DailyExam, "DE_B_BACK"},
        {"MM_B_PRACTICE", Vel::BoardState::PracticeSelect, "PS_B_BACK"},
        {"MM_B_REPORTCARD", Vel::BoardState::ReportCard, "RC_B_BACK"},
    };
    for (const auto& route : routes) {
        // The birthday through one route is enough: the three routes build home the same way.
        for (const bool birthdayToday : {false, true}) {
            if (birthdayToday && route.lands != Vel::BoardState::DailyExam)
                continue;
            SCOPED_TRACE(std::string(route.destination) + (birthdayToday ? ", born on 25 December" : ""));
            std::filesystem::remove_all(UserData());
            SetDate(2026, 11, 25, 20); // Christmas, 8 pm
            m_checkRepaint = false; // the title's repaints are checked elsewhere
            StartToTitle();
            m_checkRepaint = true;
            ClickContinue();
            ClickKey(route.destination);
            ASSERT_EQ(State(), Vel::BoardState::ProfileNew);
            Type("ada");
            if (birthdayToday) {
                Press(Plat::kKeyTab);
                Press(Plat::kKeyBackspace);
                Type("12");
                Press(Plat::kKeyTab);
                Press(Plat::kKeyBackspace);
                Type("25");
            }
            Press(Plat::kKeyReturn);
            ASSERT_EQ(State(), route.lands);
            ClickKey(route.back);
            ASSERT_EQ(State(), Vel::BoardState::MainMenu);
            const Vel::OwlClass& owl = Data().owl.owl;
            const auto queued = [&owl, this](std::string_view key) {
                for (int i = 0; i < owl.queueCount; ++i)
                    if (owl.queue[size_t(i)] == Vel::TextOf(Data().texts, key))
                        return true;
                return false;
            };
            if (birthdayToday) {
                EXPECT_EQ(OwlText(), Said("OWL_BIRTHDAY1A"));
                // The next visit brings the welcome the birthday put off.
                ClickKey("MM_B_PRACTICE");
                ClickKey("PS_B_BACK");
                ASSERT_EQ(State(), Vel::BoardState::MainMenu);
            }
            EXPECT_EQ(OwlText(), Said("OWL_WELCOMENIGHT1"));
            EXPECT_TRUE(queued("OWL_CHRISTMAS"));
            if (route.lands == Vel::BoardState::DailyExam && !birthdayToday) {
                Tick(150); // the owl has typed its welcome
                Shot("welcome-after-enrolling-through-the-exam");
            }
            m_app.reset();
        }
    }
}

} // namespace
