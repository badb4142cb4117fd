// A random player for the real game: clicks (mostly on the buttons and answer boxes the screen
// has), double and right clicks, drags, keys, typed words, the close box, short and long waits,
// the window losing focus, the day changing, quits, restarts on the same home and kills, drawn
// from a seed. After every step the game must not have crashed, the frame must equal a full
// repaint and the state must be one the state table knows; after every start the player file
// must load as it is, with nothing set aside, holding every result a results screen showed.
//
//   monkey run --seed N [--count C] [--steps S] [--hours H]
//        seeds N..N+C-1 (default 1), each a run of S steps (default 2000) or H virtual hours,
//        whichever comes first, on a fresh home; prints one line per seed and the totals, or
//        the seed and step of the first fault and how to replay it
//   monkey life ...       one process of a run (the run starts it; not for people)
//   monkey check HOME     a home against its journal (tests/crash/PlayJournal.h)
//
// A run is a chain of lives, each a child process playing from the home the last one left:
// it ends by the menu's quit, by a SIGKILL it gives itself at a step drawn from the seed
// (before the step, or at the game's n-th file write, sync, link, rename, unlink or temporary
// file from that step on, where a kill leaves the disk in a state of its own), or when the
// run's budget is spent. Between lives the
// journal check of the crash harness runs. Everything is drawn from the seed: the monkey's
// moves from its own generator (std::mt19937_64), the game's draws from a seed derived from
// the run's seed, the life and the start, the dates from the seed, time is virtual; so a run
// replays exactly.
//
// Exit codes: 0 no fault, 1 a fault, 2 usage or set-up.
#include "tests/crash/PlayJournal.h"
#include "tests/support/SessionSteps.h"
#include "game/core/BoardState.h"
#include "game/core/TestDefs.h"
#include "platform/Keys.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace QvTest::PlayJournal;
using Vel::BoardState;

//
// The program is linked with --wrap for these calls, so every one the game makes passes here.
// Between two of them a kill leaves the disk as a kill at the next one would, so killing at the
// n-th of a step reaches every state a kill in that step can leave.

extern "C" {
ssize_t __real_write(int fd, const void* buffer, size_t size);
int __real_fsync(int fd);
int __real_link(const char* from, const char* to);
int __real_rename(const char* from, const char* to);
int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
int __real_unlink(const char* path);
int __real_mkstemp(char* pattern);
}

namespace {

std::atomic<int> g_ioCountdown{0}; // armed while > 0
int g_progressFd = -1;
// The game's own file operations on the main thread are counted; the monkey's journal and
// checks are not, nor a helper thread's (whose order against the main thread's varies).
int g_ownIo = 0;
std::thread::id g_mainThread;

struct OwnIo {
    OwnIo() { ++g_ownIo; }
    ~OwnIo() { --g_ownIo; }
};

// A line to the run that started this life, through a pipe: it outlives a kill.
void Report(const std::string& line)
{
    if (g_progressFd < 0)
        return;
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = __real_write(g_progressFd, text.data(), text.size());
}

void IoPoint(const char* call)
{
    if (g_ioCountdown.load() <= 0 || g_ownIo > 0 || std::this_thread::get_id() != g_mainThread)
        return;
    if (--g_ioCountdown == 0) {
        Report(std::string("killed at ") + call);
        ::raise(SIGKILL);
    }
}

// Journals a replacement of the player file the moment the game makes it (defined with the
// life below): two saves in one pass of the loop (the start's fresh file and then its window
// mode, a delete and then the quit) each leave their line, with the backup each one made.
void AfterRename(const char* to, int result);

} // namespace

extern "C" {
ssize_t __wrap_write(int fd, const void* buffer, size_t size)
{
    IoPoint("write");
    return __real_write(fd, buffer, size);
}
int __wrap_fsync(int fd)
{
    IoPoint("fsync");
    return __real_fsync(fd);
}
int __wrap_link(const char* from, const char* to)
{
    IoPoint("link");
    return __real_link(from, to);
}
int __wrap_rename(const char* from, const char* to)
{
    IoPoint("rename");
    const int result = __real_rename(from, to);
    AfterRename(to, result);
    return result;
}
int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    IoPoint("renameat2");
    const int result = __real_renameat2(fromDir, from, toDir, to, flags);
    AfterRename(to, result);
    return result;
}
int __wrap_unlink(const char* path)
{
    IoPoint("unlink");
    return __real_unlink(path);
}
int __wrap_mkstemp(char* pattern)
{
    IoPoint("mkstemp");
    return __real_mkstemp(pattern);
}
}

namespace {

struct Date {
    int year = 2026, month = 0, day = 1, hour = 10; // month 0..11

