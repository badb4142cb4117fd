// What the programs that play the real game and kill it share (crash_play, the monkey): a data
// home of their own, the journal of what the play saw, the check of a home against its journal
// after a kill, and the running of this same program as a child.
//
// The journal (HOME/journal, one line per event, each written with write and fsync) holds:
//   save FILE BACKUP               the player file and its backup (64-bit hashes, "-" when
//                                  missing) after a step in which the file was replaced
//   result NAME TEST Y M D CORRECT MISTAKES GRADE INDEX
//                                  a results screen, with the history record it must be (the
//                                  name written by EncodeName, as in every line)
//   forget NAME                    the player of that name is gone (deleted or renamed): the
//                                  results journaled for it before are no longer owed
//   restart FILE BACKUP            what the check found after a kill, the base for what follows
//   quit                           the play is ending by the menu's quit
//   fault TEXT                     something the play saw that must not happen
#pragma once

#include "game/players/PlayerFile.h"
#include "game/players/Players.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace QvTest::PlayJournal {

namespace fs = std::filesystem;

struct Home {
    fs::path root;
    fs::path Journal() const { return root / "journal"; }
    fs::path Data() const { return root / "data"; } // QUORVANE_HOME
    fs::path Xdg() const { return root / "xdg"; }
    fs::path UserData() const { return Data() / "userdata"; }
};

inline void UseHome(const Home& home)
{
    fs::create_directories(home.Xdg());
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ::setenv(var, home.Xdg().c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("QUORVANE_HOME", home.Data().c_str(), 1);
}

// Appends one line and flushes it to the disk before going on, so a line in the journal means
// the event happened before anything the process did after it.
inline void Journal(const Home& home, const std::string& line)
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
inline std::vector<std::string> ReadJournal(const Home& home, bool* cut = nullptr)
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
inline std::string HashOf(const fs::path& path)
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

// A player's name as one word of a journal line: blanks, '%' and bytes outside printable ASCII
// as %XX (a name may hold anything the name field takes).
inline std::string EncodeName(std::string_view name)
{
    std::string word;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 127 || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            word += hex;
        } else {
            word += c;
        }
    }
    return word.empty() ? "%" : word; // "%" alone: the empty name
}

inline std::string DecodeName(const std::string& word)
{
    if (word == "%")
        return {};
    std::string name;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 2 < word.size()) {
            name += char(std::strtol(word.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            name += word[i];
        }
    }
    return name;
}

// The journal line of a result shown on a results screen.
inline std::string ResultLine(std::string_view name, int test, int yearsSince1900, int month, int day, int correct,
                              int mistakes, int grade, int index)
{
    char line[160];
    std::snprintf(line, sizeof line, " %d %d %d %d %d %d %d %d", test, yearsSince1900, month, day, correct, mistakes,
                  grade, index);
    return "result " + EncodeName(name) + line;
}

struct Result {
    std::string name;
    int test = 0, year = 0, month = 0, day = 0, correct = 0, mistakes = 0, grade = 0, index = 0;
};

inline bool Holds(const Vel::Players& players, const Result& r)
{
    const Vel::ResultRecord want{r.test, r.day, r.month, r.year, r.correct, r.mistakes, r.grade};
    for (const Vel::PlayerProfile& p : players.players)
        if (p.empty == 0 && Vel::NameOf(p) == r.name && r.index < p.historyCount && p.history[size_t(r.index)] == want)
            return true;
    return false;
}

inline bool HasPlayerNamed(const Vel::Players& players, const std::string& name)
{
    for (const Vel::PlayerProfile& p : players.players)
        if (p.empty == 0 && Vel::NameOf(p) == name)
            return true;
    return false;
}

// The home against its journal: the player file is a whole save the game made (the last one
// journaled, or one newer whose backup is that one), the backup is whole, and every result
// journaled is in the file. `playersMayGo`: the play deletes and renames players, so a save that
// a kill kept from the journal may lack a player, and with it the results that player had; they
// must then be in the backup (the last journaled file), and a "forget" line is journaled for it.
// Prints what is wrong and returns 1, or journals the state found and returns 0.
inline int Check(const Home& home, bool playersMayGo = false)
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
            r.name = DecodeName(r.name);
            results.push_back(r);
        } else if (kind == "forget") {
            std::string name;
            in >> name;
            name = DecodeName(name);
            std::erase_if(results, [&](const Result& r) { return r.name == name; });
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
    auto kept = std::make_unique<Vel::Players>();
    bool keptRead = false;
    if (backupOnDisk != "-") {
        // The backup is what the game falls back on: it must be a whole file too.
        std::ifstream in(home.UserData() / "pref.dat.bak", std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::string problem;
        if (!Vel::DecodePlayerFile(bytes.data(), bytes.size(), *kept, problem))
            return fail("the backup is damaged: " + problem);
        keptRead = true;
    }
    // The game saves a result before its results screen shows, so every journaled one is in.
    std::vector<std::string> gone;
    for (const Result& r : results) {
        if (Holds(*players, r))
            continue;
        if (playersMayGo && onDisk != file && keptRead && backupOnDisk == file && !HasPlayerNamed(*players, r.name)
            && Holds(*kept, r)) {
            if (std::find(gone.begin(), gone.end(), r.name) == gone.end())
                gone.push_back(r.name);
            continue;
        }
        char what[200];
        std::snprintf(what, sizeof what, "the result of %s, test %d on %d-%02d-%02d graded %d (record %d) is lost",
                      r.name.c_str(), r.test, r.year + 1900, r.month + 1, r.day, r.grade, r.index);
        return fail(what);
    }
    for (const std::string& name : gone)
        Journal(home, "forget " + EncodeName(name));
    Journal(home, "restart " + onDisk + " " + backupOnDisk);
    std::printf("%zu results\n", results.size());
    return 0;
}

inline std::string Self()
{
    std::vector<char> path(4096);
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), size_t(n)) : std::string("crash_play");
}

// Runs this program with `args`, its output into `log`; `readyFd`, when given, becomes its fd 3.
inline pid_t Spawn(const std::vector<std::string>& args, const fs::path& log, int readyFd = -1)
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
inline bool WaitReady(int fd, pid_t child, int ms, int& status, bool& ended)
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
inline void WaitOrEnd(pid_t child, int ms, int& status, bool& ended)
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

inline std::string Tail(const fs::path& path, size_t bytes = 3000)
{
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}

inline bool HasTemporaries(const Home& home)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(home.UserData(), error))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            return true;
    return false;
}

} // namespace QvTest::PlayJournal
