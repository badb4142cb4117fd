// The Board's view of the application: the BoardHost calls turned into the application's own.
#pragma once

#include "game/ui/BoardHost.h"

namespace Vel {

class GameApp;

class GameHost : public BoardHost {
public:
    explicit GameHost(GameApp& app) : m_app(app) {}

    void PlaySound(int soundId) override;
    MusicInterface* Music() override;
    void SetScreenMode(bool windowed) override;
    bool IsWindowed() const override;
    void SetCustomCursors(bool on) override;
    void SetMusicLevel(double level) override;
    void SetEffectsLevel(double level) override;
    void BoardReady() override;
    void QuitNow() override;
    void WantFaceImages(FaceSizes wanted) override;
    void TraceMoment(const char* moment) override;

private:
    GameApp& m_app;
};

} // namespace Vel
