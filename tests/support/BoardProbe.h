// Tests reach the Board's private data through this friend: to set up a screen's starting point
// or to read a field no screen shows. Game code never does.
#pragma once

#include "game/board/Board.h"

namespace Vel {

struct BoardProbe {
    static BoardData& Data(Board& board) { return *board.m_d; }
    static BoardCtx Ctx(Board& board) { return board.Ctx(); }
};

} // namespace Vel
