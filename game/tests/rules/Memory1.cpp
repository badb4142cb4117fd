// MEMORY1's item draw, typed-item check and review steps.
#include "game/tests/rules/Memory1.h"

#include "game/text/Letters.h"

#include <algorithm>
#include <set>

namespace Vel {
namespace {

int DistinctItemCount(const ShoppingList& list, int count)
{
    std::set<std::string_view> distinct;
    for (int i = 0; i < count; ++i) {
        if (!list.items[size_t(i)].empty())
            distinct.insert(list.items[size_t(i)]);
    }
    return int(distinct.size());
}

} // namespace

MemoryDrawResult PickMemory1Items(Memory1State& state, const ShoppingList& list, const RandSource& draw)
{
    MemoryDrawResult result;
    // A negative count becomes 0, which gives 0 distinct items, so the check below fails before
    // any draw() % count could divide by zero.
    const int count = std::clamp(list.count, 0, ShoppingList::kCapacity);
    // Empty items are skipped, and items with the same text count once.
    const int distinct = DistinctItemCount(list, count);
    if (distinct < kMemory1ItemCount) {
        result.ok = false;
        result.error = "the shopping list holds " + std::to_string(distinct) + " different items, "
            + std::to_string(kMemory1ItemCount) + " needed";
        return result;
    }

    // The picks go into a fresh default state that replaces the old one only on success, so a
    // failed draw leaves the caller's state as it was.
    Memory1State next;
    // Items are compared by text, not by index: a list that names an item twice would otherwise
    // show it twice, and the second copy could never be found.
    const auto usable = [&](int index, int taken) {
        const std::string& text = list.items[size_t(index)];
        if (text.empty())
            return false;
        for (int k = 0; k < taken; ++k) {
            // The candidate is compared with the texts picked so far in this draw, not with their
            // indices.
            if (list.items[size_t(next.picked[size_t(k)])] == text)
                return false;
        }
        return true;
    };
    for (int i = 0; i < kMemory1ItemCount; ++i) {
        int index = draw() % count;
        for (int tries = 1; !usable(index, i) && tries < kMaxRedraws; ++tries)
            index = draw() % count;
        // Out of tries: the first free item in list order; the count check above says one exists.
        for (int k = 0; !usable(index, i) && k < count; ++k)
            index = k;
        // After the redraw and list-order fallbacks this index is non-empty and unlike every
        // earlier pick.
        next.picked[size_t(i)] = index;
    }
    state = next;
    return result;
}

RecallResult SubmitMemory1Item(Memory1State& state, const ShoppingList& list, std::string_view typed)
{
    RecallResult result;
    for (int i = 0; i < kMemory1ItemCount; ++i) {
        const int index = state.picked[size_t(i)];
        // An item typed without its accents is still the item.
        if (index < 0 || index >= list.count || FoldLetters(list.items[size_t(index)]) != FoldLetters(typed))
            continue;
        result.item = i;
        // Typing an item that was already found gives no new find, but it sets the recap pending,
        // just as an unknown item does.
        if (state.found[size_t(i)]) {
            result.outcome = RecallOutcome::AlreadyFound;
            result.owlKey = "GB_B_MEMORY1_ALREADY";
            state.recapPending = true;
            return result;
        }
        state.found[size_t(i)] = true;
        result.outcome = RecallOutcome::NewFind;
        result.allFound = FoundCount(state) == kMemory1ItemCount;
        // The recap comes back only with a new find that is not the last one; the final find needs
        // no reminder.
        if (!result.allFound && state.recapPending) {
            state.recapPending = false;
            result.owlKey = "OWL_INS_MEMORY1RECAP";
        }
        return result;
    }
    // None of the picked items matched the typed text.
    result.outcome = RecallOutcome::NotInList;
    result.owlKey = "GB_B_MEMORY1_NOTINLIST";
    state.recapPending = true;
    return result;
}

int FoundCount(const Memory1State& state) { return int(std::count(state.found.begin(), state.found.end(), true)); }

void StartMemory1Review(Memory1State& state, int now)
{
    state.shown.fill(false);
    state.reviewPosition = 0;
    state.reviewLastStep = now;
}

std::optional<int> StepMemory1Review(Memory1State& state, int now)
{
    // A step needs strictly more than kMemory1ReviewStepTicks since the last one, and each call
    // reveals at most one item.
    if (now - state.reviewLastStep <= kMemory1ReviewStepTicks)
        return std::nullopt;
    state.reviewLastStep = now;
    int& position = state.reviewPosition;
    // Items that were not found are skipped, so the review shows only the found ones, in list
    // order.
    while (position < kMemory1ItemCount && !state.found[size_t(position)])
        ++position;
    if (position >= kMemory1ItemCount)
        return std::nullopt;
    state.shown[size_t(position)] = true;
    // The current position is returned and then advanced, so the next step starts after it.
    return position++;
}

} // namespace Vel
