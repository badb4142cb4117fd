// Whether the Board's picture changed since it was last drawn. Repainting every tick would make
// a menu that sits still cost a full 800 x 600 frame and its present a hundred times a second,
// so each tick compares a digest of the picture with the digest of the last drawn frame. The
// menus' digest is taken from the fields they draw from; screens that draw from more (a test's
// own state, the records, the charts: Redraw::Drawing) are drawn on a digest image instead,
// which costs their draw calls but no pixels. Where the picture changed, the primitives of the
// two drawings tell where, and only that part is repainted. The owl is compared apart: while
// only its animation moves, just its area is repainted. The test harness checks after every
// step that the frame on screen equals a full repaint, which catches a field missing here.
#include "game/board/Board.h"

#include "framework/graphics/DrawDigest.h"
#include "framework/graphics/Graphics.h"
#include "game/core/Language.h"

#include <algorithm>

namespace Vel {
namespace {

class Digest : public Digest64 {
public:
    using Digest64::Add;
    void Add(const std::string& s) { Digest64::Add(std::string_view(s)); }
    void Add(const LayoutItem& item)
    {
        for (int v : {item.textX, item.textY, static_cast<int>(item.font), item.left, item.top, item.right,
                      item.bottom, static_cast<int>(item.style), item.red, item.green, item.blue})
            Add(v);
        Add(item.text);
    }
};

bool DrawnFromDigest(BoardState state) { return InfoOf(state).redraw == Redraw::Digest; }

} // namespace

bool Board::PictureFromFields() const
{
    const BoardState state = State();
    if (state != BoardState::Dialog)
        return DrawnFromDigest(state);
    // A dialog shows the screen below it (or the plain background).
    const int below = m_d->ui.stateStack.Peek();
    return !IsBoardState(below) || below == int(BoardState::Dialog) || DrawnFromDigest(BoardState(below));
}

uint64_t Board::FrameDigest()
{
    const BoardData& dt = *m_d;
    const Ui& ui = dt.ui;
    Digest d;
    const BoardState state = State();
    if (!PictureFromFields())
        d.Add(DrawingDigest());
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
    // The focus ring and, on the answer boxes, the number keys' labels.
    d.Add(int64_t(ui.focusShown));
    d.Add(int64_t(ui.focusPlaced));
    for (int v : {ui.focusLeft, ui.focusTop, ui.focusRight, ui.focusBottom})
        d.Add(int64_t(v));
    d.Add(int64_t(ui.textFieldCount));
    d.Add(int64_t(ui.currentTextField));
    d.Add(int64_t(ui.caretBlink));
    for (int i = 0; i < ui.textFieldCount && i < kTextFieldCount; ++i) {
        const TextField& f = ui.textFields[size_t(i)];
        d.Add(f.text);
        for (int v : {f.x, f.y, f.width, static_cast<int>(f.font), f.caret, f.anchor})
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
    const TickClass& tick = dt.session.mark;
    for (int v : {tick.m_x, tick.m_y, tick.m_cel, tick.m_alpha, tick.m_phase})
        d.Add(int64_t(v));
    // The outlines it draws: the one answered and those of the right answers beside a cross.
    d.Add(int64_t(tick.m_framed));
    for (const MarkFrame& f : tick.RightShown())
        for (int v : {f.left, f.top, f.right, f.bottom})
            d.Add(int64_t(v));
    for (int v : {tick.m_answered.left, tick.m_answered.top, tick.m_answered.right, tick.m_answered.bottom})
        d.Add(int64_t(v));
    return d.Value();
}

// A Graphics on `image`, emptied (made at its first use).
Graphics Board::BlankDigest(std::unique_ptr<DigestImage>& image) const
{
    if (!image)
        image = std::make_unique<DigestImage>(m_width, m_height);
    image->Reset();
    return Graphics(image.get());
}

uint64_t Board::DrawingDigest()
{
    Graphics g = BlankDigest(m_digestImage);
    // Without the owl: it is compared on its own, so that its animation repaints only its area.
    OwlClass& owl = m_d->owl.owl;
    const int active = owl.active;
    owl.active = 0;
    DrawBoard(g);
    owl.active = active;
    return m_digestImage->Value();
}

Rect Board::ChangeSinceDrawn(uint64_t digest)
{
    if (digest == m_drawnDigest)
        return Rect();
    if (PictureFromFields())
        DrawingDigest(); // a screen drawn from the fields is drawn on the digest image only now
    return ChangedArea(m_drawnOps, m_digestImage->Ops());
}

Board::OwlLook Board::OwlLookNow() const
{
    const OwlClass& owl = m_d->owl.owl;
    OwlLook look{std::string(owl.Text()), owl.DrawnValues()};
    // A dialog over a dialog shows the plain background, without the owl of the screen below:
    // the owl is gone from the picture though it is still on duty.
    if (State() == BoardState::Dialog) {
        const int below = m_d->ui.stateStack.Peek();
        if (!IsBoardState(below) || below == int(BoardState::Dialog) || IsUnusedState(BoardState(below)))
            look.values[0] = 0;
    }
    return look;
}

const std::vector<DrawOp>& Board::OwlOpsNow()
{
    // The look holds all the owl draws from (its language aside, which no tick changes).
    OwlLook look = OwlLookNow();
    if (m_owlOpsLook != look) {
        Graphics g = BlankDigest(m_owlDigestImage);
        m_d->owl.owl.Draw(&g, m_d->texts.language);
        m_owlOpsLook = std::move(look);
    }
    return m_owlDigestImage->Ops();
}

std::optional<Rect> Board::OwlChangeArea(const OwlLook& drawn, const OwlLook& now)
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
    // Two bounds of the change, each whole: the parts and the balloon, trimmed to the pixels the
    // owl's pictures really paint; and the primitives that differ (a blink its eyes, a halo step
    // the halo, a typed letter that letter, MORE blinking the word). The change lies in both.
    const OwlClass& owl = m_d->owl.owl;
    Rect area;
    if (a[5] != b[5] || a[6] != b[6] || a[7] != b[7] || a[8] != b[8])
        area = owl.PartsArea(a[5]).Union(owl.PartsArea(b[5]));
    if (drawn.text != now.text || a[3] != b[3] || a[4] != b[4] || a[9] != b[9]) {
        const Language language = m_d->texts.language;
        area = area.Union(owl.BalloonArea(drawn.text, language)).Union(owl.BalloonArea(now.text, language));
    }
    return area.Intersection(ChangedArea(m_drawnOwlOps, OwlOpsNow())).Intersection(Rect(0, 0, m_width, m_height));
}

} // namespace Vel