    static Date From(std::chrono::sys_days days, int hour)
    {
        const std::chrono::year_month_day ymd(days);
        return {int(ymd.year()), int(unsigned(ymd.month())) - 1, int(unsigned(ymd.day())), hour};
    }
    std::chrono::sys_days Days() const
    {
        using namespace std::chrono;
        return sys_days(std::chrono::year(year) / (unsigned(month) + 1) / unsigned(day));
    }
    std::string Text() const
    {
        return std::to_string(year) + " " + std::to_string(month) + " " + std::to_string(day) + " "
             + std::to_string(hour);
    }
};

struct LifeArgs {
    Home home;
    uint64_t seed = 0;
    int life = 0;
    long step = 0;      // the run's step this life starts at
    long ticks = 0;     // virtual ticks (10 ms) the run has played so far
    long maxSteps = 0;  // the run's budget
    long maxTicks = 0;
    long killStep = -1; // the step this life is killed at, -1 none
    int killIo = 0;     // 0: before the step; n: at the step's n-th file operation
    Date date;
};
LifeArgs g_life;
// Set while a life plays: journals the players the file is about to lose, before the save
// that loses them is journaled.
std::function<void()> g_beforeSaveJournaled;

void AfterRename(const char* to, int result)
{
    if (result != 0 || !g_beforeSaveJournaled || g_ownIo > 0 || std::this_thread::get_id() != g_mainThread
        || fs::path(to).filename() != "pref.dat")
        return;
    const OwnIo own;
    g_beforeSaveJournaled();
    const fs::path folder = g_life.home.UserData();
    Journal(g_life.home, "save " + HashOf(folder / "pref.dat") + " " + HashOf(folder / "pref.dat.bak"));
}

std::mt19937_64 StreamOf(uint64_t seed, uint64_t what)
{
    std::seed_seq sequence{uint32_t(seed), uint32_t(seed >> 32), uint32_t(what), uint32_t(what >> 32), 0x6d6f6eu};
    return std::mt19937_64(sequence);
}

// Words the monkey types: names, numbers, the overlong, the empty-looking, format directives,
// letters beyond ASCII (Latin-1) and a character beyond Latin-1 (dropped by the loop).
const std::vector<std::u32string> kWords = {
    U"ada", U"Bo", U"zed", U"cat", U"house", U"THE", U"12", U"31", U"0", U"1999", U"99999999999",
    U"hello world", U"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", U"%s%n%d%x", U"../x", U" ",
    U"\u00c9lo\u00efse", U"ni\u00f1o", U"\u00ff\u00fe\u00a0", U"\u20ac5", U"q"};

const int kKeys[] = {Plat::kKeyTab,    Plat::kKeyReturn, Plat::kKeyEscape,    Plat::kKeyLeft,     Plat::kKeyRight,
                     Plat::kKeyUp,     Plat::kKeyDown,   Plat::kKeyBackspace, Plat::kKeyDelete,   Plat::kKeySpace,
                     Plat::kKeyHome,   Plat::kKeyEnd,    Plat::kKeyPageUp,    Plat::kKeyPageDown, Plat::kKeyF1,
                     Plat::kKeyF3,     Plat::kKeyShift,  Plat::kKeyControl,   Plat::kKeyPause,    Plat::kKeyInsert,
                     Plat::kKey0 + 3,  Plat::kKeyA + 4,  Plat::kKeyA + 25,    Plat::kKeyNumpad0 + 7};

Vel::BrokenDownTime g_now = Vel::MakeLocalTime(2026, 0, 1, 10);
Vel::BrokenDownTime LifeNow() { return g_now; }

class Monkey : public QvTest::SessionScenario {
protected:
    void SetUp() override
    {
        m_home = g_life.home.Xdg();
        m_oldDir = fs::current_path();
        const fs::path data = fs::path(QV_BUILD_DIR) / "gamedata";
        ASSERT_TRUE(fs::is_directory(data / "properties")) << "build the gamedata target first";
        fs::current_path(data);
        Vel::SetLocalTimeSource(&LifeNow);
        m_rng = StreamOf(g_life.seed, uint64_t(g_life.life) * 2 + 1);
        m_step = g_life.step;
        m_ticksBefore = g_life.ticks;
        SetDay(g_life.date);
        // The repaint is checked once after every step, not after each tick of a long wait.
        m_checkRepaint = false;
        g_beforeSaveJournaled = [this] { Look(); };
    }
    void TearDown() override
    {
        m_app.reset();
        g_beforeSaveJournaled = nullptr;
        Vel::SetLocalTimeSource(nullptr);
        fs::current_path(m_oldDir);
    }

