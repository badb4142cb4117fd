// Kills the game at random moments of scripted play, over and over on one data home, and checks
// after each kill that the player file is a whole save the game made and that no result the
// player saw on a results screen was lost.
//
//   crash_play run KILLS [FIRST]   the loop: for seeds FIRST.. (default 1), start `play` on the
//                                  same home, SIGKILL it after a time drawn from the seed, run
//                                  `check`; stops at the first failure, printing seed and time
//   crash_play play HOME SEED [FD] the real game (null back end, virtual time) played from the
//                                  home as found: enrols, practises MATH1 to its results, leaves
//                                  tests, changes options, sometimes quits; journals what it saw
//   crash_play check HOME          the home against the journal; appends the state it found
//
// The journal and the check are those of tests/crash/PlayJournal.h.
// Exit codes: 0 good, 1 a check failed, 2 usage or set-up.
#include "tests/crash/PlayJournal.h"
#include "tests/support/SessionSteps.h"
#include "platform/Keys.h"

#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Vel::BoardState;
using namespace QvTest::PlayJournal;

using Days = std::chrono::sys_days;

Days DayOf(int yearsSince1900, int month, int day)
{
    using namespace std::chrono;
    return sys_days(year(yearsSince1900 + 1900) / (unsigned(month) + 1) / unsigned(day));
}

Vel::BrokenDownTime g_now = Vel::MakeLocalTime(2026, 0, 1, 10);
Vel::BrokenDownTime PlayNow() { return g_now; }

void SetDay(Days day)
{
    const std::chrono::year_month_day ymd(day);
    g_now = Vel::MakeLocalTime(int(ymd.year()), int(unsigned(ymd.month())) - 1, int(unsigned(ymd.day())), 10);
}

Home g_playHome;
uint32_t g_playSeed = 0;
int g_readyFd = -1;
std::chrono::steady_clock::time_point g_started = std::chrono::steady_clock::now();

// A player's life in the game, from the home as a kill left it. Every step is followed by a look
// at the player file: a replaced file is journaled with its backup before the next step.
class CrashPlay : public QvTest::SessionScenario {
protected:
    void SetUp() override
    {
        m_home = g_playHome.Xdg();
        m_oldDir = fs::current_path();
        const fs::path data = fs::path(QV_BUILD_DIR) / "gamedata";
        ASSERT_TRUE(fs::is_directory(data / "properties")) << "build the gamedata target first";
        fs::current_path(data);
        Vel::SetLocalTimeSource(&PlayNow);
        m_rng.seed(g_playSeed);
        m_checkRepaint = false; // four fifths of the time of a step otherwise
    }
    void TearDown() override
    {
        m_app.reset();
        Vel::SetLocalTimeSource(nullptr);
        fs::current_path(m_oldDir);
    }

    // The file's identity as the last look found it: a save always puts a new file in place.
    struct Stamp {
        ino_t inode = 0;
        int64_t changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const fs::path& path)
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return {};
        return {st.st_ino, int64_t(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
    }
    fs::path PlayerFile() const { return g_playHome.UserData() / "pref.dat"; }
    fs::path BackupFile() const { return g_playHome.UserData() / "pref.dat.bak"; }

    void Look()
    {
        const Stamp now = StampOf(PlayerFile());
        if (now == m_seen)
            return;
        m_seen = now;
        Journal(g_playHome, "save " + HashOf(PlayerFile()) + " " + HashOf(BackupFile()));
    }
    void Fault(const std::string& what)
    {
        Journal(g_playHome, "fault " + what);
        ADD_FAILURE() << what;
    }
    bool Broken() const { return ::testing::Test::HasFailure(); }

    // One harness step, then the look.
    template <typename F>
    void Do(F step)
    {
        step();
        Look();
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n && !Broken(); ++i)
            Do([&] { Tick(); });
    }
    int Draw(int below) { return int(m_rng() % uint32_t(below)); }

