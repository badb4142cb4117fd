// The owl's speech (name filling, the safe cut, the reveal, paging through the queue), its
// animation clocks and its drawing with the game's real art and fonts.
#include "game/owl/OwlClass.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageWriter.h"
#include "framework/graphics/MemoryImage.h"
#include "game/assets/ResourceIds.h"
#include "game/core/Rand.h"
#include "tests/support/GameTestApp.h"
#include "game/core/Language.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Vel::Language;
using Vel::OwlClass;
using Vel::TypingSpeed;

// Ticks from `from` to `to` inclusive, without clicks.
void Ticks(OwlClass& owl, int from, int to)
{
    for (int t = from; t <= to; ++t)
        owl.Update(t, false);
}

// Ticks until the text is fully revealed and has settled (a page click may follow); returns
// the tick after the last one run.
int TypeOut(OwlClass& owl, int tick)
{
    auto settling = [&] {
        return owl.revealed < owl.textLength || (!owl.waitingForClick && owl.queueNext < owl.queueCount);
    };
    for (int guard = 0; guard < 4 * 300 && settling(); ++guard)
        owl.Update(tick++, false);
    Ticks(owl, tick, tick + 4);
    return tick + 5;
}

TEST(OwlSpeechTest, PercentSIsTheNameAndEveryOtherPercentStaysAsItStands)
{
    const struct {
        const char* message;
        const char* name;
        const char* shown;
    } cases[] = {
        {"Hello %s!", "Ann", "Hello Ann!"},
        {"%s and %s", "Bo", "Bo and Bo"},
        {"100% sure, %s", "Ann", "100% sure, Ann"},
        {"%d %x %% %n %", "Ann", "%d %x %% %n %"},
        {"Hi %s", "%s%d", "Hi %s%d"}, // a name is never read as a template
        {"Hello %s.", "", "Hello ."},
    };
    for (const auto& c : cases) {
        OwlClass owl;
        owl.SetPlayerName(c.name);
        owl.Say(c.message, 8, 72, 0);
        EXPECT_EQ(owl.Text(), c.shown) << c.message;
        EXPECT_EQ(owl.textLength, int(std::strlen(c.shown))) << c.message;
        EXPECT_EQ(std::strlen(owl.text), std::strlen(c.shown)) << c.message;
    }
    // A queued text takes the name that is current when it is shown.
    OwlClass owl;
    owl.SetPlayerName("Ann");
    owl.Say("First", 8, 8, 0);
    owl.QueueText("Bye %s");
    owl.SetPlayerName("Bo");
    owl.Update(1, true);
    owl.Update(2, true);
    EXPECT_EQ(owl.Text(), "Bye Bo");
}

TEST(OwlSpeechTest, ALongTextIsCutBeforeTheUnitThatWouldPassTheBuffer)
{
    const std::string name31(31, 'N');
    auto many = [](char c, int n) { return std::string(size_t(n), c); };
    const struct {
        std::string message;
        std::string name;
        int length; // worked out from where the name and the codes fall
        const char* what;
    } cases[] = {
        // Name at 0..30, code at 250..257: it would pass byte 255, so the text stops before it.
        {"%s" + many('a', 219) + "^FF0000^" + many('b', 71), name31, 250, "code across the end"},
        // Code at 247..254 fits exactly; the 'b' after it would be byte 256.
        {"%s" + many('a', 216) + "^FF0000^" + many('b', 74), name31, 255, "code ending at the limit"},
        // A two-byte letter at 254..255 and a three-byte one at 253..255.
        {"%s" + many('a', 223) + "\xC3\xA9" + many('b', 40), name31, 254, "two-byte letter"},
        {"%s" + many('a', 222) + "\xE2\x82\xAC" + many('b', 40), name31, 253, "three-byte letter"},
        // An escaped caret at 254..255.
        {"%s" + many('a', 223) + "^^" + many('b', 40), name31, 254, "escaped caret"},
        {many('a', 300), "", 255, "plain"},
        {"Hi %s", many('N', 1000), 255, "a name far longer than the buffer"},
    };
    for (const auto& c : cases) {
        OwlClass owl;
        owl.SetPlayerName(c.name);
        owl.Say(c.message, 8, 72, 0);
        std::string full;
        for (size_t i = 0; i < c.message.size(); ++i) {
            if (c.message.compare(i, 2, "%s") == 0) {
                full += c.name;
                ++i;
            } else {
                full += c.message[i];
            }
        }
        ASSERT_EQ(owl.textLength, c.length) << c.what;
        EXPECT_EQ(owl.text[c.length], '\0') << c.what;
        EXPECT_EQ(std::strlen(owl.text), size_t(c.length)) << c.what;
        EXPECT_EQ(std::string(owl.text), full.substr(0, size_t(c.length))) << c.what;
        // Typing it out ends exactly at its length.
        TypeOut(owl, 1);
        EXPECT_EQ(owl.revealed, c.length) << c.what;
        EXPECT_FALSE(owl.IsTalking()) << c.what;
    }
}

