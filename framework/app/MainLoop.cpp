// The main loop: update ticks at 100 a second on average with bounded catch-up, drawing when
// something is dirty, sleeping when ahead, and the window's messages turned into widget input.
#include "framework/app/AppBase.h"

#include "framework/fonts/SysFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Keys.h"
#include "platform/Termination.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Vel {
namespace {

constexpr double kMaxLagMs = 200;           // a longer stall is forgotten, not caught up
constexpr uint64_t kIdlePresentMs = 1000;   // present at least this often even when nothing changed
constexpr double kMaxLoaderCourtesyMs = 250;
constexpr int kIdleAfterStillPasses = 30;
constexpr double kIdleWakeMs = 100;         // six steps at 60 Hz: within the catch-up limit
// A screen where only a small part moves (the owl bobbing and blinking) is drawn at 20 frames a
// second instead of at every step: the small motions look the same, and the loop wakes a third
// as often. Any input, or a larger change, brings every step back at once.
constexpr double kCalmWakeMs = 50;
constexpr int kCalmAreaDivisor = 2; // half the screen or less (the owl and its balloon) is a small part
constexpr int kFpsWidth = 50;

} // namespace

void AppBase::Start()
{
    if (m_shutdownRequested)
        return;
    BeginRunning();
    MainLoop();
    EndRunning();
}

void AppBase::BeginRunning()
{
    m_mainThread = std::this_thread::get_id();
    m_running = true;
    if (!m_autoStartLoadingThread) {
        // Nothing to load: the loading phase is over before the first tick.
        m_loadingThreadDone = true;
    }
    if (m_window)
        m_window->Raise();
    ResetLagClock();
    // The first update and its frame are due at once rather than a step later, so the window
    // shows its first picture as soon as it can.
    m_firstStepDue = true;
}

void AppBase::EndRunning()
{
    ProcessDeletions();
    if (m_loadingThread.joinable())
        m_loadingThread.join();
    m_running = false;
    PostMainLoop();
    SaveSettingsOnce();
}

void AppBase::MainLoop()
{
    while (!m_shutdownRequested)
        UpdateApp();
}

bool AppBase::UpdateApp()
{
    bool updated = false;
    while (!updated && !m_shutdownRequested)
        UpdateAppStep(&updated);
    return updated;
}

bool AppBase::UpdateAppStep(bool* updated)
{
    if (updated)
        *updated = false;
    if (m_loopPhase == LoopPhase::CycleDone) {
        // The steps a quiet sleep owes came before whatever input woke it: they run first.
        m_loopPhase = m_quietSteps > 0 ? LoopPhase::FirstUpdate : LoopPhase::ReadInput;
    }
    if (m_loopPhase == LoopPhase::ReadInput) {
        PumpEvents();
        AppMessage message;
        if (!m_shutdownRequested && m_messages.Pop(message))
            HandleMessage(message);
        else
            m_loopPhase = LoopPhase::FirstUpdate;
        return true;
    }
    const int before = m_updateCount;
    const bool result = Process(true);
    if (updated)
        *updated = m_updateCount != before;
    return result;
}

void AppBase::ResetLagClock()
{
    m_lastLagTime = m_backend ? m_backend->GetClock().Milliseconds() : 0;
    m_lagMs = 0;
}

