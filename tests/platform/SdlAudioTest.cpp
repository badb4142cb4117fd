// The stand-in sound device of a machine without sound output: it pulls the mixer in real time,
// rests while the mixer says nothing playing would end by itself, and wakes when told.
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Whether `done` came true within `limit`.
template <typename Done>
bool Within(std::chrono::milliseconds limit, Done done)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(ClosedAudioDeviceTest, RestsUntilWokenAndCloses)
{
    // No sound server or driver named: unless this machine has a sound card, the device is
    // the stand-in.
    for (const char* name : {"SDL_AUDIODRIVER", "PULSE_SERVER", "AUDIODEV"})
        ::unsetenv(name);
    char folder[] = "/tmp/qv-audio-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    ::setenv("XDG_RUNTIME_DIR", folder, 1);
    std::unique_ptr<Plat::AudioDevice> device = Plat::CreateSdlAudioDevice();
    std::filesystem::remove_all(folder);
    if (!device->DiscardsOutput())
        GTEST_SKIP() << "this machine has sound output";

    std::atomic<int> pulls = 0;
    std::atomic<bool> rest = true;
    device->SetCallback([&](int16_t*, int frames) {
        EXPECT_GT(frames, 0);
        ++pulls;
        if (rest)
            device->MayRest();
    });
    ASSERT_TRUE(Within(5000ms, [&] { return pulls >= 1; }));
    // A pull comes every quarter second while it does not rest.
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(pulls, 1) << "pulled while resting";

    rest = false;
    device->Wake();
    EXPECT_TRUE(Within(5000ms, [&] { return pulls >= 3; })) << "a woken device pulls in time again";

    rest = true;
    ASSERT_TRUE(Within(5000ms, [&] { return pulls >= 4; }));
    // Closing a resting device returns (a hang here is the fault).
    device.reset();
}

} // namespace
