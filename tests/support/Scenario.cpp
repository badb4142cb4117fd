// The scenario harness.
#include "tests/support/Scenario.h"

#include "framework/graphics/MemoryImage.h"
#include "game/owl/OwlClass.h"
#include "game/players/PlayerFile.h"
#include "game/ui/BoardCtx.h"
#include "tests/support/BoardProbe.h"
#include "platform/Keys.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace QvTest {
namespace {

constexpr uint32_t kUnpainted = 0xFFFF00FFu; // full magenta

} // namespace

void Scenario::TearDown()
{
    // The app goes first so that its destructor, which may save the failure picture and the game's
    // data, still runs inside this test's user folders, working folder and fixed clock, before the
    // fixture restores them and deletes the folders.
    m_app.reset();
    GameFixture::TearDown();
}

void Scenario::StartToTitle()
{
    // Each start builds a new app; the command line from m_commandLine replaces the constructor's
    // and is set before Init.
    m_app = std::make_unique<GameTestApp>();
    m_app->SetCommandLine(m_commandLine);
    m_app->Init();
    // The game's random numbers are seeded only when the test gave a seed, after Init and before
    // the loading runs.
    if (m_gameSeed)
        Vel::SeedRand(*m_gameSeed);
    m_app->LoadEverything();
    // Until the title offers its link, which it does a step after its last fade.
    const Vel::TitleScreen& title = *m_app->m_titleScreen;
    // Bounded to 1000 steps; if the link never shows, the loop just ends and ClickContinue's
    // assertions report it.
    for (int i = 0; i < 1000 && !(title.m_phase == Vel::TitlePhase::WaitForClick && title.m_continueLink->m_visible); ++i)
        Step();
}

