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
// The journal (HOME/journal, one line per event, each written with write and fsync) holds:
//   save FILE BACKUP               the player file and its backup (64-bit hashes, "-" when
//                                  missing) after a step in which the file was replaced
//   result NAME TEST Y M D CORRECT MISTAKES GRADE INDEX
//                                  a results screen, with the history record it must be
//   restart FILE BACKUP            what `check` found after a kill, the base for what follows
//   quit                           the play is ending by the menu's quit
//   fault TEXT                     something the play saw that must not happen
// Exit codes: 0 good, 1 a check failed, 2 usage or set-up.
#include "game/players/PlayerFile.h"
#include "game/players/Players.h"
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

// ---- The home and its journal ----

struct Home {
    fs::path root;
    fs::path Journal() const { return root / "journal"; }
    fs::path Data() const { return root / "data"; } // QUORVANE_HOME
    fs::path Xdg() const { return root / "xdg"; }
    fs::path UserData() const { return Data() / "userdata"; }
};

void UseHome(const Home& home)
{
    fs::create_directories(home.Xdg());
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ::setenv(var, home.Xdg().c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("QUORVANE_HOME", home.Data().c_str(), 1);
}

// Appends one line and flushes it to the disk before going on, so a line in the journal means
// the event happened before anything the process did after it.
void Journal(const Home& home, const std::string& line)
{
    const int fd = ::open(home.Journal().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror("journal");
        std::exit(2);
    }
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) != ssize_t(text.size()) || ::fsync(fd) != 0) {
        std::perror("journal");
        std::exit(2);
    }
    ::close(fd);
}

// The journal's complete lines; a line cut short by a kill is dropped, and `cut` says so.
std::vector<std::string> ReadJournal(const Home& home, bool* cut = nullptr)
{
    std::ifstream in(home.Journal(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    if (cut)
        *cut = at != text.size();
    return lines;
}

// FNV-1a of a whole file, "-" when it is missing.
std::string HashOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "-";
    uint64_t hash = 14695981039346656037ull;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ uint8_t(buffer[size_t(i)])) * 1099511628211ull;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

// ---- Dates ----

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

// ---- Play ----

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
        char line[160];
        std::snprintf(line, sizeof line, "result %s %d %d %d %d %d %d %d %d", name.c_str(), int(Vel::TestId::Math1),
                      g_now.yearsSince1900, g_now.month, g_now.dayOfMonth, s.correct, s.mistakes, Data().results.grade,
                      index);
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

// ---- Check ----

struct Result {
    std::string name;
    int test = 0, year = 0, month = 0, day = 0, correct = 0, mistakes = 0, grade = 0, index = 0;
};

int Check(const Home& home)
{
    UseHome(home);
    const auto fail = [](const std::string& why) {
        std::printf("%s\n", why.c_str());
        return 1;
    };
    std::string file = "-", backup = "-";
    std::vector<Result> results;
    int lineNumber = 0;
    for (const std::string& line : ReadJournal(home)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "save") {
            std::string f, b;
            in >> f >> b;
            // The game replaces the file once per step at most, keeping the one it replaces.
            if (b != file)
                return fail("journal line " + std::to_string(lineNumber) + ": the backup " + b
                            + " is not the file before the save, " + file);
            file = f;
            backup = b;
        } else if (kind == "restart") {
            in >> file >> backup;
        } else if (kind == "result") {
            Result r;
            in >> r.name >> r.test >> r.year >> r.month >> r.day >> r.correct >> r.mistakes >> r.grade >> r.index;
            results.push_back(r);
        } else if (kind == "fault") {
            return fail("the play found a fault: " + line);
        } else if (kind != "quit" || !in) {
            return fail("journal line " + std::to_string(lineNumber) + " unreadable: " + line);
        }
    }

    const std::string onDisk = HashOf(home.UserData() / "pref.dat");
    const std::string backupOnDisk = HashOf(home.UserData() / "pref.dat.bak");
    const std::string found = "found file " + onDisk + " backup " + backupOnDisk + ", last journaled file "
                            + file + " backup " + backup;
    if (onDisk == file) {
        // As journaled, or killed between keeping the backup and putting the new file in place.
        if (backupOnDisk != backup && backupOnDisk != file)
            return fail("the backup is neither the journaled one nor the file: " + found);
    } else if (onDisk == "-") {
        return fail("the player file is gone: " + found);
    } else if (backupOnDisk != file) {
        // A save the kill kept from the journal must have kept the journaled file as its backup.
        return fail("a file the journal does not know, without the last journaled one as backup: " + found);
    }

    auto players = std::make_unique<Vel::Players>();
    if (onDisk != "-") {
        const Vel::LoadOutcome loaded = Vel::LoadPreferences(*players);
        if (loaded.kind != Vel::LoadOutcome::Kind::Loaded)
            return fail("the game does not load the player file as it is: " + loaded.message);
    } else if (!results.empty()) {
        return fail("no player file, yet " + std::to_string(results.size()) + " results were shown");
    }
    if (backupOnDisk != "-") {
        // The backup is what the game falls back on: it must be a whole file too.
        std::ifstream in(home.UserData() / "pref.dat.bak", std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto kept = std::make_unique<Vel::Players>();
        std::string problem;
        if (!Vel::DecodePlayerFile(bytes.data(), bytes.size(), *kept, problem))
            return fail("the backup is damaged: " + problem);
    }
    // The game saves a result before its results screen shows, so every journaled one is in.
    for (const Result& r : results) {
        const Vel::ResultRecord want{r.test, r.day, r.month, r.year, r.correct, r.mistakes, r.grade};
        bool kept = false;
        for (const Vel::PlayerProfile& p : players->players)
            kept = kept
                || (p.empty == 0 && Vel::NameOf(p) == r.name && r.index < p.historyCount
                    && p.history[size_t(r.index)] == want);
        if (!kept) {
            char what[160];
            std::snprintf(what, sizeof what, "the result of %s, test %d on %d-%02d-%02d graded %d (record %d) is lost",
                          r.name.c_str(), r.test, r.year + 1900, r.month + 1, r.day, r.grade, r.index);
            return fail(what);
        }
    }
    Journal(home, "restart " + onDisk + " " + backupOnDisk);
    std::printf("%zu results\n", results.size());
    return 0;
}

// ---- The loop ----

std::string Self()
{
    std::vector<char> path(4096);
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), size_t(n)) : std::string("crash_play");
}

// Runs this program with `args`, its output into `log`; `readyFd`, when given, becomes its fd 3.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log, int readyFd = -1)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        if (readyFd == 3)
            ::fcntl(3, F_SETFD, 0);
        else if (readyFd >= 0)
            ::dup2(readyFd, 3);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits until `fd` has a byte, the child ends, or `ms` pass; true when the byte came.
bool WaitReady(int fd, pid_t child, int ms, int& status, bool& ended)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5) == 1) {
            char byte = 0;
            if (::read(fd, &byte, 1) == 1)
                return true;
            ::usleep(2000); // closed without the byte: the child is ending
        }
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            return false;
        }
    }
    return false;
}

// Waits `ms` or until the child ends by itself.
void WaitOrEnd(pid_t child, int ms, int& status, bool& ended)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            return;
        }
        ::usleep(2000);
    }
}

std::string Tail(const fs::path& path)
{
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

bool HasTemporaries(const Home& home)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(home.UserData(), error))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            return true;
    return false;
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
            Journal(h, "result " + std::string(Vel::NameOf(player)) + " 2 126 0 1 5 0 10 "
                           + std::to_string(player.historyCount));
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