TEST(OwlSpeechTest, OneCharacterEveryFourTicksAndACodeComesWithTheCharacterAfterIt)
{
    const struct {
        const char* message;
        std::vector<int> revealedAfterEachStep;
    } cases[] = {
        {"ABC", {1, 2, 3, 3}},
        {"^FF0000^Hello", {9, 10, 11, 12, 13, 13}},
        {"AB^00FF00^CD", {1, 2, 11, 12, 12}},
        {"A^FF0000^^oldclr^B", {1, 18, 18}}, // two codes in a row and their character
        {"ab^^", {1, 2, 4, 4}},              // an escaped caret is one character
        {"ab^FF0000^", {1, 2, 10, 10}},      // a code with nothing after it ends the text
        {"x^12", {1, 2, 3, 4, 4}},           // a caret that starts no code is a character
        {"\xC3\xA9!", {2, 3, 3}},            // a two-byte letter
    };
    for (const auto& c : cases) {
        OwlClass owl;
        owl.Say(c.message, 8, 72, 100);
        int tick = 100;
        for (size_t step = 0; step < c.revealedAfterEachStep.size(); ++step) {
            // The three ticks between two steps show nothing new.
            const int before = owl.revealed;
            Ticks(owl, tick + 1, tick + 3);
            EXPECT_EQ(owl.revealed, before) << c.message << " step " << step;
            tick += 4;
            owl.Update(tick, false);
            EXPECT_EQ(owl.revealed, c.revealedAfterEachStep[step]) << c.message << " step " << step;
        }
        EXPECT_EQ(owl.revealed, owl.textLength) << c.message;
    }
}

TEST(OwlSpeechTest, EachSpeedRevealsAtItsPaceAndAtOnceShowsEveryTextWhole)
{
    // Said at tick 100; what is shown after Say and after each of the ticks 101..108.
    const struct {
        TypingSpeed speed;
        std::vector<int> revealed;
    } cases[] = {
        {TypingSpeed::Normal, {0, 0, 0, 0, 1, 1, 1, 1, 2}}, // a letter when more than 3 ticks have passed
        {TypingSpeed::Faster, {0, 0, 1, 1, 2, 2, 3, 3, 4}}, // more than 1
        {TypingSpeed::AtOnce, {10, 10, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.speed));
        OwlClass owl;
        owl.SetTypingSpeed(c.speed);
        owl.Say("ABCDEFGHIJ", 8, 72, 100);
        owl.QueueText("Next one");
        std::vector<int> shown{owl.revealed};
        for (int t = 101; t <= 108; ++t) {
            owl.Update(t, false);
            shown.push_back(owl.revealed);
        }
        EXPECT_EQ(shown, c.revealed);
        EXPECT_EQ(owl.IsTalking(), c.speed != TypingSpeed::AtOnce);
        // A page brought by a click comes at the same speed.
        const int tick = TypeOut(owl, 109);
        ASSERT_EQ(owl.waitingForClick, 1);
        owl.Update(tick, true);
        EXPECT_EQ(owl.Text(), "Next one");
        EXPECT_EQ(owl.revealed, c.speed == TypingSpeed::AtOnce ? 8 : 0);
    }

    // Chosen while a text types, at once shows the rest of it; a key on the balloon does the
    // same at any speed, and neither pages on.
    OwlClass owl;
    owl.Say("ABCDEFGHIJ", 8, 72, 0);
    owl.QueueText("Later");
    Ticks(owl, 1, 8);
    ASSERT_EQ(owl.revealed, 2);
    owl.SetTypingSpeed(TypingSpeed::AtOnce);
    EXPECT_EQ(owl.revealed, 10);
    EXPECT_EQ(owl.Text(), "ABCDEFGHIJ");
    owl.SetTypingSpeed(TypingSpeed::Normal);
    owl.Say("ABCDEFGHIJ", 8, 72, 20);
    owl.QueueText("Later");
    Ticks(owl, 21, 24);
    ASSERT_EQ(owl.revealed, 1);
    owl.FinishText();
    EXPECT_EQ(owl.revealed, 10);
    owl.FinishText();
    Ticks(owl, 25, 28);
    EXPECT_EQ(owl.Text(), "ABCDEFGHIJ");
    EXPECT_EQ(owl.waitingForClick, 1) << "complete, it settles as after a click";
}

