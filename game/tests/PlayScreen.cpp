// The frame every play state shares: background, banner, title and menu button, the owl where
// the test shows it, the test's own drawing from its play screen, the clock and the mark.
#include "game/tests/PlayScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/RelaxedPractice.h"
#include "game/tests/TestScreens.h"
#include "game/owl/OwlClass.h"
#include "game/ui/ScreenKit.h"

#include <string>

namespace Vel {
namespace {

// The clock's right edge and baseline; the text's width is taken off the right edge, so a
// 60-pixel-wide time starts at x 725, and the relaxed tag uses the same anchor to stand where the
// clock would.
constexpr int kClockRight = 785;
constexpr int kClockBaseline = 50;
// The panel behind a between-word is white at alpha 170 of 255; kPanelPad goes on each side of the
// word and half of it above and below.
constexpr Color kPanel(255, 255, 255, 170);
constexpr int kPanelPad = 24;

} // namespace

// The FINISH step runs first: when it has ended the test, the test's own tick must not act on the
// screen that replaced it.
void PlayTick(BoardCtx& ctx)
{
    if (RelaxedFinishStep(ctx))
        return;
    // A state with no play screen, or a play screen without a tick, does nothing here.
    if (const PlayScreen* play = PlayScreenOf(StateOf(ctx.d)); play && play->tick)
        play->tick(ctx);
}

void DrawPlayScreen(const BoardData& d, Graphics& g)
{
    // The order is the stacking order: the background, then the owl, the test's drawing, the
    // clock, and last the mark over everything.
    DrawTestBackground(d, g);
    const BoardState state = StateOf(d);
    const PlayScreen* play = PlayScreenOf(state);
    if (InfoOf(state).showsOwl)
        d.owl.owl.Draw(&g, d.texts.language);
    if (play && play->draw)
        play->draw(d, g);
    if (d.session.relaxed) {
        // No clock runs: where the clock would stand, the words say so.
        if (Font* font = FontOf(TextFont::Menu3)) {
            const std::string& text = TextAt(d.texts, d.texts.fixed.relaxedTag);
            g.SetColor(Color(0, 0, 0));
            g.SetFont(font);
            g.DrawString(text, kClockRight - font->StringWidth(text), kClockBaseline);
        }
    } else if (Font* font = FontOf(TextFont::Menu2)) {
        const TimerClass& timer = d.session.timer;
        const std::string time = timer.FormatTime();
        // The clock turns red while the timer reports it is low.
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

void DrawTestHeader(const BoardData& d, Graphics& g)
{
    // Each image is drawn only when it is loaded, so a missing one leaves its part blank instead
    // of failing.
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    if (IMAGE_BANNER2)
        g.DrawImage(IMAGE_BANNER2, 0, 0);
    // Every test screen's first label is its title.
    if (d.ui.LabelCount(LayoutId::GameBoard) > 0)
        DrawLabel(g, d.ui, LayoutId::GameBoard, 0);
}

void DrawQuietOwl(Graphics& g)
{
    // The owl's layers are drawn face first and mouth last, each over the one before, at the owl's
    // fixed screen position.
    for (Image* layer : {IMAGE_HOOTLEFACE, IMAGE_HOOTLEHALO1, IMAGE_HOOTLEEYES1, IMAGE_HOOTLEMOUTH1})
        if (layer)
            g.DrawImage(layer, OwlClass::kScreenX, OwlClass::kScreenY);
}

void DrawBetweenWord(Graphics& g, const std::string& word, int baseline)
{
    Font* font = FontOf(TextFont::Menu1);
    if (!font)
        return;
    const int width = font->StringWidth(word);
    const int height = font->GetHeight();
    g.SetColor(kPanel);
    // Centred on x 400: a 200-pixel word gives left = 400 - 100 - 24 = 276 and a panel 248 wide,
    // ending at 524.
    const int left = 400 - width / 2 - kPanelPad;
    const int top = baseline - font->GetAscent() - kPanelPad / 2;
    g.FillRect(left, top, width + 2 * kPanelPad, height + kPanelPad);
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, font, word, 400, baseline);
}

} // namespace Vel
