// The owl's speech, animation and drawing.
#include "game/owl/OwlClass.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "game/assets/ResourceIds.h"
#include "game/core/Rand.h"
#include "game/core/Language.h"
#include "game/text/Languages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vel {
namespace {

// Intervals in ticks: a step runs when more than this many ticks have passed since its last run.
constexpr int kMoreBlinkTicks = 55;
constexpr int kHaloTicks = 15;
constexpr int kEyeTicks = 5;
constexpr int kBobTicks = 5;
constexpr int kRevealTicks = 3;       // so one character every 4 ticks
constexpr int kFasterRevealTicks = 1; // one every 2 ticks
// Animation steps this close together are shown together (see TicksUntilChange).
constexpr int kJoinTicks = 6;

// The balloon's text box and "MORE", from the balloon's corner (the art is drawn around them).
constexpr int kTextLeft = 160;
constexpr int kTextTop = 24;
constexpr int kTextWidth = 360;
constexpr int kTextWidthWide = 400; // the Spanish texts are longer
constexpr int kTextHeight = 140;
constexpr int kMoreX = 500;
// MORE's baseline: low enough that five lines of text end above it, high enough to stay clear
// of the balloon's border (its inside ends at 164).
constexpr int kMoreY = 158;
// Room around the laid-out text and "MORE" for glyphs that reach past their advance.
constexpr int kGlyphSlack = 8;

// The bob: sin(0.25 k) for k in 0..1439, computed once.
const std::array<float, OwlClass::kBobSteps>& BobTable()
{
    static const std::array<float, OwlClass::kBobSteps> table = [] {
        std::array<float, OwlClass::kBobSteps> t{};
        for (int k = 0; k < OwlClass::kBobSteps; ++k)
            t[size_t(k)] = float(std::sin(0.25 * k));
        return t;
    }();
    return table;
}

int BobOffsetAt(int phase)
{
    const float s = BobTable()[size_t(std::clamp(phase, 0, OwlClass::kBobSteps - 1))];
    return int(3.0f * s - 16.0f); // truncated toward zero
}

// Bytes of the UTF-8 sequence starting at `pos` (1 for a stray or broken byte), within `end`.
size_t Utf8Length(const std::string& s, size_t pos, size_t end)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    const size_t want = lead >= 0xF0 && lead <= 0xF7 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (want == 1 || lead > 0xF7)
        return 1;
    for (size_t i = 1; i < want; ++i)
        if (pos + i >= end || (static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80)
            return 1;
    return want;
}

// What the text drawing treats as one unit at `pos`: a colour code ("^RRGGBB^", "^oldclr^"),
// an escaped caret ("^^") or one character. Cutting or revealing only between units never
// leaves half a code or half a character behind.
size_t UnitLength(const std::string& s, size_t pos, size_t end)
{
    if (s[pos] == '^')
        return size_t(ParseColorCode(s, pos, end).length);
    return Utf8Length(s, pos, end);
}

bool IsColorSwitch(const std::string& s, size_t pos, size_t end)
{
    const ColorCodeKind kind = ParseColorCode(s, pos, end).kind;
    return kind == ColorCodeKind::kColor || kind == ColorCodeKind::kOldColor;
}

} // namespace

int OwlClass::ComposeText(std::string_view message, std::string_view name, char (&out)[kTextCapacity])
{
    // Every "%s" becomes the name; any other "%" is plain text, never a conversion.
    std::string full;
    for (size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '%' && i + 1 < message.size() && message[i + 1] == 's') {
            full += name;
            ++i;
        } else {
            full += message[i];
        }
    }
    // The buffer is a C string: whatever follows a NUL (in the text or the name) is never shown.
    full.resize(std::min(full.size(), full.find('\0')));
    size_t cut = 0;
    while (cut < full.size()) {
        const size_t unit = UnitLength(full, cut, full.size());
        if (cut + unit > size_t(kMaxTextBytes))
            break;
        cut += unit;
    }
    std::memcpy(out, full.data(), cut);
    std::memset(out + cut, 0, sizeof out - cut);
    return int(cut);
}

void OwlClass::ShowText(std::string_view message)
{
    textLength = ComposeText(message, greetName, text);
    revealed = speed == TypingSpeed::AtOnce ? textLength : 0;
}

int OwlClass::RevealInterval() const
{
    // At once there is nothing to type; a complete text still settles at the usual pace.
    return speed == TypingSpeed::Faster ? kFasterRevealTicks : kRevealTicks;
}

void OwlClass::SetTypingSpeed(TypingSpeed newSpeed)
{
    switch (newSpeed) {
    case TypingSpeed::Normal:
    case TypingSpeed::Faster:
    case TypingSpeed::AtOnce:
        speed = newSpeed;
        break;
    default:
        speed = TypingSpeed::Normal; // a value no option gives
        break;
    }
    if (speed == TypingSpeed::AtOnce)
        FinishText();
}

