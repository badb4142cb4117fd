// READY, SET, GO!: the count-down before a test, a word and a beep a second.
#include "game/tests/ReadySetGoScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/core/Constants.h"
#include "game/tests/TestSession.h"
#include "game/ui/ScreenKit.h"

namespace Vel {
namespace {

constexpr int kReadySteps = 3; // ready, set, go

} // namespace

void ReadySetGoTick(BoardCtx& ctx)
{
    TestSession& s = ctx.d.session;
    if (ctx.d.updateCount - s.lastSecondTick > kTicksPerSecond) {
        s.lastSecondTick = ctx.d.updateCount;
        ++s.readyCount;
        if (s.readyCount == 1)
            ctx.host.PlaySound(SOUND_BEEP1);
        else if (s.readyCount == 2)
            ctx.host.PlaySound(SOUND_BEEP2);
    }
    if (s.readyCount >= kReadySteps)
        BuildTestScreen(ctx);
}

void DrawReadySetGo(const BoardData& d, Graphics& g)
{
    if (IMAGE_BKG_START_SCREEN)
        g.DrawImage(IMAGE_BKG_START_SCREEN, 0, 0);
    const FixedTextIndices& f = d.texts.fixed;
    const int step = d.session.readyCount;
    g.SetColor(Color(0, 0, 0));
    DrawCentred(g, FONT_MENU1, TextAt(d.texts, step == 0 ? f.ready : step == 1 ? f.set : f.go), 400, 300);
}

} // namespace Vel
