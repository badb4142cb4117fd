// Whether the Board's picture changed since it was last drawn. Repainting every tick would make
// a menu that sits still cost a full 800 x 600 frame and its present a hundred times a second,
// so each tick compares a digest of everything the screens draw from with the digest of the
// last drawn frame. States whose drawing reads more than the digest covers (Redraw::EveryTick)
// are repainted every tick. The owl is compared apart: while only its animation moves, just
// its area is repainted. The test harness checks after every step that the frame on screen
// equals a full repaint, which catches a field missing here.
#include "game/board/Board.h"

#include <algorithm>

namespace Vel {
namespace {

// FNV-1a over the fields, in a fixed order.
class Digest {
public:
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            m_value = (m_value ^ p[i]) * 1099511628211ull;
    }
    void Add(int64_t v) { Add(&v, sizeof v); }
    void Add(const std::string& s)
    {
        Add(int64_t(s.size()));
        Add(s.data(), s.size());
    }
    void Add(const LayoutItem& item)
    {
        for (int v : {item.textX, item.textY, static_cast<int>(item.font), item.left, item.top, item.right,
                      item.bottom, static_cast<int>(item.style), item.red, item.green, item.blue})
            Add(int64_t(v));
        Add(item.text);
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 14695981039346656037ull;
};

bool DrawnFromDigest(BoardState state) { return InfoOf(state).redraw == Redraw::Digest; }

} // namespace

uint64_t Board::FrameDigest() const
{
    const BoardData& dt = *m_d;
    const Ui& ui = dt.ui;
    Digest d;
    const BoardState state = State();
    bool covered = DrawnFromDigest(state);
    if (state == BoardState::Dialog) {
        // A dialog shows the screen below it (or the plain background).
        const int below = ui.stateStack.Peek();
        covered = !IsBoardState(below) || below == int(BoardState::Dialog) || DrawnFromDigest(BoardState(below));
    }
    if (!covered) {
        // Changes every tick: the screen is repainted every tick.
        d.Add(int64_t(dt.updateCount));
        d.Add(int64_t(ui.in.inputTicks));
    }
    d.Add(int64_t(state));
    d.Add(int64_t(dt.pauseCount > 0));
    d.Add(int64_t(dt.menus.optionsOrigin));
    d.Add(int64_t(CurrentPlayer(dt).empty));
    d.Add(dt.players.playerName);
    d.Add(int64_t(ui.currentLayout));
    d.Add(int64_t(ui.stateStack.count));
    for (int i = 0; i < ui.stateStack.count && i < kStackEntries; ++i)
        d.Add(int64_t(ui.stateStack.entries[size_t(i)]));
    d.Add(int64_t(dt.menus.dialog.kind));
    d.Add(dt.menus.dialog.header);
    d.Add(dt.menus.dialog.text);
    for (size_t layout = 0; layout < size_t(kLayoutCount); ++layout) {
        const int buttons = std::min(ui.buttonCount[layout], kButtonsPerLayout);
        const int labels = std::min(ui.labelCount[layout], kLabelsPerLayout);
        d.Add(int64_t(buttons));
        d.Add(int64_t(labels));
        d.Add(int64_t(ui.hoveredButton[layout]));
        for (int i = 0; i < buttons; ++i)
            d.Add(ui.buttons[layout][size_t(i)]);
        for (int i = 0; i < labels; ++i)
            d.Add(ui.labels[layout][size_t(i)]);
    }
    d.Add(int64_t(ui.textFieldCount));
    d.Add(int64_t(ui.currentTextField));
    d.Add(int64_t(ui.caretBlink));
    for (int i = 0; i < ui.textFieldCount && i < kTextFieldCount; ++i) {
        const TextField& f = ui.textFields[size_t(i)];
        d.Add(f.text);
        for (int v : {f.x, f.y, f.width, static_cast<int>(f.font)})
            d.Add(int64_t(v));
    }
    // The options' sliders and boxes, the credits' scroll and the player rows.
    const PlayerProfile& current = CurrentPlayer(dt);
    d.Add(&current.musicVolume, sizeof current.musicVolume);
    d.Add(&current.sfxVolume, sizeof current.sfxVolume);
    d.Add(int64_t(current.voice));
    d.Add(int64_t(dt.menus.fullScreenBox));
    d.Add(int64_t(dt.menus.creditScrollY));
    for (int alpha : dt.menus.creditAlpha)
        d.Add(int64_t(alpha));
    d.Add(int64_t(dt.players.selectedSlot));
    for (const PlayerProfile& p : dt.players.file.players) {
        d.Add(int64_t(p.empty));
        d.Add(p.name.data(), p.name.size());
    }
    const TickClass& tick = dt.session.tick;
    for (int v : {tick.m_x, tick.m_y, tick.m_cel, tick.m_alpha, tick.m_phase})
        d.Add(int64_t(v));
    return d.Value();
}

Board::OwlLook Board::OwlLookNow() const
{
    const OwlClass& owl = m_d->owl.owl;
    return OwlLook{std::string(owl.Text()), owl.DrawnValues()};
}

std::optional<Rect> Board::OwlChangeArea(const OwlLook& drawn, const OwlLook& now) const
{
    // DrawnValues: active, x, y, revealed, textLength, bob offset, halo, eyes, beak, MORE shown.
    const auto& a = drawn.values;
    const auto& b = now.values;
    if (drawn == now)
        return Rect();
    if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2])
        return std::nullopt; // the owl came, went or moved: a new screen
    if (!b[0])
        return Rect(); // an owl off duty draws nothing
    const OwlClass& owl = m_d->owl.owl;
    Rect area;
    if (a[5] != b[5] || a[6] != b[6] || a[7] != b[7] || a[8] != b[8])
        area = owl.PartsArea(a[5]).Union(owl.PartsArea(b[5]));
    if (drawn.text != now.text || a[3] != b[3] || a[4] != b[4] || a[9] != b[9]) {
        const int language = m_d->texts.language;
        area = area.Union(owl.BalloonArea(drawn.text, language)).Union(owl.BalloonArea(now.text, language));
    }
    return area.Intersection(Rect(0, 0, m_width, m_height));
}

} // namespace Vel