    uint64_t Draw(uint64_t below) { return below ? m_rng() % below : 0; }
    bool OneIn(uint64_t n) { return Draw(n) == 0; }
    template <typename T>
    const T& Pick(const std::vector<T>& from) { return from[Draw(from.size())]; }

    void SetDay(const Date& date)
    {
        m_date = date;
        g_now = Vel::MakeLocalTime(date.year, date.month, date.day, date.hour, int(Draw(60)));
    }
    long VirtualTicks()
    {
        if (!m_app)
            return m_ticksBefore;
        return m_ticksBefore + long((m_app->m_null->Virtual().Counter() - m_appClockStart) / 10'000);
    }

    // What the last steps did, for the report of a fault.
    void Note(const std::string& what)
    {
        m_notes.push_back("step " + std::to_string(m_step) + " on " + (m_app && m_app->m_board ? Vel::NameOf(State()) : "the title")
                          + ": " + what);
        if (m_notes.size() > 16)
            m_notes.erase(m_notes.begin());
    }
    void Fault(const std::string& what) { ADD_FAILURE() << what; }
    bool Broken() const { return ::testing::Test::HasFailure(); }

    // The start of the game (first or again), then what every start must find.
    void Start(bool again)
    {
        const uint64_t gameSeed = StreamOf(g_life.seed, uint64_t(g_life.life) * 1000 + uint64_t(m_restarts) + 7)();
        m_gameSeed = uint32_t(gameSeed);
        m_ticksBefore = VirtualTicks(); // the time of the run that ends here
        const bool hadFile = fs::exists(g_life.home.UserData() / "pref.dat");
        if (again) {
            RestartToTitle();
        } else {
            StartToTitle();
        }
        m_appClockStart = m_app->m_null->Virtual().Counter();
        if (Broken())
            return;
        ClickContinue();
        if (Broken())
            return;
        const Vel::LoadOutcome& loaded = Data().players.loadOutcome;
        const auto expected = hadFile ? Vel::LoadOutcome::Kind::Loaded : Vel::LoadOutcome::Kind::Created;
        if (loaded.kind != expected)
            Fault("the start did not load the player file as it is (kind " + std::to_string(int(loaded.kind))
                  + "): " + loaded.message);
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(g_life.home.UserData(), error))
            if (entry.path().filename().string().find(".bad-") != std::string::npos)
                Fault("a file was set aside as damaged: " + entry.path().filename().string());
        if (State() == BoardState::Dialog && Data().menus.dialog.kind == Vel::DialogKind::Notice)
            Fault("the start tells of a problem with the player file");
        m_names = Names();
        Look();
        m_resultsBuilt = Data().results.startTick;
        m_away.reset();
    }

    std::map<std::string, int> Names() const
    {
        std::map<std::string, int> names;
        for (const Vel::PlayerProfile& p : Players().players)
            if (p.empty == 0)
                ++names[std::string(Vel::NameOf(p))];
        return names;
    }
    // Players gone from the game (deleted, renamed); a replaced file is journaled as it is
    // replaced (AfterRename), after this has run for what it holds.
    void Look()
    {
        const OwnIo own;
        if (!m_app || !m_app->m_board)
            return;
        const std::map<std::string, int> now = Names();
        for (const auto& [name, count] : m_names) {
            const auto found = now.find(name);
            if (found == now.end() || found->second < count)
                Journal(g_life.home, "forget " + EncodeName(name));
        }
        m_names = now;
    }

