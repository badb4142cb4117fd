/*
 * Tests the application base's start, settings and exit behaviour on the null platform. Most tests
 * write a settings file, build a TestApp, call Init, drive it with injected events and steps, then
 * call Shutdown and read back what was stored. The round trip covers volumes, mute, screen mode,
 * window place and size, and the crash marker. Command-line and environment options, the data
 * folder search, a second running copy, cursors, seeding and modal dialogs are checked in turn.
 * Death tests run Init in a child process and match its exit code and output, so a failure that
 * ends the program does not end the test run.
 */
#include "TestApp.h"

#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Keys.h"

#include <filesystem>

namespace {

using QvTest::AppFixture;
using QvTest::MakeEvent;
using QvTest::TestApp;

using AppBaseTest = AppFixture;
using AppBaseDeathTest = AppFixture;

// Each case gives the stored text, the level Init must read from it, and the whole percent
// Shutdown must write back. Values above 100 are held at 1.0 and written as 100. Values below 0
// are held at 0.0. "4294967295" also reads as 0.0 and is written as 0.
TEST_F(AppBaseTest, VolumesSurviveRunAfterRunAndOutOfRangeValuesAreClamped)
{
    // Percent values whose level x 100 lands just below the whole number (0.29 x 100 =
    // 28.999...) used to lose a percent at every exit.
    const struct {
        const char* stored;
        double level;
        int written;
    } cases[] = {
        {"29", 0.29, 29}, {"57", 0.57, 57}, {"58", 0.58, 58}, {"0", 0.0, 0}, {"100", 1.0, 100},
        {"250", 1.0, 100}, {"-5", 0.0, 0}, {"4294967295", 0.0, 0},
    };
    // The inner block destroys the app before the file is read back, so every case starts from a
    // fresh TestApp and its own settings file.
    for (const auto& c : cases) {
        WriteSettings(std::string("MusicVolume=") + c.stored + "\nSfxVolume=" + c.stored + "\n");
        {
            TestApp app;
            app.Init();
            EXPECT_DOUBLE_EQ(app.GetMusicLevel(), c.level) << c.stored;
            EXPECT_DOUBLE_EQ(app.GetEffectsLevel(), c.level) << c.stored;
            app.Shutdown();
        }
        EXPECT_EQ(Stored("MusicVolume"), c.written) << c.stored;
        EXPECT_EQ(Stored("SfxVolume"), c.written) << c.stored;
    }
}

// The file mixes a non-numeric volume, a line of control bytes, a valid SfxVolume, an out-of-range
// Muted, a key the app does not use, and a bad ScreenMode. Each value must be judged alone, so one
// bad line costs only its own key.
TEST_F(AppBaseTest, DamagedSettingsFileGivesDefaultsForWhatCannotBeReadAndKeepsTheRest)
{
    WriteSettings("MusicVolume=abc\n\x01\x02\xff\nSfxVolume=40\nMuted=7\nIs3D=1\nScreenMode=junk\n");
    {
        TestApp app;
        app.Init();
        // 0.85 is the default music level the app falls back to when "abc" cannot be read.
        EXPECT_DOUBLE_EQ(app.GetMusicLevel(), 0.85);
        EXPECT_DOUBLE_EQ(app.GetEffectsLevel(), 0.40);
        EXPECT_TRUE(app.IsMuted()); // any non-zero "Muted" is one mute by the player
        EXPECT_EQ(app.m_muteCount, 1);
        // "junk" for ScreenMode leaves the default, which is a window.
        EXPECT_TRUE(app.IsWindowed());
        app.Shutdown();
    }
    EXPECT_EQ(Stored("Muted"), 1);
    EXPECT_EQ(Stored("Is3D"), 1); // not ours, but not lost either
    // The unreadable value is not kept: the default level is written back as 85.
    EXPECT_EQ(Stored("MusicVolume"), 85);
}

// InProgress works as a crash marker. Init sets it to 1 and reports whether it was already 1. Only
// Shutdown writes 0 again.
TEST_F(AppBaseTest, InProgressIsSetWhileRunningAndClearedByACleanExit)
{
    WriteSettings("InProgress=1\n"); // the previous run crashed
    {
        TestApp app;
        app.Init();
        EXPECT_FALSE(app.m_lastShutdownClean);
        EXPECT_EQ(Stored("InProgress"), 1);
        app.Shutdown();
        EXPECT_EQ(Stored("InProgress"), 0);
    }
    // The previous block ended with a clean Shutdown, so this run must find the marker cleared.
    TestApp next;
    next.Init();
    EXPECT_TRUE(next.m_lastShutdownClean);
}

// In this test, Mute(false) stands for the player's mute and Mute(true) for an automatic one.
// Either one silences the music. Only the player's mute reaches the stored Muted key.
TEST_F(AppBaseTest, OnlyAPlayerMuteIsSavedAsMuted)
{
    const struct {
        bool playerMute;
        bool autoMute;
        int stored;
    } cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 1}, {true, true, 1}};
    for (const auto& c : cases) {
        WriteSettings("");
        TestApp app;
        app.Init();
        if (c.playerMute)
            app.Mute(false);
        if (c.autoMute)
            app.Mute(true);
        EXPECT_EQ(app.m_music->m_volume, c.playerMute || c.autoMute ? 0.0 : 0.85);
        EXPECT_EQ(app.GetMusicLevel(), 0.85); // the stored level never changes by muting
        app.Shutdown();
        EXPECT_EQ(Stored("Muted"), c.stored) << c.playerMute << c.autoMute;
        EXPECT_EQ(Stored("MusicVolume"), 85);
    }
}

