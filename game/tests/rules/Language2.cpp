// LANGUAGE2's questions and levels.
#include "game/tests/rules/Language2.h"

#include <algorithm>
#include <utility>

namespace Vel {
namespace {

bool IsRecent(const Language2State& state, int entry)
{
    return std::find(state.recent.begin(), state.recent.end(), entry) != state.recent.end();
}

WordListDraw TooFewEntries(int level, int count)
{
    // The message names the length and its count, then the required minimum and the range of
    // levels.
    return {false, "the spelling list has " + std::to_string(count) + " entries of " + std::to_string(level) +
                       " letters; LANGUAGE2 needs at least " + std::to_string(kLanguage2MinEntriesPerLevel) +
                       " at each length from " + std::to_string(kLanguage2FirstLevel) + " to " +
                       std::to_string(kLanguage2LastLevel)};
}

} // namespace

WordListDraw CheckLanguage2List(const SpellingTable& table)
{
    // Levels are checked in rising order, so the shortest length lacking entries is the one
    // reported.
    for (int level = kLanguage2FirstLevel; level <= kLanguage2LastLevel; ++level) {
        const int count = EntriesOfLength(table, level).count;
        if (count < kLanguage2MinEntriesPerLevel)
            return TooFewEntries(level, count);
    }
    return {};
}

WordListDraw NextLanguage2Question(Language2State& state, const SpellingTable& table, Language2Question& question,
                                   const RandSource& draw)
{
    // Only spellings of exactly the level's length, even where the next length has no entries.
    const LengthRun run = EntriesOfLength(table, state.level);
    // Returns before anything is written, leaving `state` and `question` as they were.
    if (run.count < kLanguage2MinEntriesPerLevel)
        return TooFewEntries(state.level, run.count);

    int entry = 0;
    bool fresh = false;
    for (int tries = 0; tries < kMaxRedraws && !fresh; ++tries) {
        entry = draw() % run.count + run.first;
        fresh = !IsRecent(state, entry);
    }
    // A run longer than the memory always has an entry that is not recent.
    for (int e = run.first; !fresh; ++e) {
        entry = e;
        fresh = !IsRecent(state, e);
    }
    // The first free slot takes the entry; when all six are filled, the entry is not recorded.
    const auto freeSlot = std::find(state.recent.begin(), state.recent.end(), kNoRecentEntry);
    if (freeSlot != state.recent.end())
        *freeSlot = entry;

    const SpellingEntry& source = table.entries[size_t(entry)];
    question.entry = entry;
    question.boxes = source.spellings;
    // Each box p in turn is swapped with a box chosen by a draw; a draw equal to p leaves that box
    // in place.
    for (int p = 0; p < 4; ++p)
        std::swap(question.boxes[size_t(draw() % 4)], question.boxes[size_t(p)]);
    for (int j = 0; j < 4; ++j) {
        // The correct spelling is spellings[0] of the entry. If another spelling has the same
        // text, the last matching box is taken.
        if (question.boxes[size_t(j)] == source.spellings[0])
            question.correctZone = j;
    }
    return {};
}

WordListDraw StartLanguage2(Language2State& state, const SpellingTable& table, Language2Question& question,
                            const RandSource& draw)
{
    if (WordListDraw check = CheckLanguage2List(table); !check.ok)
        return check;
    // The state is reset only after the list passes the check, so a refused list leaves the state
    // untouched.
    state = Language2State{};
    return NextLanguage2Question(state, table, question, draw);
}

void AfterLanguage2Answer(Language2State& state)
{
    if (!state.lastCorrect)
        return;
    // Pre-increment makes the sixth right answer bring the streak to kLanguage2RightPerLevel. For
    // example, a streak of 5 becomes 6, is reset to 0 and the level rises.
    if (++state.streak < kLanguage2RightPerLevel)
        return;
    state.streak = 0;
    // At kLanguage2LastLevel the level stays, but the recent entries are still cleared below.
    if (state.level < kLanguage2LastLevel)
        ++state.level;
    state.recent.fill(kNoRecentEntry);
}

} // namespace Vel
