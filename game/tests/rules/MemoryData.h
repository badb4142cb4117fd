// The start-up check of the lists the memory tests draw from: the shopping list must give the
// 21 different items of a shopping run, the name lists enough different full names for a
// screen of faces and for the crowd of the face-in-a-crowd test.
#pragma once

#include "game/text/WordLists.h"

#include <string>

namespace Vel {

// Full names the tests need at once: six faces of one memorise screen, seventy in a crowd.
int FullNamesNeeded();

// An error naming the file (as `shoppingPath` and `namesPath` give it) and what is short, so
// a data set that would stall a test or show one name twice never gets past start-up.
DataLoadResult CheckMemoryLists(const ShoppingList& shopping, const std::string& shoppingPath, const NameLists& names,
                                const std::string& namesPath);

} // namespace Vel
