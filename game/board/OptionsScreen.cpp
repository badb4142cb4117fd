// The options over the main menu or a test's game menu: music and sound volumes on sliders, the
// owl's voice and full screen in boxes, the owl's typing speed and the game's language on
// buttons that name them, and the credits. The voice, the speed and the volumes change at once; a new screen mode waits
// until the options are left, so the screen does not change under the pointer.
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Board.h"
#include "game/board/Screens.h"
#include "game/tests/PlayScreen.h"
#include "game/text/Languages.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <iterator>
#include <span>

namespace Vel {
namespace {

enum OptionsButton { kCredits, kBack, kOwlSpeed, kLanguage };

// The speed button shows the speed chosen; a click moves on to the next one. Its three captions
// stand in one place, so the layout holds the one of the current speed.
constexpr ButtonSpec kSpeedButtons[kOwlSpeedCount] = {
    {"OP_B_OWLSPEED_NORMAL", TextFont::Menu3, ButtonStyle::Button2},
    {"OP_B_OWLSPEED_FASTER", TextFont::Menu3, ButtonStyle::Button2},
    {"OP_B_OWLSPEED_ATONCE", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr ButtonSpec kButtons[] = {
    {"OP_B_CREDITS", TextFont::Menu3, ButtonStyle::Button2},
    {"OP_B_BACK", TextFont::Menu3, ButtonStyle::Button2},
    kSpeedButtons[kOwlSpeedNormal],
    // Captioned with the language's own name, whichever language the texts are in.
    {"OP_B_LANGUAGE", TextFont::Menu3, ButtonStyle::Button2},
};
constexpr LabelSpec kLabels[] = {
    {"OP_H_TITLE", TextFont::Menu2, Color(0, 0, 0)},
    {"OP_T_MUSIC", TextFont::Menu3, Color(0, 0, 0)},
    {"OP_T_SOUND", TextFont::Menu3, Color(0, 0, 0)},
    {"OP_T_FULLSCREEN", TextFont::Menu3, Color(0, 0, 0)},
    {"OP_T_VOICE", TextFont::Menu3, Color(0, 0, 0)},
    {"OP_T_OWLSPEED", TextFont::Menu3, Color(0, 0, 0)},
    {"OP_T_LANGUAGE", TextFont::Menu3, Color(0, 0, 0)},
};

// The panel's controls, in screen pixels (bounds inclusive).
struct Box {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
constexpr Box kVoiceBox{468, 260, 504, 296};
constexpr Box kFullScreenBox{468, 299, 504, 335};
constexpr int kPanelTop = 60;
constexpr int kBarLeft = 392;     // a volume of 0 is the pointer on the bar's left end
constexpr int kDragLeft = 376;    // the pointer is followed between these two x
constexpr int kDragRight = 504;   // ... which gives at most (504 - 392) / 128 = 0.875
constexpr int kThumbLeft = 376;   // the thumb of volume v is drawn at kThumbLeft + v * 128
constexpr double kVolumePerPixel = 1.0 / 128.0;
constexpr int kMusicBarTop = 171;
constexpr int kMusicBarBottom = 203;
constexpr int kSoundBarTop = 213;
constexpr int kSoundBarBottom = 245;

void LeaveOptions(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    MenuState& m = d.menus;
    if (m.pendingWindowed != -1) {
        PlayerProfile& p = CurrentPlayer(d);
        p.fullscreen = m.pendingWindowed == 0 ? 1 : 0;
        ctx.host.SetScreenMode(p.fullscreen == 0);
        ctx.host.SetCustomCursors(p.fullscreen != 0);
        m.pendingWindowed = -1;
    }
    if (m.optionsOrigin == OptionsOrigin::GameMenu) {
        ReturnFromOverlay(ctx);
        return;
    }
    // The menu first: a notice about a failed save then opens over it.
    BuildMainMenu(ctx);
    SavePlayers(ctx, true);
}

void DragSliders(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    const PointerInput& in = d.ui.in;
    MenuState& m = d.menus;
    if (in.dragging && in.mouseX >= kDragLeft && in.mouseX <= kDragRight) {
        // Within 0..1 whatever the geometry: the player file refuses any other volume.
        const double v = std::clamp((in.mouseX - kBarLeft) * kVolumePerPixel, 0.0, 1.0);
        PlayerProfile& p = CurrentPlayer(d);
        if (in.mouseY >= kMusicBarTop && in.mouseY <= kMusicBarBottom) {
            p.musicVolume = v;
            ctx.host.SetMusicLevel(v);
        } else if (in.mouseY >= kSoundBarTop && in.mouseY <= kSoundBarBottom) {
            p.sfxVolume = v;
            ctx.host.SetEffectsLevel(v);
            m.sfxSliderMoved = true;
        }
    } else if (!in.dragging && m.sfxSliderMoved) {
        // A sample at the new level, once the button is let go.
        ctx.host.PlaySound(SOUND_SUCCESS);
        m.sfxSliderMoved = false;
    }
}

int ThumbX(double volume) { return kThumbLeft + int(volume * 128.0); }

// The sliders are the first two key targets; the arrow keys move the focused one in eighths,
// with the sound's sample at each step, as a let-go drag gives it.
enum OptionsTarget { kMusicSlider, kSoundSlider };
constexpr double kKeyStep = 1.0 / 8.0;

void SlideByKeys(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    const int steps = d.ui.in.slide;
    const int target = d.ui.Focused(LayoutId::Options);
    if (steps == 0 || (target != kMusicSlider && target != kSoundSlider))
        return;
    PlayerProfile& p = CurrentPlayer(d);
    double& volume = target == kMusicSlider ? p.musicVolume : p.sfxVolume;
    // Whole eighths (every other one on the bar's quarter marks), also from where a drag left it.
    const double eighths = steps > 0 ? std::floor(volume * 8.0 + 1e-9) + steps : std::ceil(volume * 8.0 - 1e-9) + steps;
    volume = std::clamp(eighths * kKeyStep, 0.0, 1.0);
    if (target == kMusicSlider) {
        ctx.host.SetMusicLevel(volume);
    } else {
        ctx.host.SetEffectsLevel(volume);
        ctx.host.PlaySound(SOUND_SUCCESS);
    }
}

void BuildOptionsLayout(BoardData& d)
{
    std::array<ButtonSpec, std::size(kButtons)> buttons;
    std::copy(std::begin(kButtons), std::end(kButtons), buttons.begin());
    const uint8_t speed = CurrentPlayer(d).owlSpeed;
    buttons[kOwlSpeed] = kSpeedButtons[speed < kOwlSpeedCount ? speed : kOwlSpeedNormal];
    // A test in progress holds words and indices of its lists: the language is chosen from the
    // main menu only, and the options over a test leave its row out (it is the last one).
    if (d.menus.optionsOrigin == OptionsOrigin::GameMenu) {
        BuildLayout(d.ui, d.texts.table, LayoutId::Options, std::span(buttons).first(kLanguage),
                    std::span(kLabels).first(std::size(kLabels) - 1));
        return;
    }
    BuildLayout(d.ui, d.texts.table, LayoutId::Options, buttons, kLabels);
    LayoutItem& language = d.ui.buttons[size_t(LayoutId::Options)][kLanguage];
    language.text = InfoOf(d.texts.language).shownName;
    if (Font* font = FontOf(language.font))
        language.textWidth = font->StringWidth(language.text);
    language.textX = language.left + language.imageWidth / 2 - language.textWidth / 2;
}

// The next language of the list, at once: the options are rebuilt in it, the players' results
// stay as they are.
void ChooseNextLanguage(BoardCtx& ctx)
{
    if (!SwitchLanguage(ctx, NextLanguage(ctx.d.texts.language)))
        return;
    // The main menu shows behind the options: its captions change language with them.
    if (ctx.d.menus.optionsOrigin == OptionsOrigin::MainMenu)
        BuildLayout(ctx.d.ui, ctx.d.texts.table, LayoutId::MainMenu, kMainMenuButtons);
    BuildOptionsLayout(ctx.d);
}

void NextOwlSpeed(BoardData& d)
{
    PlayerProfile& p = CurrentPlayer(d);
    p.owlSpeed = uint8_t((p.owlSpeed + 1) % kOwlSpeedCount);
    FollowOwlSpeed(d);
    BuildOptionsLayout(d);
}

} // namespace

const std::span<const ButtonSpec> kOptionsButtons = kButtons;
const std::span<const LabelSpec> kOptionsLabels = kLabels;

void OpenOptions(BoardCtx& ctx, OptionsOrigin origin)
{
    BoardData& d = ctx.d;
    MenuState& m = d.menus;
    OpenOverlay(ctx, BoardState::Options);
    d.owl.owl.active = 0;
    m.pendingWindowed = -1;
    m.fullScreenBox = CurrentPlayer(d).fullscreen;
    m.optionsOrigin = origin;
    m.sfxSliderMoved = false;
    BuildOptionsLayout(d);
}

void OptionsTick(BoardCtx& ctx)
{
    BoardData& d = ctx.d;
    Ui& ui = d.ui;
    MenuState& m = d.menus;
    bool leave = false;
    if (ui.in.escapePressed) {
        ui.in.escapePressed = false;
        leave = true;
    }
    HitTestButtons(ui);
    if (ui.in.clickCount == 1) {
        ui.in.clickCount = 0; // every click is used up here, on a control or not
        if (kVoiceBox.Contains(ui.in.mouseX, ui.in.mouseY)) {
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            PlayerProfile& p = CurrentPlayer(d);
            p.voice = p.voice ? 0 : 1;
        }
        if (kFullScreenBox.Contains(ui.in.mouseX, ui.in.mouseY)) {
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            m.pendingWindowed = m.fullScreenBox ? 1 : 0;
            m.fullScreenBox = m.fullScreenBox ? 0 : 1;
        }
        switch (ui.Hovered(LayoutId::Options)) {
        case kCredits:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            OpenCredits(ctx);
            return;
        case kBack:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            leave = true;
            break;
        case kOwlSpeed:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            NextOwlSpeed(d);
            break;
        case kLanguage:
            ctx.host.PlaySound(SOUND_BUTTONCLICK);
            ChooseNextLanguage(ctx);
            if (StateOf(d) != BoardState::Options)
                return; // a notice about unreadable data is up
            break;
        default:
            break;
        }
    }
    DragSliders(ctx);
    SlideByKeys(ctx);
    if (leave)
        LeaveOptions(ctx);
}

void OptionsKeyTargets(const BoardData&, KeyTargets& targets)
{
    const int thumbWidth = IMAGE_SLIDER_THUMB ? IMAGE_SLIDER_THUMB->GetCelWidth() : 16;
    targets.AddSlider({kThumbLeft, kMusicBarTop, ThumbX(1.0) + thumbWidth - 1, kMusicBarBottom});
    targets.AddSlider({kThumbLeft, kSoundBarTop, ThumbX(1.0) + thumbWidth - 1, kSoundBarBottom});
    for (const Box& b : {kVoiceBox, kFullScreenBox})
        targets.Add({b.left, b.top, b.right, b.bottom});
}

void DrawOptions(const BoardData& d, Graphics& g)
{
    if (d.menus.optionsOrigin == OptionsOrigin::GameMenu)
        DrawTestBackground(d, g);
    else
        DrawMainMenu(d, g);
    DrawDimLayer(g);
    if (IMAGE_BKG_OPTIONS)
        g.DrawImage(IMAGE_BKG_OPTIONS, 400 - IMAGE_BKG_OPTIONS->GetCelWidth() / 2, kPanelTop);
    const PlayerProfile& p = CurrentPlayer(d);
    if (IMAGE_OPTIONS_BAR) {
        g.DrawImage(IMAGE_OPTIONS_BAR, kBarLeft, kMusicBarTop);
        g.DrawImage(IMAGE_OPTIONS_BAR, kBarLeft, kSoundBarTop);
    }
    if (IMAGE_SLIDER_THUMB) {
        g.DrawImage(IMAGE_SLIDER_THUMB, ThumbX(p.musicVolume), kMusicBarTop);
        g.DrawImage(IMAGE_SLIDER_THUMB, ThumbX(p.sfxVolume), kSoundBarTop);
    }
    DrawLayoutItems(g, d.ui, LayoutId::Options);
    if (IMAGE_CHECKBOX) {
        g.DrawCel(IMAGE_CHECKBOX, kVoiceBox.left, kVoiceBox.top, p.voice ? 1 : 0);
        g.DrawCel(IMAGE_CHECKBOX, kFullScreenBox.left, kFullScreenBox.top, d.menus.fullScreenBox ? 1 : 0);
    }
}

} // namespace Vel
