// The SDL back end: one resizable window showing the 800 x 600 software-drawn screen scaled to fit
// (platform/Scaling.h), and SDL events turned into the framework's events.
//
// Presenting: by default the window surface, with SDL's framebuffer acceleration off. Measured
// under Xvfb without a GPU (idle redraw at 60 frames a second), it costs the least memory and
// CPU of the paths tried; a streaming texture through SDL's default renderer pulls in the OpenGL
// stack. QUORVANE_PRESENT=texture selects the texture path (SDL_RENDER_DRIVER picks its renderer).
// When only a part of the screen changed (an animation in place), only that part is scaled
// and handed to the display server (or uploaded to the texture). On X11 the window's pixels are
// an image of our own that is shown without waiting for the server (X11Present.h);
// QUORVANE_PRESENT=surface leaves it to SDL's window surface.
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/Scaling.h"
#include "platform/Termination.h"
#include "platform/sdl2/SdlKeys.h"
#include "platform/sdl2/X11Present.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ; // handed on whole to the message box's process

namespace Plat {
namespace {

// Built-in monochrome hand cursors: 'X' black, '.' white, ' ' transparent.
const char* const kPointingHand[] = {
    "", "", "",
    "          XX",
    "         X..X",
    "         X..X",
    "         X..X",
    "         X..X",
    "         X..XXX",
    "         X..X..XXX",
    "         X..X..X..XX",
    "     XX  X..X..X..X.X",
    "    X..X X..........X",
    "    X...XX..........X",
    "     X...X..........X",
    "      X.............X",
    "      X.............X",
    "       X............X",
    "       X...........X",
    "        X..........X",
    "        X..........X",
    "         X........X",
    "         XXXXXXXXXX",
};
const char* const kDraggingHand[] = {
    "", "", "", "", "", "", "", "",
    "          XX XX XX",
    "         X..X..X..XX",
    "         X........X.X",
    "       XXX..........X",
    "      X.X...........X",
    "      X.............X",
    "       X............X",
    "        X...........X",
    "        X..........X",
    "         X.........X",
    "         X.........X",
    "         XXXXXXXXXXX",
};

template <size_t N>
SDL_Cursor* MakeBitmapCursor(const char* const (&rows)[N], int hotX, int hotY)
{
    Uint8 data[32 * 4] = {};
    Uint8 mask[32 * 4] = {};
    for (size_t y = 0; y < N && y < 32; ++y)
        for (size_t x = 0; x < 32 && rows[y][x]; ++x) {
            const Uint8 bit = Uint8(0x80 >> (x % 8));
            const size_t at = y * 4 + x / 8;
            if (rows[y][x] != ' ')
                mask[at] |= bit;
            if (rows[y][x] == 'X')
                data[at] |= bit;
        }
    return SDL_CreateCursor(data, mask, 32, 32, hotX, hotY);
}

// The environment variables that make a start of this program show one message box and end
// (ShowMessage runs it in a process of its own; see there).
constexpr const char* kBoxCaptionVar = "QUORVANE_MESSAGE_CAPTION";
constexpr const char* kBoxTextVar = "QUORVANE_MESSAGE_TEXT";
constexpr int kBoxFailed = 3;

// Surfaces whose pixels are 32-bit 0xXXRRGGBB words, which the scalers write directly.
bool IsXrgb32(const SDL_Surface* s)
{
    return s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

class SdlBackend;
std::string NoDisplayReason(const std::string& sdlError);

class SdlWindow : public Window {
public:
    // `early`: our own connection to the display server, made while SDL's started; null when
    // none was made (or none could be), and the window then makes its own.
    SdlWindow(SdlBackend& backend, bool useTexture, bool ownImage, std::unique_ptr<X11Present> early)
        : m_backend(backend), m_useTexture(useTexture), m_ownImage(ownImage), m_x11(std::move(early))
    {
    }
    ~SdlWindow() override;

    bool Open(const WindowOptions& options, std::string& error) override;
    bool IsFullScreen() const override { return m_fullScreen; }
    void Raise() override
    {
        if (!m_window)
            return;
        SDL_RestoreWindow(m_window);
        SDL_RaiseWindow(m_window);
    }
    void Hide() override
    {
        if (m_window)
            SDL_HideWindow(m_window);
    }
    bool Present(const uint32_t* argb, int pitch) override;
    bool PresentArea(const uint32_t* argb, int pitch, const ScreenArea& area) override;
    bool PresentAgain() override;
    // The cursor image drawn into the last frame is no longer where (or whether) it shows.
    bool CursorImageMoved();
    int RefreshRate() override
    {
        SDL_DisplayMode mode{};
        const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
        return SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
    }
    bool GetPosition(int& x, int& y) override
    {
        if (!m_window || m_fullScreen || (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
            return false;
        SDL_GetWindowPosition(m_window, &x, &y);
        return true;
    }
    bool GetSize(int& width, int& height) override
    {
        if (!m_window || m_fullScreen || (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
            return false;
        SDL_GetWindowSize(m_window, &width, &height);
        return width > 0 && height > 0;
    }
    void GetDesktopSize(int& width, int& height) override
    {
        SDL_Rect r{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &r) != 0) {
            SDL_DisplayMode mode{};
            SDL_GetDesktopDisplayMode(0, &mode);
            r.w = mode.w;
            r.h = mode.h;
        }
        width = r.w;
        height = r.h;
    }
    bool PointerInside() override { return m_window && SDL_GetMouseFocus() == m_window; }
    void CapturePointer(bool capture) override { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }
    void SetSystemCursor(int kind) override;
    void SetCursorImage(const uint32_t* argb, int width, int height, int hotX, int hotY) override;

    // Window coordinates to the logical screen.
    void ToLogical(int& x, int& y) const;
    void NotePointer(int x, int y)
    {
        m_pointerX = x;
        m_pointerY = y;
    }
    uint32_t Id() const { return m_window ? SDL_GetWindowID(m_window) : 0; }
    // Sets the system cursor the first frame went without.
    void PayOwedCursor();

private:
    void DrawCursorImage();
    bool ApplyMode(const WindowOptions& options);
    bool PresentSurface();
    // The same from `pixels` (`pitch` words a row): m_frame, or for the first frame, `direct`ly
    // the caller's, which fails where only SDL's blit would serve.
    bool PresentSurfaceFrom(const uint32_t* pixels, int pitch, bool direct);
    // The window's own copy of the frame, once, from the caller's pixels.
    void MakeFrame(const uint32_t* argb, int pitch);
    // Only `area` of the frame changed since the surface showed it whole; false when it cannot
    // be done in part (the caller then presents everything).
    bool PresentSurfaceArea(const ScreenArea& area, bool& done);
    bool PresentTexture(const ScreenArea* area);
    // The pixels the window shows: our own image, or SDL's window surface.
    SDL_Surface* Target();
    // Shows `rect` of Target() in the window, or all of it for null.
    bool Show(const SDL_Rect* rect);
    // Passes `shown` on; the first frame shown makes the system cursor owed.
    bool Presented(bool shown);

    SdlBackend& m_backend;
    bool m_useTexture;
    bool m_ownImage; // the window's pixels in our own image where the display allows
    SDL_Window* m_window = nullptr;
    std::unique_ptr<X11Present> m_x11; // null when SDL's window surface holds the pixels
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Surface* m_staging = nullptr; // wraps m_frame for scaled blits
    // The window surface the whole frame last went to: a part may go to that one only (a new
    // or resized surface holds nothing yet).
    SDL_Surface* m_shownSurface = nullptr;
    int m_shownWidth = 0;
    int m_shownHeight = 0;
    // Where the cursor image was drawn into m_frame, if it was.
    bool m_cursorShown = false;
    int m_cursorShownX = 0;
    int m_cursorShownY = 0;
    bool m_fullScreen = false;
    bool m_presented = false; // a first frame is up
    bool m_cursorOwed = false; // the system cursor, not set before the first frame
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_frame; // empty until the present after the first

    SDL_Cursor* m_cursors[kCursorKindCount] = {};
    int m_cursorKind = kCursorArrow;
    std::vector<uint32_t> m_cursorImage;
    int m_cursorW = 0, m_cursorH = 0, m_cursorHotX = 0, m_cursorHotY = 0;
    int m_pointerX = -1000, m_pointerY = -1000;
};

class SdlBackend : public Backend {
public:
    SdlBackend() : m_clock(CreateSystemClock()) {}
    ~SdlBackend() override
    {
        JoinStart(); // SDL_Quit must not race its own start
        SDL_Quit();
    }

    void Start()
    {
        // Termination signals are ours (they end the program the way a quit does).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Without a runtime folder there is no Wayland socket to find, and trying anyway makes
        // the Wayland library print a warning at every start; X11 is what is left to try.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (RuntimeDir().empty() && !(wayland && wayland[0] == '/'))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        m_expectX11 = !(wayland && *wayland) || (driver && std::strcmp(driver, "x11") == 0);
        const char* present = std::getenv("QUORVANE_PRESENT");
        m_useTexture = present && std::strcmp(present, "texture") == 0;
        m_ownImage = !(present && std::strcmp(present, "surface") == 0);
        if (!m_useTexture)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Our own connection to the display server may be opened on this thread while SDL opens
        // its own on the other.
        X11Present::AllowThreads();
        // SDL's start (its events, and the video: connecting to the display server, some 15 to
        // 40 ms) runs on a thread of its own from the program's first moment, while the program
        // reads its settings and decodes its first picture. Every use of SDL waits for it first.
        // One of SDL's own threads: SDL frees what it keeps for a thread (its error text) only
        // when one of its own ends.
        m_starting = SDL_CreateThread(
            [](void* self) {
                static_cast<SdlBackend*>(self)->StartSdl();
                return 0;
            },
            "sdl start", this);
        if (!m_starting)
            StartSdl(); // no thread to be had: in turn, then
    }

    Clock& GetClock() override { return *m_clock; }
    bool HasDisplay() const override
    {
        JoinStart();
        return m_hasDisplay;
    }
    std::unique_ptr<Window> MakeWindow() override
    {
        // Our own connection to the display server is made here, beside the rest of SDL's start.
        std::unique_ptr<X11Present> early;
        if (m_ownImage && !m_useTexture && m_starting && m_expectX11)
            early = X11Present::Connect();
        JoinStart(); // a window asks for the desktop's size before it opens
        return std::make_unique<SdlWindow>(*this, m_useTexture, m_ownImage, std::move(early));
    }
    bool PollEvent(Event& event) override;
    void WaitForEvent(uint32_t ms) override
    {
        // Without a display SDL would poll in 1 ms steps; a plain sleep is cheaper.
        if (!HasDisplay()) {
            GetClock().Sleep(ms);
            return;
        }
        if (m_pending.empty()) {
            SDL_WaitEventTimeout(nullptr, int(ms)); // the event stays queued for PollEvent
            // The wait asked the display server itself and woke for anything it sent, so the
            // queue is up to date: the first PollEvent after it need not ask again. On a calm
            // screen that is one round of system calls fewer at every wake.
            m_lastPumpMs = SDL_GetTicks64();
        }
    }
    void ShowMessage(const std::string& caption, const std::string& text) override;
    std::unique_ptr<AudioDevice> MakeAudioDevice() override
    {
        JoinStart();
        return CreateSdlAudioDevice();
    }
    std::string ClipboardText() override;

    const std::string& VideoError() const { return m_videoError; }
    SdlWindow* m_window = nullptr; // the open window, for mapping pointer coordinates

private:
    void Translate(const SDL_Event& e);
    void Push(EventType type)
    {
        Event ev;
        ev.type = type;
        m_pending.push_back(ev);
    }

    // On the starting thread: SDL's video, and with it its events. (No timer: SDL's timers are
    // not used, and starting their thread cost the start some milliseconds.)
    void StartSdl()
    {
        m_hasDisplay = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (!m_hasDisplay) {
            m_videoError = NoDisplayReason(SDL_GetError()); // SDL's error is this thread's own
            // Without a display the loop still reads SDL's event queue, as it did before.
            if (SDL_Init(SDL_INIT_EVENTS) != 0)
                m_videoError = std::string("SDL could not start: ") + SDL_GetError();
            return;
        }
        // SDL falls back to an invisible screen when there is no display; a program nobody
        // can see must not go on running. Tests ask for those drivers by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* wanted = std::getenv("SDL_VIDEODRIVER");
        const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (invisible && !(wanted && std::strcmp(wanted, driver) == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_Init(SDL_INIT_EVENTS); // the queue stays, as above
            m_hasDisplay = false;
            m_videoError = NoDisplayReason("");
        }
    }
    // Const: the const HasDisplay may be the first to need SDL.
    void JoinStart() const
    {
        if (m_starting)
            SDL_WaitThread(m_starting, nullptr);
        m_starting = nullptr;
    }

    std::unique_ptr<Clock> m_clock;
    mutable SDL_Thread* m_starting = nullptr;
    // Written by the starting thread, read once it has been joined.
    bool m_hasDisplay = false;
    std::string m_videoError;
    bool m_useTexture = false;
    bool m_ownImage = true;
    bool m_expectX11 = true; // SDL will show its windows through an X server
    std::deque<Event> m_pending;
    uint64_t m_lastPumpMs = 0;
};

// What the player is told when no window can be shown, in their terms.
std::string NoDisplayReason(const std::string& sdlError)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland))
        return "no graphical display was found: neither DISPLAY nor WAYLAND_DISPLAY is set. "
               "Start the game from a desktop session";
    std::string text = "the display ";
    text += display && *display ? std::string("DISPLAY=") + display : std::string("WAYLAND_DISPLAY=") + wayland;
    text += " cannot be opened";
    if (!sdlError.empty())
        text += " (" + sdlError + ")";
    return text + ". Check that the desktop session is running and that this user may use it";
}

// SDL's box shows each line as it is, however wide; long messages are broken between words.
std::string WrapForBox(const std::string& text)
{
    constexpr size_t kLineLength = 72;
    std::string out;
    size_t lineStart = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(pos, end - pos);
        if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > kLineLength) {
            out += '\n';
            lineStart = out.size();
        } else if (out.size() > lineStart) {
            out += ' ';
        }
        out += word;
        const size_t newline = word.rfind('\n');
        if (newline != std::string::npos)
            lineStart = out.size() - (word.size() - newline - 1);
        pos = end + 1;
    }
    return out;
}

// The message box runs in a process of its own (this program again, started only to show it):
// SDL's box waits for its click inside a call that a signal cannot interrupt, so a log-out
// would hang on it. Here the program waits instead, and on SIGTERM, SIGINT or SIGHUP it ends the
// box's process group and goes on with its own way out.
void SdlBackend::ShowMessage(const std::string& caption, const std::string& text)
{
    // Also on standard error: a terminal or the session's log keeps what the box said.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    if (!HasDisplay())
        return;
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return;
    self[n] = 0;
    // Everything the child needs is made before the fork: after it, only plain system calls.
    std::vector<std::string> vars{std::string(kBoxCaptionVar) + "=" + caption,
                                  std::string(kBoxTextVar) + "=" + WrapForBox(text)};
    std::vector<char*> envp;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "QUORVANE_MESSAGE_", 17) != 0)
            envp.push_back(*e);
    for (std::string& v : vars)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    char* argv[] = {self, nullptr};