    // From wherever the start or a step left the game, back on the main menu.
    void ToMainMenu()
    {
        for (int i = 0; i < 40 && !Broken() && State() != BoardState::MainMenu; ++i) {
            switch (State()) {
            case BoardState::Dialog:
                if (HasButton("DLG_B_OK"))
                    Do([&] { ClickKey("DLG_B_OK"); });
                else
                    Do([&] { ClickKey("DLG_B_NO"); });
                break;
            case BoardState::ProfileSelect:
                Do([&] { Press(Plat::kKeyReturn); });
                break;
            case BoardState::ProfileNew:
                Do([&] { Type("Zed"); });
                Do([&] { Press(Plat::kKeyReturn); });
                break;
            default: {
                // The way back each screen offers, else Escape.
                static const char* const kBackKeys[] = {"RS_B_CONTINUE", "CHART_B_DONE", "CHART_B_BACK", "PS_B_BACK",
                                                        "PMATH_B_BACK", "IS_B_BACK", "OP_B_BACK"};
                const char* back = nullptr;
                for (const char* key : kBackKeys)
                    if (!back && HasButton(key))
                        back = key;
                if (back)
                    Do([&] { ClickKey(back); });
                else
                    Do([&] { Press(Plat::kKeyEscape); });
                Ticks(2);
                break;
            }
            }
        }
        if (!Broken() && State() != BoardState::MainMenu)
            Fault("cannot find the way back to the main menu from state " + std::to_string(int(State())));
    }

    // The next day after every result in the file, so each result of the run is recorded.
    void ChooseFirstDay()
    {
        Days last = DayOf(125, 11, 31);
        for (const Vel::PlayerProfile& p : Players().players)
            for (int i = 0; i < p.historyCount; ++i) {
                const Vel::ResultRecord& r = p.history[size_t(i)];
                last = std::max(last, DayOf(r.year, r.month, r.day));
            }
        m_day = last + std::chrono::days(1);
        SetDay(m_day);
    }

    void EnrolOne()
    {
        static const char* const kNames[] = {"ada", "bo", "cy", "di"};
        const int count = Vel::CountProfiles(Players());
        if (count >= 4)
            return;
        Do([&] { Enrol(kNames[count]); });
        Do([&] { Press(Plat::kKeyReturn); }); // the new player becomes the current one
        ToMainMenu();
    }

    // MATH1 from the main menu to its results, answering `answers` questions, or left through
    // the game menu after them.
    void PractiseMath(int answers, bool leave)
    {
        Do([&] { ClickKey("MM_B_PRACTICE"); });
        Do([&] { ClickKey("PS_B_MATH"); });
        // Straight in, or through the instructions.
        Do([&] { ClickKey(Draw(3) == 0 ? "PMATH_B_MATH1_RULES" : "PMATH_B_MATH1"); });
        if (State() == BoardState::Instructions)
            Do([&] { ClickKey("IS_B_STARTTEST"); });
        for (int i = 0; i < 600 && !Broken() && State() != BoardState::Math1; ++i)
            Ticks(1);
        if (Broken() || State() != BoardState::Math1) {
            Fault("MATH1 did not start, state " + std::to_string(int(State())));
            return;
        }
        for (int i = 0; i < answers && !Broken() && State() == BoardState::Math1; ++i) {
            const int zone = Draw(4) == 0 ? WrongZone() : Data().session.correctZone;
            Do([&] { ClickZone(zone); });
            Ticks(1 + Draw(10));
        }
        if (leave) {
            Do([&] { ClickKey("GB_B_MENU"); });
            Do([&] { ClickKey("GM_B_MAINMENU"); });
            Do([&] { ClickKey("DLG_B_YES"); });
            ToMainMenu();
            return;
        }
        const Vel::PlayerProfile& player = Vel::CurrentProfile(Players());
        const int index = player.historyCount;
        const std::string name(Vel::NameOf(player));
        // The rest of the minute at once: the clock's last second is next.
        LastSecondNext();
        for (int i = 0; i < 2000 && !Broken() && State() != BoardState::Results; ++i)
            Ticks(1);
        if (Broken() || State() != BoardState::Results) {
            Fault("MATH1 did not reach its results, state " + std::to_string(int(State())));
            return;
        }
        const Vel::TestSession& s = Data().session;
        const std::string line = ResultLine(name, int(Vel::TestId::Math1), g_now.yearsSince1900, g_now.month,
                                            g_now.dayOfMonth, s.correct, s.mistakes, Data().results.grade, index);
        Journal(g_playHome, line);
        if (Vel::CurrentProfile(Players()).historyCount != index + 1)
            Fault(std::string("a result on a new day was not recorded: ") + line);
        m_day += std::chrono::days(1);
        SetDay(m_day);
        Ticks(Draw(30));
        ToMainMenu();
    }

