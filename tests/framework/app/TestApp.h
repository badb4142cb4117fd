// A headless application for the application and loop tests: the null back end with its virtual
// clock, recording sound and music stand-ins, private per-user folders, and a trace of ticks and
// draws.
#pragma once

#include "framework/app/AppBase.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "platform/null/NullBackend.h"
#include "platform/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace QvTest {

// Stands in for the sound manager without loading or playing anything: loads fail, no instance is
// created, and only the last SetVolume level and the number of SetCooperativeWindow calls are kept
// for tests to check.
class RecordingSound : public Vel::SoundManager {
public:
    // -1 stays until the first SetVolume call, so a test can tell "never set" from a level of
    // zero.
    double m_volume = -1; // last level the application applied
    bool IsInitialized() override { return false; }
    int LoadSound(const std::string&) override { return -1; }
    bool LoadSound(int, const std::string&) override { return false; }
    void ReleaseSound(int) override {}
    void SetVolume(double volume) override { m_volume = volume; }
    bool SetBaseVolume(int, double) override { return false; }
    bool SetBasePan(int, int) override { return false; }
    Vel::SoundInstance* CreateInstance(int) override { return nullptr; }
    void ReleaseSounds() override {}
    void ReleaseChannels() override {}
    double GetMasterVolume() override { return 1.0; }
    void SetMasterVolume(double) override {}
    void Flush() override {}
    // Counts each rebind; the window and the flag are ignored.
    void SetCooperativeWindow(Plat::Window*, bool) override { ++m_rebinds; }
    void StopAllSounds() override {}
    int GetFreeSoundId() override { return 0; }
    int GetNumSounds() override { return Vel::kMaxSounds; }
    int m_rebinds = 0;
};

// Keeps only the last volume given, with -1 until the first call, like RecordingSound.
class RecordingMusic : public Vel::MusicInterface {
public:
    double m_volume = -1;
    void SetVolume(double volume) override { m_volume = volume; }
};

class TestApp : public Vel::AppBase {
public:
    TestApp()
    {
        // The raw pointer is taken before the std::move, because the unique_ptr is empty
        // afterwards; m_null stays valid while the application owns the back end.
        auto backend = std::make_unique<Plat::NullBackend>();
        backend->m_echoMessages = false;
        m_null = backend.get();
        SetBackend(std::move(backend));
        m_productName = "quorvane";
        m_registryKey = "Velmora\\Quorvane";
        m_width = 800;
        m_height = 600;
        // The data folder search stays off unless a test calls FindDataFolder(true), and the
        // loading thread is not started on its own.
        m_findDataFolder = false;
        m_autoStartLoadingThread = false;
        m_vsyncUpdates = true; // the game's timing: one step per refresh
        m_vsyncBroken = true;
        SetCommandLine("quorvane");
    }

    Plat::VirtualClock& Clock() { return m_null->Virtual(); }
    void FindDataFolder(bool on) { m_findDataFolder = on; }
    // The clock counter divided by 1000, so a counter of 16667 reads as 16.667.
    double NowMs() { return double(Clock().Counter()) / 1000.0; }

    // Runs the loop until virtual time `ms` (or a shutdown); the first call starts it.
    void RunUntil(double ms)
    {
        // BeginRunning happens once per TestApp; later calls only continue the same loop from the
        // current virtual time.
        if (!m_started) {
            m_started = true;
            BeginRunning();
        }
        // Stops as soon as a shutdown is requested, even before the target time.
        while (!ShutdownRequested() && NowMs() < ms)
            UpdateApp();
    }
    // A few loop steps, for handling injected messages.
    void Steps(int n)
    {
        // Unlike RunUntil, this ignores the clock and takes exactly n steps.
        for (int i = 0; i < n; ++i)
            UpdateAppStep(nullptr);
    }

