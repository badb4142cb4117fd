// The desktop's folders and new files over POSIX calls.
#include "platform/UserFolders.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace Plat {
namespace {

// The home folder from HOME when it is set and not empty, else from the user's password entry, and
// "/tmp" when neither names one.
std::string Home()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

// The size check keeps a lone "/", so the root stays the root instead of becoming empty.
std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A file that cannot be opened gives empty text, which UserDirFromConfig reads as naming no
// folder.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The environment variable counts only when it holds an absolute path, and so does
// XDG_CONFIG_HOME; otherwise the choice falls to user-dirs.dirs under the config folder, then to
// the home folder.
std::string DesktopDir(const char* key)
{
    if (const char* value = std::getenv(key); value && *value == '/')
        return WithoutTrailingSlash(value);
    const std::string home = Home();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string configDir = config && *config == '/' ? config : home + "/.config";
    const std::string named = UserDirFromConfig(ReadAll(configDir + "/user-dirs.dirs"), key, home);
    return WithoutTrailingSlash(named.empty() ? home : named);
}

} // namespace

std::string UserDirFromConfig(std::string_view text, std::string_view key, const std::string& home)
{
    std::string found;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        // The key must be followed at once by '=' and at least one more character, so a line for a
        // longer key with the same start, such as "XDG_PICTURES_DIR_X=...", is not taken.
        if (line.size() <= key.size() + 1 || line.substr(0, key.size()) != key || line[key.size()] != '=')
            continue;
        std::string_view value = line.substr(key.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        std::string path;
        // With home "/home/u", the value "$HOME/Pictures" gives "/home/u/Pictures" and a bare
        // "$HOME" gives "/home/u", while "$HOMEX" is skipped because the sixth character must be
        // '/'.
        if (value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/'))
            path = home + std::string(value.substr(5));
        else if (!value.empty() && value.front() == '/')
            path = std::string(value);
        else
            continue;
        found = path; // the last line for a key is the one in force
    }
    return found;
}

std::string HomeRelative(const std::string& path)
{
    const std::string home = WithoutTrailingSlash(Home());
    // The '/' after the home prefix keeps "/home/u2/x" from matching home "/home/u". A home of "/"
    // and a path equal to home itself are returned unchanged.
    if (home.size() > 1 && path.size() > home.size() && path.compare(0, home.size(), home) == 0
        && path[home.size()] == '/')
        return "~" + path.substr(home.size());
    return path;
}

std::string PicturesDir() { return DesktopDir("XDG_PICTURES_DIR"); }
std::string DocumentsDir() { return DesktopDir("XDG_DOCUMENTS_DIR"); }

NewFile WriteNewFile(const std::string& dir, const std::string& stem, const std::string& ext, std::string_view bytes)
{
    NewFile out;
    if (!MakeDirs(dir)) {
        out.result.error = "cannot make the folder " + dir + ": " + std::strerror(errno);
        return out;
    }
    // The names tried are stem, then stem-2 up to stem-999.
    for (int n = 1; n < 1000; ++n) {
        const std::string path = dir + "/" + stem + (n == 1 ? "" : "-" + std::to_string(n)) + ext;
        // O_EXCL: the name is taken only if no file has it, even one made a moment ago.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            out.result.error = "cannot write in " + dir + ": " + std::strerror(errno);
            return out;
        }
        bool ok = WriteAll(fd, bytes.data(), bytes.size());
        // fsync is retried while it is interrupted by a signal; any other failure ends the write.
        while (ok && ::fsync(fd) != 0)
            if (errno != EINTR)
                ok = false;
        // errno is saved before close, which may overwrite it. EIO stands in when no reason was
        // recorded.
        const int savedErrno = errno;
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            ::unlink(path.c_str()); // our own, just made: a part of a file helps nobody
            out.result.error = "cannot write " + path + ": " + std::strerror(savedErrno ? savedErrno : EIO);
            return out;
        }
        out.result.ok = true;
        out.path = path;
        return out;
    }
    out.result.error = "too many files named " + stem + " in " + dir;
    return out;
}

} // namespace Plat