    // Every pass of the loop is followed by a look at the player file: a move of several passes
    // (the close box, then YES) may save in more than one of them.
    void StepWithInput()
    {
        Scenario::StepWithInput();
        Look();
    }
    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i) {
            Scenario::Tick();
            Look();
        }
    }
    void Close()
    {
        Scenario::Close();
        Look();
    }

    // Input goes to the window as a person's would: a click or a key on a window that is away
    // (minimised, or another window has the focus) brings it back first.
    void Inject(Plat::Event e)
    {
        using Plat::EventType;
        const bool input = e.type == EventType::KeyDown || e.type == EventType::Char
                        || e.type == EventType::MouseDown || e.type == EventType::MouseWheel;
        if (input && m_away) {
            m_app->m_null->Inject(Event(*m_away == EventType::Minimized ? EventType::Restored : EventType::Activated));
            m_away.reset();
        }
        m_app->m_null->Inject(e);
    }
    static Plat::Event Event(Plat::EventType type, int x = 0, int y = 0)
    {
        Plat::Event e = QvTest::GameTestApp::Event(type);
        e.x = x;
        e.y = y;
        return e;
    }
    void Ticks(long n)
    {
        Note("wait " + std::to_string(n) + " ticks");
        // A long wait may hold a save (a test runs out, its results are saved): seen at once.
        for (long i = 0; i < n && !Broken(); ++i)
            Tick();
    }
    void ClickAt(int x, int y, Plat::MouseButton button = Plat::MouseButton::Left, int clicks = 1)
    {
        Note("click " + std::to_string(x) + "," + std::to_string(y) + " button " + std::to_string(int(button)));
        Inject(Event(Plat::EventType::MouseMove, x, y));
        Plat::Event down = Event(Plat::EventType::MouseDown, x, y);
        down.button = button;
        down.clicks = clicks;
        Inject(down);
        Plat::Event up = Event(Plat::EventType::MouseUp, x, y);
        up.button = button;
        Inject(up);
        StepWithInput();
    }
    void Keys(std::initializer_list<int> held, int key)
    {
        std::string keys;
        for (int k : held)
            keys += std::to_string(k) + "+";
        Note("key " + keys + std::to_string(key));
        for (int k : held) {
            Plat::Event e = Event(Plat::EventType::KeyDown);
            e.key = k;
            Inject(e);
        }
        Plat::Event down = Event(Plat::EventType::KeyDown);
        down.key = key;
        Inject(down);
        Plat::Event up = Event(Plat::EventType::KeyUp);
        up.key = key;
        Inject(up);
        for (int k : held) {
            Plat::Event e = Event(Plat::EventType::KeyUp);
            e.key = k;
            Inject(e);
        }
        StepWithInput();
    }
    void TypeWord(const std::u32string& word)
    {
        std::string shown;
        for (char32_t c : word)
            shown += c < 128 ? std::string(1, char(c)) : "\\u" + std::to_string(uint32_t(c));
        Note("type \"" + shown + "\"");
        for (char32_t c : word) {
            Plat::Event e = Event(Plat::EventType::Char);
            e.ch = uint32_t(c);
            Inject(e);
        }
        StepWithInput();
    }

    // A point inside the rectangle, off its very edge.
    std::pair<int, int> Inside(int left, int top, int right, int bottom)
    {
        const int w = std::max(1, right - left - 4), h = std::max(1, bottom - top - 4);
        return {left + 2 + int(Draw(uint64_t(w))), top + 2 + int(Draw(uint64_t(h)))};
    }
    // A point on a button of the layout the Board hit-tests now, or anywhere when it has none.
    std::pair<int, int> ButtonPoint()
    {
        const Vel::BoardData& d = Data();
        const Vel::LayoutId layout = d.ui.currentLayout;
        std::vector<int> live;
        for (int i = 0; i < d.ui.ButtonCount(layout); ++i)
            if (d.ui.Button(layout, i).textIndex >= 0)
                live.push_back(i);
        if (live.empty())
            return AnyPoint();
        const Vel::LayoutItem& b = d.ui.Button(layout, Pick(live));
        return Inside(b.left, b.top, b.right, b.bottom);
    }
    std::pair<int, int> ZonePoint()
    {
        const Vel::TestSession& s = Data().session;
        if (s.zoneCount <= 0)
            return ButtonPoint();
        const int zone = Draw(2) == 0 ? s.correctZone : int(Draw(uint64_t(s.zoneCount)));
        const Vel::AnswerZone& z = s.zones[size_t(std::clamp(zone, 0, s.zoneCount - 1))];
        return Inside(z.left, z.top, z.right, z.bottom);
    }
    std::pair<int, int> AnyPoint() { return {int(Draw(800)), int(Draw(600))}; }
    std::pair<int, int> Target()
    {
        const int what = int(Draw(10));
        if (what < 5)
            return ButtonPoint();
        if (what < 8 && Vel::IsPlayState(State()))
            return ZonePoint();
        return AnyPoint();
    }

    void CloseBox()
    {
        Note("the close box");
        Close();
    }

    // The quit question (from the close box) answered YES; true when the game ended.
    bool QuitByCloseBox(bool real)
    {
        const int quits = m_app->m_quits;
        CloseBox();
        if (State() != BoardState::Dialog || Data().menus.dialog.kind != Vel::DialogKind::Quit)
            return false;
        const Vel::BoardData& d = Data();
        const Vel::LayoutId layout = d.ui.currentLayout;
        for (int i = 0; i < d.ui.ButtonCount(layout); ++i) {
            const Vel::LayoutItem& b = d.ui.Button(layout, i);
            if (b.textIndex >= 0 && d.texts.table.entries[size_t(b.textIndex)].key == "DLG_B_YES") {
                if (real) {
                    // The process ends inside the step, after the end-of-game save.
                    Report("quit " + std::to_string(m_step));
                    const OwnIo own;
                    Journal(g_life.home, "quit");
                    m_app->m_realQuit = true;
                }
                ClickAt((b.left + b.right) / 2, (b.top + b.bottom) / 2);
                Tick();
                if (real)
                    Fault("the quit question's YES did not end the program");
                return m_app->m_quits > quits;
            }
        }
        return false;
    }

    void Restart()
    {
        Note("restart");
        if (!QuitByCloseBox(false))
            return;
        Look();
        // What the next start finds: the file the quit saved, holding every result shown.
        std::fflush(stdout);
        const int checked = [&] {
            const OwnIo own;
            return Check(g_life.home, true);
        }();
        if (checked != 0)
            return Fault("the journal check after a quit failed (above)");
        ++m_restarts;
        Report("restart");
        Start(true);
    }

    void ChangeDay()
    {
        Date next = m_date;
        const int what = int(Draw(20));
        // Mostly on to a later day (a month or a year on now and then), seldom back a day, and
        // sometimes only another hour of the same day.
        long days = what < 12 ? 1 : what < 15 ? long(Draw(40)) + 2 : what < 16 ? 366 : what < 17 ? -1 : 0;
        next = Date::From(m_date.Days() + std::chrono::days(days), int(Draw(24)));
        SetDay(next);
        Note("the day is now " + next.Text());
        Report("day " + next.Text());
    }

    void WindowEvent()
    {
        static const Plat::EventType kAway[] = {Plat::EventType::Deactivated, Plat::EventType::Minimized};
        static const Plat::EventType kOther[] = {Plat::EventType::Exposed, Plat::EventType::PointerLeft,
                                                 Plat::EventType::DisplayChanged, Plat::EventType::Maximized};
        if (OneIn(2)) {
            const Plat::EventType other = kOther[Draw(4)];
            Note("window event " + std::to_string(int(other)));
            Inject(Event(other));
            StepWithInput();
            return;
        }
        const Plat::EventType away = kAway[Draw(2)];
        Note("window away " + std::to_string(int(away)));
        Inject(Event(away));
        m_away = away;
        StepWithInput();
        Ticks(long(Draw(300)));
        if (!OneIn(5)) { // else it stays away until a later step brings it back
            Inject(Event(away == Plat::EventType::Minimized ? Plat::EventType::Restored : Plat::EventType::Activated));
            m_away.reset();
            StepWithInput();
        }
    }

    void Act()
    {
        const int what = int(Draw(1000));
        if (what < 330) {
            const auto [x, y] = Target();
            ClickAt(x, y);
        } else if (what < 400) {
            const auto [x, y] = AnyPoint();
            ClickAt(x, y);
        } else if (what < 430) {
            const auto [x, y] = Target();
            Note("double click " + std::to_string(x) + "," + std::to_string(y));
            Inject(Event(Plat::EventType::MouseMove, x, y));
            Plat::Event down = Event(Plat::EventType::MouseDown, x, y);
            Inject(down);
            Inject(Event(Plat::EventType::MouseUp, x, y));
            down.clicks = 2;
            Inject(down);
            Inject(Event(Plat::EventType::MouseUp, x, y));
            StepWithInput();
        } else if (what < 445) {
            const auto [x, y] = Target();
            ClickAt(x, y, OneIn(3) ? Plat::MouseButton::Middle : Plat::MouseButton::Right);
        } else if (what < 465) {
            // A drag (the sliders): press, a few moves, release, a tick apart.
            auto [x, y] = Target();
            Note("drag from " + std::to_string(x) + "," + std::to_string(y));
            Inject(Event(Plat::EventType::MouseMove, x, y));
            Inject(Event(Plat::EventType::MouseDown, x, y));
            StepWithInput();
            for (int i = int(Draw(4)); i >= 0; --i) {
                x = std::clamp(x + int(Draw(201)) - 100, -20, 820);
                Inject(Event(Plat::EventType::MouseMove, x, y));
                StepWithInput();
            }
            Inject(Event(Plat::EventType::MouseUp, x, y));
            StepWithInput();
        } else if (what < 475) {
            Plat::Event wheel = Event(Plat::EventType::MouseWheel, int(Draw(800)), int(Draw(600)));
            wheel.wheel = int(Draw(7)) - 3;
            Note("wheel " + std::to_string(wheel.wheel));
            Inject(wheel);
            StepWithInput();
        } else if (what < 575) {
            Keys({}, kKeys[Draw(std::size(kKeys))]);
        } else if (what < 585) {
            Keys({Plat::kKeyShift}, Plat::kKeyTab);
        } else if (what < 592) {
            Keys({Plat::kKeyAlt}, Plat::kKeyReturn);
        } else if (what < 594) {
            Keys({Plat::kKeyControl, Plat::kKeyAlt}, Plat::kKeyA + 3); // the developer keys
        } else if (what < 660) {
            // Typing, more of it where there is a field to type into.
            const int words = Data().ui.textFieldCount > 0 ? 1 + int(Draw(3)) : 1;
            for (int i = 0; i < words && !Broken(); ++i)
                TypeWord(Pick(kWords));
            if (OneIn(2))
                Keys({}, Plat::kKeyReturn);
        } else if (what < 820) {
            Ticks(1 + long(Draw(100)));
        } else if (what < 900) {
            // Long enough for a test's clock to run out now and then.
            Ticks(500 + long(Draw(OneIn(3) ? 20'000 : 6'000)));
        } else if (what < 915) {
            CloseBox();
        } else if (what < 930) {
            WindowEvent();
        } else if (what < 945) {
            ChangeDay();
            Tick();
        } else if (what < 950) {
            Restart();
        } else if (what < 951) {
            QuitByCloseBox(true);
        } else {
            // The most common thing of all: a click on a button of the screen.
            const auto [x, y] = ButtonPoint();
            ClickAt(x, y);
        }
    }

    // A results screen that has just shown: the result it shows is recorded (unless the day
    // already has one for that test) and journaled as one the player file must keep.
    void WatchResults(int playerBefore, int historyBefore)
    {
        // Built anew, not returned to from a dialog or the options over it.
        const BoardState state = State();
        const int built = Data().results.startTick;
        const bool shown = (state == BoardState::Results || state == BoardState::DailyExamResults) && built != m_resultsBuilt;
        if (state == BoardState::Results || state == BoardState::DailyExamResults)
            m_resultsBuilt = built;
        if (!shown)
            return;
        const Vel::Players& players = Players();
        const Vel::PlayerProfile& player = Vel::CurrentProfile(players);
        const int test = state == BoardState::DailyExamResults ? Vel::kDailyExamId : int(Data().session.current);
        if (players.currentPlayer != playerBefore)
            return;
        if (player.historyCount == historyBefore + 1) {
            if (state == BoardState::Results && Data().session.relaxed)
                Fault("a practice without the clock recorded a result");
            const Vel::ResultRecord& r = player.history[size_t(historyBefore)];
            if (r.testId != test || r.grade != Data().results.grade)
                Fault("the recorded result (test " + std::to_string(r.testId) + ", grade " + std::to_string(r.grade)
                      + ") is not the one shown (test " + std::to_string(test) + ", grade "
                      + std::to_string(Data().results.grade) + ")");
            const OwnIo own;
            Journal(g_life.home, ResultLine(Vel::NameOf(player), r.testId, r.year, r.month, r.day, r.correct,
                                            r.mistakes, r.grade, historyBefore));
            Report("result");
            return;
        }
        if (player.historyCount != historyBefore)
            return Fault("a results screen changed the history by " + std::to_string(player.historyCount - historyBefore));
        // A practice without the clock records nothing, by design.
        if (state == BoardState::Results && Data().session.relaxed)
            return;
        // Not recorded: only right when the day already holds a result of that test.
        for (int i = 0; i < player.historyCount; ++i) {
            const Vel::ResultRecord& r = player.history[size_t(i)];
            if (r.testId == test && r.year == g_now.yearsSince1900 && r.month == g_now.month && r.day == g_now.dayOfMonth)
                return;
        }
        if (player.historyCount < Vel::kHistoryCountLimit)
            Fault("a result of test " + std::to_string(test) + " on a day without one was not recorded");
    }

    void CheckStep()
    {
        if (!m_app || !m_app->m_board)
            return;
        const int state = int(State());
        if (!Vel::IsBoardState(state) || Vel::IsUnusedState(State()))
            Fault("the game is in state " + std::to_string(state) + ", which no screen has");
        ExpectFullRepaint();
    }

    void Play()
    {
        Start(false);
        while (!Broken()) {
            if (m_step >= g_life.maxSteps || VirtualTicks() >= g_life.maxTicks) {
                Report("done " + std::to_string(m_step) + " " + std::to_string(VirtualTicks()) + " " + m_date.Text());
                return;
            }
            Report("at " + std::to_string(m_step) + " " + std::to_string(VirtualTicks()) + " " + m_date.Text() + " "
                   + std::to_string(int(State())));
            const bool kill = m_step == g_life.killStep;
            if (kill && g_life.killIo == 0) {
                Report("killed before the step");
                ::raise(SIGKILL);
            }
            // From the drawn step on, the drawn file operation of the game kills it, in
            // whichever later step it comes (most steps write nothing).
            if (kill)
                g_ioCountdown = g_life.killIo;
            const Vel::Players& players = Players();
            const int playerBefore = players.currentPlayer;
            const int historyBefore = Vel::CurrentProfile(players).historyCount;
            Act();
            if (Broken())
                break;
            CheckStep();
            Look();
            WatchResults(playerBefore, historyBefore);
            ++m_step;
        }
        std::printf("the last steps of seed %llu:\n", (unsigned long long)g_life.seed);
        for (const std::string& note : m_notes)
            std::printf("  %s\n", note.c_str());
        std::fflush(stdout);
        Report("fault " + std::to_string(m_step));
    }

    std::mt19937_64 m_rng;
    long m_step = 0;
    long m_ticksBefore = 0;
    uint64_t m_appClockStart = 0;
    int m_restarts = 0;
    Date m_date;
    std::map<std::string, int> m_names;
    std::vector<std::string> m_notes;
    std::optional<Plat::EventType> m_away; // how the window went away, while it is
    int m_resultsBuilt = 0; // the build tick of the results screen last seen
};

