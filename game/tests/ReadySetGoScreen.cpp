// READY, SET, GO!: the count-down before a test, a word and a beep a second, under the test's
// title and beside its owl, with a ring of dots that fills as each second passes.
#include "game/tests/ReadySetGoScreen.h"

#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/core/Constants.h"
#include "game/tests/PlayScreen.h"
#include "game/tests/TestSession.h"
#include "game/ui/ScreenKit.h"

#include <algorithm>
#include <cmath>

namespace Vel {
namespace {

constexpr int kReadySteps = 3; // ready, set, go
constexpr int kWordBaseline = 320;
constexpr int kRingCentreX = 400;
constexpr int kRingCentreY = 306;
constexpr int kRingRadius = 150;
constexpr int kRingDots = 24;
constexpr Color kDotLit(28, 56, 150);
constexpr Color kDotUnlit(184, 196, 218);

// A dot of the ring: a small rounded square centred on (x, y).
void DrawDot(Graphics& g, int x, int y)
{
    g.FillRect(x - 6, y - 4, 12, 8);
    g.FillRect(x - 4, y - 6, 8, 12);
}

} // namespace

int LitRingDots(int ticksIntoStep)
{
    // A step lasts just over a second: the ring is full at its last tick.
    const int ticks = std::clamp(ticksIntoStep, 0, kTicksPerSecond);
    return std::min(kRingDots, 1 + ticks * kRingDots / kTicksPerSecond);
}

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
    DrawTestHeader(d, g);
    DrawQuietOwl(g);
    const int lit = LitRingDots(d.updateCount - d.session.lastSecondTick);
    for (int i = 0; i < kRingDots; ++i) {
        // Clockwise from the top, as a clock's hand goes.
        const double angle = 2.0 * 3.14159265358979 * i / kRingDots;
        const int x = kRingCentreX + int(std::lround(kRingRadius * std::sin(angle)));
        const int y = kRingCentreY - int(std::lround(kRingRadius * std::cos(angle)));
        g.SetColor(i < lit ? kDotLit : kDotUnlit);
        DrawDot(g, x, y);
    }
    const FixedTextIndices& f = d.texts.fixed;
    const int step = d.session.readyCount;
    DrawBetweenWord(g, TextAt(d.texts, step == 0 ? f.ready : step == 1 ? f.set : f.go), kWordBaseline);
}

} // namespace Vel
