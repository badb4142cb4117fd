// The platform chosen once at start-up: SDL for the real program, the null back end for tests.
// Nothing outside platform/ knows which one runs.
#pragma once

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Window.h"

#include <memory>
#include <string>

namespace Plat {

class Backend {
public:
    virtual ~Backend() = default;

    virtual Clock& GetClock() = 0;
    // False without a usable display (message boxes then go to standard error).
    virtual bool HasDisplay() const = 0;
    virtual std::unique_ptr<Window> MakeWindow() = 0;
    // The next waiting event, if any; never blocks.
    virtual bool PollEvent(Event& event) = 0;
    // Sleeps up to `ms` milliseconds, or less when an event arrives first.
    virtual void WaitForEvent(uint32_t ms) { GetClock().Sleep(ms); }
    // An error message box that waits for the player, and the same text on standard error. A
    // termination signal closes the box and returns at once (TerminationRequested() then says so).
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    virtual std::unique_ptr<AudioDevice> MakeAudioDevice() = 0;
    // The text on the system clipboard as Latin-1 (characters beyond it dropped), or "".
    virtual std::string ClipboardText() { return {}; }
};

// The SDL back end (platform/sdl2). Null only when SDL itself cannot start; `error` says why.
// SDL starts, and opens the display, on a thread of its own from this call on, so what the
// program reads before its window overlaps with that; every use of SDL waits for it. A start
// that fails shows as a display that cannot open, at the first window. `error` is kept for
// back ends that can fail here.
// Call it first thing in main(): a copy of the program started only to show a message box (see
// ShowMessage) shows it here and ends.
std::unique_ptr<Backend> CreateSdlBackend(std::string& error);

} // namespace Plat
