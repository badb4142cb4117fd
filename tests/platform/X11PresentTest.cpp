// What a real X server shows after each present, whole and in part: read back from the window
// over a connection of the test's own, for the window's own image and for SDL's surface. Needs
// Xvfb (the real program's test needs it too); skipped without it.
#include "platform/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// SDL's X11 start talks to the session bus, and the bus library keeps a buffer it never frees;
// not ours to fix, so the leak check of the sanitizer build leaves it out.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace {

// A private X server on a free display, gone with the object.
class PrivateXServer {
public:
    PrivateXServer()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            // Its notes about displays already taken are not the test's.
            if (const int null = ::open("/dev/null", O_WRONLY); null >= 0)
                ::dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The server writes its display number, then a newline, once it takes connections. It
        // gives up if the pipe is closed before the newline, so the whole line is read.
        std::string line;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        while (m_pid > 0 && line.size() < 16 && ::poll(&p, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            line += c;
        if (c == '\n' && !line.empty())
            m_display = ":" + line;
        ::close(fds[0]);
    }
    ~PrivateXServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_display; } // empty: no server

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The top-level window that is mapped (without a window manager the game's window is a child
// of the root), or 0.
::Window ShownWindow(::Display* x)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable)
                found = children[i];
        }
        XFree(children);
    }
    return found;
}

TEST(X11PresentTest, TheWindowShowsEveryPresentWholeAndInPart)
{
    PrivateXServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "no Xvfb";
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::Display* reader = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(reader, nullptr);

    // The window's own image, then SDL's window surface: both must show the same.
    for (const char* present : {"", "surface"}) {
        SCOPED_TRACE(std::string("QUORVANE_PRESENT=") + present);
        ::setenv("QUORVANE_PRESENT", present, 1);
        std::string error;
        std::unique_ptr<Plat::Backend> backend = Plat::CreateSdlBackend(error);
        ASSERT_TRUE(backend) << error;
        std::unique_ptr<Plat::Window> window = backend->MakeWindow();
        Plat::WindowOptions options;
        options.title = "test";

        std::vector<uint32_t> frame(800 * 600, 0xFF336699u);
        auto paint = [&](int x, int y, int w, int h, uint32_t argb) {
            for (int row = y; row < y + h; ++row)
                std::fill(&frame[size_t(row) * 800 + size_t(x)], &frame[size_t(row) * 800 + size_t(x + w)], argb);
        };
        // Three points of the screen: in the part that changes, beside it, far from it. The
        // window is polled until it shows `want` there (a present is not waited for), for up
        // to five seconds; `scale` maps screen points to the window's (whole screen or window).
        const int points[3][2] = {{120, 90}, {300, 90}, {700, 500}};
        auto shows = [&](const unsigned long (&want)[3], double scale) {
            for (int attempt = 0; attempt < 250; ++attempt) {
                Plat::Event e;
                while (backend->PollEvent(e)) {
                    if (e.type == Plat::EventType::Exposed)
                        window->Present(frame.data(), 800);
                }
                const ::Window shown = ShownWindow(reader);
                bool all = shown != 0;
                for (int i = 0; i < 3 && all; ++i) {
                    XImage* image = XGetImage(reader, shown, int(points[i][0] * scale), int(points[i][1] * scale), 1,
                                              1, AllPlanes, ZPixmap);
                    all = image && (XGetPixel(image, 0, 0) & 0xFFFFFF) == want[i];
                    if (image)
                        XDestroyImage(image);
                }
                if (all)
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return false;
        };

        for (bool fullScreen : {false, true}) {
            SCOPED_TRACE(fullScreen ? "full screen" : "window");
            options.fullScreen = fullScreen;
            ASSERT_TRUE(window->Open(options, error)) << error;
            const double scale = fullScreen ? 1024.0 / 800.0 : 1.0;
            paint(0, 0, 800, 600, 0xFF336699u);
            ASSERT_TRUE(window->Present(frame.data(), 800));
            EXPECT_TRUE(shows({0x336699, 0x336699, 0x336699}, scale)) << "the whole frame";

            paint(100, 80, 60, 40, 0xFFFF8000u);
            ASSERT_TRUE(window->PresentArea(frame.data(), 800, Plat::ScreenArea{100, 80, 60, 40}));
            EXPECT_TRUE(shows({0xFF8000, 0x336699, 0x336699}, scale)) << "a part";

            paint(100, 80, 60, 40, 0xFF20C040u);
            paint(290, 85, 20, 10, 0xFF102030u);
            ASSERT_TRUE(window->PresentArea(frame.data(), 800, Plat::ScreenArea{100, 80, 210, 40}));
            EXPECT_TRUE(shows({0x20C040, 0x102030, 0x336699}, scale)) << "the next part, at once after";

            ASSERT_TRUE(window->PresentAgain() || window->Present(frame.data(), 800));
            EXPECT_TRUE(shows({0x20C040, 0x102030, 0x336699}, scale)) << "the same again";
        }
    }
    XCloseDisplay(reader);
}

} // namespace