    const pid_t child = ::fork();
    if (child < 0)
        return;
    if (child == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // the box never outlives the program
        ::execve(self, argv, envp.data());
        ::_exit(127);
    }
    ::setpgid(child, child); // either side may run first
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child || (done < 0 && errno != EINTR))
            return;
        if (TerminationRequested()) {
            ::kill(-child, SIGTERM);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return;
        }
        ::usleep(20 * 1000);
    }
}

// In the process started only to show a box: shows it, and ends.
[[noreturn]] void RunMessageBoxProcess(const char* caption, const char* text)
{
    const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
    std::_Exit(shown == 0 ? 0 : kBoxFailed);
}

SdlWindow::~SdlWindow()
{
    if (m_backend.m_window == this)
        m_backend.m_window = nullptr;
    for (SDL_Cursor*& c : m_cursors)
        if (c)
            SDL_FreeCursor(c);
    if (m_staging)
        SDL_FreeSurface(m_staging);
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    m_x11.reset(); // before its window goes
    if (m_window)
        SDL_DestroyWindow(m_window);
}

bool SdlWindow::Open(const WindowOptions& options, std::string& error)
{
    if (!m_backend.HasDisplay()) {
        error = m_backend.VideoError();
        return false;
    }
    if (options.width <= 0 || options.height <= 0) {
        error = "bad window size";
        return false;
    }
    if (m_window && (options.width != m_width || options.height != m_height)) {
        error = "the screen size cannot change";
        return false;
    }
    if (!m_window) {
        const int x = options.x < 0 ? int(SDL_WINDOWPOS_CENTERED) : options.x;
        const int y = options.y < 0 ? int(SDL_WINDOWPOS_CENTERED) : options.y;
        const int w = options.windowWidth > 0 ? options.windowWidth : options.width;
        const int h = options.windowHeight > 0 ? options.windowHeight : options.height;
        if (m_x11) {
            // The image the first frame goes into is made first, at the size the window will
            // have, so that its memory is readied while the window is made and shown.
            SDL_Rect bounds{0, 0, w, h};
            if (!options.fullScreen || SDL_GetDisplayBounds(0, &bounds) == 0)
                m_x11->Prepare(bounds.w, bounds.h);
        }
        m_window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!m_window) {
            error = std::string("the window cannot be made: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(m_window, kMinWindowWidth, kMinWindowHeight);
        m_width = options.width;
        m_height = options.height;
        if (m_useTexture) {
            m_renderer = SDL_CreateRenderer(m_window, -1, 0);
            m_texture = m_renderer ? SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                       SDL_TEXTUREACCESS_STREAMING, m_width, m_height)
                                   : nullptr;
            if (!m_texture) {
                error = std::string("cannot make the screen texture: ") + SDL_GetError();
                SDL_DestroyWindow(m_window);
                m_window = nullptr;
                return false;
            }
        }
        if (m_ownImage && !m_useTexture) {
            if (!m_x11 || !m_x11->Attach(m_window))
                m_x11 = X11Present::For(m_window);
        } else {
            m_x11.reset();
        }
        m_backend.m_window = this;
        if (options.fullScreen)
            ApplyMode(options);
        if (m_x11) {
            // Made above unless the window's size turned out other than foreseen.
            int w = 0, h = 0;
            SDL_GetWindowSize(m_window, &w, &h);
            m_x11->Prepare(w, h);
        }
        SDL_ShowWindow(m_window);
        SDL_RaiseWindow(m_window);
        SDL_StartTextInput();
        SetSystemCursor(m_cursorKind);
        return true;
    }
    if (!ApplyMode(options)) {
        error = SDL_GetError();
        return false;
    }
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
    return true;
}

