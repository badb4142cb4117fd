// The headless back end.
#include "platform/null/NullBackend.h"

#include <algorithm>
#include <cstdio>

namespace Plat {

// Fails only when the test switch for the requested mode (full screen or windowed) is set. A later
// open replaces the stored options and counts again.
bool NullWindow::Open(const WindowOptions& options, std::string& error)
{
    if (options.fullScreen ? m_failFullScreen : m_failWindowed) {
        error = options.fullScreen ? "full screen is not available" : "no window is possible";
        return false;
    }
    m_options = options;
    m_open = true;
    ++m_opens;
    return true;
}

// Copies width x height pixels, reading rows `pitch` words apart, so `pitch` must be at least the
// width. While closed, or when a test sets m_presentFails, nothing is counted.
bool NullWindow::Present(const uint32_t* argb, int pitch)
{
    if (m_presentFails || !m_open)
        return false;
    ++m_presents;
    m_lastArea = {0, 0, m_options.width, m_options.height};
    m_lastFrame.resize(size_t(m_options.width) * size_t(m_options.height));
    for (int y = 0; y < m_options.height; ++y)
        for (int x = 0; x < m_options.width; ++x)
            m_lastFrame[size_t(y) * size_t(m_options.width) + size_t(x)] = argb[size_t(y) * size_t(pitch) + size_t(x)];
    return true;
}

// With no frame yet, or a frame of another size than the options give, the whole frame is
// presented.
bool NullWindow::PresentArea(const uint32_t* argb, int pitch, const ScreenArea& area)
{
    // Like a window, it keeps the last frame outside the area; before any frame there is none.
    if (m_lastFrame.size() != size_t(m_options.width) * size_t(m_options.height))
        return Present(argb, pitch);
    if (m_presentFails || !m_open)
        return false;
    ++m_presents;
    ++m_areaPresents;
    m_lastArea = area;
    // Clipped to the screen but recorded unclipped in m_lastArea: x = -10, width 30 on a 100-wide
    // screen copies columns 0 to 19.
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, m_options.height); ++y)
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, m_options.width); ++x)
            m_lastFrame[size_t(y) * size_t(m_options.width) + size_t(x)] = argb[size_t(y) * size_t(pitch) + size_t(x)];
    return true;
}

bool NullWindow::GetPosition(int& x, int& y)
{
    if (!m_open || m_options.fullScreen)
        return false;
    // A negative coordinate means centred on the desktop: width 800 on 1920 gives x = 560.
    x = m_options.x < 0 ? (m_desktopWidth - m_options.width) / 2 : m_options.x;
    y = m_options.y < 0 ? (m_desktopHeight - m_options.height) / 2 : m_options.y;
    return true;
}

bool NullWindow::GetSize(int& width, int& height)
{
    if (!m_open || m_options.fullScreen)
        return false;
    // A window width or height of zero or less falls back to the screen's own size.
    width = m_options.windowWidth > 0 ? m_options.windowWidth : m_options.width;
    height = m_options.windowHeight > 0 ? m_options.windowHeight : m_options.height;
    return true;
}

void NullWindow::GetDesktopSize(int& width, int& height)
{
    width = m_desktopWidth;
    height = m_desktopHeight;
}

void NullWindow::SetSystemCursor(int kind)
{
    // An unknown kind keeps the cursor already set.
    if (kind >= 0 && kind < kCursorKindCount)
        m_systemCursor = kind;
}

void NullWindow::SetCursorImage(const uint32_t* argb, int width, int height, int, int)
{
    // Only whether an image is set is kept; the pixels and hot spot are not.
    m_hasCursorImage = argb != nullptr && width > 0 && height > 0;
}

std::unique_ptr<Window> NullBackend::MakeWindow()
{
    auto window = std::make_unique<NullWindow>();
    m_lastWindow = window.get();
    // Runs before the caller gets the window, so the test's switches are in place before Open.
    if (m_onMakeWindow)
        m_onMakeWindow(*window);
    return window;
}

bool NullBackend::PollEvent(Event& event)
{
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    return true;
}

void NullBackend::ShowMessage(const std::string& caption, const std::string& text)
{
    // Kept for inspection even when echoing is off.
    m_messages.push_back({caption, text});
    if (m_echoMessages)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

std::unique_ptr<AudioDevice> NullBackend::MakeAudioDevice() { return std::make_unique<NullAudioDevice>(); }

} // namespace Plat