bool AppBase::Process(bool allowSleep)
{
    Plat::Clock& clock = m_backend->GetClock();
    const double workStart = clock.Milliseconds();

    if (Plat::TerminationRequested() && !m_shutdownRequested) {
        OnTerminationRequest();
        AppBase::Shutdown(); // never the derived one: a signal must not wait for a dialog
        return true;
    }
    if (m_threadShutdownRequest.exchange(false))
        Shutdown();
    if (m_updateMultiplier <= 0)
        return true;

    const int refresh = m_refreshRate > 0 ? m_refreshRate : 60;
    double stepMs = m_frameTimeMs / m_updateMultiplier;
    double updatesPerStep = 1;
    // Locking the step to the refresh only works while a refresh carries at least one update;
    // above 100 Hz it would run one update per refresh and make every timer fast.
    if (m_vsyncUpdates && 1000.0 / (refresh * m_frameTimeMs) >= 1.0) {
        stepMs = 1000.0 / refresh / m_updateMultiplier;
        updatesPerStep = 1000.0 / (refresh * m_frameTimeMs);
    }

    const double now = clock.Milliseconds();
    m_lagMs = std::min(m_lagMs + (now - m_lastLagTime), std::max(kMaxLagMs, m_lagLimitMs));
    m_lastLagTime = now;
    if (m_firstStepDue) {
        m_firstStepDue = false;
        m_lagMs = std::max(m_lagMs, stepMs);
    }

    double sleptMs = 0;
    bool drawOrSleep = false;
    if (m_loopPhase == LoopPhase::FirstUpdate) {
        ++m_nonDrawUpdateSteps;
        // The steps a quiet sleep owes change nothing until the last ones: no frame between.
        const bool mayCatchUp = m_nonDrawUpdateSteps < int(std::ceil(m_updateMultiplier * 10)) || !m_loadingDoneHandled
                                || m_quietSteps > 0;
        if (mayCatchUp && m_lagMs >= stepMs && TryUpdateTick()) {
            m_loopPhase = LoopPhase::MoreUpdates;
            m_pendingDraw = true;
        } else {
            drawOrSleep = true;
        }
    } else if (m_loopPhase == LoopPhase::MoreUpdates) {
        m_loopPhase = LoopPhase::CycleDone;
        m_pendingUpdates += updatesPerStep - 1;
        while (m_pendingUpdates >= 1) {
            ++m_nonDrawUpdateSteps;
            if (!TryUpdateTick())
                break;
            m_pendingUpdates -= 1;
        }
        RunPartialUpdate(updatesPerStep);
        m_lagMs -= stepMs;
        if (m_quietSteps > 0)
            --m_quietSteps;
    }

    if (drawOrSleep) {
        m_loopPhase = LoopPhase::CycleDone;
        m_nonDrawUpdateSteps = 0;
        // Caught up, or a step could not run (no window): the input is read again.
        if (m_lagMs < stepMs || !m_pendingDraw) {
            m_quietSteps = 0;
            m_lagLimitMs = 0;
        }
        if (m_pendingDraw) {
            DrawDirtyStuff();
        } else {
            // Rounded up: a sleep cut short would only wake the loop to spin until the step is due.
            // A still screen wakes the loop a few times a second instead of at every step;
            // the missed steps are caught up on waking (the tick rate stays the same), and
            // any input wakes it at once.
            // When every widget on screen knows how long it stays still, the loop sleeps
            // until then (the owl's next bob, or the once-a-second present), and on waking
            // runs the steps it owes before it reads the input that may have woken it.
            const bool idle = IsIdle(), calm = IsCalm();
            double wait = (idle ? kIdleWakeMs : calm ? kCalmWakeMs : stepMs) - m_lagMs;
            const double quiet = idle || calm ? QuietMs(stepMs) : 0;
            const bool quietSleep = quiet > wait && quiet > 0;
            if (quietSleep)
                wait = quiet;
            if (wait > 0) {
                if (!allowSleep)
                    return false;
                const uint32_t ms = uint32_t(std::ceil(wait));
                const double before = clock.Milliseconds();
                if (quietSleep)
                    m_lagLimitMs = m_lagMs + ms + stepMs;
                m_backend->WaitForEvent(ms);
                sleptMs = clock.Milliseconds() - before;
                ++m_sleepCount;
                if (quietSleep)
                    m_quietSteps = int((m_lagMs + sleptMs) / stepMs);
            }
        }
    }

    if (m_yieldToLoader) {
        // Leave the loading thread most of the processor while it works.
        const double worked = clock.Milliseconds() - workStart - sleptMs;
        const double extra = std::min(2 * worked - sleptMs, kMaxLoaderCourtesyMs);
        if (extra >= 1)
            clock.Sleep(uint32_t(extra));
    }

    // The loading thread starts once the first frame is drawn and shown: on a two-core machine
    // it would otherwise compete with the display server for that first picture.
    if (!m_loadingThreadStarted && (m_drawPassDone || !m_window || m_displayLost || m_minimized))
        StartLoadingThread();

    ProcessDeletions();
    return true;
}