// Full screen is a borderless window on top covering the display, with the picture scaled into
// it like into any window. Unlike a window-manager full-screen request it also works where no
// window manager runs (a bare X server: SDL then believes in a size the window never gets), and
// the desktop's mode never changes; desktops treat such a window as full screen.
bool SdlWindow::ApplyMode(const WindowOptions& options)
{
    if (options.fullScreen) {
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &bounds) != 0)
            return false;
        SDL_RestoreWindow(m_window); // a maximised window would keep its size
        SDL_SetWindowResizable(m_window, SDL_FALSE);
        SDL_SetWindowMinimumSize(m_window, 1, 1);
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowAlwaysOnTop(m_window, SDL_TRUE);
        SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
        SDL_SetWindowSize(m_window, bounds.w, bounds.h);
    } else {
        SDL_SetWindowAlwaysOnTop(m_window, SDL_FALSE);
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowResizable(m_window, SDL_TRUE);
        SDL_SetWindowMinimumSize(m_window, kMinWindowWidth, kMinWindowHeight);
        SDL_SetWindowSize(m_window, options.windowWidth > 0 ? options.windowWidth : m_width,
                          options.windowHeight > 0 ? options.windowHeight : m_height);
        if (options.x >= 0 && options.y >= 0)
            SDL_SetWindowPosition(m_window, options.x, options.y);
        else
            SDL_SetWindowPosition(m_window, int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED));
    }
    m_fullScreen = options.fullScreen;
    return true;
}

