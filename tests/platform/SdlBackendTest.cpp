// The SDL back end on SDL's dummy video driver: no display needed.
#include "platform/Backend.h"
#include "platform/Keys.h"
#include "platform/sdl2/SdlKeys.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each SDL key code must become the Windows key number beside it: both Enter keys give 13 and both
// Shift keys give 16, while codes with no Windows number, including a made-up code and -1, give 0
// rather than failing.
TEST(SdlKeysTest, SdlKeysBecomeWindowsKeyNumbers)
{
    const struct {
        int sdl;
        int windows;
    } cases[] = {
        {SDLK_RETURN, 13},  {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},     {SDLK_ESCAPE, 27},
        {SDLK_a, 'A'},      {SDLK_z, 'Z'},       {SDLK_0, '0'},       {SDLK_9, '9'},     {SDLK_F1, 112},
        {SDLK_F3, 114},     {SDLK_F10, 121},     {SDLK_F12, 123},     {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16},
        {SDLK_RCTRL, 17},   {SDLK_LALT, 18},     {SDLK_LEFT, 37},     {SDLK_DOWN, 40},   {SDLK_DELETE, 46},
        {SDLK_KP_0, 96},    {SDLK_KP_1, 97},     {SDLK_KP_9, 105},    {SDLK_SPACE, 32},  {SDLK_SEMICOLON, 186},
        {SDLK_QUOTE, 222},  {SDLK_AUDIOPLAY, 0}, {0x40000000 | 500, 0}, {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Plat::WindowsKeyFromSdl(c.sdl), c.windows) << c.sdl;
}

// The display opens on a thread of SDL's own from the moment the back end is made, while the
// program reads its settings and decodes its first picture; whatever uses it first waits for
// it, so a message box shown before any window still finds the display.
TEST(SdlBackendStartTest, TheDisplayIsOpenAtTheFirstUseWhateverItIs)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Each case is a different first call on a fresh back end, and whichever call it is, the
    // display must already be usable when it returns.
    const struct {
        const char* use;
        bool (*firstUse)(Plat::Backend&);
    } cases[] = {
        {"HasDisplay", [](Plat::Backend& b) { return b.HasDisplay(); }},
        {"MakeWindow", [](Plat::Backend& b) { return b.MakeWindow() != nullptr && b.HasDisplay(); }},
        {"PollEvent",
         [](Plat::Backend& b) {
             Plat::Event e;
             b.PollEvent(e);
             return b.HasDisplay();
         }},
    };
    // A back end is made for each case and destroyed at the end of the loop body, so each case's
    // call really is the first on its back end.
    for (const auto& c : cases) {
        std::string error;
        std::unique_ptr<Plat::Backend> backend = Plat::CreateSdlBackend(error);
        ASSERT_TRUE(backend) << error;
        EXPECT_TRUE(c.firstUse(*backend)) << c.use;
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << c.use;
    }
}

class SdlBackendTest : public ::testing::Test {
protected:
    // The dummy drivers are set in the environment before the back end is made, because SDL reads
    // them when it starts. The events that opening the window queued are then drained, so each
    // test sees only the events it pushes.
    void SetUp() override
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        m_backend = Plat::CreateSdlBackend(error);
        ASSERT_TRUE(m_backend) << error;
        ASSERT_TRUE(m_backend->HasDisplay());
        m_window = m_backend->MakeWindow();
        Plat::WindowOptions options;
        options.title = "test";
        ASSERT_TRUE(m_window->Open(options, error)) << error;
        Plat::Event e;
        while (m_backend->PollEvent(e)) {
        }
    }
    // The window, which the back end made, is released before the back end.
    void TearDown() override
    {
        m_window.reset();
        m_backend.reset();
    }

    // Collects every queued event in order until PollEvent reports that none are left; an empty
    // queue gives an empty vector.
    std::vector<Plat::Event> Drain()
    {
        std::vector<Plat::Event> out;
        Plat::Event e;
        while (m_backend->PollEvent(e))
            out.push_back(e);
        return out;
    }
    // Zero-fills an SDL key event and queues it, so the back end reads it through PollEvent as if
    // it came from the keyboard.
    void PushKey(SDL_Keycode key, bool down = true, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // Queues a button press at (x, y); clicks is SDL's own count of quick presses, which the back
    // end turns into single or double clicks.
    void PushButton(Uint8 button, Uint8 clicks, int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = button;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Plat::Backend> m_backend;
    std::unique_ptr<Plat::Window> m_window;
};

TEST_F(SdlBackendTest, EditingKeysAlsoTypeTheirControlCharacterAndTextIsLatin1)
{
    PushKey(SDLK_RETURN);
    PushKey(SDLK_RETURN, false);
    PushKey(SDLK_RETURN, true, KMOD_LALT); // Alt+Enter switches the screen mode; it types nothing
    PushKey(SDLK_F3);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "a\xC3\xA9\xE2\x82\xAC\xC3", sizeof text.text.text); // a, e acute, euro, cut-off byte
    SDL_PushEvent(&text);
    // Seven events arrive: Return down, its Char 13 and its release; Alt+Return down with no Char;
    // F3 down with no Char; then one Char each for 'a' and 0xE9, while the euro and the cut-off
    // byte give none.
    const std::vector<Plat::Event> events = Drain();
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].type, Plat::EventType::KeyDown);
    EXPECT_EQ(events[0].key, Plat::kKeyReturn);
    EXPECT_EQ(events[1].type, Plat::EventType::Char);
    EXPECT_EQ(events[1].ch, 13u);
    EXPECT_EQ(events[2].type, Plat::EventType::KeyUp);
    EXPECT_EQ(events[3].type, Plat::EventType::KeyDown);
    EXPECT_EQ(events[3].key, Plat::kKeyReturn);
    EXPECT_EQ(events[4].key, Plat::kKeyF3);
    EXPECT_EQ(events[5].ch, uint32_t('a'));
    EXPECT_EQ(events[6].ch, 0xE9u);
}

