// What run.sh needs from the game's own code while it plays the real program: where to click, and
// whether the files the game left behind say what was played.
//
//   play_check where DATA_DIR   the headless game on this build's data prints "NAME X Y" lines: the
//                               centre of every screen table's buttons by text key, of the title's
//                               continue link (TITLE_CONTINUE) and of MATH1's answer boxes (ZONE0..)
//   play_check viewport W H     where the game's picture lies in a window of W x H pixels, as the
//                               back ends fit it: "X Y WIDTH HEIGHT" (game coordinates are 800 x 600)
//   play_check verify NAME CLICKS [DAY MONTH YEAR]
//                               the player file read as the game reads it must hold exactly one
//                               player, called NAME (born on DAY, MONTH 0..11, YEAR when given),
//                               with exactly one result, a MATH1 one of 1 to CLICKS answers whose
//                               grade is the grade of its counts; the settings file must be
//                               well-formed and say the program ended in order
//
// The folders come from QUORVANE_HOME and XDG_CONFIG_HOME as for the game. Exit codes: 0 good,
// 1 a check failed (each failure is printed), 2 usage or the headless game did not start.
#include "game/board/Board.h"
#include "game/board/Screens.h"
#include "game/players/Players.h"
#include "game/records/rules/Grade.h"
#include "game/shell/GameApp.h"
#include "game/shell/TitleScreen.h"
#include "game/tests/TestSession.h"
#include "platform/Scaling.h"
#include "platform/Settings.h"
#include "tests/support/BoardProbe.h"
#include "tests/support/HeadlessGame.h"

#include "framework/widgets/HyperlinkWidget.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using namespace Vel;

constexpr int kGameWidth = 800;
constexpr int kGameHeight = 600;

// The headless game that can also reach its board.
class HeadlessGame : public QvTest::HeadlessGame {
public:
    // Loading, the title until it waits, and its link; false when any of it did not happen.
    bool StartBoard(std::pair<int, int>& link)
    {
        LoadingThreadBody();
        BeginRunning();
        for (int i = 0; i < 2000 && m_titleScreen && m_titleScreen->m_phase != TitlePhase::WaitForClick; ++i)
            if (!TryUpdateTick())
                return false;
        if (!m_titleScreen || !m_titleScreen->m_continueLink)
            return false;
        const Rect r = m_titleScreen->m_continueLink->GetRect();
        link = {r.x + r.width / 2, r.y + r.height / 2};
        CreateBoard();
        return m_board != nullptr;
    }
};

int Where(const char* dataDir)
{
    if (::chdir(dataDir) != 0) {
        std::fprintf(stderr, "play_check: cannot enter the data folder %s\n", dataDir);
        return 2;
    }
    HeadlessGame app;
    app.Init();
    std::pair<int, int> link;
    if (!app.StartBoard(link)) {
        std::fprintf(stderr, "play_check: the headless game did not reach its board\n");
        return 2;
    }
    std::printf("TITLE_CONTINUE %d %d\n", link.first, link.second);

    // Every screen table built as its screen builds it. A key shown on two screens must sit in
    // one place, or a click by key would be ambiguous.
    std::map<std::string, std::pair<int, int>> centres;
    const TextTable& texts = app.m_board->Data().texts.table;
    auto ui = std::make_unique<Ui>();
    int status = 0;
    for (const ScreenLayout& screen : AllScreenLayouts()) {
        BuildLayout(*ui, texts, screen.layout, screen.buttons, screen.labels);
        for (int i = 0; i < ui->ButtonCount(screen.layout); ++i) {
            const LayoutItem& b = ui->Button(screen.layout, i);
            const std::string& key = texts.entries[size_t(b.textIndex)].key;
            const std::pair<int, int> centre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
            const auto [it, added] = centres.emplace(key, centre);
            if (!added && it->second != centre) {
                std::fprintf(stderr, "play_check: %s lies at two places\n", key.c_str());
                status = 2;
            }
        }
    }
    for (const auto& [key, centre] : centres)
        std::printf("%s %d %d\n", key.c_str(), centre.first, centre.second);

    // MATH1's answer boxes as its screen places them.
    Board& board = *app.m_board;
    BoardCtx ctx = BoardProbe::Ctx(board);
    StartTest(ctx, TestId::Math1);
    for (int i = 0; i < 2000 && board.State() != BoardState::Math1; ++i)
        app.TryUpdateTick();
    const TestSession& session = board.Data().session;
    if (board.State() != BoardState::Math1 || session.zoneCount < 1) {
        std::fprintf(stderr, "play_check: the headless MATH1 showed no answer boxes\n");
        return 2;
    }
    for (int i = 0; i < session.zoneCount; ++i) {
        const AnswerZone& z = session.zones[size_t(i)];
        std::printf("ZONE%d %d %d\n", i, (z.left + z.right) / 2, (z.top + z.bottom) / 2);
    }
    std::fflush(stdout);
    return status;
}

int g_failures = 0;

