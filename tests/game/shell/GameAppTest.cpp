#include "tests/support/GameTestApp.h"
#include "tests/support/BoardProbe.h"

#include "framework/resources/ResourceManager.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "game/players/PlayerFile.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"
#include "platform/Termination.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <set>
#include <thread>

namespace {

using QvTest::GameFixture;
using QvTest::GameTestApp;
using Vel::BoardState;
using Vel::TitlePhase;

std::vector<char> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using TitleTest = GameFixture;

TEST_F(TitleTest, EachPhaseTakesItsTicks)
{
    GameTestApp app;
    app.Init();
    app.LoadEverything();
    Vel::TitleScreen* title = app.m_titleScreen;
    // Fades of 5 a tick take 51 ticks (the last one clamps 250 + 5 to 255); the hold ends when
    // its counter exceeds 200.
    const struct {
        TitlePhase phase;
        int ticks;
        int alphaAfter;
    } phases[] = {
        {TitlePhase::FadeInSplash, 51, 255},
        {TitlePhase::HoldSplash, 201, 255},
        {TitlePhase::FadeOutSplash, 51, 0},
        {TitlePhase::FadeInTitle, 51, 255},
    };
    // The first step ran in Init, to draw the first frame while the window was opening.
    ASSERT_EQ(title->m_alpha, 5);
    int ticksBefore = 1;
    for (const auto& p : phases) {
        ASSERT_EQ(title->m_phase, p.phase);
        int ticks = std::exchange(ticksBefore, 0);
        while (title->m_phase == p.phase && ticks < 1000) {
            app.Ticks(1);
            ++ticks;
        }
        EXPECT_EQ(ticks, p.ticks) << int(p.phase);
        EXPECT_EQ(title->m_alpha, p.alphaAfter) << int(p.phase);
    }
    EXPECT_EQ(title->m_phase, TitlePhase::WaitForClick);
}

TEST_F(TitleTest, LinkAppearsOnTheFirstWaitForClickTickWhenLoadingFinishedEarlier)
{
    GameTestApp app;
    app.Init();
    app.LoadEverything();
    app.Ticks(1); // the loop hands the finished loading over at its first tick
    ASSERT_TRUE(app.m_loadingComplete);
    Vel::TitleScreen* title = app.m_titleScreen;
    Vel::HyperlinkWidget* link = title->m_continueLink;
    while (title->m_phase != TitlePhase::WaitForClick) {
        EXPECT_FALSE(link->m_visible);
        EXPECT_TRUE(link->m_disabled);
        app.Ticks(1);
    }
    EXPECT_FALSE(link->m_visible); // the tick that reached full opacity
    app.Ticks(1);
    EXPECT_TRUE(link->m_visible);
    EXPECT_FALSE(link->m_disabled);
}

TEST_F(TitleTest, LinkNeverAppearsAfterAFailedLoadAndOtherButtonIdsDoNothing)
{
    GameTestApp app;
    app.Init();
    app.m_loadingFailed = true;
    app.BeginRunning();
    app.Ticks(500);
    EXPECT_FALSE(app.m_loadingComplete);
    EXPECT_FALSE(app.m_titleScreen->m_continueLink->m_visible);
    // The error is shown by the main thread, which then ends the program.
    EXPECT_EQ(app.m_null->m_messages.size(), 1u);
    EXPECT_TRUE(app.ShutdownRequested());
    EXPECT_EQ(app.GetExitCode(), Vel::kExitFailure); // a launcher or script sees the failure
    app.m_titleScreen->OnButtonClick(2);
    EXPECT_EQ(app.m_board, nullptr);
    EXPECT_NE(app.m_titleScreen, nullptr);
}

TEST_F(TitleTest, TheLoadingThreadTouchesNoWidget)
{
    GameTestApp app;
    app.Init();
    Vel::TitleScreen* title = app.m_titleScreen;
    title->m_dirty = false;
    app.GetWidgetManager()->m_dirty = false;
    std::thread loader([&] { app.LoadingThreadBody(); });
    loader.join();
    EXPECT_FALSE(title->m_dirty);
    EXPECT_FALSE(app.GetWidgetManager()->m_dirty);
    EXPECT_FALSE(app.m_loadingFailed);
    EXPECT_GT(app.m_loadingTaskCount, 0);
    EXPECT_EQ(app.m_loadingTasksDone, app.m_loadingTaskCount);
    // Only the main thread says loading is complete, at the tick that follows.
    EXPECT_FALSE(app.m_loadingComplete);
    app.BeginRunning();
    app.Ticks(1);
    EXPECT_TRUE(app.m_loadingComplete);
    EXPECT_TRUE(title->m_dirty);
}

// The first frame comes before the loading thread starts, so Init decodes only what that frame
// shows: the splash (and the drawn pointer). The title picture and the fonts come with the
// loading; a machine still loading when the splash's hold is over keeps the splash up, and the
// link gets its font and its place when the loading is handed over.
TEST_F(TitleTest, InitDecodesOnlyTheSplashAndTheRestArrivesWithTheLoading)
{
    std::vector<uint32_t> firstFrameLoadedEarly;
    {
        // As before the split: everything loaded before the first frame.
        GameTestApp app;
        app.Init();
        app.LoadEverything();
        app.Ticks(1);
        app.DrawDirtyStuff();
        const uint32_t* bits = app.GetScreenImage()->GetBits();
        firstFrameLoadedEarly.assign(bits, bits + 800 * 600);
    }
    GameTestApp app;
    app.Init();
    Vel::ResourceManager* resources = app.GetResourceManager();
    EXPECT_NE(Vel::IMAGE_BKG_SPLASH, nullptr);
    EXPECT_NE(Vel::IMAGE_CUSTOM_POINTER, nullptr);
    EXPECT_EQ(Vel::IMAGE_BKG_TITLE, nullptr);
    EXPECT_FALSE(resources->GetImage("IMAGE_BKG_TITLE"));
    EXPECT_EQ(resources->GetFont("FONT_MENU3"), nullptr);
    EXPECT_FALSE(resources->GetImage("IMAGE_LOADER_BAR"));

    app.BeginRunning();
    app.m_loadingThreadDone = false; // the loading thread is still at work
    app.Ticks(1);
    app.DrawDirtyStuff();
    const uint32_t* bits = app.GetScreenImage()->GetBits();
    EXPECT_TRUE(std::equal(firstFrameLoadedEarly.begin(), firstFrameLoadedEarly.end(), bits))
        << "the first frame is the one a fully loaded start shows";

    Vel::TitleScreen* title = app.m_titleScreen;
    app.Ticks(51 + 201 + 300);
    EXPECT_EQ(title->m_phase, TitlePhase::HoldSplash) << "no title picture to fade to yet";
    EXPECT_EQ(title->m_alpha, 255);

    app.LoadingThreadBody();
    app.m_loadingThreadDone = true;
    app.Ticks(1);
    ASSERT_TRUE(app.m_loadingComplete);
    EXPECT_NE(Vel::IMAGE_BKG_TITLE, nullptr);
    EXPECT_EQ(title->m_phase, TitlePhase::FadeOutSplash) << "the hold ends at the hand-over";
    Vel::HyperlinkWidget* link = title->m_continueLink;
    ASSERT_NE(link->GetFont(), nullptr);
    const Vel::Rect r = link->GetRect();
    EXPECT_GT(r.width, 100);
    EXPECT_GT(r.height, 10);
    EXPECT_LE(std::abs(r.x + r.width / 2 - 400), 1) << "centred";
    EXPECT_GT(r.y, 450);
    EXPECT_LT(r.y + r.height, 600);
}

TEST_F(TitleTest, EveryResourceIdResolvesInTheBuiltData)
{
    GameTestApp app;
    app.Init();
    app.LoadEverything();
    app.Ticks(1); // the loop hands the finished loading over, and the title's ids with it
    ASSERT_FALSE(app.m_loadingFailed) << app.GetResourceManager()->GetErrorText();
    // The face sheets are not decoded at start-up; a test that shows faces asks for them.
    for (Vel::ResourceGroup faces : {Vel::ResourceGroup::Faces, Vel::ResourceGroup::SmallFaces}) {
        for (const Vel::ResourceBinding& b : Vel::GroupBindings(faces))
            EXPECT_EQ(*static_cast<Vel::Image**>(b.handle), nullptr) << b.id;
        app.SetFaceImagesLoaded(faces, true);
    }
    std::set<std::string> names;
    int total = 0;
    const struct {
        Vel::ResourceGroup group;
        size_t count;
    } groups[] = {{Vel::ResourceGroup::Init, 8},
                  {Vel::ResourceGroup::TitleScreen, 1},
                  {Vel::ResourceGroup::Game, 17},
                  {Vel::ResourceGroup::Program, 49},
                  {Vel::ResourceGroup::Faces, 9},
                  {Vel::ResourceGroup::SmallFaces, 9}};
    for (const auto& g : groups) {
        const auto bindings = Vel::GroupBindings(g.group);
        EXPECT_EQ(bindings.size(), g.count) << Vel::GroupName(g.group);
        for (const Vel::ResourceBinding& b : bindings) {
            names.insert(b.id);
            ++total;
            switch (b.kind) {
            case Vel::ResourceKind::Image:
                EXPECT_NE(*static_cast<Vel::Image**>(b.handle), nullptr) << b.id;
                break;
            case Vel::ResourceKind::Sound:
                EXPECT_GE(*static_cast<int*>(b.handle), 0) << b.id;
                break;
            case Vel::ResourceKind::Font:
                EXPECT_NE(*static_cast<Vel::Font**>(b.handle), nullptr) << b.id;
                break;
            }
        }
    }
    EXPECT_EQ(total, Vel::kResourceIdCount);
    EXPECT_EQ(names.size(), size_t(Vel::kResourceIdCount));

    // Freed again: the handles go with the pictures, and a second ask decodes them anew.
    // Each size goes on its own.
    app.SetFaceImagesLoaded(Vel::ResourceGroup::Faces, false);
    EXPECT_FALSE(app.GetResourceManager()->IsGroupLoaded("Faces"));
    EXPECT_EQ(Vel::IMAGE_HEAD_FACES_WHITE, nullptr);
    EXPECT_NE(Vel::IMAGE_HEAD_NOSES_SMALL, nullptr);
    app.SetFaceImagesLoaded(Vel::ResourceGroup::SmallFaces, false);
    EXPECT_FALSE(app.GetResourceManager()->IsGroupLoaded("SmallFaces"));
    EXPECT_EQ(Vel::IMAGE_HEAD_NOSES_SMALL, nullptr);
    app.SetFaceImagesLoaded(Vel::ResourceGroup::Faces, true);
    ASSERT_NE(Vel::IMAGE_HEAD_FACES_WHITE, nullptr);
    EXPECT_EQ(Vel::IMAGE_HEAD_FACES_WHITE->GetCelWidth(), 170);
}

TEST_F(TitleTest, BindingStopsAtTheFirstMissingIdAndSaysWhich)
{
    Vel::ResourceManager empty;
    EXPECT_FALSE(Vel::BindInitIds(&empty));
    EXPECT_NE(empty.GetErrorText().find("FONT_MENU0"), std::string::npos) << empty.GetErrorText();
    EXPECT_FALSE(Vel::BindInitIds(nullptr));
}

using WindowModeTest = GameFixture;

TEST_F(WindowModeTest, ModeFileDecidesTheStartAndAFirstRunWritesOne)
{
    const struct {
        const char* name;
        bool exists;
        std::vector<char> bytes;
        bool fullScreen;
        std::vector<char> after;
    } cases[] = {
        {"missing", false, {}, true, {1}},
        {"empty", true, {}, true, {1}},
        {"windowed", true, {0}, false, {0}},
        {"full screen", true, {1}, true, {1}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(UserData());
        if (c.exists) {
            std::filesystem::create_directories(UserData());
            std::ofstream(UserData() / "fscreen.dat", std::ios::binary).write(c.bytes.data(), std::streamsize(c.bytes.size()));
        }
        GameTestApp app;
        app.Init();
        EXPECT_EQ(!app.IsWindowed(), c.fullScreen) << c.name;
        EXPECT_EQ(app.m_null->LastWindow()->IsFullScreen(), c.fullScreen) << c.name;
        EXPECT_EQ(app.m_customCursors, c.fullScreen) << c.name; // the drawn pointer in full screen only
        // Opened once, in its mode: a full-screen start never shows a window that then grows.
        EXPECT_EQ(app.m_null->LastWindow()->m_opens, 1) << c.name;
        EXPECT_EQ(ReadFile(UserData() / "fscreen.dat"), c.after) << c.name;
        app.AppBase::Shutdown();
    }
}

using HandOverTest = GameFixture;

TEST_F(HandOverTest, TheLinkOpensTheMainMenuOfAFreshPlayerFile)
{
    GameTestApp app;
    app.Init();
    app.StartBoard();
    ASSERT_NE(app.m_board, nullptr);
    EXPECT_TRUE(app.m_boardReady);
    EXPECT_EQ(app.m_titleScreen, nullptr);
    EXPECT_EQ(app.m_board->State(), BoardState::MainMenu);
    EXPECT_EQ(app.GetWidgetManager()->m_focusWidget, app.m_board);
    EXPECT_EQ(Vel::IMAGE_LOADER_BAR, nullptr); // its group is gone
    // The title's pictures are let go with the title; the rest of their group stays.
    EXPECT_EQ(Vel::IMAGE_BKG_SPLASH, nullptr);
    EXPECT_EQ(Vel::IMAGE_BKG_TITLE, nullptr);
    EXPECT_FALSE(app.GetResourceManager()->GetImage("IMAGE_BKG_TITLE"));
    EXPECT_NE(Vel::IMAGE_CUSTOM_POINTER, nullptr);
    ASSERT_FALSE(app.m_played.empty());
    EXPECT_EQ(app.m_played.front(), Vel::SOUND_BUTTONCLICK);
    // Written before the menu is first drawn: six empty slots.
    EXPECT_EQ(std::filesystem::file_size(UserData() / "pref.dat"), Vel::kPlayerFileSize);
    EXPECT_TRUE(Vel::CurrentPlayer(app.m_board->Data()).empty);
    EXPECT_EQ(app.m_board->Data().ui.ButtonCount(Vel::LayoutId::MainMenu), 6);
    app.Ticks(3);
    EXPECT_EQ(app.m_board->Data().updateCount, 3);
}

// The screens' own button and label tables, built with the shipped texts and art: every key
// exists (a missing one would end the program here), every button lies on the screen with its
// caption inside, and no button overlaps another or what its screen draws itself.
TEST_F(HandOverTest, EveryScreenTableBuildsFromTheShippedTextsAndFitsTheScreen)
{
    GameTestApp app;
    app.Init();
    app.StartBoard();
    ASSERT_NE(app.m_board, nullptr);
    const Vel::TextTable& texts = app.m_board->Data().texts.table;
    ASSERT_FALSE(Vel::AllScreenLayouts().empty());
    for (const Vel::ScreenLayout& screen : Vel::AllScreenLayouts()) {
        Vel::Ui ui;
        Vel::BuildLayout(ui, texts, screen.layout, screen.buttons, screen.labels);
        ASSERT_EQ(ui.ButtonCount(screen.layout), int(screen.buttons.size())) << screen.name;
        ASSERT_EQ(ui.LabelCount(screen.layout), int(screen.labels.size())) << screen.name;
        for (int i = 0; i < ui.ButtonCount(screen.layout); ++i) {
            const Vel::LayoutItem& b = ui.Button(screen.layout, i);
            const std::string where = std::string(screen.name) + ": " + b.text;
            EXPECT_GT(b.imageWidth, 0) << where;
            EXPECT_GE(b.left, 0) << where;
            EXPECT_GE(b.top, 0) << where;
            EXPECT_LE(b.right, 800) << where;
            EXPECT_LE(b.bottom, 600) << where;
            EXPECT_GE(b.textX, b.left) << where;
            EXPECT_LE(b.textX + b.textWidth, b.right) << where;
            for (const Vel::ScreenArea& a : screen.areas)
                EXPECT_TRUE(b.right < a.left || a.right < b.left || b.bottom < a.top || a.bottom < b.top)
                    << where << " covers what the screen draws itself";
            for (int j = 0; j < i && !screen.alternatives; ++j) {
                const Vel::LayoutItem& o = ui.Button(screen.layout, j);
                EXPECT_TRUE(b.right < o.left || o.right < b.left || b.bottom < o.top || o.bottom < b.top)
                    << where << " overlaps " << o.text;
            }
        }
        for (int i = 0; i < ui.LabelCount(screen.layout); ++i) {
            const Vel::LayoutItem& l = ui.Label(screen.layout, i);
            EXPECT_TRUE(l.left >= 0 && l.right <= 800 && l.top >= 0 && l.bottom <= 600) << screen.name << ": " << l.text;
        }
    }
}

TEST_F(HandOverTest, ADamagedPlayerFileIsKeptAsideAndThePlayerIsTold)
{
    std::filesystem::create_directories(UserData());
    std::ofstream(UserData() / "pref.dat", std::ios::binary) << "not a player file";
    GameTestApp app;
    app.Init();
    app.StartBoard();
    ASSERT_NE(app.m_board, nullptr);
    EXPECT_EQ(app.m_board->State(), BoardState::Dialog);
    EXPECT_EQ(app.m_board->Data().menus.dialog.kind, Vel::DialogKind::Notice);
    EXPECT_EQ(app.m_board->Data().ui.stateStack.Peek(), int(BoardState::MainMenu));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(UserData()))
        if (entry.path().filename().string().rfind("pref.dat.bad-", 0) == 0) {
            ++kept;
            EXPECT_EQ(ReadFile(entry.path()).size(), std::string("not a player file").size());
        }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(std::filesystem::file_size(UserData() / "pref.dat"), Vel::kPlayerFileSize);
}

TEST_F(HandOverTest, ADamagedPlayerFileFallsBackToTheBackupAndThePlayerIsTold)
{
    {
        GameTestApp first;
        first.Init();
        first.StartBoard(); // a first start saves a fresh file
    }
    std::filesystem::copy_file(UserData() / "pref.dat", UserData() / "pref.dat.bak",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(UserData() / "pref.dat", std::ios::binary | std::ios::trunc) << "not a player file";
    GameTestApp app;
    app.Init();
    app.StartBoard();
    ASSERT_NE(app.m_board, nullptr);
    EXPECT_EQ(app.m_board->State(), BoardState::Dialog);
    EXPECT_NE(app.m_board->Data().menus.dialog.text.find("restored from its backup"), std::string::npos)
        << app.m_board->Data().menus.dialog.text;
    EXPECT_EQ(std::filesystem::file_size(UserData() / "pref.dat"), Vel::kPlayerFileSize);
}

using QuitTest = GameFixture;

TEST_F(QuitTest, ClosingDuringLoadingEndsTheProgram)
{
    GameTestApp app;
    app.Init();
    app.m_null->Inject(QvTest::GameTestApp::Event(Plat::EventType::CloseRequest));
    app.BeginRunning();
    for (int i = 0; i < 4 && !app.ShutdownRequested(); ++i)
        app.UpdateAppStep(nullptr);
    EXPECT_TRUE(app.ShutdownRequested());
}

TEST_F(QuitTest, ClosingOnTheMainMenuAsksAndYesSavesAndQuits)
{
    GameTestApp app;
    app.Init();
    app.StartBoard();
    Vel::Board* board = app.m_board;
    ASSERT_NE(board, nullptr);
    app.m_null->Inject(QvTest::GameTestApp::Event(Plat::EventType::CloseRequest));
    for (int i = 0; i < 4; ++i)
        app.UpdateAppStep(nullptr);
    EXPECT_FALSE(app.ShutdownRequested());
    ASSERT_EQ(board->State(), BoardState::Dialog);
    EXPECT_EQ(board->Data().menus.dialog.kind, Vel::DialogKind::Quit);

    // A second close while the question is up stacks another one.
    app.Shutdown();
    EXPECT_EQ(board->Data().ui.stateStack.count, 2);

    std::filesystem::remove(UserData() / "pref.dat");
    const Vel::LayoutItem& yes = board->Data().ui.Button(Vel::LayoutId::Dialog, 0);
    app.GetWidgetManager()->MouseMove(yes.left + 1, yes.top + 1);
    app.GetWidgetManager()->MouseDown(yes.left + 1, yes.top + 1, 1);
    app.Ticks(2); // the answer, then the quit check
    EXPECT_EQ(app.m_quits, 1);
    EXPECT_EQ(std::filesystem::file_size(UserData() / "pref.dat"), Vel::kPlayerFileSize);
}

TEST_F(QuitTest, AQuickClickThroughTheWindowOnQuitAsksTheQuestion)
{
    GameTestApp app;
    app.Init();
    app.StartBoard();
    ASSERT_NE(app.m_board, nullptr);
    const Vel::LayoutItem& quit = app.m_board->Data().ui.Button(Vel::LayoutId::MainMenu, 4);
    // Press and release in one batch of window events, as a tap on a touchpad gives them.
    for (Plat::EventType type : {Plat::EventType::MouseMove, Plat::EventType::MouseDown, Plat::EventType::MouseUp}) {
        Plat::Event e = GameTestApp::Event(type);
        e.x = quit.left + 10;
        e.y = quit.top + 10;
        app.m_null->Inject(e);
    }
    app.UpdateApp();
    app.UpdateApp();
    EXPECT_EQ(app.m_board->State(), BoardState::Dialog);
    EXPECT_EQ(app.m_board->Data().menus.dialog.kind, Vel::DialogKind::Quit);
    EXPECT_EQ(app.m_board->Data().ui.in.clickCount, 0);
}

TEST_F(QuitTest, ATerminationSignalSavesThePlayersWithoutAQuestion)
{
    GameTestApp app;
    app.Init();
    app.StartBoard();
    ASSERT_NE(app.m_board, nullptr);
    Vel::SetName(Vel::CurrentPlayer(Vel::BoardProbe::Data(*app.m_board)), "ANNA");
    std::raise(SIGTERM);
    for (int i = 0; i < 4 && !app.ShutdownRequested(); ++i)
        app.UpdateAppStep(nullptr);
    Plat::ClearTerminationRequest();
    EXPECT_TRUE(app.ShutdownRequested());
    EXPECT_EQ(app.m_board->State(), BoardState::MainMenu);
    const std::vector<char> file = ReadFile(UserData() / "pref.dat");
    ASSERT_EQ(file.size(), Vel::kPlayerFileSize);
    EXPECT_EQ(std::string(&file[Vel::PlayerFileLayout::SlotOffset(0) + Vel::PlayerFileLayout::kName]), "ANNA");
}

TEST_F(QuitTest, FocusChangesHoldAtMostOnePauseAndNeverANegativeOne)
{
    GameTestApp app;
    app.Init();
    app.RunToWaitForClick();
    app.OnAppFocusLost(); // before the Board exists: nothing to pause yet
    app.m_hasFocus = false;
    const Vel::Rect r = app.m_titleScreen->m_continueLink->GetRect();
    app.Click(r.x + 2, r.y + 2);
    Vel::Board* board = app.m_board;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Data().pauseCount, 1); // created while the focus was away
    app.OnAppFocusGained();
    EXPECT_EQ(board->Data().pauseCount, 0);
    app.OnAppFocusGained(); // unmatched
    EXPECT_EQ(board->Data().pauseCount, 0);
    app.OnAppFocusLost();
    app.OnAppFocusLost();
    EXPECT_EQ(board->Data().pauseCount, 1);
    const int before = board->Data().updateCount;
    app.Ticks(5);
    EXPECT_EQ(board->Data().updateCount, before);
    app.OnAppFocusGained();
    app.Ticks(5);
    EXPECT_EQ(board->Data().updateCount, before + 5);
}

} // namespace
