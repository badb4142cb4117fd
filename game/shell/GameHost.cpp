// The Board's requests handed to the application.
#include "game/shell/GameHost.h"

#include "game/shell/GameApp.h"

namespace Vel {

void GameHost::PlaySound(int soundId)
{
    // Negative ids stop here and never reach the application.
    if (soundId >= 0)
        m_app.PlaySound(soundId);
}

MusicInterface* GameHost::Music() { return m_app.GetMusicInterface(); }
void GameHost::SetScreenMode(bool windowed) { m_app.SetScreenMode(windowed, false, false); }
bool GameHost::IsWindowed() const { return m_app.IsWindowed(); }
void GameHost::SetCustomCursors(bool on) { m_app.SetCustomCursors(on); }
void GameHost::SetMusicLevel(double level) { m_app.SetMusicLevel(level); }
void GameHost::SetEffectsLevel(double level) { m_app.SetEffectsLevel(level); }
// This only raises the application's flag; the TitleScreen constructor lowers it again.
void GameHost::BoardReady() { m_app.m_boardReady = true; }
void GameHost::QuitNow() { m_app.QuitNow(); }
void GameHost::WantFaceImages(FaceSizes wanted)
{
    // Both groups are set on every request, whether true or false, so one call can load one size
    // and free the other.
    m_app.SetFaceImagesLoaded(ResourceGroup::Faces, wanted.large);
    m_app.SetFaceImagesLoaded(ResourceGroup::SmallFaces, wanted.small);
}
void GameHost::TraceMoment(const char* moment) { m_app.TraceMoment(moment); }

} // namespace Vel
