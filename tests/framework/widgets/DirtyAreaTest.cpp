// Repainting a part of the screen: a frame drawn from marked areas must be the frame a full
// repaint gives, it must leave everything outside the areas alone, and a whole-widget mark in
// the same frame takes precedence over an area.
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace {

// A backdrop with a moving square on it, like a screen with an animated figure.
class Stage : public Vel::Widget {
public:
    void Draw(Vel::Graphics* g) override
    {
        ++m_draws;
        // Stripes, so a pixel drawn from the wrong place shows.
        for (int x = 0; x < m_width; x += 4) {
            g->SetColor(Vel::Color(10 * (x % 20), 40, 90));
            g->FillRect(x, 0, 4, m_height);
        }
        g->SetColor(Vel::Color(250, 200, 0));
        g->FillRect(Square());
    }
    Vel::Rect Square() const { return Vel::Rect(m_squareX, m_squareY, 8, 8); }
    // Moves the square and marks its old and new places only.
    void MoveSquare(int x, int y)
    {
        const Vel::Rect before = Square();
        m_squareX = x;
        m_squareY = y;
        MarkDirtyRect(before.Union(Square()));
    }
    int m_squareX = 4;
    int m_squareY = 4;
    int m_draws = 0;
};

// Half-transparent glass in front of part of the stage: it must be drawn over a repainted area
// again, or the area would show the stage bare.
class Glass : public Vel::Widget {
public:
    Glass() { m_hasAlpha = true; }
    void Draw(Vel::Graphics* g) override
    {
        ++m_draws;
        g->SetColor(Vel::Color(255, 255, 255, m_alpha));
        g->FillRect(0, 0, m_width, m_height);
    }
    int m_alpha = 96;
    int m_draws = 0;
};

class DirtyAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_screen.Create(64, 48));
        m_manager.SetScreenImage(&m_screen);
        m_stage.Resize(0, 0, 64, 48);
        m_glass.Resize(20, 10, 30, 20);
        m_manager.AddWidget(&m_stage);
        m_manager.AddWidget(&m_glass);
        m_manager.DrawScreen();
        m_stage.m_draws = m_glass.m_draws = 0;
    }
    void TearDown() override { m_manager.RemoveAllWidgets(); }

    std::vector<uint32_t> Pixels() const
    {
        return {m_screen.GetBits(), m_screen.GetBits() + size_t(64 * 48)};
    }
    // The screen as a full repaint makes it, leaving the screen as it found it.
    std::vector<uint32_t> FullRepaint()
    {
        const std::vector<uint32_t> shown = Pixels();
        m_manager.MarkAllDirty();
        m_manager.DrawScreen();
        std::vector<uint32_t> full = Pixels();
        std::copy(shown.begin(), shown.end(), m_screen.GetBits());
        return full;
    }
    // Pixels outside `area` that differ between two frames.
    static int ChangedOutside(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const Vel::Rect& area)
    {
        int changed = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (!area.Contains(x, y) && a[size_t(y * 64 + x)] != b[size_t(y * 64 + x)])
                    ++changed;
        return changed;
    }

    Vel::MemoryImage m_screen;
    Vel::WidgetManager m_manager;
    Stage m_stage;
    Glass m_glass;
};

TEST_F(DirtyAreaTest, AnAreaFrameIsAFullRepaintAndTouchesNothingElse)
{
    // Across the glass's edge, under it, out of it, off the screen's edge and back.
    const struct {
        int x, y;
    } moves[] = {{10, 6}, {18, 12}, {30, 20}, {46, 26}, {60, 44}, {3, 3}};
    for (const auto& m : moves) {
        const Vel::Rect before = m_stage.Square();
        const std::vector<uint32_t> previous = Pixels();
        m_stage.MoveSquare(m.x, m.y);
        const Vel::Rect area = before.Union(m_stage.Square()).Intersection(Vel::Rect(0, 0, 64, 48));
        EXPECT_EQ(m_manager.GetDirtyArea(), area); // cut to the stage, which is the screen
        ASSERT_TRUE(m_manager.DrawScreen());
        EXPECT_EQ(m_manager.GetDrawnArea(), area) << m.x << "," << m.y;
        EXPECT_EQ(ChangedOutside(previous, Pixels(), area), 0) << m.x << "," << m.y;
        EXPECT_TRUE(Pixels() == FullRepaint()) << "square at " << m.x << "," << m.y;
    }
    // The glass was drawn again only when the square's area reached under it.
    EXPECT_EQ(m_stage.m_draws, 6 + 6); // each move, and each full repaint
    EXPECT_EQ(m_glass.m_draws, 5 + 6);
}

