// The game played with keys alone: from the title through a whole daily exam, and a practice of
// each test, the mouse never moved; and a mouse player who never presses a focus key never sees
// the focus.
#include "tests/support/Answers.h"

#include "framework/graphics/MemoryImage.h"
#include "game/board/Screens.h"
#include "game/core/ColourVision.h"
#include "game/records/rules/Grade.h"

#include <algorithm>
#include <string>

namespace {

using Vel::BoardState;
using Vel::TestId;

class KeyboardStories : public QvTest::AnswerScenario {
protected:
    // The title's link taken with Enter.
    void StartByKeys()
    {
        StartToTitle();
        Press(Plat::kKeyReturn);
        ASSERT_NE(m_app->m_board, nullptr) << "Enter did not continue from the title";
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    // A player enrolled and made current with keys alone, back on the main menu.
    void EnrolByKeys(const std::string& name)
    {
        PressButton("MM_B_ENROL");
        if (State() == BoardState::ProfileSelect)
            PressButton("PR_B_NEW");
        ASSERT_EQ(State(), BoardState::ProfileNew);
        Type(name);
        Press(Plat::kKeyReturn);
        ASSERT_EQ(State(), BoardState::ProfileSelect);
        PressButton("PR_B_ACCEPT");
        ASSERT_EQ(State(), BoardState::MainMenu);
    }
    void ExpectTheMouseNeverMoved()
    {
        EXPECT_EQ(Data().ui.in.pointerX, 0);
        EXPECT_EQ(Data().ui.in.pointerY, 0);
    }
};

// Title, enrolment, DAILY EXAM, its four tests (buttons by Tab and Enter, numbered answers by
// their number keys, the rest with the arrows, words typed), its results and chart, and home,
// graded as a mouse player's exam with the same answers would be.
TEST_F(KeyboardStories, AWholeDailyExamWithKeysAlone)
{
    m_input = QvTest::InputWay::NumberKeys;
    StartByKeys();
    EnrolByKeys("ada");
    PressButton("MM_B_DAILYEXAM");
    ASSERT_EQ(State(), BoardState::DailyExam);
    const auto tests = Data().exam.tests;
    PressButton("DE_B_STARTEXAM");
    int sum = 0;
    for (int step = 0; step < Vel::kExamTests; ++step) {
        SCOPED_TRACE(Vel::DefOf(tests[size_t(step)]).stem);
        ASSERT_EQ(State(), BoardState::Instructions);
        StartFromInstructions();
        AnswerRight();
        AnswerWrong();
        AnswerRight();
        TimeRunsOut();
        sum += Vel::Grade(static_cast<int>(tests[size_t(step)]), 2, 1);
        EXPECT_EQ(Data().exam.grades[size_t(step)], Vel::Grade(static_cast<int>(tests[size_t(step)]), 2, 1));
    }
    ASSERT_EQ(State(), BoardState::DailyExamResults);
    EXPECT_EQ(Data().results.grade, sum / Vel::kExamTests);
    PressButton("DER_B_CONTINUE");
    ASSERT_EQ(State(), BoardState::ChartView);
    PressButton("CHART_B_DONE");
    ASSERT_EQ(State(), BoardState::MainMenu);
    ExpectTheMouseNeverMoved();
}

struct KeyedPractice {
    TestId test;
    QvTest::InputWay way;
};

class KeyedPracticeStory : public KeyboardStories, public ::testing::WithParamInterface<KeyedPractice> {};

// PRACTICE, the category, the test, its rules, one right and one wrong answer, the results, the
// chart and home, all with keys. The multiple-choice tests are answered by number keys; the grids
// (NUMBER GRID, CARD COUNT, ABC ORDER, FIND PAIRS, FIND A FACE) with the arrows and Enter.
TEST_P(KeyedPracticeStory, OnePracticeWithKeysAlone)
{
    const TestId t = GetParam().test;
    m_input = GetParam().way;
    StartByKeys();
    EnrolByKeys("ada");
    for (auto& access : D().players.file.players[size_t(Players().currentPlayer)].testAccess)
        access.locked = 0;

    PressButton("MM_B_PRACTICE");
    ASSERT_NO_FATAL_FAILURE(PracticeOneRightOneWrong(t));

    PressButton("RS_B_CONTINUE");
    ASSERT_EQ(State(), BoardState::ChartView);
    PressButton("CHART_B_DONE");
    ASSERT_EQ(State(), BoardState::PracticeSelect);
    PressButton("PS_B_BACK");
    EXPECT_EQ(State(), BoardState::MainMenu);
    ExpectTheMouseNeverMoved();
}

using W = QvTest::InputWay;
INSTANTIATE_TEST_SUITE_P(
    EveryTest, KeyedPracticeStory,
    ::testing::Values(KeyedPractice{TestId::Language1, W::NumberKeys}, KeyedPractice{TestId::Memory1, W::NumberKeys},
                      KeyedPractice{TestId::Math1, W::NumberKeys}, KeyedPractice{TestId::Analysis1, W::NumberKeys},
                      KeyedPractice{TestId::Language2, W::NumberKeys}, KeyedPractice{TestId::Memory2, W::NumberKeys},
                      KeyedPractice{TestId::Math2, W::NumberKeys}, KeyedPractice{TestId::Analysis2, W::Arrows},
                      KeyedPractice{TestId::Language3, W::NumberKeys}, KeyedPractice{TestId::Memory3, W::NumberKeys},
                      KeyedPractice{TestId::Math3, W::Arrows}, KeyedPractice{TestId::Analysis3, W::Arrows},
                      KeyedPractice{TestId::Language4, W::Arrows}, KeyedPractice{TestId::Memory4, W::Arrows},
                      KeyedPractice{TestId::Math4, W::NumberKeys}, KeyedPractice{TestId::Analysis4, W::NumberKeys}),
    [](const ::testing::TestParamInfo<KeyedPractice>& info) { return std::string(Vel::DefOf(info.param.test).stem); });

// A mouse player's practice, with the keys a mouse player uses (typing, Enter on a form and a
// typed answer, Escape to the game menu and back): no step ever shows the focus.
TEST_F(KeyboardStories, AMousePlayerNeverSeesTheFocus)
{
    m_expectNoFocus = true;
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), BoardState::MainMenu);
    for (auto& access : D().players.file.players[size_t(Players().currentPlayer)].testAccess)
        access.locked = 0;
    ClickKey("MM_B_PRACTICE");
    ClickKey("PS_B_LANGUAGE");
    ClickKey("PLAN_B_LANGUAGE1");
    StartFromInstructions();
    AnswerRight();
    AnswerWrong();
    Press(Plat::kKeyEscape);
    ASSERT_EQ(State(), BoardState::GameMenu);
    Press(Plat::kKeyEscape);
    ASSERT_EQ(State(), BoardState::Language1);
    TimeRunsOut();
    ASSERT_EQ(State(), BoardState::Results);
    ClickKey("RS_B_CONTINUE");
    ClickKey("CHART_B_DONE");
    ASSERT_EQ(State(), BoardState::PracticeSelect);
}

