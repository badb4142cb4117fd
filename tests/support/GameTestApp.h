// The real game run headless: the null back end with its virtual clock, the generated game data
// of this build, and private per-user folders for every test.
#pragma once

#include "framework/graphics/ImageWriter.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/core/Rand.h"
#include "game/players/LocalTime.h"
#include "game/shell/GameApp.h"
#include "game/shell/TitleScreen.h"
#include "platform/null/NullBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace QvTest {

// The running test's suite and name joined by `between`, usable as one file name: the '/' of a
// parameterised test's names becomes '_'.
inline std::string TestName(const char* between)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + between + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

class GameTestApp : public Vel::GameApp {
public:
    GameTestApp()
    {
        auto backend = std::make_unique<Plat::NullBackend>();
        backend->m_echoMessages = false;
        m_null = backend.get();
        SetBackend(std::move(backend));
        SetCommandLine("quorvane");
        m_findDataFolder = false; // the fixture has chosen the data folder
        m_autoStartLoadingThread = false;
    }

    // After Init: the loading thread's work on this thread, then the loop's start, so the first
    // tick hands the finished loading over as the real loop does.
    void LoadEverything()
    {
        LoadingThreadBody();
        BeginRunning();
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(TryUpdateTick());
    }
    // Loads, then ticks until the title waits for its click.
    void RunToWaitForClick()
    {
        LoadEverything();
        for (int i = 0; i < 1000 && m_titleScreen->m_phase != Vel::TitlePhase::WaitForClick; ++i)
            Ticks(1);
        Ticks(1);
    }
    void Click(int x, int y)
    {
        Vel::WidgetManager* wm = GetWidgetManager();
        wm->MouseMove(x, y);
        wm->MouseDown(x, y, 1);
        wm->MouseUp(x, y, 1);
    }
    // Through the title screen's link onto the main menu.
    void StartBoard()
    {
        RunToWaitForClick();
        const Vel::Rect r = m_titleScreen->m_continueLink->GetRect();
        Click(r.x + r.width / 2, r.y + r.height / 2);
    }

    static Plat::Event Event(Plat::EventType type)
    {
        Plat::Event e;
        e.type = type;
        return e;
    }

    // A failed test leaves the screen it ended on, for a person to look at.
    ~GameTestApp() override
    {
        if (!::testing::Test::HasFailure() || !GetWidgetManager())
            return;
        const std::filesystem::path dir = std::filesystem::path(QV_BUILD_DIR) / "test-failures";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (TestName(".") + ".png")).string();
        GetWidgetManager()->MarkAllDirty();
        GetWidgetManager()->DrawScreen();
        if (Vel::SavePng(*GetScreenImage(), path))
            std::fprintf(stderr, "screen saved as %s\n", path.c_str());
    }

    // Counted, or the real quit (which ends the process) where a test wants the whole path.
    void QuitNow() override
    {
        ++m_quits;
        if (m_realQuit)
            GameApp::QuitNow();
    }
    void PlaySound(int soundId) override
    {
        m_played.push_back(soundId);
        GameApp::PlaySound(soundId);
    }
    using GameApp::LoadingThreadBody;
    using GameApp::OnAppFocusGained;
    using GameApp::OnAppFocusLost;

    Plat::NullBackend* m_null = nullptr;
    int m_quits = 0;
    bool m_realQuit = false;
    std::vector<int> m_played;
};

// Each test gets its own user folders and runs in the folder that holds the generated data.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home = std::filesystem::temp_directory_path()
               / ("qv-game-" + std::to_string(::getpid()) + "-" + TestName("-"));
        std::filesystem::remove_all(m_home);
        std::filesystem::create_directories(m_home);
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            ::setenv(var, m_home.c_str(), 1);
        ::setenv("QUORVANE_HOME", (m_home / "home").c_str(), 1);
        // A first start follows the desktop's language: every game test starts from a neutral
        // locale, whatever the machine running it uses, and sets another when it means to. The
        // gallery's Spanish run asks for its locale through QV_TEST_LANG.
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        const char* wanted = std::getenv("QV_TEST_LANG");
        ::setenv("LANG", wanted && *wanted ? wanted : "C", 1);
        m_oldDir = std::filesystem::current_path();
        const std::filesystem::path data = std::filesystem::path(QV_BUILD_DIR) / "gamedata";
        ASSERT_TRUE(std::filesystem::is_directory(data / "properties")) << "build the gamedata target first";
        std::filesystem::current_path(data);
        // Every game test runs on the same day and hour unless it sets another.
        SetDate(2026, 2, 14, 10);
        m_oldTimeSource = Vel::SetLocalTimeSource(&FixedNow);
    }
    void TearDown() override
    {
        Vel::SetLocalTimeSource(m_oldTimeSource);
        std::filesystem::current_path(m_oldDir);
        std::filesystem::remove_all(m_home);
    }
    std::filesystem::path UserData() const { return m_home / "home" / "userdata"; }
    // The local date and time the game reads (month 0..11).
    static void SetDate(int year, int month, int day, int hour = 10, int minute = 0)
    {
        Now() = Vel::MakeLocalTime(year, month, day, hour, minute);
    }

    std::filesystem::path m_home;
    std::filesystem::path m_oldDir;

private:
    static Vel::BrokenDownTime& Now()
    {
        static Vel::BrokenDownTime now;
        return now;
    }
    static Vel::BrokenDownTime FixedNow() { return Now(); }
    Vel::LocalTimeSource m_oldTimeSource = nullptr;
};

} // namespace QvTest