TEST(OwlSpeechTest, ClicksCompleteThenPageAndMoreGoesAfterTheLastText)
{
    OwlClass owl;
    owl.SetPlayerName("Ann");
    const std::string first(40, 'x'); // 160 ticks of typing
    owl.Say(first, 8, 8, 0);
    owl.QueueText("Second");
    owl.QueueText("Third");
    owl.QueueText("Fourth, %s");

    // "MORE" blinks (on at tick 56, off at 112: more than 55 ticks each) while the first text
    // types, and no tick between two reveal steps makes the owl wait for a click.
    std::vector<bool> shown;
    for (int t = 1; t <= 150; ++t) {
        owl.Update(t, false);
        ASSERT_EQ(owl.waitingForClick, 0) << t;
        shown.push_back(owl.MoreShown());
    }
    EXPECT_FALSE(shown[54]); // tick 55
    EXPECT_TRUE(shown[55]);  // tick 56
    EXPECT_TRUE(shown[110]); // tick 111
    EXPECT_FALSE(shown[111]); // tick 112
    EXPECT_TRUE(owl.IsTalking());

    owl.Update(151, true); // completes the first text
    EXPECT_EQ(owl.revealed, 40);
    EXPECT_EQ(owl.Text(), first);
    EXPECT_EQ(owl.waitingForClick, 1);
    EXPECT_EQ(owl.hasMore, 1);

    owl.Update(152, true);
    EXPECT_EQ(owl.Text(), "Second");
    EXPECT_EQ(owl.revealed, 0);
    EXPECT_TRUE(owl.IsTalking());

    // Typed out without a click, it waits for one however long it takes.
    int tick = TypeOut(owl, 153);
    EXPECT_EQ(owl.waitingForClick, 1);
    Ticks(owl, tick, tick + 3000);
    tick += 3001;
    EXPECT_EQ(owl.Text(), "Second");
    EXPECT_EQ(owl.waitingForClick, 1);
    EXPECT_EQ(owl.hasMore, 1);

    owl.Update(tick++, true);
    EXPECT_EQ(owl.Text(), "Third");
    owl.Update(tick++, true);
    owl.Update(tick++, true);
    EXPECT_EQ(owl.Text(), "Fourth, Ann");
    owl.Update(tick++, true); // completes the last text: nothing more to come
    EXPECT_EQ(owl.revealed, owl.textLength);
    EXPECT_EQ(owl.hasMore, 0);
    EXPECT_EQ(owl.waitingForClick, 0);
    for (int i = 0; i < 300; ++i) {
        owl.Update(tick++, i % 7 == 0);
        ASSERT_FALSE(owl.MoreShown()) << i;
    }
    EXPECT_EQ(owl.Text(), "Fourth, Ann");

    // A new speech starts over: the queue is gone, and a text of one page types with no "MORE".
    owl.QueueText("never shown");
    owl.Say("New", 8, 72, tick);
    EXPECT_EQ(owl.queueCount, 0);
    EXPECT_EQ(owl.hasMore, 0);
    EXPECT_EQ(owl.y, 72);
    owl.Update(tick + 1, true);
    owl.Update(tick + 2, true);
    EXPECT_EQ(owl.Text(), "New");
    EXPECT_EQ(owl.hasMore, 0);
}