// Keys, then the mouse: the ring goes at the first move, and a click lands where the pointer
// is, not on the button the keys had focused.
TEST_F(KeyboardStories, TheMouseTakesOverFromTheKeys)
{
    StartGame();
    Press(Plat::kKeyTab);
    Press(Plat::kKeyTab);
    ASSERT_TRUE(Data().ui.focusShown);
    ASSERT_EQ(Data().ui.Focused(Vel::LayoutId::MainMenu), 1);
    const Vel::LayoutItem& first = Data().ui.Button(Vel::LayoutId::MainMenu, 0);
    const int x = (first.left + first.right) / 2;
    const int y = (first.top + first.bottom) / 2;
    // The pointer moves to the first button, and a click there opens the first button's screen.
    Plat::Event move = QvTest::GameTestApp::Event(Plat::EventType::MouseMove);
    move.x = x;
    move.y = y;
    m_app->m_null->Inject(move);
    StepWithInput();
    EXPECT_FALSE(Data().ui.focusShown);
    EXPECT_EQ(Data().ui.Hovered(Vel::LayoutId::MainMenu), 0);
    // Keys again, then a click without moving: it is the pointer's button that acts.
    Press(Plat::kKeyDown);
    ASSERT_TRUE(Data().ui.focusShown);
    for (Plat::EventType type : {Plat::EventType::MouseDown, Plat::EventType::MouseUp}) {
        Plat::Event e = QvTest::GameTestApp::Event(type);
        e.x = x;
        e.y = y;
        m_app->m_null->Inject(e);
    }
    StepWithInput();
    EXPECT_FALSE(Data().ui.focusShown);
    EXPECT_EQ(State(), BoardState::ProfileNew) << "the daily exam's button, with no player yet";
}

