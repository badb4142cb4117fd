// The single-instance lock and where its file lives.
#include "platform/InstanceLock.h"

#include "platform/Files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fixture giving each test a lock path inside a temporary folder named after this process's id, so
// separate test processes never share a lock file.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("qv-lock-" + std::to_string(::getpid()));
        // The folder is removed before each test, so Acquire has to create it on the way.
        fs::remove_all(m_dir);
        m_path = (m_dir / "quorvane.lock").string();
        // The notification flag is static and outlives any lock object; taking it here clears a
        // notice left pending by an earlier test.
        Plat::InstanceLock::TakeNotification();
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
    std::string m_path;
};

TEST_F(InstanceLockTest, SecondCopyIsRefusedUntilTheFirstEnds)
{
    Plat::InstanceLock first, second;
    ASSERT_EQ(first.Acquire(m_path), Plat::InstanceLock::Result::Acquired); // creates the folder too
    EXPECT_EQ(second.Acquire(m_path), Plat::InstanceLock::Result::HeldByOther);
    EXPECT_FALSE(second.Held());
    // Refusal lasts only while the first holder keeps the lock: once it releases, the same second
    // object acquires.
    first.Release();
    EXPECT_EQ(second.Acquire(m_path), Plat::InstanceLock::Result::Acquired);
}

TEST_F(InstanceLockTest, NotifyReachesOnlyALiveHolder)
{
    {
        Plat::InstanceLock holder;
        ASSERT_EQ(holder.Acquire(m_path), Plat::InstanceLock::Result::Acquired);
        // The holder is this very process, so the notice is delivered and then read back through
        // the static flag.
        EXPECT_TRUE(Plat::InstanceLock::NotifyHolder(m_path));
        EXPECT_TRUE(Plat::InstanceLock::TakeNotification());
        EXPECT_FALSE(Plat::InstanceLock::TakeNotification()); // once per notice
    }
    // A stale file naming some process must not get that process signalled.
    std::ofstream(m_path) << "1\n";
    // The holder has left scope and released the lock; a leftover file naming process 1 must still
    // be refused.
    EXPECT_FALSE(Plat::InstanceLock::NotifyHolder(m_path));
    EXPECT_FALSE(Plat::InstanceLock::NotifyHolder((m_dir / "absent.lock").string()));
}

TEST_F(InstanceLockTest, UnusableLockFileIsReportedAsFailure)
{
    // With a directory at the lock path, Acquire reports Failed rather than HeldByOther.
    fs::create_directories(m_dir / "quorvane.lock"); // a folder where the file should be
    Plat::InstanceLock lock;
    EXPECT_EQ(lock.Acquire(m_path), Plat::InstanceLock::Result::Failed);
}

TEST_F(InstanceLockTest, WithoutAUsableRuntimeFolderTheLockGoesToTheCacheFolder)
{
    // Saved values are restored at the end; an empty saved value is restored as unset.
    const std::string oldRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    const std::string oldCache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    fs::create_directories(m_dir / "private");
    fs::create_directories(m_dir / "open");
    // The private folder allows only its owner (mode 0700), while the open one also lets others
    // read and enter it.
    fs::permissions(m_dir / "private", fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(m_dir / "open", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    ::setenv("XDG_CACHE_HOME", (m_dir / "cache").c_str(), 1);
    // Fallback expected for every case but PRIVATE: the cache home plus fixed subfolders.
    const std::string cacheLock = (m_dir / "cache" / "velmora" / "quorvane" / "Quorvane.lock").string();
    const struct {
        const char* runtime; // null: unset
        std::string lock;
    } cases[] = {
        {nullptr, cacheLock},
        {"", cacheLock},
        {"relative/dir", cacheLock},
        {"/nonexistent-runtime-dir", cacheLock},
        {"OPEN", cacheLock}, // others may enter: not a runtime folder
        {"PRIVATE", (m_dir / "private" / "Quorvane.lock").string()},
    };
    for (const auto& c : cases) {
        // OPEN and PRIVATE stand for the two folders made above, whose paths exist only at run
        // time.
        if (!c.runtime)
            ::unsetenv("XDG_RUNTIME_DIR");
        else if (std::string(c.runtime) == "OPEN")
            ::setenv("XDG_RUNTIME_DIR", (m_dir / "open").c_str(), 1);
        else if (std::string(c.runtime) == "PRIVATE")
            ::setenv("XDG_RUNTIME_DIR", (m_dir / "private").c_str(), 1);
        else
            ::setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        // Streaming the runtime value names the failing case in the message.
        EXPECT_EQ(Plat::InstanceLockPath("Quorvane"), c.lock) << (c.runtime ? c.runtime : "(unset)");
    }
    // The fallback is usable as it is: its folder is made on the way.
    ::unsetenv("XDG_RUNTIME_DIR");
    Plat::InstanceLock lock;
    // The cache subfolders don't exist yet, so Acquire must create them.
    EXPECT_EQ(lock.Acquire(Plat::InstanceLockPath("Quorvane")), Plat::InstanceLock::Result::Acquired);
    lock.Release();
    for (const auto& [name, value] : {std::pair{"XDG_RUNTIME_DIR", oldRuntime}, {"XDG_CACHE_HOME", oldCache}}) {
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }
}

} // namespace
