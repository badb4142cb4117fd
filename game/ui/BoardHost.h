// What the Board asks of the application, and nothing more: sounds, music, the screen mode, the
// cursors, the volumes and the end of the program. The game's application implements it; a test
// implements it in a few lines and records the calls.
#pragma once

namespace Vel {

class MusicInterface;

// The face sheets a screen draws: the large faces, the small ones of a crowd, or both.
struct FaceSizes {
    bool large = false;
    bool small = false;
};

class BoardHost {
public:
    virtual ~BoardHost() = default;

    virtual void PlaySound(int soundId) = 0;
    // The music player, or null when the program has none.
    virtual MusicInterface* Music() = 0;
    virtual void SetScreenMode(bool windowed) = 0;
    // The mode in use: what the window-mode file or Alt+Enter chose when no player has chosen.
    virtual bool IsWindowed() const = 0;
    virtual void SetCustomCursors(bool on) = 0;
    virtual void SetMusicLevel(double level) = 0;
    virtual void SetEffectsLevel(double level) = 0;
    // The Board has finished its initialisation: from now on closing the window asks first.
    virtual void BoardReady() = 0;
    // The player confirmed quitting and the game has been saved: the program ends now.
    virtual void QuitNow() = 0;
    // Which face sheets (IMAGE_HEAD_*) are wanted now: each size is decoded when a test that
    // shows it starts and freed when the test ends. Asked every tick; a change is what acts. A
    // host whose images are always there (tests) need not do anything.
    virtual void WantFaceImages(FaceSizes wanted) { (void)wanted; }
    // A moment for the program's trace (QUORVANE_TRACE=1), which scripts driving the real game
    // wait for; a host without a trace ignores it.
    virtual void TraceMoment(const char* moment) { (void)moment; }
};

} // namespace Vel