void SdlWindow::ToLogical(int& x, int& y) const
{
    if (!m_window)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    WindowToGame(FitScreen(w, h, m_width, m_height), m_width, m_height, x, y);
}

void SdlWindow::MakeFrame(const uint32_t* argb, int pitch)
{
    if (!m_frame.empty())
        return;
    m_frame.resize(size_t(m_width) * size_t(m_height));
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&m_frame[size_t(y) * size_t(m_width)], argb + size_t(y) * size_t(pitch), size_t(m_width) * 4);
    m_staging = SDL_CreateRGBSurfaceWithFormatFrom(m_frame.data(), m_width, m_height, 32, m_width * 4,
                                                   SDL_PIXELFORMAT_ARGB8888);
    if (m_staging)
        SDL_SetSurfaceBlendMode(m_staging, SDL_BLENDMODE_NONE);
}

bool SdlWindow::Present(const uint32_t* argb, int pitch)
{
    if (!m_window || !argb)
        return false;
    if (m_frame.empty() && !m_useTexture && !(!m_cursorImage.empty() && PointerInside())) {
        // The first frame goes to the window straight from the caller's pixels. The window's
        // own copy, which the cursor image is drawn into and presents in part start from, is
        // made at the next present, off the way to the first picture.
        m_cursorShown = false;
        if (PresentSurfaceFrom(argb, pitch, true))
            return true;
    }
    MakeFrame(argb, pitch);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&m_frame[size_t(y) * size_t(m_width)], argb + size_t(y) * size_t(pitch), size_t(m_width) * 4);
    DrawCursorImage();
    return m_useTexture ? PresentTexture(nullptr) : PresentSurface();
}