double AppBase::QuietMs(double stepMs)
{
    if (!m_widgetManager || m_showFps || m_updateMultiplier != 1.0)
        return 0;
    const int ticks = m_widgetManager->TicksUntilChange();
    if (ticks <= 0)
        return 0;
    // No longer than the next present the idle screen is owed anyway.
    const double sincePresent = double(m_backend->GetClock().Ticks() - m_lastPresentTime);
    const double untilPresent = std::max(double(kIdlePresentMs) - sincePresent, stepMs);
    // A step late rather than early: ticks run in steps (at the display's rate), and a wake
    // before the changing tick has run would only sleep again for a step.
    const double untilChange = double(ticks) * m_frameTimeMs - m_lagMs + stepMs;
    return std::min(untilChange, untilPresent);
}

bool AppBase::IsCalm()
{
    return m_calmDrawPasses >= kIdleAfterStillPasses && m_loadingDoneHandled && !m_minimized
        && !(m_musicInterface && m_musicInterface->IsFading());
}

bool AppBase::IsIdle()
{
    // Half a second of steps that drew nothing, with no input, no loading and no music fading.
    return m_stillDrawPasses >= kIdleAfterStillPasses && m_loadingDoneHandled && !m_minimized
        && !(m_musicInterface && m_musicInterface->IsFading());
}

void AppBase::StartLoadingThread()
{
    if (!m_autoStartLoadingThread || m_loadingThreadStarted)
        return;
    OpenSound(); // the sounds load into it
    m_yieldToLoader = true;
    m_loadingThreadStarted = true;
    m_loadingThread = std::thread([this] {
        LoadingThreadBody();
        m_loadingThreadDone = true;
    });
}

bool AppBase::TryUpdateTick()
{
    if (!m_window || m_displayLost)
        return false;
    if (m_loadingThreadDone && !m_loadingDoneHandled) {
        m_loadingDoneHandled = true;
        m_yieldToLoader = false;
        OnLoadingDone();
    }
    RunUpdateTick();
    return true;
}

void AppBase::RunUpdateTick()
{
    ++m_updateCount;
    ++m_updatePassDepth;
    if (!m_minimized && m_widgetManager)
        m_widgetManager->RunUpdatePass();
    --m_updatePassDepth;
    if (m_musicInterface)
        m_musicInterface->Update();
    GetImageRegistry()->PurgeUnreferenced();
}

void AppBase::RunPartialUpdate(double fraction)
{
    if (m_vsyncUpdates && !m_minimized && m_widgetManager) {
        ++m_updatePassDepth;
        m_widgetManager->RunPartialUpdatePass(fraction);
        --m_updatePassDepth;
    }
}

