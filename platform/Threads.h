// How a helper thread shares the processor.
#pragma once

namespace Plat {

// Lets the calling thread give way to the program's other threads, and to the display server
// they wait on, whenever they want the processor; it still runs whenever a processor is free,
// and keeps a share of one that is not. For a thread that ends when its work is done: the
// step cannot be taken back without privileges.
void GiveWayToOtherThreads();

} // namespace Plat
