// Kept apart from the rest of the back end: Xlib's headers define names (None, Bool, Status,
// Window) that would collide with ours.
#include "platform/sdl2/X11Present.h"
#include "platform/Memory.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace Plat {

struct X11Present::Connection {
    ::Display* display = nullptr; // ours: SDL's reads its own events and never ours
    ::Window window = 0;
    ::GC gc = nullptr;
    ::Visual* visual = nullptr;
    int depth = 0;
    int completion = 0; // the event type that says the server has read a put image

    XShmSegmentInfo shm{};
    bool attached = false; // the server holds the segment too
    XImage* image = nullptr;
    SDL_Surface* surface = nullptr;
    bool pending = false; // a put whose completion has not been read yet

    ~Connection()
    {
        if (gc)
            XFreeGC(display, gc);
        if (display)
            XCloseDisplay(display);
    }
};

namespace {

bool g_attachFailed = false;
int NoteAttachError(::Display*, XErrorEvent*)
{
    g_attachFailed = true;
    return 0;
}

// Pixels laid out as our 32-bit 0x00RRGGBB words.
bool Fits(const ::Visual* v, int depth)
{
    return depth == 24 && v && v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 && v->blue_mask == 0xFF;
}

// Shared memory only reaches a server on this machine.
bool IsLocal(const char* name)
{
    return name && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

} // namespace

void X11Present::AllowThreads()
{
    // Before any other Xlib call: from then on two threads may each use a connection of their own.
    XInitThreads();
}

std::unique_ptr<X11Present> X11Present::Connect(const char* name)
{
    if (!IsLocal(name ? name : std::getenv("DISPLAY")))
        return nullptr;
    auto x = std::make_unique<Connection>();
    x->display = XOpenDisplay(name);
    if (!x->display || !XShmQueryExtension(x->display))
        return nullptr;
    x->completion = XShmGetEventBase(x->display) + ShmCompletion;
    // SDL gives a window without a picture of its own (no GL) the screen's default visual, so
    // an image may be made for it before it exists; Attach checks that it got that visual.
    const int screen = DefaultScreen(x->display);
    if (Fits(DefaultVisual(x->display, screen), DefaultDepth(x->display, screen))) {
        x->visual = DefaultVisual(x->display, screen);
        x->depth = DefaultDepth(x->display, screen);
    }
    return std::unique_ptr<X11Present>(new X11Present(std::move(x)));
}

bool X11Present::Attach(SDL_Window* window)
{
    Connection& x = *m_x;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (x.window || !window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11
        || !info.info.x11.display)
        return false;
    // Made before SDL's, ours must have reached the same server.
    if (std::strcmp(DisplayString(info.info.x11.display), DisplayString(x.display)) != 0)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.display, info.info.x11.window, &attributes))
        return false;
    if (!Fits(attributes.visual, attributes.depth))
        return false;
    // An image made ahead for the default visual serves any visual of the same pixel layout.
    x.window = info.info.x11.window;
    x.visual = attributes.visual;
    x.depth = attributes.depth;
    x.gc = XCreateGC(x.display, x.window, 0, nullptr);
    return x.gc != nullptr;
}

std::unique_ptr<X11Present> X11Present::For(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return nullptr;
    std::unique_ptr<X11Present> present = Connect(DisplayString(info.info.x11.display));
    if (!present || !present->Attach(window))
        return nullptr;
    return present;
}

X11Present::X11Present(std::unique_ptr<Connection> connection)
    : m_x(std::move(connection))
{
}

X11Present::~X11Present()
{
    Release();
}

void X11Present::WaitUntilRead()
{
    for (int polls = 0; m_x->pending && polls < 20; ++polls) {
        XEvent event;
        if (XCheckTypedEvent(m_x->display, m_x->completion, &event))
            break;
        pollfd fd{ConnectionNumber(m_x->display), POLLIN, 0};
        ::poll(&fd, 1, 50);
    }
    m_x->pending = false;
}

