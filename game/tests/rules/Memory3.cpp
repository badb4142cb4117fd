// MEMORY3's number, candidates and growth.
#include "game/tests/rules/Memory3.h"

#include <algorithm>
#include <utility>

namespace Vel {

std::string MakeMemory3Number(int digitCount, const RandSource& draw)
{
    std::string number;
    // The first group holds the digits left over after groups of four. For example, 6 digits gives
    // 6 % 4 = 2, so "DD-DDDD", and 8 digits gives 0, so a full group of 4 and "DDDD-DDDD".
    int group = digitCount % 4 == 0 ? 4 : digitCount % 4;
    for (int i = 0; i < digitCount; ++i) {
        number += char('0' + draw() % kMemory3DigitValues);
        // A mark goes only between digits, never after the last one. With 6 digits, the count
        // reaches 0 after digit 1 and the mark goes there, then the group restarts at 4 for the
        // remaining four digits.
        if (i + 1 < digitCount && --group == 0) {
            number += kMemory3GroupMark;
            group = 4;
        }
    }
    return number;
}

void NewMemory3Number(Memory3State& state, const RandSource& draw)
{
    state.number = MakeMemory3Number(state.digitCount, draw);
}

MemoryDrawResult NextMemory3Question(const std::string& number, Memory3Question& question, const RandSource& draw)
{
    MemoryDrawResult result;
    const int length = int(number.size());
    // A number that is all marks, or empty (0 marks equal 0 length), has no position to alter.
    // Stopping here also keeps `draw() % length` below from running with a zero length.
    if (std::count(number.begin(), number.end(), kMemory3GroupMark) == length) {
        result.ok = false;
        result.error = "the number \"" + number + "\" has no digit to alter";
        return result;
    }

    Memory3Question q;
    q.boxes[0] = number;
    // One running copy serves all three candidates. Each one builds on the previous one's changes,
    // so later candidates can drift further from the number.
    std::string copy = number;
    for (int c = 1; c < kChoiceCount; ++c) {
        const auto isNew = [&](const std::string& s) {
            return std::find(q.boxes.begin(), q.boxes.begin() + c, s) == q.boxes.begin() + c;
        };
        // The copy always starts equal to the last candidate, so at least one digit is redrawn.
        // The loop keeps redrawing because a redraw can give back the digit that was already
        // there.
        for (int tries = 0; tries < kMaxRedraws && (tries == 0 || !isNew(copy)); ++tries) {
            int pos = draw() % length;
            for (int t = 1; copy[size_t(pos)] == kMemory3GroupMark && t < kMaxRedraws; ++t)
                pos = draw() % length;
            // Out of tries: the next digit along; the check above says there is one.
            while (copy[size_t(pos)] == kMemory3GroupMark)
                pos = (pos + 1) % length;
            copy[size_t(pos)] = char('0' + draw() % kMemory3DigitValues);
        }
        // Out of tries: the first one-digit change that gives a new candidate. Every digit has
        // eight others, more than the three candidates that could be in the way.
        for (int pos = 0; pos < length && !isNew(copy); ++pos) {
            if (copy[size_t(pos)] == kMemory3GroupMark)
                continue;
            const char was = copy[size_t(pos)];
            for (int digit = 0; digit < kMemory3DigitValues; ++digit) {
                copy[size_t(pos)] = char('0' + digit);
                if (isNew(copy))
                    break;
            }
            // No digit at this position gave a new candidate, so the old digit goes back and the
            // next position is tried from the copy as it was.
            if (!isNew(copy))
                copy[size_t(pos)] = was;
        }
        q.boxes[size_t(c)] = copy;
    }
    for (int p = 0; p < kChoiceCount; ++p)
        std::swap(q.boxes[size_t(draw() % kChoiceCount)], q.boxes[size_t(p)]);
    // The number sits in exactly one box, because every other candidate was checked to differ from
    // box 0.
    q.correctZone = int(std::find(q.boxes.begin(), q.boxes.end(), number) - q.boxes.begin());
    question = std::move(q);
    return result;
}

void ScoreMemory3(Memory3State& state, bool right)
{
    if (!right)
        return;
    // Only right answers reach the streak. From 6 digits, the fifth right answer makes 7 and
    // resets the streak to 0. At 12 the streak still resets, but the count stays at 12.
    if (++state.streak >= kMemory3RightAnswersPerDigit) {
        state.streak = 0;
        state.digitCount = std::min(state.digitCount + 1, kMemory3MaxDigits);
    }
}

} // namespace Vel
