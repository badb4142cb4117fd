// A test's count-down clock, in whole seconds stepped by the test session.
#pragma once

#include <string>

namespace Vel {

class TimerClass {
public:
    TimerClass() = default;
    virtual ~TimerClass() = default;

    void Start(int seconds, int now);
    // One second passes; true once no time is left.
    bool TickSecond();
    bool IsLow() const { return m_secondsLeft <= 10; }
    // Minutes and seconds ("1:30", "0:59"), the same for every test, whatever its length.
    std::string FormatTime() const;

    int m_secondsLeft = 0;
    int m_startTick = 0;
};

} // namespace Vel
