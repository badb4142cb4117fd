// The window's pixels in a shared-memory image of our own, shown without waiting for the X
// server.
//
// SDL's window surface ends every update with a round trip to the server, so that its shared
// image is not overwritten while the server still reads it. On a screen that animates in place
// ten times a second those replies are as many wake-ups as the frames themselves. Here the
// image goes to the server over a second connection of our own that asks to be told when the
// server is done with it; that message waits, unread, in a socket nobody sleeps on, and is
// read only before the image is written again, which is seldom before it has long arrived.
#pragma once

#include <SDL.h>

#include <memory>
#include <thread>

namespace Plat {

class X11Present {
public:
    // Null unless `window` is an X11 window on this machine's server with shared memory and a
    // visual whose pixels are our 32-bit 0x00RRGGBB words; SDL's window surface serves then.
    static std::unique_ptr<X11Present> For(SDL_Window* window);
    // The same in two steps, the first before SDL's window exists (even while SDL is still
    // connecting on another thread): our connection to the server `name` (null: $DISPLAY),
    // then the window it shows into. Attach fails, and the object serves nothing, when the
    // window is not one it can show into.
    static std::unique_ptr<X11Present> Connect(const char* name = nullptr);
    bool Attach(SDL_Window* window);
    // Lets Xlib be used from more than one thread; called before any other Xlib call.
    static void AllowThreads();
    ~X11Present();
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    // The image, `width` x `height`, free to be written: a new one (a new surface, holding
    // nothing yet) when the size changed. Null when no image of that size can be made.
    SDL_Surface* Surface(int width, int height);
    // Makes the image of that size ahead of its first Surface, its memory readied meanwhile;
    // after Connect this may come before Attach, for the window about to be made.
    void Prepare(int width, int height);
    // Shows `rect` of the image at the same place in the window, or the whole image for null.
    bool Put(const SDL_Rect* rect);

private:
    struct Connection;
    explicit X11Present(std::unique_ptr<Connection> connection);
    void Release();
    bool Make(int width, int height);
    // Until the server has read the last image put (bounded: a server that never answers is not
    // waited for long).
    void WaitUntilRead();
    void WaitUntilReady();

    std::unique_ptr<Connection> m_x;
    std::thread m_readying; // Prepare's, touching the new image's pages
};

} // namespace Plat