void OwlClass::FinishText()
{
    if (!waitingForClick)
        revealed = std::clamp(textLength, 0, kMaxTextBytes);
}

void OwlClass::Say(std::string_view message, int atX, int atY, int startTick)
{
    ShowText(message);
    x = atX;
    y = atY;
    lastRevealTick = lastMoreBlinkTick = lastHaloTick = lastBobTick = lastBlinkTick = startTick;
    for (std::string& q : queue)
        q.clear();
    queueCount = 0;
    queueNext = 0;
    waitingForClick = 0;
    // "MORE" promises another page: none yet, until one is queued.
    hasMore = 0;
    active = 1;
}

void OwlClass::QueueText(std::string_view message)
{
    if (queueCount >= kMaxQueued)
        return;
    queue[size_t(queueCount++)] = std::string(message);
    hasMore = 1;
}

int OwlClass::NextRevealEnd() const
{
    const std::string shown(Text());
    const size_t end = shown.size();
    if (revealed < 0 || size_t(revealed) >= end)
        return revealed; // no bytes to reveal there
    size_t pos = size_t(revealed);
    // A colour switch takes no room on screen: it appears together with the character after it.
    while (pos < end && IsColorSwitch(shown, pos, end))
        pos += 8;
    if (pos < end)
        pos += UnitLength(shown, pos, end);
    return int(std::min(pos, end));
}

void OwlClass::Update(int tick, bool clicked)
{
    lastUpdateTick = tick;
    textLength = std::clamp(textLength, 0, kMaxTextBytes);
    revealed = std::clamp(revealed, 0, textLength);

    if (tick - lastMoreBlinkTick > kMoreBlinkTicks) {
        lastMoreBlinkTick = tick;
        moreBlink = !moreBlink;
    }

    if (tick - lastHaloTick > kHaloTicks) {
        lastHaloTick = tick;
        haloFrame = (haloFrame + 1) % 3;
        if (revealed < textLength) {
            do
                mouthFrame = Rand() % 4 + 1;
            while (mouthFrame == lastMouthFrame);
            lastMouthFrame = mouthFrame;
        } else {
            mouthFrame = 0;
        }
    }

    if (tick - lastBlinkTick > kEyeTicks) {
        lastBlinkTick = tick;
        if (++blinkCounter > blinkInterval) {
            blinking = 1;
            blinkCounter = 0;
            // Mostly a long pause (60..130 eye steps), now and then a quick second blink.
            blinkInterval = Rand() % 10 == 5 ? 10 : (Rand() % 8 + 6) * 10;
        }
        if (blinking && ++eyeFrame > 3) {
            blinking = 0;
            eyeFrame = 0;
        }
    }

    if (tick - lastBobTick > kBobTicks) {
        lastBobTick = tick;
        bobPhase = (bobPhase + 1) % kBobSteps;
    }

    if (waitingForClick) {
        if (!clicked)
            return;
        waitingForClick = 0;
        ShowText(queue[size_t(std::clamp(queueNext, 0, kMaxQueued - 1))]);
        ++queueNext;
        hasMore = queueNext < queueCount ? 1 : 0; // the last page types without it
        lastMoreBlinkTick = tick;
        return;
    }

    // The text settles (MORE goes, or waits for a page click) on a click, or at the first reveal
    // step that finds it complete; a tick between two reveal steps changes nothing.
    bool settle = clicked;
    if (clicked)
        revealed = textLength;
    if (tick - lastRevealTick > RevealInterval()) {
        lastRevealTick = tick;
        if (revealed < textLength)
            revealed = NextRevealEnd();
        else
            settle = true;
    }
    if (settle) {
        hasMore = 0;
        if (queueNext < queueCount) {
            waitingForClick = 1;
            hasMore = 1;
        }
    }
}

int OwlClass::BobOffset() const
{
    return BobOffsetAt(bobPhase);
}