void AppBase::DrawDirtyStuff()
{
    Plat::Clock& clock = m_backend->GetClock();
    const uint64_t start = clock.Ticks();
    bool drawn = m_widgetManager && m_widgetManager->DrawScreen();
    bool smallChange = true;
    if (drawn) {
        ++m_drawCount;
        const Rect area = ChangedSinceLastDraw(m_widgetManager->GetDrawnArea());
        drawn = !area.IsEmpty();
        m_unpresentedArea = m_unpresentedArea.Union(area);
        smallChange = int64_t(area.width) * area.height * kCalmAreaDivisor <= int64_t(m_width) * m_height;
    }

    if (m_showFps) {
        ++m_fpsFrames;
        if (start - m_fpsStart >= 1000) {
            m_fpsValue = int(std::lround(m_fpsFrames * 1000.0 / double(start - m_fpsStart)));
            m_fpsFrames = 0;
            m_fpsStart = start;
            drawn = true;
        }
    }

    // A change drawn while presents were held back (the loading's slower pace) is still owed.
    const bool pending = drawn || !m_unpresentedArea.IsEmpty();
    const bool due = pending || m_cursorChanged || start - m_lastPresentTime >= kIdlePresentMs;
    if (due && start >= m_nextDrawTime) {
        if (m_waitForVSync && m_windowed) {
            const double period = 1000.0 / (m_refreshRate > 0 ? m_refreshRate : 60);
            const double since = clock.Milliseconds() - m_lastPresentMs;
            if (since < period)
                clock.Sleep(uint32_t(period - since));
        }
        // What was drawn since the last present is all that changed, unless the counter or the
        // cursor image moved; the idle present, which repairs whatever the window lost, is whole.
        // The idle present of an unchanged screen sends the frame the window already has.
        const bool again = !pending && !m_showFps && !m_cursorChanged && !m_displayLost && m_window
                           && m_window->PresentAgain();
        if (pending && !m_showFps && !m_cursorChanged && !m_displayLost && !m_unpresentedArea.IsEmpty())
            PresentScreen(&m_unpresentedArea);
        else if (!again)
            Redraw();
        m_cursorChanged = false;
        m_lastPresentTime = clock.Ticks();
        m_lastPresentMs = clock.Milliseconds();
    }

    KeepLastFrame();
    m_stillDrawPasses = drawn || m_cursorChanged ? 0 : m_stillDrawPasses + 1;
    m_calmDrawPasses = smallChange && !m_cursorChanged ? m_calmDrawPasses + 1 : 0;
    const uint64_t end = clock.Ticks();
    if (m_loadingThreadStarted && !m_loadingThreadDone) {
        // While loading, drawing gets at most about one frame in 50 ms.
        m_nextDrawTime += std::max<uint64_t>(end - start, 15) + 35;
        m_nextDrawTime = std::max(m_nextDrawTime, end);
    } else {
        m_nextDrawTime = end;
    }
    m_pendingDraw = false;
    m_drawPassDone = true;
}

void AppBase::DrawFirstFrame()
{
    // Neither the step nor the drawing needs a window, and the display takes a good many
    // milliseconds to open on SDL's thread: done meanwhile, they are off the way to the first
    // picture. The loop's next step is the second, as it would have been after this frame.
    m_widgetManager->SetScreenImage(&m_screenImage);
    RunUpdateTick();
    RunPartialUpdate(1);
    if (m_widgetManager->DrawScreen()) {
        ++m_drawCount;
        m_firstFrameDrawn = true;
    }
}

void AppBase::PresentFirstFrame()
{
    if (!m_firstFrameDrawn || !m_window)
        return;
    m_firstFrameDrawn = false;
    PresentScreen(nullptr);
    Plat::Clock& clock = m_backend->GetClock();
    m_lastPresentTime = clock.Ticks();
    m_lastPresentMs = clock.Milliseconds();
    KeepLastFrame();
    m_drawPassDone = true;
}

void AppBase::KeepLastFrame()
{
    // The next draw is compared with this one. Copied after the present rather than before it,
    // so the first frame does not wait for a copy of the whole screen.
    const uint32_t* bits = m_screenImage.GetBits();
    const size_t pixels = size_t(m_width) * size_t(m_height);
    if (bits && pixels > 0 && m_lastFrame.size() != pixels)
        m_lastFrame.assign(bits, bits + pixels);
}

void AppBase::RepaintWindow()
{
    // The window needs every pixel again, changed or not: no comparison with the last frame.
    m_lastFrame.clear();
    if (m_widgetManager)
        m_widgetManager->MarkAllDirty();
}