TEST_F(Monkey, Life) { Play(); }

struct Totals {
    long steps = 0, ticks = 0, lives = 0, restarts = 0, kills = 0, ioKills = 0, quits = 0, results = 0, seeds = 0;
    uint64_t states = 0; // a bit per BoardState a step began in
    void Add(const Totals& o)
    {
        states |= o.states;
        steps += o.steps;
        ticks += o.ticks;
        lives += o.lives;
        restarts += o.restarts;
        kills += o.kills;
        ioKills += o.ioKills;
        quits += o.quits;
        results += o.results;
        seeds += o.seeds;
    }
    std::string Text() const
    {
        char text[320];
        std::snprintf(text, sizeof text,
                      "%ld steps, %.2f virtual hours, %ld lives, %ld restarts, %ld kills (%ld at a file operation), "
                      "%ld quits, %ld results journaled, %d screens",
                      steps, double(ticks) / 360'000.0, lives, restarts, kills, ioKills, quits, results,
                      std::popcount(states));
        return text;
    }
};

// Reads the child's lines until it closes the pipe (it ended), then reaps it.
std::vector<std::string> Follow(int fd, pid_t child, int& status)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    ::waitpid(child, &status, 0);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One seed's run; 0 when no fault, else 1 with the seed, the step and the replay printed.
int RunSeed(uint64_t seed, long maxSteps, long maxTicks, Totals& totals)
{
    char pattern[] = "/tmp/qv-monkey-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 2;
    }
    const Home home{pattern};
    const std::string self = Self();
    const fs::path log = home.root / "life.log";
    std::mt19937_64 rng = StreamOf(seed, 0);
    Date date = Date::From(Date{2026, 0, 1, 10}.Days() + std::chrono::days(long(rng() % 700)), 10);
    long step = 0, ticks = 0;
    Totals t;
    t.seeds = 1;
    const auto fail = [&](const std::string& what) {
        std::printf("FAIL: seed %llu, step %ld: %s\n  replay: monkey run --seed %llu --steps %ld\n  home: %s\n",
                    (unsigned long long)seed, step, what.c_str(), (unsigned long long)seed, step + 1,
                    home.root.c_str());
        std::fflush(stdout);
        return 1;
    };
    for (int life = 0; step < maxSteps && ticks < maxTicks; ++life) {
        // Two lives in three end in a kill, drawn here so that the replay kills at the same place.
        long killStep = -1;
        int killIo = 0;
        if (rng() % 3 != 0) {
            killStep = step + long(rng() % 400);
            killIo = rng() % 3 == 0 ? 0 : 1 + int(rng() % 12);
        }
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            std::perror("pipe");
            return 2;
        }
        const pid_t pid = Spawn({self, "life", home.root.string(), std::to_string(seed), std::to_string(life),
                                 std::to_string(step), std::to_string(ticks), std::to_string(maxSteps),
                                 std::to_string(maxTicks), std::to_string(killStep), std::to_string(killIo),
                                 std::to_string(date.year), std::to_string(date.month), std::to_string(date.day),
                                 std::to_string(date.hour)},
                                log, pipeFds[1]);
        ::close(pipeFds[1]);
        int status = 0;
        const std::vector<std::string> lines = Follow(pipeFds[0], pid, status);
        ::close(pipeFds[0]);
        ++t.lives;
        bool killed = false, quit = false, done = false, fault = false;
        long lastStep = step;
        for (const std::string& line : lines) {
            std::istringstream in(line);
            std::string kind;
            in >> kind;
            if (kind == "at" || kind == "done") {
                in >> lastStep >> ticks >> date.year >> date.month >> date.day >> date.hour;
                done = kind == "done";
                int state = -1;
                if (in >> state && state >= 0 && state < Vel::kBoardStateValues)
                    t.states |= uint64_t(1) << state;
            } else if (kind == "day") {
                in >> date.year >> date.month >> date.day >> date.hour;
            } else if (kind == "restart") {
                ++t.restarts;
            } else if (kind == "result") {
                ++t.results;
            } else if (kind == "killed") {
                killed = true;
                t.ioKills += line.find("killed at ") == 0 ? 1 : 0;
            } else if (kind == "quit") {
                quit = true;
            } else if (kind == "fault") {
                in >> lastStep;
                fault = true;
            }
        }
        step = lastStep;
        const bool byKill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (fault || !(byKill ? killed : WIFEXITED(status) && WEXITSTATUS(status) == 0 && (quit || done))) {
            const std::string how = WIFSIGNALED(status) ? "was ended by signal " + std::to_string(WTERMSIG(status))
                                                        : "ended with status " + std::to_string(WEXITSTATUS(status));
            return fail("life " + std::to_string(life) + " " + how + (fault ? " on a fault" : "") + "; its log:\n"
                        + Tail(log, 6000));
        }
        t.kills += killed ? 1 : 0;
        t.quits += quit ? 1 : 0;
        // The step the life ended in is over, whether it finished or was cut short.
        if (!done)
            ++step;
        const pid_t checker = Spawn({self, "check", home.root.string()}, home.root / "check.log");
        int checkStatus = 0;
        ::waitpid(checker, &checkStatus, 0);
        if (!(WIFEXITED(checkStatus) && WEXITSTATUS(checkStatus) == 0))
            return fail("the journal check after life " + std::to_string(life) + " ("
                        + (killed ? "killed" : quit ? "quit" : "done") + "): " + Tail(home.root / "check.log"));
        if (done)
            break;
    }
    t.steps = step;
    t.ticks = ticks;
    std::printf("monkey: seed %llu: %s\n", (unsigned long long)seed, t.Text().c_str());
    std::fflush(stdout);
    totals.Add(t);
    fs::remove_all(home.root);
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: monkey run --seed N [--count C] [--steps S] [--hours H] | monkey check HOME\n");
    return 2;
}