    void ChangeOptions()
    {
        Do([&] { ClickKey("MM_B_OPTIONS"); });
        if (State() != BoardState::Options)
            return Fault("the options did not open");
        Do([&] { ClickAt(486, 278); }); // the owl's voice
        Ticks(1 + Draw(20));
        Do([&] { ClickKey("OP_B_BACK"); }); // leaving saves
        ToMainMenu();
    }

    // The menu's quit as the real program takes it: the end of the game saves, and the process
    // ends inside the step, before any look, so that save is one the journal never sees.
    void Quit()
    {
        Do([&] { ClickKey("MM_B_QUIT"); });
        if (State() != BoardState::Dialog)
            return Fault("the quit question did not open");
        Journal(g_playHome, "quit");
        m_app->m_realQuit = true;
        Do([&] { ClickKey("DLG_B_YES"); });
        Ticks(10);
        Fault("the quit question's YES did not end the program");
    }

    std::mt19937 m_rng;
    Stamp m_seen;
    Days m_day;
};

TEST_F(CrashPlay, Play)
{
    m_seen = StampOf(PlayerFile());
    Do([&] { StartGame(); });
    Vel::SeedRand(g_playSeed);
    ToMainMenu();
    std::fprintf(stderr, "crash play: on the main menu after %.0f ms\n",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_started).count());
    if (g_readyFd >= 0) {
        // The driver times most kills from here, whatever the start costs on this machine.
        [[maybe_unused]] const ssize_t n = ::write(g_readyFd, "r", 1);
        ::close(g_readyFd);
    }
    ChooseFirstDay();
    if (Vel::CountProfiles(Players()) == 0 || Draw(8) == 0)
        EnrolOne();
    // Bounded, so a play whose driver died stops by itself.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Broken() && std::chrono::steady_clock::now() < end) {
        const int what = Draw(100);
        if (what < 70)
            PractiseMath(Draw(10), Draw(10) == 0);
        else if (what < 88)
            ChangeOptions();
        else if (what < 94)
            EnrolOne();
        else
            return Quit();
    }
}

// Whether `check` refuses homes made bad on purpose from a copy of `home` as the loop left it:
// empty when it refused them all (and passed the copy as it is), else what went wrong.
std::string Teeth(const Home& home, const std::string& self)
{
    const fs::path file = home.UserData() / "pref.dat";
    const fs::path backup = home.UserData() / "pref.dat.bak";
    if (!fs::exists(file) || !fs::exists(backup))
        return {};
    const auto refused = [&](const std::string& name, const std::function<void(const Home&)>& spoil) {
        const Home copy{home.root.string() + "-" + name};
        fs::remove_all(copy.root);
        fs::create_directories(copy.root);
        fs::copy(home.Journal(), copy.Journal());
        fs::copy(home.Data(), copy.Data(), fs::copy_options::recursive);
        spoil(copy);
        const pid_t checker = Spawn({self, "check", copy.root.string()}, copy.root / "check.log");
        int status = 0;
        ::waitpid(checker, &status, 0);
        fs::remove_all(copy.root);
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    };
    // The copy itself must pass, or refusing the spoilt ones would prove nothing.
    if (refused("as-is", [](const Home&) {}))
        return "nothing: it refused an untouched copy too";
    const auto cut = [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2); };
    if (!refused("torn", [&](const Home& h) { cut(h.UserData() / "pref.dat"); }))
        return "a player file cut short";
    if (!refused("torn-backup", [&](const Home& h) { cut(h.UserData() / "pref.dat.bak"); }))
        return "a backup cut short";
    if (HashOf(file) != HashOf(backup)
        && !refused("rolled-back", [&](const Home& h) {
               fs::copy_file(h.UserData() / "pref.dat.bak", h.UserData() / "pref.dat",
                             fs::copy_options::overwrite_existing);
           }))
        return "the file of one save earlier";
    // A game that showed a result it never saved.
    auto players = std::make_unique<Vel::Players>();
    ::setenv("QUORVANE_HOME", home.Data().c_str(), 1);
    Vel::LoadPreferences(*players);
    const Vel::PlayerProfile& player = Vel::CurrentProfile(*players);
    if (player.empty == 0 && !refused("unsaved-result", [&](const Home& h) {
            Journal(h, ResultLine(Vel::NameOf(player), 2, 126, 0, 1, 5, 0, 10, player.historyCount));
        }))
        return "a result missing from the file";
    return {};
}