// From typing, Up or Down shows the focus on the nearest button that way from the field, not
// on the screen's first button (MENU); Enter then presses it.
TEST_F(KeyboardStories, FromATextFieldTheArrowsGoToTheNearestButton)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    for (auto& access : D().players.file.players[size_t(Players().currentPlayer)].testAccess)
        access.locked = 0;
    Start(TestId::Language1);
    ASSERT_GT(Data().ui.textFieldCount, 0);
    Type("QZ");
    const Vel::TextField& field = Data().ui.textFields[size_t(Data().ui.currentTextField)];
    const int fieldMiddle = field.x + field.width * Vel::kFieldUnitPixels / 2;
    Press(Plat::kKeyDown);
    ASSERT_TRUE(Data().ui.focusPlaced);
    const Vel::Ui& ui = Data().ui;
    const int focused = ui.Focused(ui.focusLayout);
    ASSERT_GE(focused, 0);
    ASSERT_LT(focused, ui.ButtonCount(ui.focusLayout));
    const Vel::LayoutItem& button = ui.Button(ui.focusLayout, focused);
    EXPECT_NE(button.textIndex, ui.Button(ui.focusLayout, 0).textIndex) << "not MENU, the first button";
    EXPECT_GT(button.top, field.y - 64) << "below the field";
    // Nearer the field's middle than MENU is.
    const Vel::LayoutItem& menu = ui.Button(ui.focusLayout, 0);
    EXPECT_LT(std::abs((button.left + button.right) / 2 - fieldMiddle), std::abs((menu.left + menu.right) / 2 - fieldMiddle));
}

// The options by keys: the focus starts on the music slider; Left and Right move the focused
// slider in eighths from wherever it stands (and only the arrows across it: Down leaves it), Enter
// ticks a box, and what the keys set is what the next start reads back.
TEST_F(KeyboardStories, TheOptionsVolumesAndBoxesByKeysSurviveARestart)
{
    StartGame();
    Enrol("ada");
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), BoardState::MainMenu);
    const auto player = [&]() -> const Vel::PlayerProfile& {
        return Players().players[size_t(Players().currentPlayer)];
    };
    const double music = player().musicVolume;
    const double sound = player().sfxVolume;
    const uint8_t voice = player().voice;
    PressButton("MM_B_OPTIONS");
    ASSERT_EQ(State(), BoardState::Options);
    ASSERT_EQ(Data().ui.Focused(Vel::LayoutId::Options), 0) << "the music slider first";
    Press(Plat::kKeyRight); // from 0.8: up to the next eighth, 7/8
    EXPECT_DOUBLE_EQ(player().musicVolume, 7.0 / 8);
    Press(Plat::kKeyRight);
    Press(Plat::kKeyRight); // no further than the top
    EXPECT_DOUBLE_EQ(player().musicVolume, 1.0);
    EXPECT_EQ(Data().ui.Focused(Vel::LayoutId::Options), 0) << "the arrows across a slider keep the focus";
    Press(Plat::kKeyDown);
    ASSERT_EQ(Data().ui.Focused(Vel::LayoutId::Options), 1) << "the sound slider below";
    for (int i = 0; i < 9; ++i)
        Press(Plat::kKeyLeft); // from 0.8: down to 6/8, then on to silence and no further
    EXPECT_DOUBLE_EQ(player().sfxVolume, 0.0);
    EXPECT_EQ(player().musicVolume, 1.0) << "the other slider untouched";
    Press(Plat::kKeyTab);
    Press(Plat::kKeyReturn); // the voice's box
    EXPECT_NE(player().voice, voice);
    PressButton("OP_B_BACK");
    ASSERT_EQ(State(), BoardState::MainMenu);
    Quit();
    Restart();
    EXPECT_DOUBLE_EQ(player().musicVolume, 1.0);
    EXPECT_DOUBLE_EQ(player().sfxVolume, 0.0);
    EXPECT_NE(player().voice, voice);
    EXPECT_NE(music, 1.0);
    EXPECT_NE(sound, 0.0);
}