void Scenario::ClickContinue()
{
    ASSERT_NE(m_app->m_titleScreen, nullptr);
    const Vel::Rect r = m_app->m_titleScreen->m_continueLink->GetRect();
    // The centre of the link's rectangle: one at (100, 200) sized 80 by 20 is clicked at (140,
    // 210).
    ClickAt(r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_NE(m_app->m_board, nullptr) << "the continue link did not start the game";
}

void Scenario::StartGame()
{
    StartToTitle();
    ClickContinue();
}

void Scenario::Inject(const Plat::Event& event) { m_app->m_null->Inject(event); }

void Scenario::Step()
{
    m_app->UpdateApp();
    // The loop draws what the tick made dirty on its next pass; drawn here, so every step ends
    // on the frame a player would see.
    if (Vel::WidgetManager* wm = m_app->GetWidgetManager())
        wm->DrawScreen();
    // With m_checkRepaint set, every step also checks its frame against a full repaint.
    if (m_checkRepaint)
        ExpectFullRepaint();
    // Only once a board exists, since the title has no board data to read.
    if (m_expectNoFocus && m_app->m_board) {
        EXPECT_FALSE(Data().ui.focusShown) << "the keyboard focus shows on " << Vel::NameOf(State());
    }
}

void Scenario::SettleLoop()
{
    // State 2: the cycle's draw is done and its extra updates are still to run. Steps owed for
    // a sleep through a still screen came before any input that follows: they run first too.
    for (int i = 0; i < 100000 && (m_app->m_loopPhase == Vel::AppBase::LoopPhase::MoreUpdates || m_app->m_quietSteps > 0); ++i)
        m_app->UpdateAppStep(nullptr);
}

void Scenario::StepWithInput()
{
    // The leftover work of the last cycle runs first, so the injected events are handled in a step
    // of their own.
    SettleLoop();
    Step();
}

void Scenario::Tick(int ticks)
{
    for (int i = 0; i < ticks; ++i)
        Step();
}

void Scenario::ClickAt(int x, int y)
{
    // The move comes first so the pointer is over the target when it is pressed; all three events
    // are handled in one step.
    for (Plat::EventType type : {Plat::EventType::MouseMove, Plat::EventType::MouseDown, Plat::EventType::MouseUp}) {
        Plat::Event e = GameTestApp::Event(type);
        e.x = x;
        e.y = y;
        Inject(e);
    }
    StepWithInput();
}

bool Scenario::HasButton(std::string_view key) const
{
    const Vel::BoardData& d = Data();
    const Vel::LayoutId layout = d.ui.currentLayout;
    for (int i = 0; i < d.ui.ButtonCount(layout); ++i) {
        const int text = d.ui.Button(layout, i).textIndex;
        // Buttons with a negative textIndex carry no text and never match; a match compares the
        // key of the button's text entry.
        if (text >= 0 && d.texts.table.entries[size_t(text)].key == key)
            return true;
    }
    return false;
}

void Scenario::ClickKey(std::string_view key)
{
    ASSERT_NE(m_app->m_board, nullptr);
    const Vel::BoardData& d = Data();
    const Vel::LayoutId layout = d.ui.currentLayout;
    for (int i = 0; i < d.ui.ButtonCount(layout); ++i) {
        const Vel::LayoutItem& b = d.ui.Button(layout, i);
        if (b.textIndex >= 0 && d.texts.table.entries[size_t(b.textIndex)].key == key) {
            // The first button with that key is clicked at its centre.
            ClickAt((b.left + b.right) / 2, (b.top + b.bottom) / 2);
            return;
        }
    }
    ADD_FAILURE() << "no button " << key << " on " << Vel::NameOf(State());
}

void Scenario::Type(std::string_view text)
{
    for (char c : text) {
        Plat::Event e = GameTestApp::Event(Plat::EventType::Char);
        // Each byte becomes its own Char event, cast through unsigned char so bytes above 127 give
        // 128 to 255; a multi-byte UTF-8 character arrives as several events, and the whole text
        // is handled in one step.
        e.ch = uint32_t(static_cast<unsigned char>(c));
        Inject(e);
    }
    StepWithInput();
}

void Scenario::Press(int key)
{
    Plat::Event down = GameTestApp::Event(Plat::EventType::KeyDown);
    down.key = key;
    // Down and up go in together and are handled in one step.
    Inject(down);
    Plat::Event up = GameTestApp::Event(Plat::EventType::KeyUp);
    up.key = key;
    Inject(up);
    StepWithInput();
}

void Scenario::PressShifted(int key)
{
    Plat::Event shift = GameTestApp::Event(Plat::EventType::KeyDown);
    shift.key = Plat::kKeyShift;
    Inject(shift);
    // Shift stays down through Press's step and is released in a further step.
    Press(key);
    shift.type = Plat::EventType::KeyUp;
    Inject(shift);
    StepWithInput();
}

bool Scenario::FocusAt(int left, int top) const
{
    const Vel::Ui& ui = Data().ui;
    // The focus must be both shown and placed, with its top-left corner on the given point.
    return ui.focusShown && ui.focusPlaced && ui.focusLeft == left && ui.focusTop == top;
}

void Scenario::PressButton(std::string_view key)
{
    ASSERT_NE(m_app->m_board, nullptr);
    const Vel::Ui& ui = Data().ui;
    const Vel::LayoutId layout = ui.currentLayout;
    const Vel::LayoutItem* button = nullptr;
    for (int i = 0; i < ui.ButtonCount(layout); ++i) {
        const Vel::LayoutItem& b = ui.Button(layout, i);
        // Without a break the last button with the key wins, unlike ClickKey, which takes the
        // first.
        if (b.textIndex >= 0 && Data().texts.table.entries[size_t(b.textIndex)].key == key)
            button = &b;
    }
    ASSERT_NE(button, nullptr) << "no button " << key << " on " << Vel::NameOf(State());
    const int left = button->left;
    const int top = button->top;
    // Every target of a screen is reached within as many Tabs as it has, plus the one that shows.
    for (int i = 0; i < 100 && !FocusAt(left, top); ++i)
        Press(Plat::kKeyTab);
    ASSERT_TRUE(FocusAt(left, top)) << "Tab never reached " << key << " on " << Vel::NameOf(State());
    Press(Plat::kKeyReturn);
}

void Scenario::ArrowTo(int left, int top)
{
    ASSERT_NE(m_app->m_board, nullptr);
    const Vel::Ui& ui = Data().ui;
    // ui is a reference, so the focus read after each Press is the current one.
    if (!ui.focusShown)
        Press(Plat::kKeyDown); // shows the focus where it is
    for (int i = 0; i < 60 && !FocusAt(left, top); ++i) {
        const int dx = left - ui.focusLeft;
        const int dy = top - ui.focusTop;
        // Moves along the longer distance, horizontally on a tie: from (10, 10) to (40, 30), dx 30
        // beats dy 20, so Right is pressed; at most 60 presses.
        if (std::abs(dx) >= std::abs(dy))
            Press(dx > 0 ? Plat::kKeyRight : Plat::kKeyLeft);
        else
            Press(dy > 0 ? Plat::kKeyDown : Plat::kKeyUp);
    }
    ASSERT_TRUE(FocusAt(left, top)) << "the arrows never reached (" << left << ", " << top << ") on "
                                    << Vel::NameOf(State());
}

void Scenario::Drag(int fromX, int toX, int y)
{
    for (Plat::EventType type : {Plat::EventType::MouseMove, Plat::EventType::MouseDown}) {
        Plat::Event e = GameTestApp::Event(type);
        e.x = fromX;
        e.y = y;
        Inject(e);
    }
    // Press at fromX in one step, then the move to toX and the release each in a step of their
    // own, so the game sees the held button travel before it lets go.
    StepWithInput();
    for (Plat::EventType type : {Plat::EventType::MouseMove, Plat::EventType::MouseUp}) {
        Plat::Event e = GameTestApp::Event(type);
        e.x = toX;
        e.y = y;
        Inject(e);
        StepWithInput();
    }
}

std::string Scenario::Said(std::string_view key) const
{
    char out[256];
    // The key's text is composed with the player's name into a 256-byte buffer, and the returned
    // length gives the string.
    const int length = Vel::OwlClass::ComposeText(Vel::TextOf(Data().texts, key), Data().players.playerName, out);
    return std::string(out, size_t(length));
}

std::unique_ptr<Vel::Players> Scenario::PlayersOnDisk() const
{
    std::ifstream in(UserData() / "pref.dat", std::ios::binary);
    // The whole of pref.dat is read; a missing file leaves the stream failed and hands the decoder
    // no bytes.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto players = std::make_unique<Vel::Players>();
    std::string problem;
    EXPECT_TRUE(Vel::DecodePlayerFile(bytes.data(), bytes.size(), *players, problem)) << problem;
    // Returned even when decoding failed, with the failure already recorded.
    return players;
}

void Scenario::Close()
{
    // The window's close request, handled in one step.
    Inject(GameTestApp::Event(Plat::EventType::CloseRequest));
    StepWithInput();
}

void Scenario::Enrol(const std::string& name)
{
    // From the main menu or the profile list the buttons lead on to ProfileNew; already on
    // ProfileNew, the name is typed straight away.
    if (State() == Vel::BoardState::MainMenu)
        ClickKey("MM_B_ENROL");
    if (State() == Vel::BoardState::ProfileSelect)
        ClickKey("PR_B_NEW");
    ASSERT_EQ(State(), Vel::BoardState::ProfileNew);
    Type(name);
    Press(Plat::kKeyReturn);
    ASSERT_EQ(State(), Vel::BoardState::ProfileSelect) << name;
}

void Scenario::Quit()
{
    ASSERT_NE(m_app->m_board, nullptr);
    // The quit count is taken first, so YES must raise it by exactly one; Close opens the quit
    // dialog only when it is not already showing.
    const int quits = m_app->m_quits;
    if (State() != Vel::BoardState::Dialog || Data().menus.dialog.kind != Vel::DialogKind::Quit)
        Close();
    ASSERT_EQ(State(), Vel::BoardState::Dialog);
    ASSERT_EQ(Data().menus.dialog.kind, Vel::DialogKind::Quit);
    ClickKey("DLG_B_YES");
    // A further tick lets the YES take effect before the count is checked.
    Tick();
    ASSERT_EQ(m_app->m_quits, quits + 1) << "YES did not end the game";
}

void Scenario::Restart()
{
    RestartToTitle();
    // A failed assertion in RestartToTitle returns from it early; the click is then skipped.
    if (!HasFatalFailure())
        ClickContinue();
}

void Scenario::RestartToTitle()
{
    ASSERT_GT(m_app->m_quits, 0) << "Restart follows a Quit";
    // The real program exits right after its end-of-game save; the test app's destructor would
    // save once more, and a story could then pass on a save the real program never makes.
    Vel::BoardProbe::Data(*m_app->m_board).players.savable = false;
    // The old app is destroyed before the new one is built by StartToTitle.
    m_app.reset();
    StartToTitle();
}

// Both read through m_board, so they hold only once the game has started.
Vel::BoardState Scenario::State() const { return m_app->m_board->State(); }

const Vel::BoardData& Scenario::Data() const { return m_app->m_board->Data(); }

std::string Scenario::Shot(const std::string& name, const std::string& dir)
{
    // An empty dir saves under the build folder's shots.
    const std::filesystem::path folder = dir.empty() ? std::filesystem::path(QV_BUILD_DIR) / "shots" : std::filesystem::path(dir);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    // The screen is saved as it stands, without a fresh draw; Step has already drawn it.
    EXPECT_TRUE(Vel::SavePng(*m_app->GetScreenImage(), path)) << path;
    return path;
}

void Scenario::ExpectFullRepaint()
{
    Vel::WidgetManager* wm = m_app->GetWidgetManager();
    Vel::MemoryImage* screen = m_app->GetScreenImage();
    // Without a manager or pixels there is nothing to compare.
    if (!wm || !screen || !screen->GetBits())
        return;
    const size_t pixels = size_t(screen->GetWidth()) * size_t(screen->GetHeight());
    // A copy of the frame shown, taken before the fill overwrites it.
    const std::vector<uint32_t> shown(screen->GetBits(), screen->GetBits() + pixels);
    // A colour no screen uses under the repaint: a pixel the drawing leaves alone shows up.
    std::fill(screen->GetBits(), screen->GetBits() + pixels, kUnpainted);
    // Told after the pixels were written directly, then everything is marked dirty so the draw
    // covers the whole screen.
    screen->BitsChanged();
    wm->MarkAllDirty();
    wm->DrawScreen();
    const uint32_t* repainted = screen->GetBits();
    size_t first = pixels;
    // Stops at the first differing pixel, whose index gives x = index % width and y = index /
    // width: at width 800, index 1650 is (50, 2).
    for (size_t i = 0; i < pixels && first == pixels; ++i)
        if (shown[i] != repainted[i])
            first = i;
    if (first != pixels) {
        const int w = screen->GetWidth();
        ADD_FAILURE() << "the frame on screen differs from a full repaint"
                      << (repainted[first] == kUnpainted ? ", which left a pixel unpainted," : "") << " on "
                      << (m_app->m_board ? Vel::NameOf(State()) : "the title") << ", first at (" << int(first) % w
                      << ", " << int(first) / w << ")";
    }
}

} // namespace QvTest