// "MORE" promises a page still to come: never on a text of one page, nor on the last page,
// however long they type; on a page with another behind it, it blinks while it types.
TEST(OwlSpeechTest, MoreShowsOnlyWhileAnotherPageWaits)
{
    OwlClass owl;
    owl.Say(std::string(40, 'x'), 8, 8, 0); // 160 ticks of typing, several blinks long
    for (int t = 1; t <= 400; ++t) {
        owl.Update(t, false);
        ASSERT_FALSE(owl.MoreShown()) << t;
    }

    owl.Say(std::string(40, 'x'), 8, 8, 500);
    owl.QueueText(std::string(40, 'y'));
    bool blinked = false;
    for (int t = 501; t <= 640; ++t) {
        owl.Update(t, false);
        blinked = blinked || owl.MoreShown();
    }
    EXPECT_TRUE(owl.IsTalking());
    EXPECT_TRUE(blinked);
    owl.Update(641, true); // completes the first page
    owl.Update(642, true); // the last page
    ASSERT_EQ(owl.Text(), std::string(40, 'y'));
    for (int t = 643; t <= 1000; ++t) {
        owl.Update(t, false);
        ASSERT_FALSE(owl.MoreShown()) << t;
    }
}

TEST(OwlSpeechTest, TheQueueHoldsTenTextsAndDropsTheRest)
{
    OwlClass owl;
    owl.Say("0", 8, 8, 0);
    for (int i = 1; i <= 12; ++i)
        owl.QueueText(std::to_string(i));
    EXPECT_EQ(owl.queueCount, 10);
    std::vector<std::string> pages;
    int tick = 1;
    for (int i = 0; i < 30; ++i) {
        owl.Update(tick++, true);
        if (pages.empty() || pages.back() != owl.Text())
            pages.emplace_back(owl.Text());
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST(OwlSpeechTest, TalkingOnlyWhileActiveAndRevealing)
{
    OwlClass owl;
    EXPECT_FALSE(owl.IsTalking()); // silent until it first speaks
    owl.Say("Hi", 8, 8, 0);
    owl.QueueText("Yo");
    EXPECT_TRUE(owl.IsTalking());
    Ticks(owl, 1, 4);
    EXPECT_TRUE(owl.IsTalking()); // "H" shown
    Ticks(owl, 5, 8);
    EXPECT_FALSE(owl.IsTalking()); // "Hi" complete
    owl.Update(9, true);
    EXPECT_FALSE(owl.IsTalking()); // the click settles it: the next one pages
    owl.Update(10, true);
    EXPECT_EQ(owl.Text(), "Yo");
    EXPECT_TRUE(owl.IsTalking()); // the next page types
    owl.active = 0;               // a screen builder clears it
    EXPECT_FALSE(owl.IsTalking());
}

TEST(OwlAnimationTest, TheBobFollowsTheSineTable)
{
    // Offsets are trunc(3 sin(0.25 k) - 16): k 1 -> 3 x 0.247 = 0.742, k 6 -> 3 x 0.997, k 13
    // -> 3 x (-0.108), k 19 -> 3 x (-0.999).
    const struct {
        int phase;
        int offset;
    } table[] = {{0, -16}, {1, -15}, {6, -13}, {13, -16}, {19, -18}};
    for (const auto& row : table) {
        OwlClass owl;
        owl.Say("Hi", 8, 8, 0);
        // One bob step every 6 ticks.
        Ticks(owl, 1, row.phase * 6);
        EXPECT_EQ(owl.bobPhase, row.phase);
        EXPECT_EQ(owl.BobOffset(), row.offset) << row.phase;
        owl.Update(row.phase * 6 + 5, false);
        EXPECT_EQ(owl.bobPhase, row.phase);
    }
    OwlClass owl;
    owl.bobPhase = OwlClass::kBobSteps - 1;
    owl.Update(6, false);
    EXPECT_EQ(owl.bobPhase, 0);
}

TEST(OwlAnimationTest, HaloTurnsBeakMovesOnlyWhileTypingEyesBlinkAfterTheirInterval)
{
    Vel::SeedRand(12345);
    OwlClass owl;
    owl.Say(std::string(30, 'x'), 8, 8, 0); // types for 120 ticks
    std::vector<int> halos, beaks;
    for (int t = 1; t <= 300; ++t) {
        owl.Update(t, false);
        if (t % 16 == 0) {
            halos.push_back(owl.haloFrame);
            beaks.push_back(owl.mouthFrame);
        }
    }
    // Halo steps at ticks 16, 32, ...: frames 1, 2, 0, 1, ...
    for (size_t i = 0; i < halos.size(); ++i)
        EXPECT_EQ(halos[i], int(i + 1) % 3) << i;
    // Steps at 16 .. 112 come while typing (the last letter shows at tick 120): an open beak,
    // never the same frame twice in a row; from tick 128 the text is complete and the beak shut.
    for (size_t i = 0; i < beaks.size(); ++i) {
        if (i < 7) {
            EXPECT_GE(beaks[i], 1) << i;
            EXPECT_LE(beaks[i], 4) << i;
            if (i > 0) {
                EXPECT_NE(beaks[i], beaks[i - 1]) << i;
            }
        } else {
            EXPECT_EQ(beaks[i], 0) << i;
        }
    }

    // Eye steps every 6 ticks; the 41st (tick 246) passes the first interval of 40 and starts a
    // blink: frames 1, 2, 3, then open again.
    OwlClass eyes;
    eyes.Say("Hi", 8, 8, 0);
    Ticks(eyes, 1, 245);
    EXPECT_EQ(eyes.eyeFrame, 0);
    EXPECT_EQ(eyes.blinkCounter, 40);
    const int frames[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        Ticks(eyes, 246 + 6 * i, 246 + 6 * i);
        EXPECT_EQ(eyes.eyeFrame, frames[i]) << i;
        Ticks(eyes, 247 + 6 * i, 251 + 6 * i);
    }
    const int next = eyes.blinkInterval;
    EXPECT_TRUE(next == 10 || (next >= 60 && next <= 130 && next % 10 == 0)) << next;
}

// The loop wakes only at the tick TicksUntilChange names. Woken so, every letter typed is shown
// at the tick it appears and every other step at most six ticks late; steps close together
// share a wake. An owl off duty never asks to be woken.
TEST(OwlAnimationTest, WokenWhenItSaysNoStepIsMissedOrShownMoreThanSixTicksLate)
{
    for (const TypingSpeed speed : {TypingSpeed::Normal, TypingSpeed::Faster, TypingSpeed::AtOnce}) {
        SCOPED_TRACE(int(speed));
        Vel::SeedRand(777);
        OwlClass owl;
        owl.SetTypingSpeed(speed);
        owl.Say(std::string(40, 'x'), 8, 8, 0);
        owl.QueueText("Then this.");
        int wakes = 0, changes = 0, tick = 0;
        while (tick < 3000) {
            const int wait = owl.TicksUntilChange(tick);
            ASSERT_GE(wait, 1) << tick;
            ASSERT_LE(wait, 200) << tick;
            ++wakes;
            auto shown = owl.DrawnValues();
            int moreTick = -1;          // MORE came or went in this frame
            std::vector<int> partTicks; // the owl's own steps in this frame
            for (int k = 1; k <= wait; ++k) {
                owl.Update(++tick, false);
                const auto now = owl.DrawnValues();
                if (now == shown)
                    continue;
                ++changes;
                const int late = wait - k;
                if (now[3] != shown[3]) {
                    EXPECT_EQ(late, 0) << "a letter at tick " << tick << " shown late";
                }
                EXPECT_LE(late, 6) << "a step at tick " << tick;
                if (now[9] != shown[9])
                    moreTick = tick;
                if (!std::equal(now.begin() + 5, now.begin() + 9, shown.begin() + 5))
                    partTicks.push_back(tick);
                shown = now;
            }
            // MORE sits at the balloon's far end: a frame with it and the owl spans the balloon.
            const bool partsApart =
                moreTick >= 0 && std::any_of(partTicks.begin(), partTicks.end(), [&](int t) { return t != moreTick; });
            EXPECT_FALSE(partsApart) << "MORE at tick " << moreTick << " shown with the owl's earlier steps";
        }
        // Halo, bob and MORE: about three steps every 16 ticks, shown in fewer wakes (MORE, far
        // from the owl, on its own).
        EXPECT_GT(changes, 3000 / 16 * 2);
        EXPECT_LT(wakes * 5, changes * 4);

        owl.active = 0;
        EXPECT_EQ(owl.TicksUntilChange(tick), OwlClass::kNoTimedChange);
    }
}

// Drawing with the game's own art and fonts, off screen. With QV_OWL_SHOTS set to a folder, the
// first test also saves owl.png there, the owl over the menu's background, for a person to look at.
class OwlDrawTest : public QvTest::GameFixture {
protected:
    static constexpr int kW = 800;
    static constexpr int kH = 600;

    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_app = std::make_unique<QvTest::GameTestApp>();
        m_app->Init();
        m_app->LoadEverything();
        m_app->Ticks(1); // the loop hands the finished loading over, the title's fonts with it
        ASSERT_FALSE(m_app->m_loadingFailed);
        ASSERT_NE(Vel::IMAGE_BALLOON, nullptr);
        ASSERT_NE(Vel::FONT_MENU3, nullptr);
    }
    void TearDown() override
    {
        m_app.reset();
        GameFixture::TearDown();
    }
    // The owl over a plain grey screen.
    std::vector<uint32_t> Picture(const OwlClass& owl, Language language = Language::English)
    {
        Vel::MemoryImage image;
        EXPECT_TRUE(image.Create(kW, kH));
        Vel::Graphics g(&image);
        g.SetColor(Vel::Color(128, 128, 128));
        g.FillRect(0, 0, kW, kH);
        owl.Draw(&g, language);
        const uint32_t* bits = image.GetBits();
        return {bits, bits + kW * kH};
    }
    // The bounding box of the pixels that differ; width 0 when none do.
    static Vel::Rect Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        int left = kW, top = kH, right = -1, bottom = -1;
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px)
                if (a[size_t(py * kW + px)] != b[size_t(py * kW + px)]) {
                    left = std::min(left, px);
                    right = std::max(right, px);
                    top = std::min(top, py);
                    bottom = std::max(bottom, py);
                }
        return right < 0 ? Vel::Rect() : Vel::Rect(left, top, right - left + 1, bottom - top + 1);
    }
    static bool Inside(const Vel::Rect& inner, const Vel::Rect& outer)
    {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
            && inner.y + inner.height <= outer.y + outer.height;
    }

    std::unique_ptr<QvTest::GameTestApp> m_app;
};

