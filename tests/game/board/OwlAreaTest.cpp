// On the main menu the owl bobs, blinks and blinks its MORE for as long as the menu shows: those
// frames repaint the owl's own area, not the screen, and still equal a full repaint. A turn of
// its halo alone repaints the halo, not the whole owl.
#include "tests/support/Scenario.h"

#include "game/board/Board.h"

namespace {

using OwlAreaTest = QvTest::Scenario;

TEST_F(OwlAreaTest, TheBobbingOwlOnTheMainMenuRepaintsOnlyItsArea)
{
    StartGame();
    ASSERT_EQ(State(), Vel::BoardState::MainMenu);
    const Vel::OwlClass& owl = Data().owl.owl;
    Seconds(10); // the greeting typed out; MORE waits for a click
    ASSERT_TRUE(owl.active);
    ASSERT_EQ(owl.revealed, owl.textLength);

    Vel::WidgetManager* wm = m_app->GetWidgetManager();
    Vel::MemoryImage* screen = m_app->GetScreenImage();
    const Vel::Rect whole(0, 0, screen->GetWidth(), screen->GetHeight());
    // Everywhere the owl's body goes while it bobs (-19 to -13 pixels), and its balloon.
    Vel::Rect body;
    for (int bob = -19; bob <= -13; ++bob)
        body = body.Union(owl.PartsArea(bob));
    body = body.Intersection(whole);
    const Vel::Rect balloon = owl.BalloonArea(owl.Text(), Data().texts.language).Union(body).Intersection(whole);
    ASSERT_LT(body.width * body.height * 10, whole.width * whole.height);

    int frames = 0;
    int bodyFrames = 0;
    int smallMoreFrames = 0; // MORE blinking, repainted on its own
    int haloFrames = 0;      // the halo's turn alone
    for (int step = 0; step < 400; ++step) {
        const size_t pixels = size_t(whole.width) * size_t(whole.height);
        const std::vector<uint32_t> before(screen->GetBits(), screen->GetBits() + pixels);
        const bool moreBefore = owl.MoreShown();
        const int bobBefore = owl.BobOffset(), haloBefore = owl.haloFrame, eyesBefore = owl.eyeFrame;
        m_app->UpdateApp();
        if (wm->DrawScreen()) {
            ++frames;
            const Vel::Rect area = wm->GetDrawnArea();
            const bool moreBlinked = moreBefore != owl.MoreShown();
            EXPECT_TRUE((moreBlinked ? balloon : body).ContainsRect(area))
                << "step " << step << ": drawn " << area.x << "," << area.y << " " << area.width << "x" << area.height;
            bodyFrames += body.ContainsRect(area) ? 1 : 0;
            smallMoreFrames += moreBlinked && area.width * area.height * 20 < balloon.width * balloon.height ? 1 : 0;
            if (!moreBlinked && owl.BobOffset() == bobBefore && owl.eyeFrame == eyesBefore && owl.haloFrame != haloBefore) {
                ++haloFrames;
                EXPECT_LT(area.width * area.height * 4, body.width * body.height)
                    << "step " << step << ": the halo turned, drawn " << area.width << "x" << area.height;
            }
            int outside = 0;
            for (size_t i = 0; i < pixels; ++i)
                if (before[i] != screen->GetBits()[i] && !area.Contains(int(i) % whole.width, int(i) / whole.width))
                    ++outside;
            EXPECT_EQ(outside, 0) << "step " << step;
        }
        ExpectFullRepaint();
    }
    // Four seconds: a bob step every 6 ticks, most of which move the owl by a pixel.
    EXPECT_GT(frames, 30);
    EXPECT_GT(bodyFrames * 10, frames * 8) << bodyFrames << " of " << frames;
    // MORE blinks about once a second: the word alone is repainted, not the whole balloon.
    EXPECT_GE(smallMoreFrames, 2);
    EXPECT_GE(haloFrames, 3);
}

} // namespace