// Muting keeps a count: two mutes need two unmutes. An unmute at count zero must leave the count
// at zero and not drive it negative.
TEST_F(AppBaseTest, UnmuteNeverGoesBelowZeroAndCountsEachMute)
{
    TestApp app;
    app.Init();
    app.Unmute(false);
    EXPECT_EQ(app.m_muteCount, 0);
    app.Mute(false);
    app.Mute(false);
    app.Unmute(false);
    EXPECT_TRUE(app.IsMuted());
    EXPECT_EQ(app.m_sound->m_volume, 0.0);
    app.Unmute(false);
    EXPECT_FALSE(app.IsMuted());
    // Unmuting brings the effects back to the default 0.85, not to the level they had while muted.
    EXPECT_EQ(app.m_sound->m_volume, 0.85);
}

// ScreenMode=1 starts full screen. Alt down then Return down switches to a window. Steps(6) gives
// the loop time to handle both key events and make the new window.
TEST_F(AppBaseTest, FullScreenSettingStartsFullScreenAndAltEnterTogglesTheSavedMode)
{
    WriteSettings("ScreenMode=1\n");
    TestApp app;
    app.Init();
    Plat::NullWindow* window = app.m_null->LastWindow();
    EXPECT_TRUE(window->IsFullScreen());
    app.m_null->Inject(MakeEvent(Plat::EventType::KeyDown, Plat::kKeyAlt));
    app.m_null->Inject(MakeEvent(Plat::EventType::KeyDown, Plat::kKeyReturn));
    app.Steps(6);
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_TRUE(app.IsWindowed());
    // Sound must be rebound once to follow the window switch.
    EXPECT_EQ(app.m_sound->m_rebinds, 1);
    // The Alt release is never seen by the new window, so the key state must be dropped. Otherwise
    // Alt would stay held.
    EXPECT_FALSE(app.GetWidgetManager()->IsKeyDown(Plat::kKeyAlt)); // forgotten across the switch
    app.Shutdown();
    EXPECT_EQ(Stored("ScreenMode"), 0);
}

// An 800 x 600 desktop leaves no room for the window and its margin, so Init must go full screen.
// A later request for a window must then be refused.
TEST_F(AppBaseTest, WindowTooBigForTheDesktopForcesFullScreenAndAltEnterIsIgnored)
{
    TestApp app;
    app.m_null->m_onMakeWindow = [](Plat::NullWindow& w) {
        w.m_desktopWidth = 800;
        w.m_desktopHeight = 600;
    };
    app.Init();
    EXPECT_TRUE(app.m_forcedFullScreen);
    EXPECT_TRUE(app.m_null->LastWindow()->IsFullScreen());
    app.SetScreenMode(true);
    EXPECT_TRUE(app.m_null->LastWindow()->IsFullScreen());
}