int Run(int kills, int first)
{
    char pattern[] = "/tmp/qv-crashplay-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 2;
    }
    const Home home{pattern};
    const std::string self = Self();
    const fs::path playLog = home.root / "play.log";
    const fs::path checkLog = home.root / "check.log";
    const auto started = std::chrono::steady_clock::now();
    int quits = 0, midSave = 0;
    for (int seed = first; seed < first + kills; ++seed) {
        // The kill time is drawn from the seed too: most kills come in play, timed from the
        // main menu's first frame; one in eight anywhere in the start before it.
        std::mt19937 rng(uint32_t(seed) * 2654435761u + 1u);
        const bool inStart = rng() % 8 == 0;
        const int killAfterMs = inStart ? int(rng() % 700) : int(rng() % 1200);
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            std::perror("pipe");
            return 2;
        }
        const pid_t pid = Spawn({self, "play", home.root.string(), std::to_string(seed), "3"}, playLog, ready[1]);
        ::close(ready[1]);
        int status = 0;
        bool ended = false;
        if (!inStart && !WaitReady(ready[0], pid, 60'000, status, ended) && !ended) {
            std::printf("FAIL: the play did not reach the main menu in a minute (seed %d)\n%s\n", seed,
                        Tail(playLog).c_str());
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return 1;
        }
        if (!ended)
            WaitOrEnd(pid, killAfterMs, status, ended);
        ::close(ready[0]);
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        const std::string where = "seed " + std::to_string(seed) + ", kill " + std::to_string(killAfterMs) + " ms after "
                                + (inStart ? "the start" : "the main menu") + ", home " + home.root.string();
        if (ended && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            std::printf("FAIL: the play ended by itself with status %d (%s)\n%s\n", status, where.c_str(),
                        Tail(playLog).c_str());
            return 1;
        }
        quits += ended ? 1 : 0;
        midSave += HasTemporaries(home) ? 1 : 0;
        const pid_t checker = Spawn({self, "check", home.root.string()}, checkLog);
        int checkStatus = 0;
        ::waitpid(checker, &checkStatus, 0);
        if (!(WIFEXITED(checkStatus) && WEXITSTATUS(checkStatus) == 0)) {
            std::printf("FAIL: %s (%s)\n", Tail(checkLog).c_str(), where.c_str());
            return 1;
        }
    }
    if (const std::string missed = Teeth(home, self); !missed.empty()) {
        std::printf("FAIL: the check's own test: it took %s for a good home (home %s)\n", missed.c_str(),
                    home.root.c_str());
        return 1;
    }
    int saves = 0, results = 0;
    for (const std::string& line : ReadJournal(home)) {
        saves += line.rfind("save ", 0) == 0 ? 1 : 0;
        results += line.rfind("result ", 0) == 0 ? 1 : 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("crash play: %d runs (%d killed, %d quit by the menu, %d kills left a save half done), %d saves "
                "and %d results journaled, %.1f s; no torn file, no lost result (and the check refuses a torn file "
                "or backup, a rolled-back file and a lost result)\n",
                kills, kills - quits, quits, midSave, saves, results, seconds);
    fs::remove_all(home.root);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run" && (argc == 3 || argc == 4))
        return Run(std::atoi(argv[2]), argc == 4 ? std::atoi(argv[3]) : 1);
    if (mode == "check" && argc == 3)
        return Check(Home{argv[2]});
    if (mode == "play" && (argc == 4 || argc == 5)) {
        g_playHome = Home{argv[2]};
        g_playSeed = uint32_t(std::strtoul(argv[3], nullptr, 10));
        g_readyFd = argc == 5 ? std::atoi(argv[4]) : -1;
        UseHome(g_playHome);
        int gtestArgc = 1;
        ::testing::InitGoogleTest(&gtestArgc, argv);
        return RUN_ALL_TESTS();
    }
    std::fprintf(stderr, "usage: crash_play run KILLS [FIRST] | play HOME SEED | check HOME\n");
    return 2;
}
