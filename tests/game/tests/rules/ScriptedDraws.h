// Draws for the question generators in tests: a script of chosen values first, so a case can
// be worked out by hand from the rules, then the game's Rand once the script is used up.
#pragma once

#include "game/tests/rules/Math1.h"
#include "game/core/Rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

namespace Vel::testing {

class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<int> values) : m_values(std::move(values)) {}

    // A source that reads this script (not a copy of it).
    RandSource Source()
    {
        return [this] { return m_next < m_values.size() ? m_values[m_next++] : Rand(); };
    }
    size_t Taken() const { return m_next; }
    size_t Length() const { return m_values.size(); }

private:
    std::vector<int> m_values;
    size_t m_next = 0;
};

// What every set of four numeric boxes must be: the answer in the correct box, the other three
// distinct, positive and different from the answer.
inline void ExpectSoundChoices(const NumberChoices& choices, int answer)
{
    ASSERT_GE(choices.correctZone, 0);
    ASSERT_LT(choices.correctZone, kChoiceCount);
    EXPECT_EQ(choices.values[size_t(choices.correctZone)], answer);
    const std::set<int> distinct(choices.values.begin(), choices.values.end());
    EXPECT_EQ(distinct.size(), size_t(kChoiceCount)) << "a number shown twice";
    for (int i = 0; i < kChoiceCount; ++i) {
        if (i != choices.correctZone) {
            EXPECT_GE(choices.values[size_t(i)], 1) << "wrong value below 1 in box " << i;
        }
    }
}

} // namespace Vel::testing