// -crash and -play=1.dmo must be accepted without ending the app. The -changedir value is quoted
// because the path holds a space. The working folder is restored at the end so later tests run
// where they started.
TEST_F(AppBaseTest, ChangeDirOptionChangesTheWorkingFolderAndSubsystemOptionsAreAccepted)
{
    const auto before = std::filesystem::current_path();
    const auto target = m_home / "data dir";
    std::filesystem::create_directories(target);
    TestApp app;
    app.SetCommandLine("quorvane -crash -play=1.dmo \"-changedir=" + target.string() + "\"");
    app.Init();
    EXPECT_FALSE(app.ShutdownRequested());
    EXPECT_EQ(std::filesystem::current_path(), target);
    std::filesystem::current_path(before);
}

TEST_F(AppBaseDeathTest, UnknownOptionIsRefusedWithItsNameAndAFailureCode)
{
    // m_echoMessages is turned on so the error message shows up in the child's output, which
    // EXPECT_EXIT matches against the pattern.
    EXPECT_EXIT(
        {
            TestApp app;
            app.m_null->m_echoMessages = true;
            app.SetCommandLine("quorvane -changedir=. -bogus=1");
            app.Init();
        },
        ::testing::ExitedWithCode(Vel::kExitFailure), "Invalid command line parameter: -bogus\n");
}

// FindDataFolder(true) makes Init check the folder for game data. The expected message names the
// folder, the two files it looks for, and the remedy. Parentheses and the dot are escaped because
// the pattern is a regular expression.
TEST_F(AppBaseDeathTest, DataFolderWithoutDataNamesTheFolderAndTheRemedy)
{
    const auto empty = m_home / "no data";
    std::filesystem::create_directories(empty);
    EXPECT_EXIT(
        {
            TestApp app;
            app.m_null->m_echoMessages = true;
            app.FindDataFolder(true);
            app.SetCommandLine("quorvane \"-changedir=" + empty.string() + "\"");
            app.Init();
        },
        ::testing::ExitedWithCode(Vel::kExitFailure),
        "The folder .*/no data given with -changedir holds no game data \\(main.pak or "
        "properties/resources.xml\\)\\. Reinstall the game, or start it with -changedir=FOLDER");
}

// Without an argument, the candidates come from this test program's own place. canonical resolves
// links in QV_BUILD_DIR so the strings compare exactly. The second candidate is the build folder's
// parent plus share/test_app.
TEST(DataFolderTest, ProgramsFolderThenTheInstalledShareFolder)
{
    // This test program lives in the build folder, which also holds the packed data.
    const std::vector<std::string> dirs = Vel::AppBase::DataFolderCandidates();
    ASSERT_EQ(dirs.size(), 2u);
    const std::filesystem::path build = std::filesystem::canonical(QV_BUILD_DIR);
    EXPECT_EQ(dirs[0], build.string());
    EXPECT_EQ(dirs[1], (build.parent_path() / "share" / "test_app").string());
    EXPECT_TRUE(Vel::AppBase::HasGameData(dirs[0]));
    // The source folder lacks the packed data, so HasGameData must say no there.
    EXPECT_FALSE(Vel::AppBase::HasGameData(QV_SOURCE_DIR));
}

