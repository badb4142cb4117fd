// The language of the game's data: its texts, word lists and the owl's balloon widths.
#pragma once

#include <cstdint>

namespace Vel {

enum class Language : uint8_t { English, Spanish };

} // namespace Vel
