// The gallery: every screen that can be reached, walked to with a short recipe through the
// harness and saved as build/gallery/NN-StateName[-variant].png (NN the BoardState value).
#include "tests/support/Scenario.h"

#include "platform/Keys.h"

#include <cstdio>

namespace {

using QvTest::Scenario;
using Vel::BoardState;

const std::string kGallery = std::string(QV_BUILD_DIR) + "/gallery";

class Gallery : public Scenario {
protected:
    void Save(const std::string& variant = "")
    {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(State()));
        const std::string name = std::string(number) + "-" + Vel::NameOf(State()) + (variant.empty() ? "" : "-" + variant);
        std::printf("%s\n", Shot(name, kGallery).c_str());
    }
};

TEST_F(Gallery, TitleAndMainMenu)
{
    StartToTitle();
    std::printf("%s\n", Shot("title", kGallery).c_str());
    ClickContinue();
    Tick(10);
    Save();
}

TEST_F(Gallery, QuitDialogOverTheMainMenu)
{
    StartGame();
    ClickKey("MM_B_QUIT");
    Tick(2);
    Save("quit");
}

TEST_F(Gallery, PauseOverlay)
{
    StartGame();
    m_app->OnAppFocusLost();
    Tick(2);
    Save("paused");
    m_app->OnAppFocusGained();
}

TEST_F(Gallery, NoticeAboutADamagedPlayerFile)
{
    std::filesystem::create_directories(UserData());
    std::FILE* f = std::fopen((UserData() / "pref.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a player file", f);
    std::fclose(f);
    StartGame();
    Tick(2);
    Save("notice");
}

} // namespace