// Each case lists the program path and the folders expected, in search order. A games layout
// yields three candidates instead of two. In the last case "bin/.." folds away, giving
// /opt/q/games.
TEST(DataFolderTest, InstalledLayoutsFindTheirShareFolder)
{
    // Worked out from the layouts: a plain prefix keeps data in share/<name>; a program in
    // <prefix>/games (the distribution's games layout) looks in share/games/<name> first.
    struct Case {
        const char* program;
        std::vector<std::string> dirs;
    };
    const Case cases[] = {
        {"/usr/local/bin/quorvane", {"/usr/local/bin", "/usr/local/share/quorvane"}},
        {"/usr/games/quorvane", {"/usr/games", "/usr/share/games/quorvane", "/usr/share/quorvane"}},
        {"/tmp/root/usr/games/quorvane",
         {"/tmp/root/usr/games", "/tmp/root/usr/share/games/quorvane", "/tmp/root/usr/share/quorvane"}},
        // Only a folder named exactly "games" counts; a build folder is not one.
        {"/home/a/games-build/quorvane", {"/home/a/games-build", "/home/a/share/quorvane"}},
        {"/opt/q/bin/../games/quorvane", {"/opt/q/games", "/opt/q/share/games/quorvane", "/opt/q/share/quorvane"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vel::AppBase::DataFolderCandidates(c.program), c.dirs) << c.program;
}

// A -changedir folder that does not exist must end the program, and the message must name the
// folder.
TEST_F(AppBaseDeathTest, MissingChangeDirFolderIsAnErrorNotIgnored)
{
    EXPECT_EXIT(
        {
            TestApp app;
            app.m_null->m_echoMessages = true;
            app.SetCommandLine("quorvane -changedir=/no/such/folder");
            app.Init();
        },
        ::testing::ExitedWithCode(Vel::kExitFailure), "/no/such/folder");
}

// EXPECT_EXIT forks, so "second" runs in a child while "first" stays alive in this process. The
// child must exit with code 0 and print nothing ("^$"). Its _Exit(99) would give 99, so the exit
// code only passes if Init itself ends the child.
TEST_F(AppBaseDeathTest, SecondCopyEndsQuietlyWithSuccessAndLeavesTheSettingsAlone)
{
    WriteSettings("MusicVolume=33\n");
    TestApp first;
    first.Init();
    first.SetMusicLevel(0.5); // not yet written: the first copy writes at its exit
    EXPECT_EXIT(
        {
            TestApp second;
            second.Init();
            second.Shutdown();
            std::_Exit(99); // never reached
        },
        ::testing::ExitedWithCode(0), "^$");
    // The child wrote nothing. 33 is still stored, and InProgress stays 1 for the running first
    // copy.
    EXPECT_EQ(Stored("MusicVolume"), 33);
    EXPECT_EQ(Stored("InProgress"), 1);
    first.Shutdown();
    // 0.5 is written at the first copy's exit as 50.
    EXPECT_EQ(Stored("MusicVolume"), 50);
}

TEST_F(AppBaseDeathTest, ForcedFullScreenThatFailsEndsWithAnErrorInsteadOfRunningWithoutADisplay)
{
    EXPECT_EXIT(
        {
            TestApp app;
            app.m_null->m_echoMessages = true;
            app.m_null->m_onMakeWindow = [](Plat::NullWindow& w) {
                // A 640 x 480 desktop forces full screen, and m_failFullScreen makes that switch
                // fail. Reaching _Exit(0) would give 0, so the test only passes if Init ends the
                // program with the failure code.
                w.m_desktopWidth = 640; // too small for the window, so full screen is forced
                w.m_desktopHeight = 480;
                w.m_failFullScreen = true;
            };
            app.Init();
            app.Shutdown();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(Vel::kExitFailure), "full screen is not available");
}

// Kinds and image slots outside the tables must change nothing. The text cursor chosen first
// stays, and every image slot stays empty.
TEST_F(AppBaseTest, CursorKindsAndImagesOutsideTheirTablesAreIgnored)
{
    TestApp app;
    app.Init();
    app.SetCursorKind(Plat::kCursorText);
    for (int bad : {-1, 13, 1000, -1000}) {
        app.SetCursorKind(bad);
        app.SetCursorImage(bad, app.GetScreenImage());
    }
    EXPECT_EQ(app.m_cursorKind, Plat::kCursorText);
    for (Vel::Image* image : app.m_cursorImages)
        EXPECT_EQ(image, nullptr);
}

// The pointer is moved into the window first, because outside it only the arrow is used. In each
// case the window either shows an image or a system cursor. The system cursor is checked only when
// no image is expected. kCursorNoneToo shows its image even with custom cursors off.
TEST_F(AppBaseTest, ImageCursorIsDrawnOnlyWhenCustomCursorsAreOnOrForKindTwelve)
{
    TestApp app;
    app.Init();
    Vel::MemoryImage arrow, special;
    ASSERT_TRUE(arrow.Create(8, 8));
    ASSERT_TRUE(special.Create(8, 8));
    app.SetCursorImage(Plat::kCursorArrow, &arrow);
    app.SetCursorImage(Plat::kCursorNoneToo, &special);
    Plat::Event move = MakeEvent(Plat::EventType::MouseMove);
    move.x = 10;
    move.y = 10;
    app.m_null->Inject(move);
    app.Steps(4);
    Plat::NullWindow* window = app.m_null->LastWindow();
    const struct {
        bool custom;
        int kind;
        bool image;
        int systemCursor;
    } cases[] = {
        {false, Plat::kCursorArrow, false, Plat::kCursorArrow},
        {true, Plat::kCursorArrow, true, Plat::kCursorArrow},
        {true, Plat::kCursorText, false, Plat::kCursorText}, // no image for that kind
        {false, Plat::kCursorNoneToo, true, Plat::kCursorText},
    };
    for (const auto& c : cases) {
        app.SetCustomCursors(c.custom);
        app.SetCursorKind(c.kind);
        EXPECT_EQ(window->m_hasCursorImage, c.image) << c.custom << " " << c.kind;
        if (!c.image) {
            EXPECT_EQ(window->m_systemCursor, c.systemCursor) << c.custom << " " << c.kind;
        }
    }
    // Outside the window the plain arrow is used whatever is set.
    app.SetCustomCursors(true);
    app.SetCursorKind(Plat::kCursorArrow);
    window->m_pointerInside = false;
    app.Clock().AdvanceMs(20);
    app.Steps(4);
    EXPECT_FALSE(window->m_hasCursorImage);
    EXPECT_EQ(window->m_systemCursor, Plat::kCursorArrow);
}

// SeedRandom is overridden to record each seed. Each Init must seed exactly once. Two runs without
// a given seed must get different seeds.
TEST_F(AppBaseTest, EachRunSeedsTheGeneratorOnceWithItsOwnSeed)
{
    struct SeedApp : TestApp {
        void SeedRandom(uint32_t seed) override { m_seeds.push_back(seed); }
        std::vector<uint32_t> m_seeds;
    };
    uint32_t first = 0;
    {
        SeedApp app;
        app.Init();
        ASSERT_EQ(app.m_seeds.size(), 1u);
        first = app.m_seeds[0];
    }
    SeedApp again;
    again.Init();
    ASSERT_EQ(again.m_seeds.size(), 1u);
    EXPECT_NE(again.m_seeds[0], first);
}

// The seed a run is given, from the environment or the command line, which wins; without one
// the clock chooses (the test above).
TEST_F(AppBaseTest, SeedOptionOrEnvironmentSeedsTheGeneratorWithThatNumber)
{
    // SeedRandom is overridden to record each seed, as in the test above. In the cases, "007"
    // reads as 7, both ends of the 32-bit range are accepted, a command-line -seed beats
    // QUORVANE_SEED, and the last of several -seed options wins.
    struct SeedApp : TestApp {
        void SeedRandom(uint32_t seed) override { m_seeds.push_back(seed); }
        std::vector<uint32_t> m_seeds;
    };
    struct Case {
        const char* environment; // nullptr: unset
        const char* commandLine;
        uint32_t seed;
    };
    const Case cases[] = {
        {nullptr, "quorvane -seed=42", 42},
        {nullptr, "quorvane -seed=0", 0},
        {nullptr, "quorvane -seed=4294967295", 4294967295u},
        {nullptr, "quorvane -seed=007", 7},
        {"1234", "quorvane", 1234},
        {"1234", "quorvane -seed=99", 99},
        {"1234", "quorvane -seed=5 -seed=6", 6},
    };
    for (const Case& c : cases) {
        if (c.environment)
            ::setenv("QUORVANE_SEED", c.environment, 1);
        else
            ::unsetenv("QUORVANE_SEED");
        // The variable is cleared right after Init so it cannot leak into the next case or a later
        // test.
        SeedApp app;
        app.SetCommandLine(c.commandLine);
        app.Init();
        ::unsetenv("QUORVANE_SEED");
        ASSERT_EQ(app.m_seeds.size(), 1u) << c.commandLine;
        EXPECT_EQ(app.m_seeds[0], c.seed) << c.commandLine << " with QUORVANE_SEED=" << (c.environment ? c.environment : "");
        EXPECT_EQ(app.GetRandomSeed(), c.seed);
    }
}

// Each refused value breaks one rule: empty, letters, a sign, trailing text, 4294967296 or more,
// hex, a leading space, a fraction. The option is quoted so the empty and space-led values still
// arrive as one argument.
TEST_F(AppBaseDeathTest, BadSeedIsRefusedWithTheValueAndAFailureCode)
{
    for (const char* value : {"", "abc", "-1", "12x", "4294967296", "99999999999", "0x10", " 5", "1.5"}) {
        EXPECT_EXIT(
            {
                TestApp app;
                app.m_null->m_echoMessages = true;
                app.SetCommandLine(std::string("quorvane \"-seed=") + value + "\"");
                app.Init();
            },
            ::testing::ExitedWithCode(Vel::kExitFailure),
            "Invalid value for -seed: \".*whole number from 0 to 4294967295, as in -seed=42")
            << value;
    }
    // setenv runs inside the child, so this process's environment stays untouched.
    EXPECT_EXIT(
        {
            ::setenv("QUORVANE_SEED", "tomorrow", 1);
            TestApp app;
            app.m_null->m_echoMessages = true;
            app.Init();
        },
        ::testing::ExitedWithCode(Vel::kExitFailure), "Invalid QUORVANE_SEED: \"tomorrow\"");
}

TEST_F(AppBaseTest, ModalDialogShieldsTheScreenAndCanCloseItselfFromItsButton)
{
    // The callback closes its own dialog from inside the button handler. The test expects this to
    // work without trouble.
    struct DialogApp : TestApp {
        void OnDialogButtonClick(int dialogId, int result) override
        {
            m_results.push_back(result);
            KillDialog(dialogId); // from inside the dialog's own callback
        }
        std::vector<int> m_results;
    } app;
    struct Below : Vel::Widget {
        void MouseDown(int, int, int) override { ++m_downs; }
        int m_downs = 0;
    } below;
    app.Init();
    below.Resize(0, 0, 800, 600);
    app.GetWidgetManager()->AddWidget(&below);

    // A second DoDialog with the same id 7 replaces the first, so only one dialog remains and
    // GetDialog(7) returns the new one.
    app.DoDialog(7, true, "Header", "Some lines", "", Vel::Dialog::kButtonsYesNo);
    Vel::Dialog* dialog = app.DoDialog(7, true, "Again", "Replaces the first", "", Vel::Dialog::kButtonsYesNo);
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_EQ(app.GetDialog(7), dialog);

    // A click injects a press and a release, then runs the loop for 50 ms so both are handled.
    auto click = [&](int x, int y) {
        for (Plat::EventType type : {Plat::EventType::MouseDown, Plat::EventType::MouseUp}) {
            Plat::Event e = MakeEvent(type);
            e.x = x;
            e.y = y;
            app.m_null->Inject(e);
        }
        app.RunUntil(app.NowMs() + 50);
    };
    // While the modal dialog is open, a press outside it must not reach the widget behind.
    click(5, 5); // outside the dialog, on the widget behind it
    EXPECT_EQ(below.m_downs, 0);

    ASSERT_TRUE(dialog->m_yesButton);
    const Vel::Widget& yes = *dialog->m_yesButton;
    // Button coordinates are relative to the dialog, so the centre adds the dialog's origin to the
    // button's offset and half its size.
    click(dialog->m_x + yes.m_x + yes.m_width / 2, dialog->m_y + yes.m_y + yes.m_height / 2);
    EXPECT_EQ(app.m_results, std::vector<int>{Vel::Dialog::kIdYes});
    EXPECT_EQ(app.GetDialogCount(), 0);
    click(5, 5);
    EXPECT_EQ(below.m_downs, 1);
    // below is destroyed before app, so it must leave the manager first.
    app.GetWidgetManager()->RemoveWidget(&below);
}

// Stored positions are clamped to keep the whole window 4 pixels inside the desktop. -5000 becomes
// 4, and 99999 becomes 1080 - 600 - 4 = 476. With no stored position the window goes to x = 560, y
// = int(480 x 0.382) = 183. The result is written back.
TEST_F(AppBaseTest, RememberedWindowPositionIsKeptOnTheDesktopAndWrittenBack)
{
    // The null desktop is 1920 x 1080; the window must stay 4 pixels inside it.
    const struct {
        const char* stored;
        int x, y;
    } cases[] = {
        {"PreferredX=30\nPreferredY=40\n", 30, 40},
        {"PreferredX=-5000\nPreferredY=99999\n", 4, 1080 - 600 - 4},
        {"", (1920 - 800) / 2, int((1080 - 600) * 0.382)}, // none: centred, a little above the middle
    };
    for (const auto& c : cases) {
        WriteSettings(c.stored);
        TestApp app;
        app.Init();
        EXPECT_EQ(app.m_null->LastWindow()->m_options.x, c.x) << c.stored;
        EXPECT_EQ(app.m_null->LastWindow()->m_options.y, c.y) << c.stored;
        app.Shutdown();
        EXPECT_EQ(Stored("PreferredX"), c.x) << c.stored;
        EXPECT_EQ(Stored("PreferredY"), c.y) << c.stored;
    }
}

// windowWidth and windowHeight are the window's size; width is the game screen, always 800. A
// first start takes the largest whole multiple of 800 x 600 that fits. On 2560 x 1440, 2x (1600 x
// 1200) fits but 3x (1800 high) does not. An oversized stored size shrinks to the desktop less 4
// pixels on each side (1912 x 1072). A tiny one grows to 400 x 300. A stored size missing one
// half, or with a negative half, counts as none.
TEST_F(AppBaseTest, WindowSizeIsRememberedAndTheFirstStartFitsTheDesktop)
{
    const struct {
        const char* stored;
        int desktopW, desktopH;
        int w, h; // the window asked for
    } cases[] = {
        {"", 1920, 1080, 800, 600},                  // first start on a common desktop: 1x
        {"", 3840, 2160, 2400, 1800},                // first start on a 4K display: 3x
        {"", 2560, 1440, 1600, 1200},
        {"WindowWidth=1280\nWindowHeight=720\n", 1920, 1080, 1280, 720},
        {"WindowWidth=5000\nWindowHeight=4000\n", 1920, 1080, 1912, 1072}, // a smaller desktop now
        {"WindowWidth=120\nWindowHeight=90\n", 1920, 1080, 400, 300},     // below the smallest window
        {"WindowWidth=1280\n", 2560, 1440, 1600, 1200},                      // half a size is none
        {"WindowWidth=-5\nWindowHeight=720\n", 1920, 1080, 800, 600},
    };
    for (const auto& c : cases) {
        WriteSettings(c.stored);
        TestApp app;
        app.m_null->m_onMakeWindow = [&](Plat::NullWindow& w) {
            w.m_desktopWidth = c.desktopW;
            w.m_desktopHeight = c.desktopH;
        };
        app.Init();
        const Plat::WindowOptions& opened = app.m_null->LastWindow()->m_options;
        EXPECT_EQ(opened.windowWidth, c.w) << c.stored << " on " << c.desktopW;
        EXPECT_EQ(opened.windowHeight, c.h) << c.stored << " on " << c.desktopW;
        EXPECT_EQ(opened.width, 800); // the game's screen itself never changes
        // The whole window stays on the desktop.
        EXPECT_LE(opened.x + opened.windowWidth, c.desktopW);
        EXPECT_LE(opened.y + opened.windowHeight, c.desktopH);
        app.Shutdown();
        EXPECT_EQ(Stored("WindowWidth"), c.w) << c.stored;
        EXPECT_EQ(Stored("WindowHeight"), c.h) << c.stored;
    }
}

// A full-screen round trip must bring the window back at its stored size and place. LastWindow is
// read after each switch because every switch opens a new window.
TEST_F(AppBaseTest, FullScreenAndBackRestoresTheWindowsSize)
{
    WriteSettings("WindowWidth=1000\nWindowHeight=700\nPreferredX=50\nPreferredY=60\n");
    TestApp app;
    app.Init();
    app.SetScreenMode(false); // full screen
    EXPECT_TRUE(app.m_null->LastWindow()->m_options.fullScreen);
    app.SetScreenMode(true);
    const Plat::WindowOptions& opened = app.m_null->LastWindow()->m_options;
    EXPECT_FALSE(opened.fullScreen);
    EXPECT_EQ(opened.windowWidth, 1000);
    EXPECT_EQ(opened.windowHeight, 700);
    EXPECT_EQ(opened.x, 50);
    EXPECT_EQ(opened.y, 60);
}

// A maximise event must not count as a switch to full screen. RunUntil(50) gives the loop time to
// handle it.
TEST_F(AppBaseTest, MaximisingKeepsTheWindowAWindow)
{
    TestApp app;
    app.Init();
    app.m_null->Inject(MakeEvent(Plat::EventType::Maximized));
    app.RunUntil(50);
    EXPECT_TRUE(app.IsWindowed());
}

} // namespace