int OwlClass::TicksUntilChange(int tick) const
{
    if (!active)
        return kNoTimedChange;
    // A step with interval N runs at the first tick more than N after its last one; its n-th
    // run from now is n such periods after that last tick.
    const auto due = [tick](int last, int interval, int runs) { return std::max(last + (interval + 1) * runs - tick, 1); };
    // The reveal step types, or settles a complete text (MORE comes or goes); a text already
    // settled with nothing queued and no MORE stays as it is. Typing is shown letter by letter.
    if (!waitingForClick && (revealed < textLength || queueNext < queueCount || hasMore)) {
        const int reveal = due(lastRevealTick, RevealInterval(), 1);
        if (revealed < textLength)
            return reveal;
    }
    // The owl itself: the halo turns at every one of its steps; the eyes change while blinking
    // and at the step that starts the next blink; the bob moves it only when its truncated
    // offset changes. Those steps a few ticks apart are shown in one frame, at the later one,
    // none more than kJoinTicks late.
    const int eyeSteps = blinking ? 1 : std::max(1, blinkInterval - blinkCounter + 1);
    const int offset = BobOffset();
    int bobSteps = 1;
    while (bobSteps < kBobSteps && BobOffsetAt((bobPhase + bobSteps) % kBobSteps) == offset)
        ++bobSteps;
    const std::array<int, 3> parts{due(lastHaloTick, kHaloTicks, 1), due(lastBlinkTick, kEyeTicks, eyeSteps),
                                   due(lastBobTick, kBobTicks, bobSteps)};
    const int first = *std::min_element(parts.begin(), parts.end());
    int shown = first;
    for (int step : parts)
        if (step <= first + kJoinTicks)
            shown = std::max(shown, step);
    // The balloon's corner: MORE blinking, or a complete text settling. It is not joined to the
    // owl's steps: far from them, it would make one frame of the whole balloon's width. The
    // owl's steps due before it are shown just before it, unless they fall on the same tick.
    int corner = kNoTimedChange;
    if (hasMore)
        corner = due(lastMoreBlinkTick, kMoreBlinkTicks, 1);
    if (!waitingForClick && (queueNext < queueCount || hasMore))
        corner = std::min(corner, due(lastRevealTick, RevealInterval(), 1));
    return corner <= first ? corner : std::min(shown, corner - 1);
}

std::string_view OwlClass::Text() const
{
    const size_t limit = size_t(std::clamp(textLength, 0, kMaxTextBytes));
    return std::string_view(text, strnlen(text, limit));
}

std::array<int32_t, 10> OwlClass::DrawnValues() const
{
    // An owl off duty draws nothing, however its animation clocks run on.
    if (!active)
        return {};
    return {active, x, y, revealed, textLength, BobOffset(), haloFrame, eyeFrame, mouthFrame, MoreShown()};
}

Rect OwlClass::PartsArea(int bob) const
{
    // Only the layers' visible pixels: their transparent margins are never drawn on, and a
    // smaller area is less to repaint at every bob.
    Rect area;
    for (Image* image : {IMAGE_HOOTLEFACE, IMAGE_HOOTLEHALO1, IMAGE_HOOTLEHALO2, IMAGE_HOOTLEHALO3, IMAGE_HOOTLEEYES1,
                         IMAGE_HOOTLEEYES2, IMAGE_HOOTLEEYES3, IMAGE_HOOTLEMOUTH1, IMAGE_HOOTLEMOUTH2,
                         IMAGE_HOOTLEMOUTH3, IMAGE_HOOTLEMOUTH4, IMAGE_HOOTLEMOUTH5})
        if (image) {
            const Rect box = poses.ContentBox(image);
            // An image whose pixels cannot be read may paint anywhere in its bounds.
            const Rect painted = box.IsEmpty() && !dynamic_cast<MemoryImage*>(image)
                                     ? Rect(0, 0, image->GetWidth(), image->GetHeight())
                                     : box;
            area = area.Union(Rect(x + painted.x, y + bob + painted.y, painted.width, painted.height));
        }
    return area;
}

Rect OwlClass::BalloonArea(std::string_view shown, Language language) const
{
    Rect area;
    if (IMAGE_BALLOON)
        area = Rect(x, y, IMAGE_BALLOON->GetWidth(), IMAGE_BALLOON->GetHeight());
    if (FONT_MENU3 && !shown.empty()) {
        // Laid out as Draw lays it out; the lines may run below the box.
        Graphics g;
        g.SetFont(FONT_MENU3);
        g.SetWriteColoredString(true);
        const int width = FollowsSpanishSetRules(language) ? kTextWidthWide : kTextWidth;
        const int height = std::max(kTextHeight, g.GetWrappedHeight(width, std::string(shown)));
        const int above = FONT_MENU3->GetAscentPadding() + kGlyphSlack;
        area = area.Union(Rect(x + kTextLeft - kGlyphSlack, y + kTextTop - above, width + 2 * kGlyphSlack,
                               height + above + kGlyphSlack));
    }
    if (FONT_MENU4) {
        const int ascent = FONT_MENU4->GetAscent();
        area = area.Union(Rect(x + kMoreX - kGlyphSlack, y + kMoreY - ascent - kGlyphSlack,
                               FONT_MENU4->StringWidth(InfoOf(language).more) + 2 * kGlyphSlack,
                               ascent + FONT_MENU4->GetDescent() + 2 * kGlyphSlack));
    }
    return area;
}

