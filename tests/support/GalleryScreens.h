// The gallery's list of screens: gtest cases that each walk the real game to some screens and hand
// every one, by name, to a sink (the gallery saves them as pictures, the screen benchmark times
// their repaint), so both go over the same screens.
#pragma once

#include "tests/support/GameTestApp.h"

#include <functional>
#include <string>

namespace QvTest {

// Called with the screen's name ("title", or NN-StateName[-variant], NN the BoardState value) and
// the game showing it, its frame drawn; the game goes on to the next screen once it returns.
using ScreenSink = std::function<void(const std::string& name, GameTestApp& app)>;

// The sink for the screens reached from now on (none: they are walked past).
void SetScreenSink(ScreenSink sink);

} // namespace QvTest