bool SdlWindow::PresentArea(const uint32_t* argb, int pitch, const ScreenArea& changed)
{
    if (!m_window || !argb)
        return false;
    // The cursor image is part of m_frame: once it moved, came or went, all of it goes again.
    if (CursorImageMoved())
        return Present(argb, pitch);
    const bool cursor = m_cursorShown;
    const int left = std::max(changed.x, 0);
    const int top = std::max(changed.y, 0);
    ScreenArea area{left, top, std::min(changed.x + changed.width, m_width) - left,
                    std::min(changed.y + changed.height, m_height) - top};
    if (area.width <= 0 || area.height <= 0)
        return true;
    if (m_frame.empty())
        return Present(argb, pitch); // nothing shown yet, or no copy of it: the whole frame
    bool underCursor = false;
    if (cursor) {
        // Fresh pixels under the whole cursor, so it is not blended twice over its old self.
        const int cx = m_pointerX - m_cursorHotX;
        const int cy = m_pointerY - m_cursorHotY;
        underCursor = cx < area.x + area.width && cx + m_cursorW > area.x && cy < area.y + area.height
                      && cy + m_cursorH > area.y;
        if (underCursor) {
            const int l = std::max(std::min(area.x, cx), 0);
            const int t = std::max(std::min(area.y, cy), 0);
            const int r = std::min(std::max(area.x + area.width, cx + m_cursorW), m_width);
            const int b = std::min(std::max(area.y + area.height, cy + m_cursorH), m_height);
            area = {l, t, r - l, b - t};
        }
    }
    for (int y = area.y; y < area.y + area.height; ++y)
        std::memcpy(&m_frame[size_t(y) * size_t(m_width) + size_t(area.x)],
                    argb + size_t(y) * size_t(pitch) + size_t(area.x), size_t(area.width) * 4);
    if (underCursor)
        DrawCursorImage();
    if (m_useTexture)
        return PresentTexture(&area);
    bool done = false;
    const bool ok = PresentSurfaceArea(area, done);
    return done ? ok : PresentSurface();
}

bool SdlWindow::CursorImageMoved()
{
    const bool cursor = !m_cursorImage.empty() && PointerInside();
    return cursor != m_cursorShown || (cursor && (m_pointerX != m_cursorShownX || m_pointerY != m_cursorShownY));
}

bool SdlWindow::PresentAgain()
{
    // The window surface still holds the last frame, scaled, unless the window was resized or
    // re-made since, or the cursor image moved: then it is drawn anew.
    if (!m_window || m_useTexture || CursorImageMoved())
        return false;
    SDL_Surface* surface = Target();
    if (!surface || surface != m_shownSurface || surface->w != m_shownWidth || surface->h != m_shownHeight)
        return false;
    return Show(nullptr);
}

