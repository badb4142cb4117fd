#include "platform/Threads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Plat {

void GiveWayToOtherThreads()
{
    // A nice value of 10 weighs a tenth of the default: a background share, not the idle class,
    // which a busy desktop could hold off for as long as it stays busy. On Linux the nice value
    // belongs to the thread named by its id.
    constexpr int kBackgroundNice = 10;
    ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), kBackgroundNice);
}

} // namespace Plat