// Where the owl stands in front, its balloon is the focus's last stop: a press there finishes the
// text being typed, and the next press pages on, as clicks on the balloon do.
TEST_F(KeyboardStories, APressOnTheOwlsBalloonFinishesItsTextThenPagesOn)
{
    StartGame();
    const Vel::OwlClass& owl = Data().owl.owl;
    ASSERT_GT(owl.queueCount, owl.queueNext) << "a greeting of more than one page";
    Press(Plat::kKeyTab);        // shows the focus, on the first button
    PressShifted(Plat::kKeyTab); // back round to the last stop
    const Vel::Rect text = owl.TextBox();
    ASSERT_TRUE(FocusAt(text.x - 6, text.y - 6));
    ASSERT_TRUE(owl.IsTalking());
    const std::string first = OwlText();
    Press(Plat::kKeyReturn);
    EXPECT_FALSE(owl.IsTalking());
    EXPECT_EQ(OwlText(), first);
    EXPECT_EQ(State(), BoardState::MainMenu);
    Press(Plat::kKeyReturn);
    EXPECT_NE(OwlText(), first) << "the next page";
    EXPECT_EQ(State(), BoardState::MainMenu);
}

// The ring on every target of the main menu, the choice of a category, a plan, the options, the
// quit question, a multiple-choice test and the pairs' grid: its dark band against the pixels on
// either side of it (the light edges are its own) is at least 3:1 all round.
TEST_F(KeyboardStories, TheFocusRingStandsOutOnEveryTarget)
{
    double lowest = 21;
    std::string where;
    const auto measure = [&](const std::string& screen) {
        const Vel::Ui& ui = Data().ui;
        ASSERT_TRUE(ui.focusPlaced) << screen;
        const Vel::MemoryImage& image = *m_app->GetScreenImage();
        const auto at = [&](int x, int y) {
            const uint32_t p = image.GetBits()[size_t(y) * size_t(image.GetWidth()) + size_t(x)];
            return Vel::Rgb8{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
        };
        const auto inside = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight();
        };
        // Around the box: the dark band 5 pixels out, the neighbours 8 out and 2 out.
        const auto check = [&](int darkX, int darkY, int outX, int outY, int inX, int inY) {
            if (!inside(darkX, darkY))
                return;
            for (const auto& [x, y] : {std::pair{outX, outY}, std::pair{inX, inY}}) {
                if (!inside(x, y))
                    continue;
                const double ratio = Vel::ContrastRatio(at(darkX, darkY), at(x, y));
                if (ratio < lowest) {
                    lowest = ratio;
                    where = screen + " at " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        };
        const int l = ui.focusLeft, t = ui.focusTop, r = ui.focusRight, b = ui.focusBottom;
        // Along the sides, short of the corners, where the inner neighbour would be the ring.
        for (int x = l - 1; x <= r + 1; x += 3) {
            check(x, t - 5, x, t - 8, x, t - 2);
            check(x, b + 5, x, b + 8, x, b + 2);
        }
        for (int y = t - 1; y <= b + 1; y += 3) {
            check(l - 5, y, l - 8, y, l - 2, y);
            check(r + 5, y, r + 8, y, r + 2, y);
        }
    };
    // Every target of the screen in turn, with Tab.
    const auto everyTarget = [&](const std::string& screen) {
        Press(Plat::kKeyTab);
        const int first = Data().ui.Focused(Data().ui.focusLayout);
        for (int i = 0; i < 40; ++i) {
            measure(screen);
            Press(Plat::kKeyTab);
            if (Data().ui.Focused(Data().ui.focusLayout) == first)
                break;
        }
    };
    StartGame();
    everyTarget("main menu");
    ClickKey("MM_B_QUIT");
    everyTarget("quit question");
    ClickKey("DLG_B_NO");
    ClickKey("MM_B_OPTIONS");
    everyTarget("options");
    ClickKey("OP_B_BACK");
    Enrol("ada");
    Press(Plat::kKeyReturn);
    ClickKey("MM_B_PRACTICE");
    everyTarget("practice");
    ClickKey("PS_B_MATH");
    everyTarget("math plan");
    for (auto& access : D().players.file.players[size_t(Players().currentPlayer)].testAccess)
        access.locked = 0;
    Start(TestId::Math1);
    everyTarget("quick sums");
    auto ctx = Ctx();
    Vel::BuildMainMenu(ctx);
    Tick();
    Start(TestId::Analysis3);
    everyTarget("find pairs");
    EXPECT_GE(lowest, 3.0) << "lowest on the " << where;
}

} // namespace