void X11Present::Prepare(int width, int height)
{
    if (m_x->surface && m_x->surface->w == width && m_x->surface->h == height)
        return; // made ahead at this size
    if (width <= 0 || height <= 0 || !m_x->visual || !Make(width, height))
        return;
    // A fresh image's pages are found missing one by one at its first writing, a millisecond or
    // two for a window's worth on the way to the first frame. A helper thread has them made
    // while the window is made and shown. It only makes them and never writes, so the first
    // present does not wait for it, and takes whatever faults are left itself.
    char* const base = m_x->shm.shmaddr;
    const size_t bytes = size_t(m_x->image->bytes_per_line) * size_t(height);
    m_readying = std::thread([base, bytes] {
        if (ReadyPages(base, bytes))
            return;
        const long page = ::sysconf(_SC_PAGESIZE);
        for (size_t at = 0; at < bytes; at += size_t(page > 0 ? page : 4096))
            (void)static_cast<volatile const char*>(base)[at]; // a kernel without the call: one read a page
    });
}

void X11Present::WaitUntilReady()
{
    if (m_readying.joinable())
        m_readying.join();
}

// Whatever of an image exists, made whole or halfway.
void X11Present::Release()
{
    WaitUntilReady();
    Connection& x = *m_x;
    WaitUntilRead();
    SDL_FreeSurface(x.surface);
    x.surface = nullptr;
    if (x.attached) {
        XShmDetach(x.display, &x.shm);
        XSync(x.display, False);
        x.attached = false;
    }
    if (x.image) {
        x.image->data = nullptr; // the segment's, not Xlib's to free
        XDestroyImage(x.image);
        x.image = nullptr;
    }
    if (x.shm.shmaddr)
        shmdt(x.shm.shmaddr);
    x.shm = {};
}

bool X11Present::Make(int width, int height)
{
    Release();
    Connection& x = *m_x;
    x.image = XShmCreateImage(x.display, x.visual, unsigned(x.depth), ZPixmap, nullptr, &x.shm, unsigned(width),
                              unsigned(height));
    if (x.image && x.image->bits_per_pixel == 32)
        x.shm.shmid = shmget(IPC_PRIVATE, size_t(x.image->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
    if (!x.image || x.image->bits_per_pixel != 32 || x.shm.shmid < 0) {
        Release();
        return false;
    }
    void* address = shmat(x.shm.shmid, nullptr, 0);
    if (address != reinterpret_cast<void*>(-1)) {
        x.shm.shmaddr = static_cast<char*>(address);
        x.shm.readOnly = False;
        x.image->data = x.shm.shmaddr;
        // A refused attach (a server that cannot reach our memory) is an error event, which
        // would otherwise end the program; it is caught for this one round trip.
        g_attachFailed = false;
        XErrorHandler previous = XSetErrorHandler(NoteAttachError);
        const bool asked = XShmAttach(x.display, &x.shm);
        XSync(x.display, False);
        XSetErrorHandler(previous);
        x.attached = asked && !g_attachFailed;
    }
    // Gone once both sides let go of it, even if the program dies.
    shmctl(x.shm.shmid, IPC_RMID, nullptr);
    if (x.attached)
        x.surface = SDL_CreateRGBSurfaceWithFormatFrom(x.image->data, width, height, 32, x.image->bytes_per_line,
                                                       SDL_PIXELFORMAT_RGB888);
    if (!x.surface) {
        Release();
        return false;
    }
    return true;
}

SDL_Surface* X11Present::Surface(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    if (!m_x->surface || m_x->surface->w != width || m_x->surface->h != height) {
        if (!Make(width, height))
            return nullptr;
    }
    WaitUntilRead();
    return m_x->surface;
}

bool X11Present::Put(const SDL_Rect* part)
{
    SDL_Surface* s = m_x->surface;
    if (!s)
        return false;
    const SDL_Rect rect = part ? *part : SDL_Rect{0, 0, s->w, s->h};
    if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > s->w || rect.y + rect.h > s->h)
        return false;
    XShmPutImage(m_x->display, m_x->window, m_x->gc, m_x->image, rect.x, rect.y, rect.x, rect.y, unsigned(rect.w),
                 unsigned(rect.h), True);
    // Out now; the flush waits for nothing.
    XFlush(m_x->display);
    m_x->pending = true;
    return true;
}

} // namespace Plat