bool Number(const char* text, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end && *end == '\0' && end != text && value >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "check" && argc == 3)
        return Check(Home{argv[2]}, true);
    if (mode == "life" && argc == 15) {
        // HOME SEED LIFE STEP TICKS MAX-STEPS MAX-TICKS KILL-STEP KILL-IO YEAR MONTH DAY HOUR
        long v[12];
        for (int i = 0; i < 12; ++i)
            if (!Number(argv[i + 3], v[i]) && !(i == 6 && std::strcmp(argv[i + 3], "-1") == 0))
                return Usage();
        g_life.home = Home{argv[2]};
        g_life.seed = uint64_t(v[0]);
        g_life.life = int(v[1]);
        g_life.step = v[2];
        g_life.ticks = v[3];
        g_life.maxSteps = v[4];
        g_life.maxTicks = v[5];
        g_life.killStep = std::strcmp(argv[9], "-1") == 0 ? -1 : v[6];
        g_life.killIo = int(v[7]);
        g_life.date = Date{int(v[8]), int(v[9]), int(v[10]), int(v[11])};
        g_progressFd = 3;
        g_mainThread = std::this_thread::get_id();
        UseHome(g_life.home);
        int gtestArgc = 1;
        ::testing::InitGoogleTest(&gtestArgc, argv);
        return RUN_ALL_TESTS();
    }
    if (mode != "run")
        return Usage();
    long seed = -1, count = 1, steps = 2000;
    double hours = 1e9;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        long n = 0;
        if (option == "--seed" && Number(value, n))
            seed = n;
        else if (option == "--count" && Number(value, n) && n > 0)
            count = n;
        else if (option == "--steps" && Number(value, n))
            steps = n;
        else if (option == "--hours" && std::strtod(value, nullptr) > 0)
            hours = std::strtod(value, nullptr);
        else
            return Usage();
    }
    if (seed < 0)
        return Usage();
    const auto started = std::chrono::steady_clock::now();
    Totals totals;
    for (long s = seed; s < seed + count; ++s) {
        if (const int failed = RunSeed(uint64_t(s), steps, long(hours * 360'000.0), totals))
            return failed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("monkey: %ld seeds from %ld: %s, 0 faults, %.1f s\n", totals.seeds, seed, totals.Text().c_str(),
                seconds);
    return 0;
}