TEST_F(DirtyAreaTest, AreasOfOneFrameAreJoinedAndDrawnOnce)
{
    m_stage.MoveSquare(10, 4);
    m_stage.MoveSquare(40, 30); // before any draw: the first new place must go as well
    ASSERT_TRUE(m_manager.DrawScreen());
    EXPECT_EQ(m_stage.m_draws, 1);
    EXPECT_EQ(m_manager.GetDrawnArea(), Vel::Rect(4, 4, 44, 34));
    EXPECT_TRUE(Pixels() == FullRepaint());
    // Nothing marked since: nothing drawn.
    m_stage.m_draws = 0;
    EXPECT_FALSE(m_manager.DrawScreen());
    EXPECT_TRUE(m_manager.GetDrawnArea().IsEmpty());
    EXPECT_EQ(m_stage.m_draws, 0);
}

TEST_F(DirtyAreaTest, AWholeMarkInTheSameFrameWins)
{
    const std::vector<uint32_t> previous = Pixels();
    m_stage.MoveSquare(12, 30);
    // The stage is marked whole in the same frame (a screen change): it is drawn once, whole,
    // and everything in front of it follows.
    m_stage.m_squareY = 32;
    m_stage.MarkDirty();
    ASSERT_TRUE(m_manager.DrawScreen());
    EXPECT_EQ(m_stage.m_draws, 1);
    EXPECT_EQ(m_manager.GetDrawnArea(), Vel::Rect(0, 0, 64, 48));
    EXPECT_GT(ChangedOutside(previous, Pixels(), Vel::Rect(12, 30, 8, 8)), 0);
    EXPECT_TRUE(Pixels() == FullRepaint());

    // A whole mark of a widget that does not cover the area leaves the area to be drawn too.
    m_stage.m_draws = m_glass.m_draws = 0;
    m_stage.MoveSquare(2, 38);
    m_glass.m_hasAlpha = false;
    m_glass.m_alpha = 255;
    m_glass.MarkDirty();
    ASSERT_TRUE(m_manager.DrawScreen());
    EXPECT_EQ(m_stage.m_draws, 1);
    EXPECT_EQ(m_glass.m_draws, 1);
    EXPECT_EQ(m_manager.GetDrawnArea(), Vel::Rect(2, 10, 48, 36));
    EXPECT_TRUE(Pixels() == FullRepaint());
}

TEST_F(DirtyAreaTest, AChildsAreaIsInScreenPixelsAndCutToTheChild)
{
    Vel::WidgetManager manager;
    Vel::MemoryImage screen;
    ASSERT_TRUE(screen.Create(64, 48));
    manager.SetScreenImage(&screen);
    Stage parent;
    Stage child;
    parent.Resize(10, 10, 40, 30);
    child.Resize(5, 6, 20, 10);
    manager.AddWidget(&parent);
    parent.AddWidget(&child);
    manager.DrawScreen();
    child.MarkDirtyRect(Vel::Rect(-3, 2, 10, 40));
    EXPECT_EQ(manager.GetDirtyArea(), Vel::Rect(15, 18, 7, 8));
    EXPECT_TRUE(manager.DrawScreen());
    EXPECT_EQ(manager.GetDrawnArea(), Vel::Rect(15, 18, 7, 8));
    manager.RemoveAllWidgets(false, true);
}

} // namespace