    std::unique_ptr<Vel::SoundManager> CreateSoundManager() override
    {
        // Records how many presents the last window had done when sound opened, so a test can
        // check whether a frame was shown first; with no window yet the value stays -1.
        if (Plat::NullWindow* window = m_null->LastWindow())
            m_presentsBeforeSound = window->m_presents;
        auto s = std::make_unique<RecordingSound>();
        // Ownership passes to the caller; the raw pointer lets tests read what was recorded.
        m_sound = s.get();
        return s;
    }
    std::unique_ptr<Vel::MusicInterface> CreateMusicInterface() override
    {
        auto m = std::make_unique<RecordingMusic>();
        m_music = m.get();
        return m;
    }
    void RunUpdateTick() override
    {
        // The base tick runs first, so 'T' and the time are recorded only after it, and m_onTick
        // sees this tick already in m_trace and m_tickTimes.
        AppBase::RunUpdateTick();
        m_trace += 'T';
        m_tickTimes.push_back(NowMs());
        if (m_onTick)
            m_onTick();
    }
    void DrawDirtyStuff() override
    {
        AppBase::DrawDirtyStuff();
        // Together with 'T' this keeps ticks and draws in the order they happened, such as "TTD".
        m_trace += 'D';
    }
    void Shutdown() override
    {
        // Counted before the base shutdown runs, so the count rises even if that shutdown goes no
        // further.
        ++m_derivedShutdowns;
        AppBase::Shutdown();
    }
    // Replaces the base hook and only counts the calls.
    void OnTerminationRequest() override { ++m_terminationHooks; }
    void LoadingThreadBody() override
    {
        if (m_loadingBody)
            m_loadingBody();
    }
    // False when a test sets no function; otherwise whatever that function returns.
    bool PrepareFirstFrame() override { return m_prepareFirstFrame && m_prepareFirstFrame(); }
    std::function<void()> m_loadingBody;
    std::function<bool()> m_prepareFirstFrame;

    Plat::NullBackend* m_null = nullptr;
    RecordingSound* m_sound = nullptr;
    int m_presentsBeforeSound = -1; // what the window had shown when the sound opened
    RecordingMusic* m_music = nullptr;
    std::string m_trace;
    std::vector<double> m_tickTimes;
    std::function<void()> m_onTick;
    bool m_started = false;
    int m_derivedShutdowns = 0;
    int m_terminationHooks = 0;
    using AppBase::m_settings;
};

// Private per-user folders for each test, so settings and the instance lock never leak.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The threadsafe death test style runs each death test in a freshly started copy of the
        // test binary rather than a fork of this process.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep each test's folder apart from other tests and other
        // runs.
        m_home = std::filesystem::temp_directory_path()
               / ("qv-app-" + std::to_string(::getpid()) + "-" + info->name());
        // Removing first clears anything left by an earlier run that stopped before TearDown.
        std::filesystem::remove_all(m_home);
        std::filesystem::create_directories(m_home);
        // All four XDG locations point at the same private folder, so settings and lock files land
        // there.
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            ::setenv(var, m_home.c_str(), 1);
        ::unsetenv("QUORVANE_HOME");
    }
    void TearDown() override { std::filesystem::remove_all(m_home); }

    void WriteSettings(const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(Plat::SettingsPath()).parent_path());
        // The parent folder is created first, since the stream cannot open a file in a missing
        // folder.
        std::ofstream(Plat::SettingsPath(), std::ios::binary) << text;
    }
    // A stored value, or -1000 when absent.
    int64_t Stored(const char* name)
    {
        Plat::SettingsFile f(Plat::SettingsPath());
        uint32_t v = 0;
        // Returns -1000 when the file cannot be loaded or the name is absent.
        if (!f.Load() || !f.Get(name, v))
            return -1000;
        // The stored 32 bits are read as signed, so 0xFFFFFFFF comes back as -1.
        return int32_t(v);
    }

    std::filesystem::path m_home;
};

inline Plat::Event MakeEvent(Plat::EventType type, int key = 0)
{
    Plat::Event e;
    // Only type and key are set; every other field keeps what the Event construction gave it.
    e.type = type;
    e.key = key;
    return e;
}

} // namespace QvTest
