#include "platform/Threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

int NiceOfThisThread()
{
    errno = 0;
    return ::getpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)));
}

// Giving way lowers the priority of the thread that asks, and of no other: the program's main
// thread, which the first frame waits for, keeps its own.
TEST(GiveWayTest, LowersOnlyTheCallingThread)
{
    const int before = NiceOfThisThread();
    int helper = before;
    std::thread([&helper] {
        Plat::GiveWayToOtherThreads();
        helper = NiceOfThisThread();
    }).join();
    EXPECT_GE(helper, std::min(before + 1, 19)) << "the helper did not give way";
    EXPECT_EQ(NiceOfThisThread(), before) << "the asking thread's caller changed too";
}

} // namespace
