// Memory the program is about to fill.
#pragma once

#include <cstddef>

namespace Plat {

// Has the pages of [begin, begin + bytes) made at once, ready to be written: one call instead of
// a fault at each page's first writing, which on a virtual machine costs microseconds a page
// and, on the way to the first frame, slows the display's start on the other thread. Only
// whole pages inside the range are touched, and never written. False where the system cannot
// (nothing happened then).
bool ReadyPages(void* begin, size_t bytes);

} // namespace Plat
