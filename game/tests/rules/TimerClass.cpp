// The test count-down clock.
#include "game/tests/rules/TimerClass.h"

#include <cstdio>

namespace Vel {

// Stores the start tick, but counting down rests on the session calling TickSecond once per
// second.
void TimerClass::Start(int seconds, int now)
{
    m_secondsLeft = seconds;
    m_startTick = now;
}

bool TimerClass::TickSecond()
{
    // Stops at zero, so later calls keep returning true.
    if (m_secondsLeft != 0)
        --m_secondsLeft;
    return m_secondsLeft == 0;
}

std::string TimerClass::FormatTime() const
{
    char text[32];
    // The seconds are padded to two digits, so 65 prints "1:05".
    std::snprintf(text, sizeof text, "%d:%02d", m_secondsLeft / 60, m_secondsLeft % 60);
    return text;
}

} // namespace Vel