void Fail(const std::string& what)
{
    std::printf("FAIL: %s\n", what.c_str());
    ++g_failures;
}

// The player file keeps a name in Latin-1, one byte a letter; the command line gives UTF-8.
std::string Latin1(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            out += char(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

struct Birth {
    bool given = false;
    int day = 0, month = 0, year = 0;
};

void VerifyPlayers(const std::string& name, int clicks, const Birth& birth)
{
    auto players = std::make_unique<Players>();
    const LoadOutcome outcome = LoadPreferences(*players);
    if (outcome.kind != LoadOutcome::Kind::Loaded) {
        Fail("the player file " + PlayerFilePath() + " did not load as a good file");
        return;
    }
    if (CountProfiles(*players) != 1)
        Fail("the player file holds " + std::to_string(CountProfiles(*players)) + " players, not 1");
    const PlayerProfile& p = CurrentProfile(*players);
    if (p.empty != 0) {
        Fail("the current player's slot is empty");
        return;
    }
    if (NameOf(p) != Latin1(name))
        Fail("the player is called \"" + std::string(NameOf(p)) + "\", not \"" + name + "\"");
    if (birth.given && (p.birthDay != birth.day || p.birthMonth != birth.month || p.birthYear != birth.year))
        Fail("the player was born on day " + std::to_string(p.birthDay) + ", month " + std::to_string(p.birthMonth)
             + ", year " + std::to_string(p.birthYear) + ", not " + std::to_string(birth.day) + ", "
             + std::to_string(birth.month) + ", " + std::to_string(birth.year));
    if (p.historyCount != 1) {
        Fail("the player's history holds " + std::to_string(p.historyCount) + " results, not 1");
        if (p.historyCount < 1)
            return;
    }
    const ResultRecord& r = p.history[0];
    const int math1 = static_cast<int>(TestId::Math1);
    if (r.testId != math1)
        Fail("the result is of test " + std::to_string(r.testId) + ", not MATH1 (" + std::to_string(math1) + ")");
    if (r.correct < 0 || r.mistakes < 0 || r.correct + r.mistakes < 1 || r.correct + r.mistakes > clicks)
        Fail("the result counts " + std::to_string(r.correct) + " right and " + std::to_string(r.mistakes)
             + " wrong answers; the player gave at least one and clicked " + std::to_string(clicks) + " times");
    const int expected = Grade(math1, r.correct, r.mistakes);
    if (r.grade != expected)
        Fail("the stored grade is " + std::to_string(r.grade) + "; " + std::to_string(r.correct) + " right and "
             + std::to_string(r.mistakes) + " wrong grade " + std::to_string(expected));
    std::printf("player %s: MATH1 %d right, %d wrong, grade %d\n", std::string(NameOf(p)).c_str(), r.correct,
                r.mistakes, r.grade);
}

// Every line a "[Section]", a "Name=number" or blank, and the values the program writes at its
// end are there: InProgress=0 says it ended in order.
void VerifySettings()
{
    const std::string path = Plat::SettingsPath();
    std::ifstream in(path);
    if (!in) {
        Fail("there is no settings file " + path);
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::istringstream lines(text.str());
    int values = 0;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty() || (line.front() == '[' && line.back() == ']' && line.size() > 2))
            continue;
        const size_t eq = line.find('=');
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        const bool numeric = !value.empty() && value.find_first_not_of("-0123456789") == std::string::npos
                          && value.find('-', 1) == std::string::npos && value != "-";
        if (eq == 0 || !numeric)
            Fail("settings line " + std::to_string(number) + " is not Name=number: \"" + line + "\"");
        else
            ++values;
    }
    Plat::SettingsFile settings(path);
    if (!settings.Load() || int(settings.Count()) != values)
        Fail("the settings file reads as " + std::to_string(settings.Count()) + " values, not " + std::to_string(values));
    for (const char* name : {"MusicVolume", "SfxVolume", "ScreenMode", "InProgress"}) {
        uint32_t v = 0;
        if (!settings.Get(name, v))
            Fail(std::string("the settings file has no ") + name);
    }
    uint32_t inProgress = 1;
    if (settings.Get("InProgress", inProgress) && inProgress != 0)
        Fail("the settings file says the program is still running (InProgress=" + std::to_string(inProgress) + ")");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "where" && argc == 3)
        return Where(argv[2]);
    if (mode == "viewport" && argc == 4) {
        const Plat::Viewport v = Plat::FitScreen(std::atoi(argv[2]), std::atoi(argv[3]), kGameWidth, kGameHeight);
        std::printf("%d %d %d %d\n", v.x, v.y, v.width, v.height);
        return 0;
    }
    if (mode == "verify" && (argc == 4 || argc == 7)) {
        Birth birth;
        if (argc == 7)
            birth = {true, std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
        VerifyPlayers(argv[2], std::atoi(argv[3]), birth);
        VerifySettings();
        return g_failures == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: play_check where DATA_DIR | viewport W H | verify NAME CLICKS [DAY MONTH YEAR]\n");
    return 2;
}
