// The calendar: one month of daily exams, each marked with its grade, and the runs of days in a
// row with an exam, reached from the report card.
#pragma once

#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <span>

namespace Vel {

class Graphics;

// Opens on today's month.
void ShowCalendar(BoardCtx& ctx);
void CalendarTick(BoardCtx& ctx);
void DrawCalendar(const BoardData& d, Graphics& g);
extern const std::span<const ButtonSpec> kCalendarButtons;
extern const std::span<const LabelSpec> kCalendarLabels;
extern const std::span<const ScreenArea> kCalendarAreas;

// The grid: seven columns from Sunday, up to six rows of weeks.
inline constexpr int kCalendarLeft = 50;
inline constexpr int kCalendarTop = 124; // the first week's top; the day names stand above it
inline constexpr int kCalendarCellWidth = 100;
inline constexpr int kCalendarCellHeight = 68;

} // namespace Vel