TEST_F(SdlBackendTest, ClicksPairIntoDoubleClicksAndButtonsKeepTheirIdentity)
{
    PushButton(SDL_BUTTON_LEFT, 1, 10, 20);
    PushButton(SDL_BUTTON_LEFT, 2, 10, 20);
    PushButton(SDL_BUTTON_LEFT, 3, 10, 20); // a third press starts a new pair
    PushButton(SDL_BUTTON_RIGHT, 2, 10, 20);
    PushButton(SDL_BUTTON_MIDDLE, 2, 10, 20);
    PushButton(SDL_BUTTON_X1, 1, 10, 20); // no such button in the framework: dropped
    const std::vector<Plat::Event> events = Drain();
    // SDL's counts 1, 2 and 3 become 1, 2 and 1, so a count past two starts over as a single
    // click; right and middle keep their 2, and X1 gives no event, which leaves five.
    ASSERT_EQ(events.size(), 5u);
    const int clicks[] = {1, 2, 1, 2, 1};
    const Plat::MouseButton buttons[] = {Plat::MouseButton::Left, Plat::MouseButton::Left, Plat::MouseButton::Left,
                                         Plat::MouseButton::Right, Plat::MouseButton::Middle};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].clicks, clicks[i]) << i;
        EXPECT_EQ(events[i].button, buttons[i]) << i;
        EXPECT_EQ(events[i].x, 10);
        EXPECT_EQ(events[i].y, 20);
    }
}

TEST_F(SdlBackendTest, FullScreenScalesPointerPositionsBackToTheLogicalScreenAndPresents)
{
    std::vector<uint32_t> frame(800 * 600, 0xFF336699u);
    EXPECT_TRUE(m_window->Present(frame.data(), 800));
    Plat::WindowOptions options;
    options.fullScreen = true;
    std::string error;
    ASSERT_TRUE(m_window->Open(options, error)) << error;
    EXPECT_TRUE(m_window->IsFullScreen());
    EXPECT_TRUE(m_window->Present(frame.data(), 800));
    int x = 0, y = 0;
    // A full-screen window has no position to report, so GetPosition fails.
    EXPECT_FALSE(m_window->GetPosition(x, y));

    int w = 0, h = 0;
    m_window->GetDesktopSize(w, h); // a full-screen window covers the desktop
    ASSERT_GT(w, 800);
    Drain();
    // A motion to the desktop's centre must arrive as the centre of the 800 by 600 screen. On a
    // 1024 by 768 desktop, 512 by 384 scales by 800/1024 to 400 by 300, with one point of slack
    // for rounding.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = w / 2;
    motion.motion.y = h / 2;
    SDL_PushEvent(&motion);
    const std::vector<Plat::Event> events = Drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, Plat::EventType::MouseMove);
    EXPECT_NEAR(events.back().x, 400, 1);
    EXPECT_NEAR(events.back().y, 300, 1);

    options.fullScreen = false;
    ASSERT_TRUE(m_window->Open(options, error)) << error;
    EXPECT_FALSE(m_window->IsFullScreen());
    m_window->SetSystemCursor(-1); // ignored, not an out-of-table read
    // kCursorKindCount is one past the cursor table, so like -1 it must be ignored; a valid kind
    // follows to show the window still accepts one.
    m_window->SetSystemCursor(Plat::kCursorKindCount);
    m_window->SetSystemCursor(Plat::kCursorHand);
}

} // namespace
