// The tick and cross on clicked answers, played through the harness: they stand where they
// hide no word, and a cross comes with the right answer marked, for exactly as long as it shows.
#include "tests/support/SessionSteps.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/assets/ResourceIds.h"
#include "game/board/Screens.h"
#include "game/tests/AnswerZones.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Vel::BoardState;
using Vel::MarkFrame;
using Vel::TestId;

// Every string drawn, as the rectangle its font gives it.
class DrawnTexts : public Vel::TextDrawObserver {
public:
    struct Text {
        std::string text;
        Vel::Rect box;
    };
    std::vector<Text> drawn;
    DrawnTexts() { Vel::Graphics::SetTextObserver(this); }
    ~DrawnTexts() override { Vel::Graphics::SetTextObserver(nullptr); }
    void BeforeText(Vel::Graphics& g, const std::string& text, int x, int y, const Vel::Color&) override
    {
        if (Vel::Font* f = g.GetFont(); f && text.find_first_not_of(' ') != std::string::npos)
            drawn.push_back({text, Vel::Rect(x, y - f->GetAscent(), f->StringWidth(text), f->GetAscent() + f->GetDescent())});
    }
    void AfterText(Vel::Graphics&, const std::string&, int, int, const Vel::Color&) override {}
};

class AnswerMarksTest : public QvTest::SessionScenario {
protected:
    const Vel::TickClass& Mark() const { return Data().session.mark; }
    int BadgeSize() const { return Vel::IMAGE_TICKS->GetCelWidth(); }
    Vel::Rect Badge(const MarkFrame& f) const
    {
        return Vel::Rect(Vel::BadgeLeft(f, BadgeSize()), Vel::BadgeTop(f), BadgeSize(), BadgeSize());
    }
    Vel::Rgb8 Pixel(int x, int y) const
    {
        const uint32_t p = m_app->GetScreenImage()->GetBits()[size_t(y) * 800 + size_t(x)];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    // A point on the left side of a frame's edge, halfway down, where the tint goes.
    Vel::Rgb8 EdgePixel(const MarkFrame& f) const { return Pixel(f.left + 1, (f.top + f.bottom) / 2); }

    const Vel::Analysis2State& A2() const { return std::get<Vel::Analysis2State>(Data().session.perTest); }
    const Vel::Analysis3State& A3() const { return std::get<Vel::Analysis3State>(Data().session.perTest); }
    const Vel::Language4State& L4() const { return std::get<Vel::Language4State>(Data().session.perTest); }

    // The test started and brought to its first question; a wrong answer is clicked. Returns what
    // was right, worked out from the question as it stood: the right box, the face sought or
    // both cells of the pair not found.
    std::vector<MarkFrame> AnswerWrongly(TestId t)
    {
        Start(t);
        Tick(2);
        const Vel::TestSession& s = Data().session;
        switch (t) {
        case TestId::Analysis2: {
            ClickKey("GB_B_ANALYSIS2_DONE");
            const Vel::Analysis2State& a = A2();
            const Vel::CrowdPerson& other = a.persons[size_t((a.target + 1) % a.personCount)];
            const Vel::CrowdPerson& sought = a.persons[size_t(a.target)];
            const std::vector<MarkFrame> right = {
                {sought.x, sought.y, sought.x + Vel::kCrowdFaceWidth, sought.y + Vel::kCrowdFaceHeight, 14, 6, 8}};
            ClickAt(other.x + 43, other.y + 40);
            return right;
        }
        case TestId::Analysis3: {
            // The first grid: 3 x 2, one pair; two cells outside it are a mistake.
            const Vel::Analysis3State& a = A3();
            std::vector<MarkFrame> right;
            std::vector<int> lone;
            for (int i = 0; i < a.cellCount; ++i) {
                const Vel::Analysis3Cell& c = a.cells[size_t(i)];
                bool paired = false;
                for (int k : {0, 3}) {
                    const Vel::Analysis3Slot& slot = a.slots[size_t(k)];
                    paired = paired || slot.row * a.columns + slot.column == i;
                }
                // A cell's frame is painted inside its square: 1 in at the top and sides, 3 at
                // the bottom for its shadow; its badge sits across the frame's top right corner.
                if (paired)
                    right.push_back({c.x + 1, c.y + 1, c.x + 94, c.y + 92, 16, -10, 16});
                else
                    lone.push_back(i);
            }
            for (int i : {lone[0], lone[1]})
                ClickAt(a.cells[size_t(i)].x + 47, a.cells[size_t(i)].y + 47);
            return right;
        }
        default: {
            const int right = t == TestId::Language4 ? L4().correctZone : s.correctZone;
            const Vel::AnswerZone& z = s.zones[size_t(right)];
            // A box's face is its image less the shadow rows at the bottom, its corners rounded
            // by 24; its badge stands in the top right corner, 6 in and 2 above.
            const std::vector<MarkFrame> frames = {{z.left, z.top, z.right, z.bottom - 3, 24, 6, 2}};
            ClickZone((right + 1) % 4);
            return frames;
        }
        }
    }
};

bool Near(Vel::Rgb8 a, Vel::Rgb8 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40; }

bool Overlap(const Vel::Rect& a, const Vel::Rect& b) { return !a.Intersection(b).IsEmpty(); }

// Boxes in each of the three layouts, the faces of the crowd and the cells of the pairs: the
// cross shows on what was clicked, and what was right is outlined in green with a tick badge
// from the first tick to the last of the cross, and not a tick longer.
TEST_F(AnswerMarksTest, ACrossShowsTheRightAnswerForExactlyAsLongAsItShows)
{
    StartGame();
    const Vel::Rgb8 rightTint{30, 138, 69};
    for (const TestId t : {TestId::Math1, TestId::Language2, TestId::Language4, TestId::Analysis2, TestId::Analysis3}) {
        SCOPED_TRACE(std::string(Vel::DefOf(t).stem));
        const std::vector<MarkFrame> right = AnswerWrongly(t);
        const BoardState answering = State();
        ASSERT_EQ(Data().session.mistakes, 1);
        ASSERT_EQ(Mark().m_cel, 1);
        ASSERT_NE(Mark().m_phase, Vel::TickClass::kHidden);
        EXPECT_FALSE(Mark().m_answered == right[0]) << "the cross stands on what was clicked";
        const auto shown = Mark().RightShown();
        EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), right.begin(), right.end()));

        bool sawHold = false;
        int ticks = 0;
        while (Mark().m_phase != Vel::TickClass::kHidden && ticks < 200) {
            EXPECT_EQ(Mark().RightShown().size(), right.size()) << "tick " << ticks;
            if (Mark().m_phase == Vel::TickClass::kHolding && !sawHold) {
                sawHold = true;
                for (const MarkFrame& f : right)
                    EXPECT_TRUE(Near(EdgePixel(f), rightTint)) << "the right answer's edge is not tinted";
            }
            Tick();
            ++ticks;
        }
        EXPECT_TRUE(sawHold);
        EXPECT_GT(ticks, 50) << "the cross must show as long as before";
        EXPECT_TRUE(Mark().RightShown().empty()) << "the right answer outlasted the cross";
        if (State() == answering) { // the same boxes or cells still there (not the crowd's next target)
            for (const MarkFrame& f : right)
                EXPECT_FALSE(Near(EdgePixel(f), rightTint)) << "a tint left behind";
        }

        auto ctx = Ctx();
        Vel::BuildMainMenu(ctx);
        Tick();
    }
}