// The bars around the picture, painted at every present: after a resize or an expose the window
// holds nothing else there, and they cost little beside the picture.
void FillBars(SDL_Surface* surface, const Viewport& v)
{
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect bars[4] = {
        {0, 0, surface->w, v.y},
        {0, v.y + v.height, surface->w, surface->h - v.y - v.height},
        {0, v.y, v.x, v.height},
        {v.x + v.width, v.y, surface->w - v.x - v.width, v.height},
    };
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0)
            SDL_FillRect(surface, &r, black);
}

bool SdlWindow::PresentSurface()
{
    return PresentSurfaceFrom(m_frame.data(), m_width, false);
}

bool SdlWindow::PresentSurfaceFrom(const uint32_t* pixels, int pitch, bool direct)
{
    SDL_Surface* surface = Target();
    if (!surface || (!direct && !m_staging))
        return false;
    const Viewport v = FitScreen(surface->w, surface->h, m_width, m_height);
    FillBars(surface, v);
    SDL_Rect dest{v.x, v.y, v.width, v.height};
    if (v.scale >= 1 && IsXrgb32(surface) && v.x >= 0 && v.y >= 0) {
        // Whole multiples: each game pixel becomes a sharp square block.
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return false;
        const int out = surface->pitch / 4;
        ScaleWhole(pixels, pitch, m_width, m_height, v.scale,
                   static_cast<uint32_t*>(surface->pixels) + size_t(v.y) * size_t(out) + size_t(v.x), out);
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
    } else if (v.scale == 0 && IsXrgb32(surface) && v.x >= 0 && v.y >= 0) {
        // Any other size: smooth, so no row or column of the picture is doubled. Our own scaler,
        // not SDL's: a part of the picture scaled later must match this whole one exactly.
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
            return false;
        const int out = surface->pitch / 4;
        ScaleLinearArea(pixels, pitch, m_width, m_height,
                        static_cast<uint32_t*>(surface->pixels) + size_t(v.y) * size_t(out) + size_t(v.x), out,
                        v.width, v.height, 0, 0, v.width, v.height);
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
    } else if (direct || SDL_BlitScaled(m_staging, nullptr, surface, &dest) != 0) {
        return false; // straight from the caller's pixels only where our own scalers serve
    }
    if (!Show(nullptr))
        return false;
    m_shownSurface = surface;
    m_shownWidth = surface->w;
    m_shownHeight = surface->h;
    return true;
}

bool SdlWindow::PresentSurfaceArea(const ScreenArea& area, bool& done)
{
    done = false;
    SDL_Surface* surface = Target();
    if (!surface || surface != m_shownSurface || surface->w != m_shownWidth || surface->h != m_shownHeight
        || !IsXrgb32(surface))
        return false;
    const Viewport v = FitScreen(surface->w, surface->h, m_width, m_height);
    if (v.x < 0 || v.y < 0)
        return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    const int pitch = surface->pitch / 4;
    uint32_t* const origin = static_cast<uint32_t*>(surface->pixels) + size_t(v.y) * size_t(pitch) + size_t(v.x);
    SDL_Rect rect{};
    if (v.scale >= 1) {
        ScaleWhole(&m_frame[size_t(area.y) * size_t(m_width) + size_t(area.x)], m_width, area.width, area.height,
                   v.scale, origin + size_t(area.y) * size_t(v.scale) * size_t(pitch) + size_t(area.x) * size_t(v.scale),
                   pitch);
        rect = {v.x + area.x * v.scale, v.y + area.y * v.scale, area.width * v.scale, area.height * v.scale};
    } else {
        int x = area.x, y = area.y, w = area.width, h = area.height;
        LinearAreaOf(m_width, m_height, v.width, v.height, x, y, w, h);
        ScaleLinearArea(m_frame.data(), m_width, m_width, m_height, origin, pitch, v.width, v.height, x, y, w, h);
        rect = {v.x + x, v.y + y, w, h};
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    done = true;
    return Show(&rect);
}

SDL_Surface* SdlWindow::Target()
{
    if (m_x11) {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        if (w <= 0 || h <= 0)
            return nullptr;
        if (SDL_Surface* surface = m_x11->Surface(w, h))
            return surface;
        // No image of ours after all (the server refused the memory): SDL's from now on.
        m_x11.reset();
        m_shownSurface = nullptr;
    }
    return SDL_GetWindowSurface(m_window);
}

bool SdlWindow::Show(const SDL_Rect* rect)
{
    const bool shown = m_x11 ? m_x11->Put(rect)
                             : (rect ? SDL_UpdateWindowSurfaceRects(m_window, rect, 1) : SDL_UpdateWindowSurface(m_window)) == 0;
    return Presented(shown);
}

bool SdlWindow::Presented(bool shown)
{
    if (shown && !m_presented) {
        m_presented = true;
        m_cursorOwed = true; // set at the next look for events, once the frame is on its way
    }
    return shown;
}

void SdlWindow::PayOwedCursor()
{
    if (!m_cursorOwed)
        return;
    m_cursorOwed = false;
    SetSystemCursor(m_cursorKind);
}

bool SdlWindow::PresentTexture(const ScreenArea* area)
{
    // The renderer presents the whole window anyway; only the upload is cut to the change.
    const SDL_Rect part = area ? SDL_Rect{area->x, area->y, area->width, area->height} : SDL_Rect{0, 0, m_width, m_height};
    if (SDL_UpdateTexture(m_texture, &part, &m_frame[size_t(part.y) * size_t(m_width) + size_t(part.x)], m_width * 4) != 0)
        return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0)
        return false;
    const Viewport v = FitScreen(w, h, m_width, m_height);
    SDL_SetTextureScaleMode(m_texture, v.scale >= 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect dest{v.x, v.y, v.width, v.height};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (SDL_RenderCopy(m_renderer, m_texture, nullptr, &dest) != 0)
        return false;
    SDL_RenderPresent(m_renderer);
    return Presented(true);
}

void SdlWindow::DrawCursorImage()
{
    m_cursorShown = !m_cursorImage.empty() && PointerInside();
    m_cursorShownX = m_pointerX;
    m_cursorShownY = m_pointerY;
    if (!m_cursorShown)
        return;
    const int left = m_pointerX - m_cursorHotX;
    const int top = m_pointerY - m_cursorHotY;
    for (int cy = 0; cy < m_cursorH; ++cy) {
        const int y = top + cy;
        if (y < 0 || y >= m_height)
            continue;
        for (int cx = 0; cx < m_cursorW; ++cx) {
            const int x = left + cx;
            if (x < 0 || x >= m_width)
                continue;
            const uint32_t src = m_cursorImage[size_t(cy) * size_t(m_cursorW) + size_t(cx)];
            const uint32_t a = src >> 24;
            if (a == 0)
                continue;
            uint32_t& dst = m_frame[size_t(y) * size_t(m_width) + size_t(x)];
            uint32_t out = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
                out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
            }
            dst = out;
        }
    }
}