Rect AppBase::ChangedSinceLastDraw(const Rect& drawn)
{
    const uint32_t* bits = m_screenImage.GetBits();
    const size_t pixels = size_t(m_width) * size_t(m_height);
    if (!bits || pixels == 0)
        return drawn;
    if (m_lastFrame.size() != pixels)
        return drawn; // kept once the frame is shown (KeepLastFrame), not on the way to it
    const Rect area = drawn.Intersection(Rect(0, 0, m_width, m_height));
    int top = -1, bottom = -1, left = area.x + area.width, right = area.x;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const uint32_t* now = bits + size_t(y) * size_t(m_width);
        uint32_t* last = m_lastFrame.data() + size_t(y) * size_t(m_width);
        if (std::memcmp(now + area.x, last + area.x, size_t(area.width) * 4) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int l = area.x, r = area.x + area.width - 1;
        while (now[l] == last[l])
            ++l;
        while (now[r] == last[r])
            --r;
        left = std::min(left, l);
        right = std::max(right, r + 1);
        std::memcpy(last + l, now + l, size_t(r + 1 - l) * 4);
    }
    return top < 0 ? Rect() : Rect(left, top, right - left, bottom + 1 - top);
}

void AppBase::Redraw()
{
    PresentScreen(nullptr);
}

void AppBase::PresentScreen(const Rect* area)
{
    if (!m_window)
        return;
    if (m_displayLost) {
        // Re-open the display at most once a second while we are not the active window.
        const uint64_t now = Now();
        if (!m_active && now - m_lastDisplayRetry < 1000)
            return;
        m_lastDisplayRetry = now;
        SetScreenMode();
        if (m_displayLost)
            return;
    }
    const uint32_t* bits = m_screenImage.GetBits();
    if (!bits)
        return;
    if (m_showFps) {
        m_presentFrame.assign(bits, bits + size_t(m_width) * size_t(m_height));
        DrawFpsCounter(m_presentFrame.data());
        bits = m_presentFrame.data();
    }
    const Rect part = area ? area->Intersection(Rect(0, 0, m_width, m_height)) : Rect();
    const bool presented = area && !m_showFps
                             ? m_window->PresentArea(bits, m_width, {part.x, part.y, part.width, part.height})
                             : m_window->Present(bits, m_width);
    if (presented) {
        m_unpresentedArea = Rect();
        // A window exposed before anything was drawn shows a plain black screen; the first
        // frame is the first one the widgets drew.
        ++m_presentCount;
        if (m_drawCount > 0 && !m_firstFrameTraced) {
            m_firstFrameTraced = true;
            TraceMoment("first_frame");
        }
    } else
        m_displayLost = true;
}

void AppBase::DrawFpsCounter(uint32_t* frame)
{
    if (!m_fpsFont)
        m_fpsFont = std::make_unique<SysFont>("Tahoma", 8);
    const int h = m_fpsFont->GetHeight() + 4;
    MemoryImage label;
    if (!label.Create(kFpsWidth, h))
        return;
    Graphics g(&label);
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, kFpsWidth, h);
    char text[48];
    if (m_showPointerCoords && m_widgetManager)
        std::snprintf(text, sizeof text, "%d, %d", m_widgetManager->m_lastMouseX, m_widgetManager->m_lastMouseY);
    else
        std::snprintf(text, sizeof text, "FPS: %d", m_fpsValue);
    g.SetFont(m_fpsFont.get());
    g.SetColor(Color(255, 255, 255));
    g.DrawString(text, 2, m_fpsFont->GetAscent() + 2);
    const uint32_t* src = label.GetBits();
    if (!src)
        return;
    const int left = m_width - kFpsWidth - 10;
    const int top = m_height - h - 10;
    for (int y = 0; y < h; ++y) {
        if (top + y < 0 || top + y >= m_height || left < 0)
            continue;
        uint32_t* row = frame + size_t(top + y) * size_t(m_width) + size_t(left);
        for (int x = 0; x < kFpsWidth; ++x)
            row[x] = src[size_t(y) * kFpsWidth + size_t(x)] | 0xFF000000u;
    }
}

