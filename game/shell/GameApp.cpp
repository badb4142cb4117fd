// The game's application: start-up, the loading thread, the hand-over from the title screen to
// the Board, focus and the ways the program ends.
#include "game/shell/GameApp.h"

#include "framework/archive/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/board/Board.h"
#include "game/players/Players.h"
#include "game/assets/ResourceIds.h"
#include "game/shell/TitleScreen.h"
#include "game/core/ErrorLog.h"
#include "game/core/Rand.h"
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Vel {
namespace {

// What the first frame shows: the splash, and the drawn pointer when in full screen.
const std::vector<std::string> kFirstFrameIds = {"IMAGE_BKG_SPLASH", "IMAGE_CUSTOM_POINTER"};

} // namespace

GameApp::GameApp()
{
    m_productName = "Quorvane";
    m_companyName = "Velmora";
    m_productVersion = "1.0";
    m_registryKey = "Velmora\\Quorvane";
    m_width = 800;
    m_height = 600;
    m_debugKeysEnabled = true;
    m_vsyncUpdates = true;
    m_vsyncBroken = true;
    m_autoEnable3D = true;
    // The desktop compositor call made here on another system has no counterpart on ours.
}

GameApp::~GameApp()
{
    WidgetManager* manager = GetWidgetManager();
    if (m_board) {
        if (manager)
            manager->RemoveWidget(m_board);
        delete m_board; // runs the end-of-game steps, the player file's save among them
        m_board = nullptr;
    }
    if (m_titleScreen) {
        if (manager)
            manager->RemoveWidget(m_titleScreen);
        delete m_titleScreen;
        m_titleScreen = nullptr;
    }
    if (ResourceManager* resources = GetResourceManager()) {
        resources->DeleteGroup("");
        for (ResourceGroup group : {ResourceGroup::Init, ResourceGroup::TitleScreen, ResourceGroup::Game,
                                    ResourceGroup::Program, ResourceGroup::Faces, ResourceGroup::SmallFaces})
            UnbindGroupIds(group);
    }
}

void GameApp::SeedRandom(uint32_t seed) { SeedRand(seed); }

bool GameApp::PrepareFirstFrame()
{
    ResourceManager* resources = GetResourceManager();
    if (!resources)
        return false;
    if (!m_manifestRead)
        LoadManifest();
    m_manifestRead = true;

    // The first frame shows the splash alone (over the drawn pointer in full screen); the fonts,
    // the title picture and the title screen's group are decoded on the loading thread, which
    // starts once that frame is up, and take their ids when loading is over.
    if (!resources->LoadGroupPart("Init", kFirstFrameIds))
        m_firstFrameFailed = true; // told once the window can show it
    IMAGE_BKG_SPLASH = resources->GetImage("IMAGE_BKG_SPLASH").Get();
    IMAGE_CUSTOM_POINTER = resources->GetImage("IMAGE_CUSTOM_POINTER").Get();
    SetCursorImage(0, IMAGE_CUSTOM_POINTER);
    TraceMoment("splash_loaded");

    m_titleScreen = new TitleScreen(this);
    m_titleScreen->Resize(0, 0, m_width, m_height);
    m_titleScreen->AddContinueLink();
    GetWidgetManager()->AddWidget(m_titleScreen);
    GetWidgetManager()->SetFocus(m_titleScreen); // for the keys that continue
    return true;
}

void GameApp::Init()
{
    AppBase::Init();
    if (ShutdownRequested() || !GetResourceManager() || !m_titleScreen)
        return;
    ResourceManager* resources = GetResourceManager();
    if (m_firstFrameFailed) {
        m_loadingFailed = true;
        ReportResourceError(true);
    }
    LoadWindowMode();

    m_loadingTaskCount = resources->CountGroupResources("Game") + resources->CountGroupResources("Quorvane");
    TraceMoment("init_done");
}

bool GameApp::LoadGroupInSteps(const char* group)
{
    ResourceManager* resources = GetResourceManager();
    resources->BeginGroupLoad(group);
    while (resources->LoadNext()) {
        ++m_loadingTasksDone;
        if (ShutdownRequested())
            return false;
        // No dirty marking from here: the widgets belong to the main thread, and the title
        // does not show the progress.
    }
    return !resources->HadError();
}

void GameApp::LoadingThreadBody()
{
    ResourceManager* resources = GetResourceManager();
    if (!resources)
        return;
    // The rest of what the title screen shows: the title picture and the link's font. They are
    // bound to their ids on the main thread, which draws the splash meanwhile.
    if (!resources->LoadGroup("Init") || !resources->LoadGroup("TitleScreen")) {
        if (!ShutdownRequested())
            m_loadingFailed = true;
        return;
    }
    if (!LoadGroupInSteps("Game")) {
        if (ShutdownRequested())
            return;
    } else if (BindGameIds(resources)) {
        if (LoadGroupInSteps("Quorvane") && BindProgramIds(resources))
            return;
        if (ShutdownRequested())
            return;
    }
    // The message box and the shutdown belong to the main thread: it shows the error as soon
    // as it sees that loading has ended.
    m_loadingFailed = true;
}

void GameApp::OnLoadingDone()
{
    ResourceManager* resources = GetResourceManager();
    if (!m_loadingFailed && !(resources && BindInitIds(resources) && BindTitleScreenIds(resources)))
        m_loadingFailed = true;
    if (m_loadingFailed) {
        if (!ShutdownRequested()) {
            ReportResourceError(false);
            // The framework's shutdown (boardReady is still false), ending a run that failed.
            SetExitCode(kExitFailure);
            Shutdown();
        }
        return;
    }
    m_loadingComplete = true;
    // Everything is decoded now: the archive's pages and the loading thread's spare heap go
    // back to the system, which keeps the peak low when the Board and the players arrive.
    PakInterface::Instance().ReleaseResidentPages();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    TraceMoment("loading_done");
    if (m_titleScreen) {
        m_titleScreen->FitContinueLink();
        m_titleScreen->MarkDirty();
    }
}

void GameApp::Shutdown()
{
    if (!m_boardReady || !m_board || !IsMainThread()) {
        AppBase::Shutdown();
        return;
    }
    m_board->ShowQuitDialog();
}

void GameApp::QuitNow()
{
    // The settings are written back on the way out, so the next start does not take this quit
    // for a crash.
    EndProgram(kExitSuccess);
}

void GameApp::CreateBoard()
{
    if (m_board)
        return;
    m_titleScreen = nullptr;
    ResourceManager* resources = GetResourceManager();
    // The title's two full-screen pictures are drawn nowhere else: 4 MB given back before the
    // Board and its players, texts and word lists arrive.
    if (resources) {
        ReleaseImageId(resources, ResourceGroup::Init, IMAGE_BKG_SPLASH);
        ReleaseImageId(resources, ResourceGroup::Init, IMAGE_BKG_TITLE);
        GetImageRegistry()->PurgeUnreferenced();
    }
    m_board = new Board(m_host);
    if (resources) {
        resources->DeleteGroup("TitleScreen");
        UnbindGroupIds(ResourceGroup::TitleScreen);
    }
    m_board->Resize(0, 0, m_width, m_height);
    WidgetManager* manager = GetWidgetManager();
    manager->AddWidget(m_board);
    manager->SetFocus(m_board);
    // The focus may have gone before the Board existed: it starts paused then, and the coming
    // focus gain takes exactly that pause away.
    if (!m_hasFocus && !m_boardPausedForFocus) {
        m_board->Pause(true);
        m_boardPausedForFocus = true;
    }
    m_board->Initialise();
    TraceMoment("main_menu");
}

void GameApp::SetFaceImagesLoaded(ResourceGroup group, bool loaded)
{
    ResourceManager* resources = GetResourceManager();
    const bool small = group == ResourceGroup::SmallFaces;
    FaceGroupState& state = m_faceGroups[small ? 1 : 0];
    if (!resources || (group != ResourceGroup::Faces && !small) || loaded == state.loaded
        || (loaded && state.failed))
        return;
    const char* name = GroupName(group);
    if (loaded) {
        if (resources->LoadGroup(name) && BindGroupIds(resources, group)) {
            state.loaded = true;
            TraceMoment(small ? "small_faces_loaded" : "faces_loaded");
            return;
        }
        // Not fatal in the middle of a game: the player is told, the faces stay blank, and
        // nothing of the players' data is put at risk by ending the program here.
        state.failed = true;
        ReportResourceError(false);
    }
    UnbindGroupIds(group);
    resources->DeleteGroup(name);
    GetImageRegistry()->PurgeUnreferenced();
#ifdef __GLIBC__
    malloc_trim(0); // the sheets back to the system, not kept in the heap for later
#endif
    state.loaded = false;
    TraceMoment(small ? "small_faces_freed" : "faces_freed");
}

void GameApp::OnAppFocusGained()
{
    if (!m_board || !m_boardPausedForFocus)
        return;
    m_boardPausedForFocus = false;
    m_board->Pause(false);
}

void GameApp::OnAppFocusLost()
{
    if (!m_board || m_boardPausedForFocus)
        return;
    m_boardPausedForFocus = true;
    m_board->Pause(true);
}

void GameApp::OnTerminationRequest()
{
    // A signal (log-out, Ctrl+C) ends the program without any question; the players' data is
    // saved first, and the Board's end-of-game steps follow with the ordinary shutdown.
    if (m_board && m_boardReady)
        m_board->SavePlayers();
}

void GameApp::PreDisplayInit()
{
    m_windowModeFile = ReadWindowModeFile(WindowModeFilePath());
    m_windowModeRead = true;
    const WindowModeFile& file = m_windowModeFile;
    m_windowed = (file.status == WindowModeFile::Status::Read && file.size > 0 ? file.byte : 1) == 0;
    // The first frame's pictures are decoded on a helper thread while the window opens and the
    // sound device starts.
    if (ResourceManager* resources = GetResourceManager()) {
        LoadManifest();
        m_manifestRead = true;
        TraceMoment("manifest_read");
        resources->PrefetchGroupPart("Init", kFirstFrameIds);
    }
}

void GameApp::LoadWindowMode()
{
    const WindowModeFile file = m_windowModeRead ? m_windowModeFile : ReadWindowModeFile(WindowModeFilePath());
    m_windowModeRead = false; // a later call reads the file as it is then
    const uint8_t mode = file.status == WindowModeFile::Status::Read && file.size > 0 ? file.byte : 1;
    if (file.status == WindowModeFile::Status::NotAFile) {
        // Left as it is, like a player file that is not a plain file; the start goes on in
        // full screen and a save replaces it only if it can.
        const std::string message = "The window mode file is not a plain file and was not read: " + WindowModeFilePath();
        std::fprintf(stderr, "%s: %s\n", m_productName.c_str(), message.c_str());
        WriteErrorLog(message);
    } else if (file.status == WindowModeFile::Status::Missing || file.size == 0) {
        // A missing file, or an empty one (which holds no choice), means full screen, as at a first start.
        SaveWindowMode(1);
    }
    SetScreenMode(mode == 0, false, false);
    SetCustomCursors(mode != 0);
}

bool GameApp::SaveWindowMode(uint8_t fullScreen)
{
    Plat::MakeDirs(Plat::UserDataDir());
    const Plat::WriteResult r = Plat::WriteFileAtomically(WindowModeFilePath(), &fullScreen, 1);
    if (!r.ok) {
        // Start-up goes on in the mode chosen; the next start simply asks again.
        const std::string message = "The window mode could not be saved: " + r.error;
        std::fprintf(stderr, "%s: %s\n", m_productName.c_str(), message.c_str());
        WriteErrorLog(message);
    }
    return r.ok;
}

} // namespace Vel