void SdlWindow::SetSystemCursor(int kind)
{
    if (kind < 0 || kind >= kCursorKindCount)
        return;
    m_cursorKind = kind;
    if (!m_window)
        return;
    const bool hidden = !m_cursorImage.empty() || kind == kCursorNone || kind == kCursorNoneToo;
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
    // A system cursor is read from the desktop's cursor theme, a few files: not before the
    // first frame is shown, which the window's inherited pointer covers until then.
    if (hidden || !m_presented)
        return;
    if (!m_cursors[kind]) {
        static const SDL_SystemCursor kSystem[kCursorKindCount] = {
            SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_HAND,
            SDL_SYSTEM_CURSOR_IBEAM,    SDL_SYSTEM_CURSOR_NO,       SDL_SYSTEM_CURSOR_SIZEALL,
            SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZENWSE,
            SDL_SYSTEM_CURSOR_SIZEWE,   SDL_SYSTEM_CURSOR_WAIT,     SDL_SYSTEM_CURSOR_ARROW,
            SDL_SYSTEM_CURSOR_ARROW,
        };
        if (kind == kCursorHand)
            m_cursors[kind] = MakeBitmapCursor(kPointingHand, 11, 4);
        else if (kind == kCursorDragging)
            m_cursors[kind] = MakeBitmapCursor(kDraggingHand, 15, 10);
        if (!m_cursors[kind])
            m_cursors[kind] = SDL_CreateSystemCursor(kSystem[kind]);
    }
    if (m_cursors[kind])
        SDL_SetCursor(m_cursors[kind]);
}

void SdlWindow::SetCursorImage(const uint32_t* argb, int width, int height, int hotX, int hotY)
{
    if (!argb || width <= 0 || height <= 0 || width > 256 || height > 256) {
        m_cursorImage.clear();
    } else {
        m_cursorImage.assign(argb, argb + size_t(width) * size_t(height));
        m_cursorW = width;
        m_cursorH = height;
        m_cursorHotX = hotX;
        m_cursorHotY = hotY;
    }
    SetSystemCursor(m_cursorKind);
}

// Calls `take` with each code point of UTF-8 `text`; malformed sequences are skipped.
template <typename Take>
void DecodeUtf8(const char* text, Take take)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t cp = 0;
        int extra = 0;
        if (*p < 0x80) {
            cp = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            extra = 3;
        } else {
            ++p;
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*p & 0x3F);
        }
        if (ok)
            take(cp);
    }
}

// Decodes UTF-8 text input into Latin-1 characters; anything beyond is dropped, since the game's
// fonts and text fields only know single-byte characters.
void AppendLatin1(const char* text, std::deque<Event>& out)
{
    DecodeUtf8(text, [&out](uint32_t cp) {
        if (cp >= 32 && cp <= 255 && cp != 127) {
            Event ev;
            ev.type = EventType::Char;
            ev.ch = cp;
            out.push_back(ev);
        }
    });
}