// A right answer's tick marks only what was clicked.
TEST_F(AnswerMarksTest, ATickMarksOnlyTheAnswerGiven)
{
    StartGame();
    Start(TestId::Math1);
    Tick(2);
    const int right = Data().session.correctZone;
    ClickZone(right);
    ASSERT_EQ(Mark().m_cel, 0);
    EXPECT_EQ(Mark().m_answered, Vel::ZoneFrame(Data().session.zones[size_t(right)]));
    EXPECT_TRUE(Mark().RightShown().empty());
}

// Neither the cross on the clicked box nor the tick on the right one covers a word: not the
// box's own, nor any other on the screen. Every choice test, in each of its layouts.
TEST_F(AnswerMarksTest, MarksOnBoxesCoverNoWords)
{
    StartGame();
    for (const TestId t : {TestId::Math1, TestId::Math2, TestId::Math3, TestId::Math4, TestId::Analysis1,
                           TestId::Analysis4, TestId::Language2, TestId::Language4}) {
        SCOPED_TRACE(std::string(Vel::DefOf(t).stem));
        const std::vector<MarkFrame> right = AnswerWrongly(t);
        Tick(12); // faded in
        ASSERT_EQ(Mark().m_cel, 1);
        std::vector<Vel::Rect> badges = {Vel::Rect(Mark().m_x, Mark().m_y, BadgeSize(), BadgeSize())};
        for (const MarkFrame& f : right)
            badges.push_back(Badge(f));
        DrawnTexts texts;
        m_app->GetWidgetManager()->MarkAllDirty();
        m_app->GetWidgetManager()->DrawScreen();
        int boxWords = 0;
        for (const DrawnTexts::Text& text : texts.drawn) {
            for (int i = 0; i < Data().session.zoneCount; ++i)
                boxWords += text.text == Data().session.zones[size_t(i)].text;
            for (const Vel::Rect& badge : badges)
                EXPECT_FALSE(Overlap(text.box, badge)) << '"' << text.text << "\" under a badge";
        }
        EXPECT_GE(boxWords, Data().session.zoneCount) << "the boxes' words were not all drawn";
        auto ctx = Ctx();
        Vel::BuildMainMenu(ctx);
        Tick();
    }
}

} // namespace
