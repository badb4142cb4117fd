// The owl's typing speed, a player's own option: chosen on the options screen, kept in the
// player file for each player across a restart, and a click or a key on the balloon finishing
// the text being typed at every speed.
#include "tests/support/Scenario.h"

#include "game/assets/ResourceIds.h"
#include "game/ui/BoardCtx.h"
#include "platform/Keys.h"

#include <algorithm>
#include <array>

namespace {

using Vel::BoardState;
using Vel::TypingSpeed;

// The speed button's caption for each speed, in the option's order.
constexpr std::array<const char*, Vel::kOwlSpeedCount> kSpeedKeys = {"OP_B_OWLSPEED_NORMAL", "OP_B_OWLSPEED_FASTER",
                                                                     "OP_B_OWLSPEED_ATONCE"};
// Inside the main menu's balloon (it stands at 8, 8), on no button.
constexpr int kBalloonX = 300, kBalloonY = 60;

class OwlSpeedTest : public QvTest::Scenario {
protected:
    const Vel::OwlClass& Owl() const { return Data().owl.owl; }
    uint8_t Speed() const { return Vel::CurrentPlayer(Data()).owlSpeed; }
    void EnrolAndAccept(const std::string& name)
    {
        Enrol(name);
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    // From the main menu: the options, the speed button clicked until it names `speed`, back
    // to the main menu, where the owl greets again.
    void ChooseSpeed(uint8_t speed)
    {
        ClickKey("MM_B_OPTIONS");
        ASSERT_EQ(State(), BoardState::Options);
        for (int i = 0; i < Vel::kOwlSpeedCount && Speed() != speed; ++i)
            ClickKey(kSpeedKeys[Speed()]);
        ASSERT_EQ(Speed(), speed);
        ClickKey("OP_B_BACK");
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    void SelectPlayerInRow(int row)
    {
        ClickKey("MM_B_ENROL");
        ASSERT_EQ(State(), BoardState::ProfileSelect);
        ClickAt(400, 180 + 32 * row + 16);
        ClickKey("PR_B_ACCEPT");
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    void PointAt(int x, int y)
    {
        Plat::Event e = QvTest::GameTestApp::Event(Plat::EventType::MouseMove);
        e.x = x;
        e.y = y;
        m_app->m_null->Inject(e);
        StepWithInput();
    }
    int Voices() const
    {
        int n = 0;
        for (int id : m_app->m_played)
            n += id == Vel::SOUND_VOICE1 || id == Vel::SOUND_VOICE2 || id == Vel::SOUND_VOICE3
                 || id == Vel::SOUND_VOICE4 || id == Vel::SOUND_VOICE5;
        return n;
    }
};

TEST_F(OwlSpeedTest, TheButtonNamesTheSpeedAndEachClickMovesToTheNext)
{
    StartGame();
    EnrolAndAccept("anna");
    ClickKey("MM_B_OPTIONS");
    const uint8_t order[] = {Vel::kOwlSpeedNormal, Vel::kOwlSpeedFaster, Vel::kOwlSpeedAtOnce, Vel::kOwlSpeedNormal};
    for (size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Speed(), order[i]);
        EXPECT_EQ(Owl().speed, TypingSpeed(order[i])) << "the owl follows the option at once";
        for (uint8_t s = 0; s < Vel::kOwlSpeedCount; ++s)
            EXPECT_EQ(HasButton(kSpeedKeys[s]), s == order[i]) << kSpeedKeys[s];
        EXPECT_TRUE(HasButton("OP_B_CREDITS") && HasButton("OP_B_BACK"));
        if (i + 1 < std::size(order))
            ClickKey(kSpeedKeys[order[i]]);
    }
    EXPECT_EQ(State(), BoardState::Options);
}

TEST_F(OwlSpeedTest, AtOnceShowsTheWholeTextOnTheFirstFrameTheOthersType)
{
    StartGame();
    EnrolAndAccept("anna");
    for (const uint8_t speed : {Vel::kOwlSpeedAtOnce, Vel::kOwlSpeedNormal, Vel::kOwlSpeedFaster}) {
        SCOPED_TRACE(int(speed));
        ChooseSpeed(speed); // the main menu drawn once, with its greeting just said
        ASSERT_TRUE(Owl().active);
        ASSERT_GT(Owl().textLength, 10);
        if (speed == Vel::kOwlSpeedAtOnce) {
            EXPECT_EQ(Owl().revealed, Owl().textLength);
            EXPECT_FALSE(Owl().IsTalking());
        } else {
            EXPECT_LE(Owl().revealed, 1);
        }
    }
    // And at the next start, the first frame of the main menu.
    ChooseSpeed(Vel::kOwlSpeedAtOnce);
    Quit();
    Restart();
    ASSERT_EQ(State(), BoardState::MainMenu);
    ASSERT_GT(Owl().textLength, 10);
    EXPECT_EQ(Owl().speed, TypingSpeed::AtOnce);
    EXPECT_EQ(Owl().revealed, Owl().textLength);
}

TEST_F(OwlSpeedTest, EachPlayerKeepsTheirOwnSpeedAcrossARestart)
{
    StartGame();
    EnrolAndAccept("anna"); // slot 0
    EnrolAndAccept("ben");  // slot 1, now current
    ChooseSpeed(Vel::kOwlSpeedFaster);
    SelectPlayerInRow(0);
    EXPECT_EQ(Speed(), Vel::kOwlSpeedNormal) << "a new player starts at the normal speed";
    EXPECT_EQ(Owl().speed, TypingSpeed::Normal);
    ChooseSpeed(Vel::kOwlSpeedAtOnce);

    Quit();
    const auto onDisk = PlayersOnDisk();
    ASSERT_NE(onDisk, nullptr);
    EXPECT_EQ(onDisk->players[0].owlSpeed, Vel::kOwlSpeedAtOnce);
    EXPECT_EQ(onDisk->players[1].owlSpeed, Vel::kOwlSpeedFaster);

    Restart();
    ASSERT_EQ(Players().currentPlayer, 0);
    EXPECT_EQ(Players().players[0].owlSpeed, Vel::kOwlSpeedAtOnce);
    EXPECT_EQ(Players().players[1].owlSpeed, Vel::kOwlSpeedFaster);
    EXPECT_EQ(Owl().speed, TypingSpeed::AtOnce);
    // The greeting for the player chosen is said at that player's speed.
    SelectPlayerInRow(1);
    EXPECT_EQ(Owl().speed, TypingSpeed::Faster);
    ASSERT_GT(Owl().textLength, 10);
    EXPECT_LT(Owl().revealed, Owl().textLength);
}

TEST_F(OwlSpeedTest, AClickOrAKeyOnTheBalloonFinishesTheTextAtEverySpeed)
{
    StartGame();
    EnrolAndAccept("anna");
    for (const uint8_t speed : {Vel::kOwlSpeedNormal, Vel::kOwlSpeedFaster, Vel::kOwlSpeedAtOnce}) {
        SCOPED_TRACE(int(speed));
        const bool types = speed != Vel::kOwlSpeedAtOnce;
        ChooseSpeed(speed);
        ASSERT_GT(Owl().textLength, 10);
        EXPECT_EQ(Owl().IsTalking(), types);
        ClickAt(kBalloonX, kBalloonY);
        EXPECT_EQ(State(), BoardState::MainMenu);
        EXPECT_EQ(Owl().revealed, Owl().textLength) << "a click";

        ChooseSpeed(speed); // a new greeting
        ASSERT_GT(Owl().textLength, 10);
        // A key with the pointer off the balloon leaves the text typing.
        PointAt(700, 400);
        Press(Plat::kKeyA);
        EXPECT_EQ(Owl().IsTalking(), types);
        PointAt(kBalloonX, kBalloonY);
        Press(Plat::kKeyA);
        EXPECT_EQ(State(), BoardState::MainMenu);
        EXPECT_EQ(Owl().revealed, Owl().textLength) << "a key";
    }
}

TEST_F(OwlSpeedTest, TheVoiceSoundsOnlyWhileTheOwlTypesAtItsUsualPace)
{
    StartGame();
    EnrolAndAccept("anna");
    int voices[Vel::kOwlSpeedCount] = {};
    for (const uint8_t speed : {Vel::kOwlSpeedNormal, Vel::kOwlSpeedFaster, Vel::kOwlSpeedAtOnce}) {
        ChooseSpeed(speed);
        const int length = Owl().textLength;
        ASSERT_GT(length, 20);
        m_app->m_played.clear();
        Tick(4 * length + 20);
        voices[speed] = Voices();
        // At most one sound every 13 ticks while letters come: 4 ticks a letter at the normal
        // speed, 2 when faster.
        const int typingTicks = (speed == Vel::kOwlSpeedNormal ? 4 : 2) * length;
        if (speed != Vel::kOwlSpeedAtOnce) {
            EXPECT_LE(voices[speed], typingTicks / 13 + 1) << int(speed);
        }
    }
    EXPECT_GT(voices[Vel::kOwlSpeedNormal], voices[Vel::kOwlSpeedFaster]);
    EXPECT_GT(voices[Vel::kOwlSpeedFaster], 0);
    EXPECT_EQ(voices[Vel::kOwlSpeedAtOnce], 0) << "nothing is typed, so the owl makes no typing sound";
}

} // namespace
