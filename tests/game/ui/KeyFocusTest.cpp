// The keyboard focus of the screen kit: where each key moves it among a screen's targets, and
// how a press becomes the click every screen's own hit test already reads.
#include "tests/support/UiFixture.h"

#include <vector>

namespace {

using Vel::LayoutId;
using Vel::NavKey;
using Vel::ScreenArea;

// 100 x 50 boxes with their top-left corners at the given points.
std::vector<ScreenArea> Boxes(std::initializer_list<std::pair<int, int>> corners)
{
    std::vector<ScreenArea> boxes;
    for (const auto& [x, y] : corners)
        boxes.push_back({x, y, x + 100, y + 50});
    return boxes;
}

TEST(MoveFocusTest, TabWalksInOrderAndArrowsGoToTheNeighbourThatWay)
{
    const auto column = Boxes({{0, 0}, {0, 100}, {0, 200}, {0, 300}});
    // 0 1
    // 2 3
    const auto grid = Boxes({{0, 0}, {200, 0}, {0, 100}, {200, 100}});
    // A row whose middle box stands a little lower, as captions of unequal height leave them.
    const auto row = Boxes({{0, 0}, {150, 10}, {300, 0}});
    const struct {
        const char* what;
        const std::vector<ScreenArea>& boxes;
        int from;
        NavKey key;
        int to;
    } cases[] = {
        {"nothing focused: any key to the first", column, -1, NavKey::Down, 0},
        {"nothing focused: Shift+Tab to the first too", column, -1, NavKey::Previous, 0},
        {"a focus past the end starts again", column, 7, NavKey::Next, 0},
        {"Tab", column, 1, NavKey::Next, 2},
        {"Tab wraps", column, 3, NavKey::Next, 0},
        {"Shift+Tab wraps", column, 0, NavKey::Previous, 3},
        {"down a column", column, 1, NavKey::Down, 2},
        {"up a column", column, 2, NavKey::Up, 1},
        {"down from the bottom wraps to the top", column, 3, NavKey::Down, 0},
        {"up from the top wraps to the bottom", column, 0, NavKey::Up, 3},
        {"right in a column: on in order", column, 1, NavKey::Right, 2},
        {"left in a column: back in order", column, 1, NavKey::Left, 0},
        {"grid right", grid, 0, NavKey::Right, 1},
        {"grid down: below, not the nearer diagonal", grid, 0, NavKey::Down, 2},
        {"grid left", grid, 3, NavKey::Left, 2},
        {"grid up", grid, 3, NavKey::Up, 1},
        {"grid right at the edge: the next row's first", grid, 1, NavKey::Right, 2},
        {"row right over an uneven middle", row, 0, NavKey::Right, 1},
        {"row right again", row, 1, NavKey::Right, 2},
        {"row left", row, 2, NavKey::Left, 1},
        {"a press does not move", grid, 2, NavKey::Press, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vel::MoveFocus(c.boxes, c.from, c.key), c.to) << c.what;
    EXPECT_EQ(Vel::MoveFocus({}, -1, NavKey::Next), -1) << "nothing to focus";
}

// Two buttons of 100 x 50 at (100, 100) and (100, 200) on the report card's layout.
class KeyFocusTest : public QvTest::UiFixture {
protected:
    void SetUp() override
    {
        QvTest::UiFixture::SetUp();
        AddText("T_B_FIRST,100,100,FIRST");
        AddText("T_B_SECOND,100,200,SECOND");
        Vel::ClearButtons(m_ui, LayoutId::ReportCard);
        for (const char* key : {"T_B_FIRST", "T_B_SECOND"})
            Vel::AddButton(m_ui, *m_texts, LayoutId::ReportCard, Vel::TextFont::Menu1, key, Vel::ButtonStyle::Button1);
        // The real pointer, far from both.
        m_ui.in.mouseX = m_ui.in.pointerX = 600;
        m_ui.in.mouseY = m_ui.in.pointerY = 500;
    }
    void Step(const Vel::KeyTargets& own = {})
    {
        Vel::FocusStep(m_ui, LayoutId::ReportCard, own, true);
        Vel::HitTestButtons(m_ui);
    }
    int Focused() const { return m_ui.Focused(LayoutId::ReportCard); }
    int Hovered() const { return m_ui.Hovered(LayoutId::ReportCard); }
};

TEST_F(KeyFocusTest, WithoutKeysNothingChangesForTheMouse)
{
    Step();
    EXPECT_FALSE(m_ui.focusShown);
    EXPECT_FALSE(m_ui.focusPlaced);
    EXPECT_EQ(m_ui.in.mouseX, 600);
    EXPECT_EQ(Hovered(), -1);
    EXPECT_EQ(m_ui.in.clickCount, 0);
}

TEST_F(KeyFocusTest, TheFirstKeyShowsTheFocusThenKeysMoveItAndAPressClicksThere)
{
    Vel::QueueNavKey(m_ui, NavKey::Next);
    Step();
    EXPECT_TRUE(m_ui.focusShown);
    EXPECT_EQ(Focused(), 0) << "the first key shows the first button, it does not skip it";
    EXPECT_EQ(Hovered(), 0) << "the hit test finds the focused button";
    EXPECT_EQ(m_ui.in.clickCount, 0);
    EXPECT_EQ(m_ui.focusTop, 100);

    Vel::QueueNavKey(m_ui, NavKey::Down);
    Step();
    EXPECT_EQ(Focused(), 1);
    EXPECT_EQ(Hovered(), 1);
    EXPECT_EQ(m_ui.focusTop, 200);

    // A press, then a key that must wait for the screen the press leads to.
    Vel::QueueNavKey(m_ui, NavKey::Press);
    Vel::QueueNavKey(m_ui, NavKey::Up);
    Step();
    EXPECT_EQ(m_ui.in.clickCount, 1);
    EXPECT_TRUE(m_ui.in.releasePending) << "dropped after this tick if no screen takes it";
    EXPECT_EQ(Hovered(), 1);
    EXPECT_EQ(Focused(), 1);
    ASSERT_EQ(m_ui.in.navKeyCount, 1);

    // The mouse moves: the focus hides and the hit test reads the real pointer again.
    m_ui.in.clickCount = 0;
    Vel::HideFocus(m_ui);
    Step();
    EXPECT_FALSE(m_ui.focusShown);
    EXPECT_EQ(m_ui.in.mouseX, 600);
    EXPECT_EQ(Hovered(), -1);
}

TEST_F(KeyFocusTest, APressWhileTheFocusIsHiddenOnlyShowsIt)
{
    Vel::QueueNavKey(m_ui, NavKey::Next); // shows the first
    Step();
    Vel::QueueNavKey(m_ui, NavKey::Next);
    Step();
    ASSERT_EQ(Focused(), 1);
    Vel::HideFocus(m_ui);
    Vel::QueueNavKey(m_ui, NavKey::Press);
    Step();
    EXPECT_EQ(m_ui.in.clickCount, 0) << "an unseen focus is never pressed";
    EXPECT_TRUE(m_ui.focusShown);
    EXPECT_EQ(Focused(), 1);
}

TEST_F(KeyFocusTest, NumberKeysPickNumberedTargetsAndNothingElse)
{
    Vel::KeyTargets boxes;
    for (int i = 0; i < 4; ++i)
        boxes.Add({300 + 120 * i, 400, 400 + 120 * i, 450}, 310 + 120 * i, 410);
    const struct {
        bool numbered;
        int number;
        int clickedX; // -1: no click
    } cases[] = {
        {true, 1, 310}, {true, 3, 550}, {true, 4, 670},
        {true, 5, -1},  // only four
        {false, 2, -1}, // boxes in an order, not numbered
    };
    for (const auto& c : cases) {
        m_ui.in = {};
        m_ui.focusShown = false;
        boxes.numbered = c.numbered;
        Vel::QueueNavKey(m_ui, NavKey(static_cast<int>(NavKey::Choice1) + c.number - 1));
        Step(boxes);
        EXPECT_TRUE(m_ui.focusShown);
        if (c.clickedX < 0) {
            EXPECT_EQ(m_ui.in.clickCount, 0) << c.number;
            continue;
        }
        EXPECT_EQ(m_ui.in.clickCount, 1) << c.number;
        EXPECT_EQ(m_ui.in.mouseX, c.clickedX) << "the target's own click point";
        EXPECT_EQ(m_ui.in.mouseY, 410);
        EXPECT_EQ(Focused(), c.number - 1);
        EXPECT_EQ(Hovered(), -1) << "a box is not a button";
    }
    // The buttons come after the screen's own targets: Tab from the fourth box is on the first.
    m_ui.in = {};
    ASSERT_EQ(Focused(), 3);
    Vel::QueueNavKey(m_ui, NavKey::Next);
    Step(boxes);
    EXPECT_EQ(Focused(), 4);
    EXPECT_EQ(Hovered(), 0);
}

TEST_F(KeyFocusTest, ANewSetOfButtonsFocusesItsFirst)
{
    Vel::QueueNavKey(m_ui, NavKey::Next);
    Step();
    Vel::QueueNavKey(m_ui, NavKey::Next);
    Step();
    ASSERT_EQ(Focused(), 1);
    Vel::ClearButtons(m_ui, LayoutId::ReportCard);
    Vel::AddButton(m_ui, *m_texts, LayoutId::ReportCard, Vel::TextFont::Menu1, "T_B_SECOND", Vel::ButtonStyle::Button1);
    Vel::FocusStep(m_ui, LayoutId::ReportCard, {}, false);
    EXPECT_EQ(Focused(), 0);
    EXPECT_EQ(m_ui.focusTop, 200);
}

} // namespace
