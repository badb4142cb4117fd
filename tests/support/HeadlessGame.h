// The real application on the null back end, ticked by hand: no window, no sound card, no real
// time, no loading thread and no quitting of the process. For programs outside the test
// harness (the benchmarks, the real-play checker) that drive the game themselves.
#pragma once

#include "game/shell/GameApp.h"
#include "platform/null/NullBackend.h"

#include <memory>

namespace QvTest {

class HeadlessGame : public Vel::GameApp {
public:
    HeadlessGame()
    {
        auto backend = std::make_unique<Plat::NullBackend>();
        backend->m_echoMessages = false;
        SetBackend(std::move(backend));
        SetCommandLine("quorvane");
        m_findDataFolder = false; // the caller has changed into the data folder
        m_autoStartLoadingThread = false;
    }
    void QuitNow() override {}
};

} // namespace QvTest