std::string SdlBackend::ClipboardText()
{
    if (!HasDisplay())
        return {};
    char* utf8 = SDL_GetClipboardText(); // an empty string, never null, when there is none
    std::string text;
    if (utf8) {
        // Line breaks and tabs are kept for the paste to see; what Latin-1 lacks is dropped.
        DecodeUtf8(utf8, [&text](uint32_t cp) {
            if (cp != 0 && cp <= 255 && cp != 127)
                text += char(cp);
        });
        SDL_free(utf8);
    }
    return text;
}

void SdlBackend::Translate(const SDL_Event& e)
{
    Event ev;
    switch (e.type) {
    case SDL_QUIT:
        Push(EventType::CloseRequest);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Push(EventType::CloseRequest); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Push(EventType::Activated); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Push(EventType::Deactivated); break;
        case SDL_WINDOWEVENT_MINIMIZED: Push(EventType::Minimized); break;
        case SDL_WINDOWEVENT_RESTORED: Push(EventType::Restored); break;
        case SDL_WINDOWEVENT_MAXIMIZED: Push(EventType::Maximized); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: Push(EventType::Exposed); break;
        case SDL_WINDOWEVENT_LEAVE: Push(EventType::PointerLeft); break;
        case SDL_WINDOWEVENT_MOVED:
            ev.type = EventType::Moved;
            ev.x = e.window.data1;
            ev.y = e.window.data2;
            m_pending.push_back(ev);
            break;
        default: break;
        }
        break;
    case SDL_DISPLAYEVENT:
        Push(EventType::DisplayChanged);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        ev.key = WindowsKeyFromSdl(e.key.keysym.sym);
        if (ev.key == 0)
            break;
        ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        ev.repeat = e.key.repeat != 0;
        m_pending.push_back(ev);
        // These keys type a control character too, which text fields rely on; SDL's text input
        // does not report them. With Alt held they are commands (Alt+Enter), not typing.
        if (e.type == SDL_KEYDOWN && !(e.key.keysym.mod & KMOD_ALT)
            && (ev.key == kKeyReturn || ev.key == kKeyBackspace || ev.key == kKeyTab || ev.key == kKeyEscape)) {
            Event ch;
            ch.type = EventType::Char;
            ch.ch = uint32_t(ev.key);
            m_pending.push_back(ch);
        }
        break;
    }
    case SDL_TEXTINPUT:
        // Left Alt with a letter is a shortcut, not typing; right Alt stays usable as AltGr.
        if (!(SDL_GetModState() & KMOD_LALT))
            AppendLatin1(e.text.text, m_pending);
        break;
    case SDL_MOUSEMOTION:
        ev.type = EventType::MouseMove;
        ev.x = e.motion.x;
        ev.y = e.motion.y;
        if (m_window)
            m_window->ToLogical(ev.x, ev.y);
        m_pending.push_back(ev);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            ev.button = MouseButton::Left;
        else if (e.button.button == SDL_BUTTON_RIGHT)
            ev.button = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            ev.button = MouseButton::Middle;
        else
            break;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        ev.x = e.button.x;
        ev.y = e.button.y;
        // A double click is the second press of a pair; a third press starts a new pair.
        ev.clicks = ev.button == MouseButton::Middle ? 1 : (e.button.clicks % 2 == 0 ? 2 : 1);
        if (m_window)
            m_window->ToLogical(ev.x, ev.y);
        m_pending.push_back(ev);
        break;
    case SDL_MOUSEWHEEL:
        ev.type = EventType::MouseWheel;
        ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (ev.wheel != 0)
            m_pending.push_back(ev);
        break;
    default:
        break;
    }
}

bool SdlBackend::PollEvent(Event& event)
{
    // Asking the display server for new events costs several system calls, and the loop asks
    // at every step, a dozen times in a row when it catches up after a still spell. Once a
    // millisecond is enough; in between, only what is already queued is handed out.
    JoinStart();
    if (m_window)
        m_window->PayOwedCursor();
    const uint64_t now = SDL_GetTicks64();
    if (now != m_lastPumpMs) {
        m_lastPumpMs = now;
        SDL_PumpEvents();
    }
    SDL_Event e;
    while (m_pending.empty() && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        Translate(e);
    if (m_pending.empty())
        return false;
    event = m_pending.front();
    m_pending.pop_front();
    if (m_window && (event.type == EventType::MouseMove || event.type == EventType::MouseDown
                     || event.type == EventType::MouseUp))
        m_window->NotePointer(event.x, event.y);
    return true;
}

} // namespace

std::unique_ptr<Backend> CreateSdlBackend(std::string& error)
{
    const char* boxCaption = std::getenv(kBoxCaptionVar);
    const char* boxText = std::getenv(kBoxTextVar);
    if (boxCaption && boxText)
        RunMessageBoxProcess(boxCaption, boxText);
    (void)error; // SDL's own start is told of at its first use, as a display that cannot open
    auto backend = std::make_unique<SdlBackend>();
    backend->Start();
    return backend;
}

} // namespace Plat
