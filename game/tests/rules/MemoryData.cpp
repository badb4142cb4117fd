// The memory tests' data check.
#include "game/tests/rules/MemoryData.h"

#include "game/tests/rules/Analysis2.h"
#include "game/tests/rules/Memory1.h"
#include "game/tests/rules/Memory2.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_set>

namespace Vel {
namespace {

int DistinctItems(const ShoppingList& list)
{
    std::set<std::string_view> distinct;
    // The count is clamped to the array's capacity. Empty items are skipped, and repeated texts
    // collapse in the set, so only different non-empty items count.
    const int count = std::clamp(list.count, 0, ShoppingList::kCapacity);
    for (int i = 0; i < count; ++i)
        if (!list.items[size_t(i)].empty())
            distinct.insert(list.items[size_t(i)]);
    return int(distinct.size());
}

// Different full names the lists can make, counted up to `enough`.
int DistinctFullNames(const NameLists& names, int enough)
{
    std::unordered_set<std::string> distinct;
    // Both first-name groups pair with every surname. A first name found in both groups still
    // yields each full name only once.
    for (const auto* group : {&names.groupA, &names.groupB})
        for (const std::string& first : *group)
            for (const std::string& surname : names.surnames) {
                distinct.insert(first + " " + surname);
                // Counting stops once there are enough names, so the result is capped at `enough`
                // rather than the true total.
                if (int(distinct.size()) >= enough)
                    return int(distinct.size());
            }
    return int(distinct.size());
}

} // namespace

// Taking the larger person count of the two face tests lets one check cover both.
int FullNamesNeeded() { return std::max(kMemory2MaxPersons, kAnalysis2PersonCount); }

DataLoadResult CheckMemoryLists(const ShoppingList& shopping, const std::string& shoppingPath, const NameLists& names,
                                const std::string& namesPath)
{
    DataLoadResult result;
    const int items = DistinctItems(shopping);
    // The shopping list is checked first. If it fails, the function returns at once and the names
    // are not checked, so only one error is reported.
    if (items < kMemory1ItemCount) {
        result.ok = false;
        result.error = shoppingPath + ": " + std::to_string(items) + " different items, the shopping list test needs "
            + std::to_string(kMemory1ItemCount);
        return result;
    }
    const int needed = FullNamesNeeded();
    const int fullNames = DistinctFullNames(names, needed);
    if (fullNames < needed) {
        result.ok = false;
        result.error = namesPath + ": " + std::to_string(fullNames) + " different full names, the face tests need "
            + std::to_string(needed);
    }
    return result;
}

} // namespace Vel