void AppBase::PumpEvents()
{
    if (Plat::InstanceLock::TakeNotification())
        OnNotifyMessage();
    Plat::Event event;
    while (!m_shutdownRequested && m_backend->PollEvent(event)) {
        m_stillDrawPasses = 0;
        m_calmDrawPasses = 0;
        bool queue = true;
        HandleAtOnce(event, queue);
        if (queue && !m_popupOpen)
            m_messages.Push({AppMessage::Kind::Event, event});
    }
    // The window timer: it drives the pointer-inside tracking.
    const uint64_t now = Now();
    if (now - m_lastTimerTick >= uint64_t(m_frameTimeMs)) {
        m_lastTimerTick = now;
        if (!m_popupOpen)
            m_messages.Push({AppMessage::Kind::Timer, {}});
    }
}

void AppBase::HandleAtOnce(const Plat::Event& event, bool& queue)
{
    using Plat::EventType;
    switch (event.type) {
    case EventType::Minimized:
        m_minimized = true;
        break;
    case EventType::Restored:
        // The queued message still un-mutes and re-evaluates the focus.
        break;
    case EventType::Activated:
        m_active = true;
        break;
    case EventType::Deactivated:
        m_active = false;
        break;
    case EventType::CloseRequest:
        OnCloseRequest();
        break;
    case EventType::Exposed:
        // Before the widgets have drawn there is only a black frame to show, and showing it
        // costs a whole present right before the first real one.
        if (m_running && m_drawCount > 0)
            Redraw();
        queue = false;
        break;
    case EventType::PointerLeft:
        // Handled by the timer's pointer tracking; let it run at the next step.
        m_lastTimerTick = 0;
        queue = false;
        break;
    default:
        break;
    }
}

void AppBase::HandleMessage(const AppMessage& message)
{
    using Plat::EventType;
    if (message.kind == AppMessage::Kind::Timer) {
        const bool inside = m_window && m_window->PointerInside();
        if (m_mouseIn && !inside) {
            if (m_widgetManager)
                m_widgetManager->MouseExit(m_widgetManager->m_lastMouseX, m_widgetManager->m_lastMouseY);
            m_mouseIn = false;
            EnforceCursor();
        }
        return;
    }
    const Plat::Event& e = message.event;
    switch (e.type) {
    case EventType::CloseRequest:
        Shutdown();
        break;
    case EventType::Activated:
    case EventType::Deactivated:
        EvaluateFocus();
        if (e.type == EventType::Activated && !m_windowed)
            RepaintWindow();
        break;
    case EventType::Minimized:
        m_minimized = true;
        SetAutoMute(m_mutedForMinimize, true);
        EvaluateFocus();
        break;
    case EventType::Restored:
        m_minimized = false;
        SetAutoMute(m_mutedForMinimize, false);
        RepaintWindow();
        EvaluateFocus();
        break;
    case EventType::Maximized:
        // A maximised window is just a big window: the picture is scaled into it. Full screen
        // stays a choice of its own (Alt+Enter, the options).
        RepaintWindow();
        break;
    case EventType::Moved:
        if (m_windowed && !m_minimized) {
            m_preferredX = e.x;
            m_preferredY = e.y;
        }
        break;
    case EventType::DisplayChanged:
        if (m_widgetManager)
            m_widgetManager->SysColorChangedAll();
        RepaintWindow();
        break;
    case EventType::KeyDown:
    case EventType::KeyUp:
        // Modifiers are tracked in queue order, so a burst of queued keys sees the state each
        // key was pressed in.
        if (e.key == Plat::kKeyControl)
            m_ctrlDown = e.type == EventType::KeyDown;
        else if (e.key == Plat::kKeyAlt)
            m_altDown = e.type == EventType::KeyDown;
        else if (e.key == Plat::kKeyShift)
            m_shiftDown = e.type == EventType::KeyDown;
        if (e.type == EventType::KeyDown) {
            HandleKeyDown(e.key);
            break;
        }
        if (m_widgetManager)
            m_widgetManager->KeyUp(e.key);
        break;
    case EventType::Char:
        if (m_widgetManager && e.ch <= 255)
            m_widgetManager->KeyChar(char(e.ch));
        break;
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseWheel:
        HandleMouse(e);
        break;
    default:
        break;
    }
}

