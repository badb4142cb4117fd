// The frame every play state shares: background, banner, title and menu button, the owl where
// the test shows it, the test's own drawing from its play screen, the clock and the mark.
#include "game/tests/PlayScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/RelaxedPractice.h"
#include "game/tests/TestScreens.h"
#include "game/ui/ScreenKit.h"

#include <string>

namespace Vel {
namespace {

constexpr int kClockRight = 785;
constexpr int kClockBaseline = 50;
constexpr int kRelaxedRight = 600;
constexpr int kRelaxedBaseline = 46;

} // namespace

void PlayTick(BoardCtx& ctx)
{
    if (RelaxedFinishStep(ctx))
        return;
    if (const PlayScreen* play = PlayScreenOf(StateOf(ctx.d)); play && play->tick)
        play->tick(ctx);
}

void DrawPlayScreen(const BoardData& d, Graphics& g)
{
    DrawTestBackground(d, g);
    const BoardState state = StateOf(d);
    const PlayScreen* play = PlayScreenOf(state);
    if (InfoOf(state).showsOwl)
        d.owl.owl.Draw(&g, d.texts.language);
    if (play && play->draw)
        play->draw(d, g);
    if (d.session.relaxed) {
        // No clock runs: the banner says what kind of play this is, in the title's white, before
        // the banner's dots.
        if (Font* font = FontOf(TextFont::Menu3)) {
            const std::string& text = TextOf(d.texts, "PLAN_B_RELAXED");
            g.SetColor(Color(255, 255, 255));
            g.SetFont(font);
            g.DrawString(text, kRelaxedRight - font->StringWidth(text), kRelaxedBaseline);
        }
    } else if (Font* font = FontOf(TextFont::Menu2)) {
        const TimerClass& timer = d.session.timer;
        const std::string time = timer.FormatTime();
        g.SetColor(timer.IsLow() ? Color(255, 0, 0) : Color(0, 0, 0));
        g.SetFont(font);
        g.DrawString(time, kClockRight - font->StringWidth(time), kClockBaseline);
    }
    d.session.mark.Draw(&g);
}

void DrawTestBackground(const BoardData& d, Graphics& g)
{
    DrawStandardScreen(g, d.ui, LayoutId::GameBoard, IMAGE_BANNER2);
}

} // namespace Vel
