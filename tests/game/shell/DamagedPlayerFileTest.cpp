// A player file with one bad field, met by the real game: the start tells whose data was
// mended, the other players are there as they were, and the next start is an ordinary one.
#include "tests/support/Scenario.h"

#include "game/players/PlayerFile.h"
#include "game/players/Players.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Vel::BoardState;
namespace L = Vel::PlayerFileLayout;

using DamagedPlayerFile = QvTest::Scenario;

int KeptFiles(const std::filesystem::path& folder)
{
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        kept += entry.path().filename().string().rfind("pref.dat.bad-", 0) == 0 ? 1 : 0;
    return kept;
}

TEST_F(DamagedPlayerFile, OneBadFieldIsMendedTheOthersKeptAndThePlayerTold)
{
    auto saved = std::make_unique<Vel::Players>();
    const char* names[Vel::kPlayerSlots] = {"Ada", "Bob", "Cleo", "Dan", "Eve", "Fay"};
    for (int slot = 0; slot < Vel::kPlayerSlots; ++slot) {
        Vel::ResetProfile(*saved, slot, names[slot]);
        Vel::PlayerProfile& p = saved->players[size_t(slot)];
        p.empty = 0;
        p.datesSet = 1;
        p.history[0] = {2, 1, 1, 126, 12, slot, 70 + slot};
        p.history[1] = {3, 2, 1, 126, 9, 1, 60 + slot};
        p.historyCount = 2;
    }
    saved->currentPlayer = 1;
    std::vector<uint8_t> bytes = Vel::EncodePlayerFile(*saved);
    // Dan's first result says grade 900: it goes, his second one stays.
    const size_t grade = L::SlotOffset(3) + L::kHistory + 24;
    bytes[grade] = uint8_t(900 & 0xFF);
    bytes[grade + 1] = uint8_t(900 >> 8);
    std::filesystem::create_directories(UserData());
    std::ofstream(UserData() / "pref.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    StartGame();
    ASSERT_EQ(State(), BoardState::Dialog);
    const std::string notice = Data().menus.dialog.text;
    EXPECT_NE(notice.find("Some of Dan's saved data was damaged and has been repaired."), std::string::npos) << notice;
    EXPECT_EQ(notice.find("pref.dat"), std::string::npos) << notice;
    Shot("notice-mended-player");
    for (int slot = 0; slot < Vel::kPlayerSlots; ++slot) {
        const Vel::PlayerProfile& p = Players().players[size_t(slot)];
        EXPECT_EQ(Vel::NameOf(p), names[slot]);
        if (slot == 3) {
            ASSERT_EQ(p.historyCount, 1);
            EXPECT_EQ(p.history[0], (Vel::ResultRecord{3, 2, 1, 126, 9, 1, 63}));
        } else if (slot != 1) { // the current player's last-played time is stamped by the save
            EXPECT_TRUE(p == saved->players[size_t(slot)]) << "slot " << slot;
        }
    }
    EXPECT_EQ(Players().players[1].history, saved->players[1].history);
    EXPECT_EQ(KeptFiles(UserData()), 1);

    ClickKey("DLG_B_OK");
    EXPECT_EQ(State(), BoardState::MainMenu);
    Quit();
    Restart();
    EXPECT_EQ(State(), BoardState::MainMenu) << "no notice the second time";
    EXPECT_EQ(Players().players[3].historyCount, 1);
    EXPECT_EQ(Vel::NameOf(Players().players[5]), "Fay");
    EXPECT_EQ(KeptFiles(UserData()), 1) << "nothing more set aside";
}

} // namespace
