// The steps every screen shares: its state, its music, overlays and returns, the click pattern
// and the text fields' tick.
#include "game/ui/BoardCtx.h"

#include "framework/sound/MusicInterface.h"
#include "game/assets/ResourceIds.h"
#include "game/core/ErrorLog.h"
#include "game/text/SafeFormat.h"
#include "game/ui/ScreenKit.h"

namespace Vel {
namespace {

constexpr double kMusicFadeSpeed = 0.002;
constexpr int kCaretBlinkTicks = 25; // the caret flips after more ticks than this

const std::string kEmpty;

// Plays `track` unless it is playing already.
void PlayTrack(BoardHost& host, int track)
{
    MusicInterface* music = host.Music();
    if (!music || music->IsPlaying(track))
        return;
    music->StopAllMusic();
    music->FadeIn(track, -1, kMusicFadeSpeed, false);
}

bool PushOverlay(BoardData& d)
{
    if (!d.ui.stateStack.HasRoomFor(1) || !d.ui.layoutStack.HasRoomFor(1))
        return false;
    d.ui.stateStack.Push(static_cast<int>(StateOf(d)));
    d.ui.layoutStack.Push(static_cast<int>(d.ui.currentLayout));
    return true;
}

} // namespace

BoardState StateOf(const BoardData& d)
{
    const int v = CurrentProfile(d.players.file).state;
    return IsBoardState(v) ? BoardState(v) : BoardState::Unused18;
}

void SetState(BoardData& d, BoardState state) { CurrentProfile(d.players.file).state = static_cast<int32_t>(state); }

PlayerProfile& CurrentPlayer(BoardData& d) { return CurrentProfile(d.players.file); }
const PlayerProfile& CurrentPlayer(const BoardData& d) { return CurrentProfile(d.players.file); }

const std::string& TextAt(const GameTexts& texts, int index)
{
    return index >= 0 && index < texts.table.count ? texts.table.entries[size_t(index)].text : kEmpty;
}

const std::string& TextOf(const GameTexts& texts, std::string_view key) { return TextAt(texts, Lookup(texts.table, key)); }

std::string FormatWithNumber(const GameTexts& texts, int index, int number)
{
    const std::string& format = TextAt(texts, index);
    const FormatResult filled = SafeFormat(format, {number});
    if (filled.ok)
        return filled.text;
    WriteErrorLog("Text " + texts.table.entries[size_t(index < 0 ? 0 : index)].key + ": " + filled.error);
    return format;
}

void OwlSays(BoardCtx& ctx, std::string_view key)
{
    ctx.d.owl.owl.Say(TextOf(ctx.d.texts, key), OwlClass::kScreenX, OwlClass::kScreenY, ctx.d.updateCount);
}

void OwlQueues(BoardCtx& ctx, std::string_view key) { ctx.d.owl.owl.QueueText(TextOf(ctx.d.texts, key)); }

void PlayStateMusic(BoardCtx& ctx)
{
    switch (InfoOf(StateOf(ctx.d)).music) {
    case StateMusic::Track0:
        PlayTrack(ctx.host, 0);
        break;
    case StateMusic::Track1:
        PlayTrack(ctx.host, 1);
        break;
    case StateMusic::Track2:
        PlayTrack(ctx.host, 2);
        break;
    case StateMusic::Silence:
        if (MusicInterface* music = ctx.host.Music())
            music->StopAllMusic();
        break;
    case StateMusic::Unchanged:
        break;
    }
}

bool OpenOverlay(BoardCtx& ctx, BoardState state)
{
    const bool saved = PushOverlay(ctx.d);
    SetState(ctx.d, state);
    PlayStateMusic(ctx);
    return saved;
}

// A return with nothing saved to return to (an emptied stack holds -1) lands on the main menu
// instead of a screen that does not exist.
void ReturnFromOverlay(BoardCtx& ctx)
{
    ctx.d.ui.in.enterPressed = false;
    if (!PopOverlay(ctx.d)) {
        ctx.nav.buildMainMenu(ctx);
        return;
    }
    PlayStateMusic(ctx);
}

bool PopOverlay(BoardData& d)
{
    Ui& ui = d.ui;
    const int layout = ui.layoutStack.Pop();
    const int state = ui.stateStack.Pop();
    if (!IsBoardState(state) || !IsLayout(layout))
        return false;
    ui.currentLayout = LayoutId(layout);
    SetState(d, BoardState(state));
    return true;
}

void ApplyPlayerSettings(BoardCtx& ctx)
{
    const PlayerProfile& p = CurrentPlayer(ctx.d);
    if (p.empty)
        FollowModeInUse(ctx);
    else
        ctx.host.SetScreenMode(p.fullscreen == 0);
    ctx.host.SetCustomCursors(p.fullscreen != 0);
    ctx.host.SetMusicLevel(p.musicVolume);
    ctx.host.SetEffectsLevel(p.sfxVolume);
}

bool FollowModeInUse(BoardCtx& ctx)
{
    PlayerProfile& p = CurrentPlayer(ctx.d);
    const uint8_t inUse = ctx.host.IsWindowed() ? 0 : 1;
    if (!p.empty || p.fullscreen == inUse)
        return false;
    p.fullscreen = inUse;
    ctx.host.SetCustomCursors(inUse != 0);
    return true;
}

int TakeButtonClick(BoardCtx& ctx)
{
    Ui& ui = ctx.d.ui;
    HitTestButtons(ui);
    const int hovered = ui.Hovered(ui.currentLayout);
    // A press over no button stays pending while it is held, so dragging onto a button and
    // waiting a tick still acts.
    if (ui.in.clickCount != 1 || hovered == -1)
        return -1;
    ui.in.clickCount = 0;
    ctx.host.PlaySound(SOUND_BUTTONCLICK);
    return hovered;
}

void UpdateTextFields(BoardCtx& ctx)
{
    Ui& ui = ctx.d.ui;
    if (ctx.d.updateCount - ui.caretBlinkTick > kCaretBlinkTicks) {
        ui.caretBlink = !ui.caretBlink;
        ui.caretBlinkTick = ctx.d.updateCount;
    }
    if (ui.in.clickCount != 1 || ui.textFieldCount == 0)
        return;
    for (int i = 0; i < ui.textFieldCount; ++i) {
        const TextField& f = ui.textFields[size_t(i)];
        if (ui.in.mouseX >= f.x && ui.in.mouseX <= f.x + kFieldUnitPixels * (f.width + 1) && ui.in.mouseY >= f.y - 64
            && ui.in.mouseY <= f.y + 32) {
            // Into another field: all its text selected, as Tab does; in the field being typed
            // in: the caret where the click was.
            if (i == ui.currentTextField)
                PlaceCaret(ui, ui.in.mouseX);
            else
                FocusTextField(ui, i);
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            ui.in.clickCount = 0;
            return;
        }
    }
}

} // namespace Vel