void AppBase::HandleKeyDown(int key)
{
    if (key == Plat::kKeyReturn && m_altDown) {
        if (!m_forcedFullScreen && !m_fullScreenImpossible)
            SetScreenMode(!m_windowed);
        // The new window never sees the keys that were held for the switch go up.
        m_ctrlDown = m_altDown = m_shiftDown = false;
        if (m_widgetManager)
            m_widgetManager->m_keyDown.fill(false);
        return;
    }
    if (key == 'D' && m_ctrlDown && m_altDown) {
        m_debugKeysEnabled = !m_debugKeysEnabled;
        return;
    }
    if (m_debugKeysEnabled && DebugKeyDown(key))
        return;
    // A paste is typed: each character of the clipboard's first line goes where typing goes,
    // through the same filters and limits as a key would.
    if (m_widgetManager && ((key == 'V' && m_ctrlDown && !m_altDown) || (key == Plat::kKeyInsert && m_shiftDown))) {
        const std::string text = m_backend->ClipboardText();
        for (char c : text.substr(0, text.find_first_of("\r\n")))
            if (static_cast<unsigned char>(c) >= 32) // a tab is no typing (and with Ctrl a command)
                m_widgetManager->KeyChar(c);
        return;
    }
    if (m_widgetManager)
        m_widgetManager->KeyDown(key);
}

bool AppBase::DebugKeyDown(int key)
{
    if (key == Plat::kKeyF3) {
        if (m_shiftDown) {
            m_showPointerCoords = !m_showPointerCoords;
            m_showFps = true;
        } else {
            m_showFps = !m_showFps;
        }
        m_fpsFrames = 0;
        m_fpsStart = Now();
        m_cursorChanged = true; // present at once so the counter appears or goes
        return true;
    }
    return false;
}

void AppBase::HandleMouse(const Plat::Event& e)
{
    WidgetManager* wm = m_widgetManager.get();
    if (!wm)
        return;
    if (e.type == Plat::EventType::MouseWheel) {
        wm->MouseWheel(e.wheel);
        return;
    }
    // Pointer positions are 16-bit signed in the message the widgets were written against.
    const int x = int(int16_t(e.x));
    const int y = int(int16_t(e.y));
    wm->MouseMove(x, y);
    if (!m_mouseIn) {
        m_mouseIn = true;
        EnforceCursor();
    }
    if (m_activeCursorImage)
        m_cursorChanged = true;

    const int bit = e.button == Plat::MouseButton::Left ? 1 : e.button == Plat::MouseButton::Right ? 2 : 4;
    if (e.type == Plat::EventType::MouseDown) {
        int count = e.button == Plat::MouseButton::Middle ? 3 : (e.clicks == 2 ? 2 : 1);
        if (e.button == Plat::MouseButton::Right)
            count = -count;
        m_buttonsDown |= bit;
        if (m_window)
            m_window->CapturePointer(true);
        wm->MouseDown(x, y, count);
    } else if (e.type == Plat::EventType::MouseUp) {
        const int count = e.button == Plat::MouseButton::Left ? 1 : e.button == Plat::MouseButton::Right ? -1 : 3;
        m_buttonsDown &= ~bit;
        if (m_buttonsDown == 0 && m_window)
            m_window->CapturePointer(false);
        wm->MouseUp(x, y, count);
    }
}

void AppBase::EvaluateFocus()
{
    const bool focus = m_active && !m_minimized;
    if (focus == m_hasFocus)
        return;
    m_hasFocus = focus;
    if (focus) {
        SetAutoMute(m_mutedForFocus, false);
        if (m_widgetManager)
            m_widgetManager->GotFocus();
        OnAppFocusGained();
    } else {
        SetAutoMute(m_mutedForFocus, true);
        if (m_widgetManager)
            m_widgetManager->LostFocus();
        OnAppFocusLost();
        if (m_window)
            m_window->CapturePointer(false);
        m_buttonsDown = 0;
        if (m_widgetManager)
            m_widgetManager->ReleaseAllButtons();
    }
}

void AppBase::OnNotifyMessage()
{
    if (m_window)
        m_window->Raise();
}

} // namespace Vel
