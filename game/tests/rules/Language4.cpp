// LANGUAGE4's sets of words and its clicks.
#include "game/tests/rules/Language4.h"

#include <algorithm>
#include <numeric>

namespace Vel {
namespace {

WordListDraw TooFewWords(int count, int needed)
{
    return {false, "the alpha4 list has " + std::to_string(count) + " words; LANGUAGE4 needs at least " +
                       std::to_string(needed) + " different ones for a set"};
}

} // namespace

WordListDraw CheckLanguage4List(const Alpha4List& list)
{
    // The check demands a whole largest set (16 words) up front, so every later, larger set can be
    // drawn without a repeat; a list of 15 words fails even though the first set of 4 would fit.
    if (list.count < kLanguage4LargestSet)
        return TooFewWords(list.count, kLanguage4LargestSet);
    return {};
}

WordListDraw NextLanguage4Set(Language4State& state, const Alpha4List& list, const RandSource& draw)
{
    const int n = state.setSize;
    if (n < 1 || n > kLanguage4LargestSet)
        return {false, "LANGUAGE4 cannot show a set of " + std::to_string(n) + " words"};
    if (list.count < n)
        return TooFewWords(list.count, n);

    auto& picked = state.listIndex;
    for (int i = 0; i < n; ++i) {
        // Only boxes 0..i-1 of this set are searched; the slots after them still hold the previous
        // set's indices and must not block a word.
        const auto isPicked = [&](int index) { return std::find(picked.begin(), picked.begin() + i, index) != picked.begin() + i; };
        int index = 0;
        bool fresh = false;
        for (int tries = 0; tries < kMaxRedraws && !fresh; ++tries) {
            index = draw() % list.count;
            fresh = !isPicked(index);
        }
        // The list holds at least n words, so one is always left.
        for (int e = 0; !fresh; ++e) {
            // The fallback takes the lowest list index not yet in this set; the size check above
            // guarantees such an index exists, so the scan ends.
            index = e;
            fresh = !isPicked(e);
        }
        picked[size_t(i)] = index;
    }
    // Boxes beyond the set are zeroed so they do not keep the indices of an earlier set.
    std::fill(picked.begin() + n, picked.end(), 0);

    // The list is stored in the order to be asked: the smaller index comes first.
    std::iota(state.clickOrder.begin(), state.clickOrder.end(), 0);
    // Only the first n boxes are sorted, by their list index: listIndex {7, 2, 9, 0} gives
    // clickOrder {3, 1, 0, 2}, so box 3 comes first.
    std::sort(state.clickOrder.begin(), state.clickOrder.begin() + n,
              [&](int a, int b) { return picked[size_t(a)] < picked[size_t(b)]; });
    state.done.fill(false);
    state.position = 0;
    state.correctZone = state.clickOrder[0];
    state.setComplete = false;
    return {};
}

WordListDraw StartLanguage4(Language4State& state, const Alpha4List& list, const RandSource& draw)
{
    if (WordListDraw check = CheckLanguage4List(list); !check.ok)
        return check;
    // The state is reset before the first set, which puts setSize back to 4 and clears any earlier
    // progress.
    state = Language4State{};
    return NextLanguage4Set(state, list, draw);
}

Language4Click ClickLanguage4(Language4State& state, int box)
{
    // Once a set is complete, setSize already holds the next size, so any box number would be
    // checked against the wrong range; every click is dropped until the next set is drawn.
    if (state.setComplete || box < 0 || box >= state.setSize)
        return Language4Click::Ignored;
    // A box that is already done is never the correct zone again, so clicking it once more counts
    // as Wrong.
    if (box != state.correctZone)
        return Language4Click::Wrong;
    state.done[size_t(box)] = true;
    if (++state.position == state.setSize) {
        // The size goes 4, 8, 12, 16 and then stays at 16.
        if (state.setSize < kLanguage4LargestSet)
            state.setSize += kLanguage4SetStep;
        state.setComplete = true;
    } else {
        state.correctZone = state.clickOrder[size_t(state.position)];
    }
    return Language4Click::Right;
}

} // namespace Vel
