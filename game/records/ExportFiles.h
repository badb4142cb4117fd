// The export: the chart on show as a picture in the desktop's pictures folder and the player's
// whole history as CSV in the documents folder, each a new file, and a plain word on where they
// went or what failed.
#pragma once

#include "game/ui/BoardCtx.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vel {

// The chart screen as drawn now, 800 x 600, with no button lit by the pointer and no hover label;
// away from the chart (the report card), the daily exam's chart of this month.
std::vector<uint8_t> ChartPicturePng(const BoardData& d);

struct ExportOutcome {
    std::string picturePath; // the file written, empty when it failed
    std::string csvPath;
    std::string pictureError; // the folder and the system's reason, empty when written
    std::string csvError;
};
// Writes both files (one failing does not stop the other) and tells the player in a notice.
ExportOutcome ExportProgress(BoardCtx& ctx);
// The notice's text for an outcome.
std::string ExportMessage(const GameTexts& texts, const ExportOutcome& outcome);

} // namespace Vel
