// The owl that narrates every screen: its speech (a text typed into the balloon one character at
// a time, with up to ten follow-up texts paged by clicks on the balloon), its animation and its
// drawing. The Board owns one, feeds it a tick and the balloon click, and plays its voice.
#pragma once

#include "framework/graphics/Rect.h"
#include "game/core/Language.h"
#include "game/owl/OwlPoses.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vel {

class Graphics;

// How the owl shows a text: typed one letter every fourth tick, twice as fast, or whole at once.
// The values are those of the player's option byte.
enum class TypingSpeed : uint8_t { Normal = 0, Faster = 1, AtOnce = 2 };

class OwlClass {
public:
    // The shown text is a fixed buffer: at most kMaxTextBytes bytes and a terminating NUL.
    static constexpr int kTextCapacity = 256;
    static constexpr int kMaxTextBytes = kTextCapacity - 1;
    static constexpr int kMaxQueued = 10;
    static constexpr int kBobSteps = 1440;
    // Where the owl stands: on the main menu, and on every other screen.
    static constexpr int kMainMenuX = 8;
    static constexpr int kMainMenuY = 8;
    static constexpr int kScreenX = 8;
    static constexpr int kScreenY = 72;

    OwlClass() = default;
    virtual ~OwlClass() = default;

    // The name that "%s" stands for. Any length is safe: the shown text is cut to its buffer.
    void SetPlayerName(std::string_view name) { greetName = name; }
    // Starts a new speech at balloon corner (x, y), replacing what was shown and discarding the
    // queue; `startTick` is the Board's tick counter now.
    void Say(std::string_view message, int atX, int atY, int startTick);
    // A follow-up text, shown after a click once the one before is complete. Stored as given
    // ("%s" is filled in when it is shown); beyond kMaxQueued texts the rest are dropped.
    void QueueText(std::string_view message);
    // One animation step per Board tick; `clicked` is a click on the balloon this tick.
    void Update(int tick, bool clicked);
    // The speed of every text from now on; at once also shows the rest of the text on screen.
    void SetTypingSpeed(TypingSpeed newSpeed);
    // The whole of the text being typed appears now (a key on the balloon); a complete text and
    // the queue stay as they are, and the text settles at its next reveal step as after a click.
    void FinishText();
    // Balloon, owl and revealed text at (x, y); nothing while not active. The Spanish data
    // gives the text a wider box. Reads state only.
    void Draw(Graphics* g, Language language = Language::English) const;

    // Still revealing its text: the moment for voice sounds.
    bool IsTalking() const { return active != 0 && revealed < textLength; }
    // "MORE" is on screen this frame.
    bool MoreShown() const { return active != 0 && hasMore != 0 && moreBlink != 0; }
    // Vertical offset of the owl's parts from the balloon's corner, -19..-13 pixels.
    int BobOffset() const;
    // The ticks after `tick` (the one the last Update had) to the next one whose picture should
    // be shown, a click aside: every letter typed at once, and its other steps at most a few
    // ticks late, those close together in one frame. kNoTimedChange while it is not shown.
    int TicksUntilChange(int tick) const;
    static constexpr int kNoTimedChange = INT_MAX;
    // The shown text as a string (the bytes up to textLength).
    std::string_view Text() const;
    // Every number the drawing depends on besides the text's bytes: two owls with equal values
    // and equal text draw the same picture, so the Board can tell when to redraw.
    std::array<int32_t, 10> DrawnValues() const;
    // Where Draw paints the owl itself (face, halo, eyes, beak) when it bobs by `bob` pixels:
    // the pixels of its layers that are not fully transparent.
    Rect PartsArea(int bob) const;
    // Where Draw may paint the balloon with `shown` in it (wrapped lines may run past the
    // balloon's text box) and "MORE", the owl's parts aside.
    Rect BalloonArea(std::string_view shown, Language language) const;
    // The box inside the balloon that its text fills, where the keyboard's focus marks it.
    Rect TextBox() const;
    // The height a page takes laid out as Draw lays it out (0 without the font), and the most it
    // may take: its last line must end above "MORE", which stays clear of the balloon's border.
    // A page taller than this runs under MORE or onto the border.
    static int PageHeight(std::string_view shown, Language language);
    static int PageRoom();

    // What `Say` would put into `text` for `message` and `name`: each "%s" replaced by the name,
    // every other "%" kept as it stands, cut to kMaxTextBytes bytes at a character boundary and
    // never inside a colour code. Returns the length.
    static int ComposeText(std::string_view message, std::string_view name, char (&out)[kTextCapacity]);

    // The speech.
    char text[kTextCapacity] = {}; // NUL-terminated, the player's name already put in
    int32_t textLength = 0;
    int32_t revealed = 0; // leading bytes of `text` shown, never past textLength
    std::string greetName;
    std::array<std::string, kMaxQueued> queue;
    int32_t queueCount = 0;
    int32_t queueNext = 0;        // the queued text the next page click shows
    uint8_t waitingForClick = 0;  // the text is complete and a queued one waits for a click
    uint8_t hasMore = 1;          // "MORE" may be drawn
    TypingSpeed speed = TypingSpeed::Normal;

    // The animation; each step runs when its interval has passed since its last tick.
    int32_t lastRevealTick = 0;
    int32_t lastMoreBlinkTick = 0;
    int32_t lastHaloTick = 0;
    int32_t lastBobTick = 0;
    int32_t lastBlinkTick = 0;
    int32_t lastUpdateTick = 0; // the tick of the last Update, whichever steps it ran
    int32_t bobPhase = 0;       // 0..kBobSteps-1
    uint8_t moreBlink = 0;
    int32_t haloFrame = 0;      // 0..2
    int32_t blinkInterval = 40; // eye steps between two blinks
    int32_t blinkCounter = 0;
    uint8_t blinking = 0;
    int32_t eyeFrame = 0;   // 0 open, 1..2 closing, 3 shut (no eyes drawn)
    int32_t mouthFrame = 0; // 0 closed, 1..4 open while typing
    // The last beak frame chosen by any owl: the next one always differs.
    static inline int32_t lastMouthFrame = 0;

    // Set when the owl speaks, cleared by every screen builder: only then does the balloon take
    // clicks and the voice sound, and only then is the owl drawn.
    uint8_t active = 0;
    // Top-left corner of the balloon on the 800 x 600 screen.
    int32_t x = kMainMenuX;
    int32_t y = kMainMenuY;

    // The owl's flattened heads and its layers' content boxes; drawing state only, never part
    // of what the owl looks like.
    mutable OwlPoses poses;

private:
    void ShowText(std::string_view message);
    // Ticks that must pass, and one more, between two reveal steps at the current speed.
    int RevealInterval() const;
    // Bytes of `text` after the next reveal step, from `revealed`.
    int NextRevealEnd() const;
};

} // namespace Vel