TEST_F(OwlDrawTest, TextAppearsInsideTheBalloonsBoxAndNothingShowsWhileInactive)
{
    OwlClass owl;
    const std::vector<uint32_t> blank = Picture(owl);
    EXPECT_EQ(Changed(blank, Picture(owl)).width, 0);
    owl.SetPlayerName("Alex");
    owl.Say("Happy birthday, %s! ^FF0000^Many happy returns of the day!^000000^ Shall we give your brain "
            "a little workout today?",
            8, 72, 0);
    owl.active = 0;
    EXPECT_EQ(Changed(blank, Picture(owl)).width, 0); // the owl's speech is kept, but not drawn
    owl.active = 1;

    const std::vector<uint32_t> silent = Picture(owl);
    const Vel::Rect drawn = Changed(blank, silent);
    // The balloon and the owl, whose parts bob above the balloon's top.
    EXPECT_GE(drawn.x, 8); // the art's edge is soft
    EXPECT_LE(drawn.x, 8 + 16);
    EXPECT_LE(drawn.y, 72);
    EXPECT_GE(drawn.y, 72 - 19);
    EXPECT_LE(drawn.x + drawn.width, 8 + Vel::IMAGE_BALLOON->GetCelWidth());

    owl.Update(1, true); // the whole text at once
    const std::vector<uint32_t> spoken = Picture(owl);
    const Vel::Rect text = Changed(silent, spoken);
    ASSERT_GT(text.width, 200);
    const Vel::Rect box(8 + 160, 72 + 24, 360, 140);
    EXPECT_TRUE(Inside(text, box)) << text.x << "," << text.y << " " << text.width << "x" << text.height;
    // Three lines at least, the colour code gives red letters and the rest is black.
    EXPECT_GT(text.height, 60);
    int red = 0, black = 0;
    for (int py = box.y; py < box.y + box.height; ++py)
        for (int px = box.x; px < box.x + box.width; ++px) {
            const uint32_t p = spoken[size_t(py * kW + px)];
            const int r = int(p >> 16 & 0xFF), gr = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            red += r > 180 && gr < 80 && b < 80;
            black += r < 40 && gr < 40 && b < 40;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(black, 200);

    // A partly typed text draws only the start of the first line, where it will stay.
    OwlClass partial = owl;
    partial.revealed = 5; // "Happy"
    const Vel::Rect start = Changed(silent, Picture(partial));
    EXPECT_GT(start.width, 0);
    EXPECT_NEAR(start.x, text.x, 2); // the letters' own margins differ
    EXPECT_LT(start.x + start.width, text.x + text.width / 3);
    EXPECT_LT(start.y + start.height, text.y + 40);

    // The wider box of the Spanish texts holds longer lines.
    EXPECT_GT(Changed(silent, Picture(owl, Language::Spanish)).width, 0);

    if (const char* dir = std::getenv("QV_OWL_SHOTS")) {
        Vel::MemoryImage shot;
        ASSERT_TRUE(shot.Create(kW, kH));
        Vel::Graphics g(&shot);
        if (Vel::IMAGE_BKG_START_SCREEN)
            g.DrawImage(Vel::IMAGE_BKG_START_SCREEN, 0, 0);
        OwlClass more = owl;
        more.hasMore = 1;
        more.moreBlink = 1;
        more.Draw(&g);
        // Half typed, mid-blink, beak open, at the main menu's place and the top of its bob.
        OwlClass typing = owl;
        typing.x = OwlClass::kMainMenuX;
        typing.y = 300;
        typing.revealed = 60;
        typing.eyeFrame = 2;
        typing.mouthFrame = 3;
        typing.bobPhase = 6;
        typing.Draw(&g);
        EXPECT_TRUE(Vel::SavePng(shot, std::string(dir) + "/owl.png"));
    }
}

TEST_F(OwlDrawTest, OnlyTheOwlMovesWithTheBobAndMoreShowsUnderTheText)
{
    OwlClass owl;
    owl.Say("Hello", 8, 72, 0);
    const std::vector<uint32_t> low = Picture(owl); // phase 0: 16 pixels up
    owl.bobPhase = 6;                               // 13 pixels up
    const Vel::Rect moved = Changed(low, Picture(owl));
    ASSERT_GT(moved.width, 0);
    EXPECT_GE(moved.x, 8);
    EXPECT_LE(moved.x + moved.width, 8 + 150); // the owl's column, left of the text
    EXPECT_LT(moved.y, 72);                    // its top stands above the balloon

    // A blink's last frame draws no eyes, and the beak opens while typing.
    owl.bobPhase = 0;
    OwlClass shut = owl;
    shut.eyeFrame = 3;
    shut.mouthFrame = 2;
    const Vel::Rect face = Changed(low, Picture(shut));
    EXPECT_GT(face.width, 0);
    EXPECT_LE(face.x + face.width, 8 + 150);

    OwlClass more = owl;
    more.hasMore = 1;
    more.moreBlink = 1;
    const Vel::Rect word = Changed(low, Picture(more));
    ASSERT_GT(word.width, 0);
    EXPECT_NEAR(word.x, 8 + 500, 3); // the first letter's own margin
    EXPECT_LE(word.y + word.height, 72 + 156 + 8); // on its baseline, descent aside
}

TEST_F(OwlDrawTest, EveryLookOfTheRealOwlIsOnePictureThatDrawsAsItsLayersInsideItsPartsArea)
{
    using Vel::Image;
    Image* const halos[3] = {Vel::IMAGE_HOOTLEHALO1, Vel::IMAGE_HOOTLEHALO2, Vel::IMAGE_HOOTLEHALO3};
    Image* const eyes[4] = {Vel::IMAGE_HOOTLEEYES1, Vel::IMAGE_HOOTLEEYES2, Vel::IMAGE_HOOTLEEYES3, nullptr};
    Image* const beaks[5] = {Vel::IMAGE_HOOTLEMOUTH1, Vel::IMAGE_HOOTLEMOUTH2, Vel::IMAGE_HOOTLEMOUTH3,
                             Vel::IMAGE_HOOTLEMOUTH4, Vel::IMAGE_HOOTLEMOUTH5};
    OwlClass owl;
    owl.Say("", OwlClass::kMainMenuX, OwlClass::kMainMenuY, 0);
    owl.hasMore = 0;
    // The menu's own background, where the bob lifts the owl past the top of the screen.
    Vel::MemoryImage background;
    ASSERT_TRUE(background.Create(kW, kH));
    {
        Vel::Graphics g(&background);
        g.SetColor(Vel::Color(90, 160, 220));
        g.FillRect(0, 0, kW, kH);
        if (Vel::IMAGE_BKG_START_SCREEN)
            g.DrawImage(Vel::IMAGE_BKG_START_SCREEN, 0, 0);
    }
    Vel::Rect painted;
    for (int eye = 0; eye < 4; ++eye)
        for (int beak = 0; beak < 5; ++beak)
            for (int halo = 0; halo < 3; ++halo) {
                owl.haloFrame = halo;
                owl.eyeFrame = eye;
                owl.mouthFrame = beak;
                owl.bobPhase = (eye * 15 + beak * 3 + halo) * 7; // bobs all over its range
                const int bob = owl.BobOffset();
                Vel::MemoryImage layered = background, drawn = background;
                Vel::Graphics lg(&layered), dg(&drawn);
                for (Image* layer : {Vel::IMAGE_BALLOON, Vel::IMAGE_HOOTLEFACE, halos[halo], eyes[eye], beaks[beak]})
                    if (layer)
                        lg.DrawImage(layer, owl.x, owl.y + (layer == Vel::IMAGE_BALLOON ? 0 : bob));
                owl.Draw(&dg);
                ASSERT_TRUE(std::equal(drawn.GetBits(), drawn.GetBits() + kW * kH, layered.GetBits()))
                    << "halo " << halo << ", eyes " << eye << ", beak " << beak;
                // The flattened picture did the drawing.
                Vel::MemoryImage scratch = background;
                Vel::Graphics sg(&scratch);
                EXPECT_TRUE(owl.poses.Draw(&sg, Vel::IMAGE_HOOTLEFACE, halos[halo], eyes[eye], beaks[beak], 0, 0));

                // The parts alone on a see-through canvas paint exactly their area.
                Vel::MemoryImage canvas;
                ASSERT_TRUE(canvas.Create(kW, kH));
                Vel::Graphics cg(&canvas);
                for (Image* layer : {Vel::IMAGE_HOOTLEFACE, halos[halo], eyes[eye], beaks[beak]})
                    if (layer)
                        cg.DrawImage(layer, owl.x, 300);
                for (int py = 0; py < kH; ++py)
                    for (int px = 0; px < kW; ++px)
                        if (canvas.GetBits()[py * kW + px] >> 24)
                            painted = painted.Union(Vel::Rect(px, py, 1, 1));
            }
    // Every look together covers the parts area and nothing beyond it.
    EXPECT_EQ(painted, owl.PartsArea(300 - owl.y));
    EXPECT_LT(painted.width, Vel::IMAGE_HOOTLEFACE->GetWidth()); // the art's clear margins are left out
    // One picture per pair of eyes and beak: the halo is drawn on its own.
    EXPECT_EQ(owl.poses.HeadsBuilt(), 20);
}

} // namespace