int OwlClass::PageHeight(std::string_view shown, Language language)
{
    if (!FONT_MENU3 || shown.empty())
        return 0;
    Graphics g;
    g.SetFont(FONT_MENU3);
    g.SetWriteColoredString(true);
    return g.GetWrappedHeight(language == Language::Spanish ? kTextWidthWide : kTextWidth, std::string(shown));
}

int OwlClass::PageRoom()
{
    const int moreTop = kMoreY - (FONT_MENU4 ? FONT_MENU4->GetAscent() : 0);
    return moreTop - kTextTop;
}

Rect OwlClass::TextBox() const { return Rect(x + kTextLeft, y + kTextTop, kTextWidth, kTextHeight); }

void OwlClass::Draw(Graphics* g, Language language) const
{
    if (!g || !active)
        return;
    auto draw = [g](Image* image, int atX, int atY) {
        if (image)
            g->DrawImage(image, atX, atY);
    };
    const int bob = BobOffset();
    Image* const halos[3] = {IMAGE_HOOTLEHALO1, IMAGE_HOOTLEHALO2, IMAGE_HOOTLEHALO3};
    Image* const eyes[4] = {IMAGE_HOOTLEEYES1, IMAGE_HOOTLEEYES2, IMAGE_HOOTLEEYES3, nullptr};
    Image* const beaks[5] = {IMAGE_HOOTLEMOUTH1, IMAGE_HOOTLEMOUTH2, IMAGE_HOOTLEMOUTH3, IMAGE_HOOTLEMOUTH4,
                             IMAGE_HOOTLEMOUTH5};
    draw(IMAGE_BALLOON, x, y);
    Image* const halo = halos[std::clamp(haloFrame, 0, 2)];
    Image* const eye = eyes[std::clamp(eyeFrame, 0, 3)];
    Image* const beak = beaks[std::clamp(mouthFrame, 0, 4)];
    // Mostly one flattened picture of the head and the halo's few rows; the layers one by one
    // when the picture cannot stand for them.
    if (!poses.Draw(g, IMAGE_HOOTLEFACE, halo, eye, beak, x, y + bob)) {
        draw(IMAGE_HOOTLEFACE, x, y + bob);
        draw(halo, x, y + bob);
        draw(eye, x, y + bob);
        draw(beak, x, y + bob);
    }

    // A repaint of the owl's body alone (most frames: it bobs) reaches no text: the text box
    // starts right of the owl and no line rises above it, so the whole layout can be skipped.
    const Rect clip = g->GetClipRect();
    const int transX = int(g->GetTransX()), transY = int(g->GetTransY());
    const int textWidth = FollowsSpanishSetRules(language) ? kTextWidthWide : kTextWidth;
    const int textTop = y + kTextTop - (FONT_MENU3 ? FONT_MENU3->GetAscentPadding() : 0) - kGlyphSlack;
    const Rect textReach(x + kTextLeft - kGlyphSlack + transX, textTop + transY, textWidth + 2 * kGlyphSlack,
                         1 << 20);
    const bool textReached = clip.Intersects(textReach);

    g->PushState();
    g->SetWriteColoredString(true);
    const std::string shown(Text());
    const int count = std::clamp(revealed, 0, int(shown.size()));
    if (FONT_MENU3 && count > 0 && textReached) {
        g->SetFont(FONT_MENU3);
        g->SetColor(Color(0, 0, 0));
        // The whole text is laid out and only its revealed part drawn, so a word being typed
        // already stands on the line it will end on.
        const Rect box(x + kTextLeft, y + kTextTop, textWidth, kTextHeight);
        g->DrawWrappedText(box, shown, -1, -1, nullptr, count);
    }
    // "MORE" sits at the balloon's right end, far from the owl's body; glyphs outside the clip
    // would still be looked up and walked one by one.
    const bool moreReached =
        FONT_MENU4
        && clip.Intersects(Rect(x + kMoreX - kGlyphSlack + transX, y + kMoreY - FONT_MENU4->GetAscent() - kGlyphSlack + transY,
                                FONT_MENU4->StringWidth(InfoOf(language).more) + 2 * kGlyphSlack,
                                FONT_MENU4->GetAscent() + FONT_MENU4->GetDescent() + 2 * kGlyphSlack));
    if (FONT_MENU4 && MoreShown() && moreReached) {
        g->SetFont(FONT_MENU4);
        g->SetColor(Color(200, 0, 0));
        g->DrawString(InfoOf(language).more, x + kMoreX, y + kMoreY);
    }
    g->PopState();
}

} // namespace Vel
