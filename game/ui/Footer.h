// Where a full screen's footer buttons stand; docs/screens.md tells the whole rule.
#pragma once

namespace Vel {

// The footer every full screen shares, where data/resource.txt puts its 160 x 48 buttons (top-left
// corners): the way back (BACK, QUIT EXAM; OPTIONS on the main menu, which has no way back) at the
// bottom left, the screen's one main action (DONE, READY, CONTINUE, FINISH) in the middle, and a
// test's MENU (QUIT on the main menu) at the bottom right; 8 pixels from the screen's sides, 4
// from its foot. Panels over a screen (dialogs, options, the game menu, the player forms) keep
// their buttons inside the panel; a chart's row of small buttons fills the footer between BACK
// and its right edge.
struct FooterSlot {
    int x, y;
};
inline constexpr int kFooterTop = 548;
inline constexpr FooterSlot kFooterBack{8, kFooterTop};
inline constexpr FooterSlot kFooterAction{320, kFooterTop};
inline constexpr FooterSlot kFooterMenu{632, kFooterTop};

} // namespace Vel
