/*
 * Asks the kernel to fault in a buffer's pages before they are written, where MADV_POPULATE_WRITE
 * exists; elsewhere it does nothing and returns false.
 */
#include "platform/Memory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace Plat {

bool ReadyPages(void* begin, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0 || !begin)
        return false;
    const uintptr_t page = uintptr_t(pageSize);
    // Only whole pages inside the range count: with 4096-byte pages, begin 0x1010 and 0x3000 bytes
    // give first 0x2000 and end 0x4000.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(begin) + bytes) & ~(page - 1);
    // Older kernels refuse the call.
    return end <= first || ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
    (void)begin;
    (void)bytes;
    return false;
#endif
}

} // namespace Plat
