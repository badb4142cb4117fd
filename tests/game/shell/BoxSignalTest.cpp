// The real program, its error box up on a private X server, asked to end by SIGTERM, SIGINT or
// SIGHUP (a log-out, Ctrl+C, a closed terminal): it must end within a second, box and all, by
// its own way out rather than be left hanging on a box nobody will click. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0)
            return dir + "/" + name;
    return {};
}

// Waits up to `limit` for the process to end; its wait status, or nothing if it still runs.
std::optional<int> WaitFor(pid_t pid, milliseconds limit)
{
    const auto end = Clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return status;
        if (Clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(milliseconds(5));
    }
}

void EndAndReap(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

std::vector<pid_t> ChildrenOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; in >> child;)
        children.push_back(child);
    return children;
}

class BoxSignalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_program = QV_BUILD_DIR "/quorvane";
        if (::access(m_program.c_str(), X_OK) != 0)
            GTEST_SKIP() << "the program is not built: " << m_program;
        const std::string xvfb = OnPath("Xvfb");
        if (xvfb.empty())
            GTEST_SKIP() << "no Xvfb to show the box on";
        m_dir = fs::temp_directory_path() / ("qv-box-signal-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);

        // The server picks a free display and writes its number to the pipe.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        m_xvfb = ::fork();
        ASSERT_GE(m_xvfb, 0);
        if (m_xvfb == 0) {
            ::close(fds[0]);
            const int devnull = ::open("/dev/null", O_RDWR);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                    "1024x768x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty()) {
            EndAndReap(m_xvfb);
            m_xvfb = -1;
            GTEST_SKIP() << "Xvfb did not start";
        }
        m_display = ":" + number;
    }
    void TearDown() override
    {
        if (m_xvfb > 0) {
            ::kill(m_xvfb, SIGTERM);
            if (!WaitFor(m_xvfb, milliseconds(3000)))
                EndAndReap(m_xvfb);
        }
        if (!m_dir.empty())
            fs::remove_all(m_dir);
    }

    // Starts the program with `arg` in a home of its own; its standard error goes to `errors`.
    pid_t StartProgram(const std::string& arg, const fs::path& home, const fs::path& errors)
    {
        fs::create_directories(home);
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 0);
        ::dup2(devnull, 1);
        ::setenv("DISPLAY", m_display.c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("QUORVANE_HOME");
        ::unsetenv("QUORVANE_TRACE");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl(m_program.c_str(), m_program.c_str(), arg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }

    // The program's box up (the program said what it shows, and waits on the process that shows
    // it), then the signal: the program and its box are gone within a second.
    void BoxThenSignal(const std::string& arg, const std::string& said, int sig)
    {
        const fs::path home = m_dir / (std::to_string(m_runs++));
        const fs::path errors = home / "stderr.txt";
        const pid_t pid = StartProgram(arg, home, errors);
        ASSERT_GT(pid, 0);
        struct Reaper {
            pid_t pid;
            ~Reaper() { EndAndReap(pid); }
        } reaper{pid};

        const auto text = [&] {
            std::ifstream in(errors);
            std::ostringstream out;
            out << in.rdbuf();
            return out.str();
        };
        std::vector<pid_t> box;
        const auto giveUp = Clock::now() + milliseconds(15000);
        while (Clock::now() < giveUp && (text().find(said) == std::string::npos || box.empty())) {
            ASSERT_FALSE(WaitFor(pid, milliseconds(20))) << "ended before its box was up:\n" << text();
            box = ChildrenOf(pid);
        }
        ASSERT_NE(text().find(said), std::string::npos) << text();
        ASSERT_EQ(box.size(), 1u) << "no box process";
        // The box stays up: nobody clicks it, and the program waits on it.
        ASSERT_FALSE(WaitFor(pid, milliseconds(700))) << "the box did not stay up:\n" << text();
        ASSERT_EQ(::kill(box[0], 0), 0) << "the box went by itself";

        const auto sent = Clock::now();
        ASSERT_EQ(::kill(pid, sig), 0);
        const std::optional<int> status = WaitFor(pid, milliseconds(2000));
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - sent);
        ASSERT_TRUE(status) << "still running 2 s after signal " << sig << ":\n" << text();
        reaper.pid = 0;
        EXPECT_LT(took.count(), 1000) << "signal " << sig;
        EXPECT_TRUE(WIFEXITED(*status)) << "killed by the signal, not ended by the program: " << *status;
        EXPECT_EQ(WEXITSTATUS(*status), 1) << "a failed start ends with code 1";
        // The box was ended with it, not left on the screen with no program behind it.
        bool boxGone = false;
        for (int i = 0; i < 100 && !boxGone; ++i) {
            boxGone = ::kill(box[0], 0) != 0 && errno == ESRCH;
            if (!boxGone)
                std::this_thread::sleep_for(milliseconds(10));
        }
        EXPECT_TRUE(boxGone) << "the box outlived the program";
    }

    std::string m_program;
    std::string m_display;
    fs::path m_dir;
    pid_t m_xvfb = -1;
    int m_runs = 0;
};

// The box of a refused command-line option, shown before the window opens.
TEST_F(BoxSignalTest, EachTerminationSignalEndsTheProgramUnderTheBoxOfARefusedOption)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        BoxThenSignal("-no-such-option", "Invalid command line parameter: -no-such-option", sig);
    }
}

// The box of damaged game data, shown once the window is open and the sound has started.
TEST_F(BoxSignalTest, ATerminationSignalEndsTheProgramUnderTheBoxOfDamagedData)
{
    const fs::path data = m_dir / "damaged-data";
    fs::create_directories(data / "properties");
    std::ofstream(data / "properties" / "resources.xml") << "<ResourceManifest><Resources id=\"Init\">";
    BoxThenSignal("-changedir=" + data.string(), "is damaged or incomplete", SIGTERM);
}

} // namespace
