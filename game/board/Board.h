// The game's one widget. It owns all game state (BoardData, private) and presents the widget
// face: each tick runs the current screen from the screen table, each frame draws it, and input
// events become the fields the screens read on the next tick. The application is reached only
// through the BoardHost.
#pragma once

#include "framework/graphics/DrawDigest.h"
#include "framework/widgets/Widget.h"
#include "game/core/Language.h"
#include "game/players/PlayerFile.h"
#include "game/ui/BoardCtx.h"
#include "game/ui/ScreenKit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vel {

class Graphics;

class Board : public Widget {
public:
    explicit Board(BoardHost& host);
    ~Board() override;

    // Loads the game's data and the player file, applies the current player's options and ends
    // on the main menu; then tells the host the Board is ready.
    void Initialise();
    // On: the application lost the focus. Counted; the Board stands still while above 0.
    void Pause(bool on);

    void Update() override;
    // What changed since the frame last drawn is found here, once a frame, not at every tick.
    void BeforeDraw() override;
    void Draw(Graphics* g) override;
    // On a screen that changes only on input, the owl's next step; otherwise 0 (unknown).
    int TicksUntilChange() const override;
    void KeyChar(char c) override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    using Widget::MouseDown;
    using Widget::MouseUp;

    // Opens the quit question (closing the window once the Board is ready).
    void ShowQuitDialog();

    // The steps shared by quitting and the destructor: windowed, system cursors, no music, the
    // player file saved.
    void EndOfGame();
    // Saves the player file now (a signal ends the program without questions).
    SaveResult SavePlayers();

    // What the screens hold, for reading (the test harness, the gallery, the frame digest).
    const BoardData& Data() const { return *m_d; }
    BoardState State() const { return StateOf(*m_d); }

    // A digest of the picture but the owl: of every field the screens draw from, and on screens
    // that draw from more (see Redraw) of their drawing itself. The owl is compared on its own,
    // so that its animation repaints only where it shows.
    uint64_t FrameDigest();

private:
    friend struct BoardProbe; // tests reach the data through it

    BoardCtx Ctx() { return BoardCtx{*m_d, m_host, m_nav}; }
    // Every unpaused tick: ends the game when the quit question was answered yes.
    void CheckQuit();
    void RunStateHandler();
    // The keyboard focus on the current screen: its keys taken (before the screen's tick) or
    // only its place brought up to date (after it, for the screen the tick left).
    void KeyFocusStep(bool takeKeys);
    // The current screen's own key targets, the owl's balloon last where it stands in front.
    KeyTargets OwnKeyTargets() const;
    void VoiceStep();
    void DrawBoard(Graphics& g) const;
    void DrawPaused(Graphics& g) const;
    Graphics BlankDigest(std::unique_ptr<DigestImage>& image) const;
    // The screen drawn without the owl on the digest image.
    uint64_t DrawingDigest();
    // Whether the fields alone tell the picture's change (Redraw::Digest).
    bool PictureFromFields() const;
    // Where the picture but the owl differs from the frame last drawn, given the frame digest
    // now (empty: nowhere); leaves the present drawing's primitives on the digest image.
    Rect ChangeSinceDrawn(uint64_t digest);
    void TellAboutPlayerFile();
    void ApplyPlayerSettings();
    // Tells the trace "state:<name>" when the screen is another than the one last told.
    void TraceStateChange();

    // What the owl's drawing depends on: its text and its drawn values.
    struct OwlLook {
        std::string text;
        std::array<int32_t, 10> values{};
        bool operator==(const OwlLook&) const = default;
    };
    OwlLook OwlLookNow() const;
    // The part of the Board that shows the owl's change from `drawn` to `now` (empty: none), or
    // nothing when it is more than the owl animating where it stands: then all of it.
    std::optional<Rect> OwlChangeArea(const OwlLook& drawn, const OwlLook& now);
    // The owl alone drawn on its digest image, for where its look changed; drawn once for a look
    // within a frame.
    const std::vector<DrawOp>& OwlOpsNow();

    BoardHost& m_host;
    Navigation m_nav;
    std::unique_ptr<BoardData> m_d;
    // The digest and the owl of the frame last drawn; a tick marks the Board dirty only when what
    // it would draw now differs, and only where: a still screen is not repainted, a clock that
    // steps repaints its digits, and an owl that only bobs, blinks or types its own area.
    uint64_t m_drawnDigest = 0;
    OwlLook m_drawnOwl;
    bool m_drawnDigestValid = false;
    // The primitives of the frame last drawn, so that a change repaints only where it shows.
    std::vector<DrawOp> m_drawnOps;
    std::unique_ptr<DigestImage> m_digestImage; // made at the first drawing digest
    std::vector<DrawOp> m_drawnOwlOps;             // the owl's primitives in that frame
    std::unique_ptr<DigestImage> m_owlDigestImage;
    // The look the owl's digest image holds, until the frame is drawn.
    std::optional<OwlLook> m_owlOpsLook;
    // Ticks have run since the last change check.
    bool m_changeCheckDue = true;
    int m_tracedState = -1; // the BoardState last told to the trace, -1 before the first
    bool m_tracedTalking = false; // whether the trace was last told the owl talks
};

// The steps of the end of a test or the quit question, saved for the player: see SavePlayers.
SaveResult SavePlayers(BoardCtx& ctx, bool tellOnFailure);
// Reloads every text and word list in `language` and keeps the choice for the next start;
// false, with a notice and the game unchanged, when its data cannot be read.
bool SwitchLanguage(BoardCtx& ctx, Language language);

} // namespace Vel
