// The four ANALYSIS tests played through the harness, each from its plan to the results: what
// the screens show, how clicks are scored and sounded, and what moves each test on.
#include "tests/support/SessionSteps.h"

#include "framework/graphics/MemoryImage.h"
#include "game/board/Screens.h"
#include "game/core/Rand.h"
#include "game/tests/FaceDrawing.h"

#include <array>
#include <set>

namespace {

using QvTest::SessionScenario;
using Vel::BoardState;
using Vel::TestId;

class AnalysisScreensTest : public SessionScenario {
protected:
    // The test's button on the ANALYSIS plan, its rules (never played yet), then the count-down.
    void FromPlan(TestId t)
    {
        Vel::CurrentPlayer(D()).testAccess[size_t(t)].locked = 0;
        OpenPlan(Vel::Category::Analysis);
        ClickKey("PANA_B_" + std::string(Vel::DefOf(t).stem));
        ASSERT_EQ(State(), BoardState::Instructions);
        ClickKey("IS_B_STARTTEST");
        ASSERT_EQ(State(), BoardState::ReadySetGo);
        for (int i = 0; i < 400 && State() == BoardState::ReadySetGo; ++i)
            Tick();
        ASSERT_EQ(State(), Vel::DefOf(t).firstState);
    }
    // The clock's last second, the pause, and the results with the counts the test made.
    void ToResults(TestId t, int correct, int mistakes)
    {
        LastSecondNext();
        Tick();
        ASSERT_EQ(State(), BoardState::TimesUp);
        Tick(301);
        ASSERT_EQ(State(), BoardState::Results);
        EXPECT_EQ(Data().session.current, t);
        EXPECT_EQ(Data().session.correct, correct);
        EXPECT_EQ(Data().session.mistakes, mistakes);
    }
    std::string Text(std::string_view key)
    {
        return Data().texts.table.entries[size_t(Vel::Lookup(Data().texts.table, key))].text;
    }
    // Pixels of the screen within the rectangle that are close to the colour.
    int PixelsOf(const Vel::AnalysisColour& c, int left, int top, int right, int bottom)
    {
        const Vel::MemoryImage& screen = *m_app->GetScreenImage();
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const uint32_t p = screen.GetBits()[size_t(y) * 800 + size_t(x)];
                const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
                n += std::abs(r - c.r) < 24 && std::abs(g - c.g) < 24 && std::abs(b - c.b) < 24;
            }
        return n;
    }
    void Reset()
    {
        auto ctx = Ctx();
        Vel::BuildMainMenu(ctx);
        Tick();
    }

    const Vel::Analysis1Question& A1() const { return std::get<Vel::Analysis1Question>(Data().session.perTest); }
    const Vel::Analysis2State& A2() const { return std::get<Vel::Analysis2State>(Data().session.perTest); }
    Vel::Analysis2State& A2() { return std::get<Vel::Analysis2State>(D().session.perTest); }
    const Vel::Analysis3State& A3() const { return std::get<Vel::Analysis3State>(Data().session.perTest); }
    const Vel::Analysis4State& A4() const { return std::get<Vel::Analysis4State>(Data().session.perTest); }
};

// The question line as the shipped texts read, worked out from the question's type.
std::string ExpectedColourQuestion(const Vel::Analysis1Question& q, const std::string& colour)
{
    const std::string letter(1, q.letter);
    switch (q.type) {
    case Vel::Analysis1Type::LetterInColour:
        return "In the " + colour + " words, how many times do you see the letter " + letter + "?";
    case Vel::Analysis1Type::WordsInColour:
        return "How many words are written in " + colour + "?";
    case Vel::Analysis1Type::LetterInAll:
        return "In all nine words, how many times do you see the letter " + letter + "?";
    }
    return "";
}

TEST_F(AnalysisScreensTest, ColourCountFromThePlanToTheResults)
{
    StartGame();
    FromPlan(TestId::Analysis1);
    EXPECT_EQ(Data().owl.owl.active, 0);
    EXPECT_EQ(Data().session.timer.FormatTime(), "1:00");
    int previousType = -1;
    int correct = 0, mistakes = 0;
    for (int question = 0; question < 8; ++question) {
        SCOPED_TRACE(question);
        const Vel::Analysis1Question& q = A1();
        const Vel::TestSession& s = Data().session;
        // The line names the asked word's colour in the colour's own text and its letter.
        const std::string colour = Text(Vel::kAnalysisColours[size_t(q.colour)].nameKey);
        EXPECT_EQ(s.questionText, ExpectedColourQuestion(q, colour));
        EXPECT_NE(static_cast<int>(q.type), previousType);
        previousType = static_cast<int>(q.type);
        std::set<std::string> words;
        for (const auto& w : q.words)
            words.insert(w.text);
        EXPECT_EQ(words.size(), 9u);
        ASSERT_EQ(s.zoneCount, 4);
        EXPECT_EQ(s.zones[size_t(s.correctZone)].text, std::to_string(q.answer));
        EXPECT_EQ(s.numericAnswer, q.answer);

        // Every word not in black shows in its colour where it stands on the board.
        for (int i = 0; i < 9; ++i) {
            const auto& c = Vel::kAnalysisColours[size_t(q.words[size_t(i)].colour)];
            if (q.words[size_t(i)].colour == 0)
                continue;
            const int x = std::array{144, 400, 656}[size_t(i % 3)] - 100, baseline = std::array{152, 232, 312}[size_t(i / 3)];
            EXPECT_GT(PixelsOf(c, x, baseline - 40, x + 200, baseline + 4), 20) << q.words[size_t(i)].text;
        }

        const bool right = question % 3 != 2;
        m_app->m_played.clear();
        ClickZone(right ? s.correctZone : WrongZone());
        (right ? correct : mistakes) += 1;
        EXPECT_EQ(m_app->m_played, std::vector<int>{right ? Vel::SOUND_SUCCESS : Vel::SOUND_FAILURE});
        EXPECT_EQ(s.correct, correct);
        EXPECT_EQ(s.mistakes, mistakes);
        Tick(70);
    }
    ToResults(TestId::Analysis1, correct, mistakes);
}

TEST_F(AnalysisScreensTest, FaceInACrowdFromThePlanToTheResults)
{
    StartGame();
    FromPlan(TestId::Analysis2);
    EXPECT_EQ(Data().session.timer.FormatTime(), "1:30");
    int correct = 0, mistakes = 0;
    // One round: the target shown, DONE, a click on a person of the crowd, the mark.
    const auto round = [&](bool right) {
        EXPECT_EQ(State(), BoardState::Analysis2Memorize);
        EXPECT_TRUE(HasButton("GB_B_ANALYSIS2_DONE"));
        m_app->m_played.clear();
        ClickKey("GB_B_ANALYSIS2_DONE");
        EXPECT_EQ(State(), BoardState::Analysis2Answer);
        EXPECT_FALSE(HasButton("GB_B_ANALYSIS2_DONE"));
        EXPECT_TRUE(HasButton("GB_B_MENU"));
        const Vel::Analysis2State& a = A2();
        const int person = right ? a.target : (a.target + 1) % a.personCount;
        const auto [x, y] = Vel::Analysis2FaceMiddle(a, person);
        ClickAt(x, y);
        (right ? correct : mistakes) += 1;
        EXPECT_EQ(m_app->m_played,
                  (std::vector<int>{Vel::SOUND_BUTTONCLICK, right ? Vel::SOUND_SUCCESS : Vel::SOUND_FAILURE}));
        EXPECT_EQ(Data().session.correct, correct);
        EXPECT_EQ(Data().session.mistakes, mistakes);
        Tick(70);
    };

    // Wrong answers first: the four targets of the 2 x 2 crowd are four different persons,
    // and the streak of right answers is not lost to them.
    std::set<int> targets;
    for (int i = 0; i < 4; ++i) {
        targets.insert(A2().target);
        round(i % 2 == 1);
    }
    EXPECT_EQ(targets, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(A2().streak, 2);
    round(false);
    EXPECT_EQ(A2().personCount, 4);
    round(true);
    EXPECT_EQ(A2().columns, 3);
    EXPECT_EQ(A2().rows, 3);
    EXPECT_EQ(A2().personCount, 9);

    // The target screen shows the target's name under its face.
    const std::string name = A2().persons[size_t(A2().target)].fullName;
    EXPECT_FALSE(name.empty());
    ToResults(TestId::Analysis2, correct, mistakes);
}

// From 7 x 5 on the rows overlap: each face's hair covers the shoulders of the two faces above
// it. A click on the top corner of a target below the first row lands where the face above
// also reaches, but the target is the one seen there, and it is the one counted.
TEST_F(AnalysisScreensTest, AClickOnTheVisibleTopOfAnOverlappedTargetIsRight)
{
    StartGame();
    FromPlan(TestId::Analysis2);
    for (int i = 0; i < 18; ++i) { // six steps: 3 x 3, 4 x 4, 5 x 4, 6 x 4, 7 x 4, 7 x 5
        ClickKey("GB_B_ANALYSIS2_DONE");
        const auto [x, y] = Vel::Analysis2FaceMiddle(A2(), A2().target);
        ClickAt(x, y);
        Tick(70);
    }
    ASSERT_EQ(A2().columns, 7);
    ASSERT_EQ(A2().rows, 5);
    ClickKey("GB_B_ANALYSIS2_DONE");
    // Person 8 (row 1) between persons 1 and 2 of row 0: half a column to the right, 90 below
    // (the 468 rows of the crowd's area less a face's 106, over four gaps), 105 tall.
    A2().target = 8;
    const Vel::CrowdPerson& target = A2().persons[8];
    const Vel::CrowdPerson& above = A2().persons[1];
    ASSERT_GT(target.x, above.x);
    ASSERT_LT(target.x, above.x + 85);
    ASSERT_EQ(target.y - above.y, 90);
    const int x = target.x + 4, y = target.y + 6;
    ASSERT_EQ(Vel::Analysis2PersonAt(A2(), x, y), 8);
    A2().persons[8].x += 1000; // without person 8 the point is person 1's: they do overlap there
    ASSERT_EQ(Vel::Analysis2PersonAt(A2(), x, y), 1);
    A2().persons[8].x -= 1000;
    Tick();
    const int mistakesBefore = Data().session.mistakes;
    m_app->m_played.clear();
    ClickAt(x, y);
    EXPECT_EQ(m_app->m_played, std::vector<int>{Vel::SOUND_SUCCESS});
    EXPECT_EQ(Data().session.correct, 19);
    EXPECT_EQ(Data().session.mistakes, mistakesBefore);
    EXPECT_TRUE(A2().lastCorrect);
}

// From six rows on the faces are smaller than the sheets: each is made once at the crowd's size
// and kept. A kept face follows its person (a changed person is drawn anew, never the old
// picture), takes no more than its own pixels, and goes when the test is left.
TEST_F(AnalysisScreensTest, ShrunkFacesFollowTheirPersonsAndGoWithTheTest)
{
    StartGame();
    FromPlan(TestId::Analysis2);
    for (int i = 0; i < 21; ++i) { // seven steps, to 7 x 6
        ClickKey("GB_B_ANALYSIS2_DONE");
        const auto [x, y] = Vel::Analysis2FaceMiddle(A2(), A2().target);
        ClickAt(x, y);
        Tick(70);
    }
    ASSERT_EQ(A2().columns, 7);
    ASSERT_EQ(A2().rows, 6);
    ClickKey("GB_B_ANALYSIS2_DONE");
    Tick();
    ASSERT_EQ(A2().face, (Vel::CrowdFaceSize{70, 87, 75}));
    const size_t kept = Vel::TheCrowdFaces().Bytes();
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, size_t(42 * 70 * 87 * 4));

    // Person 0's face, from the top of its hair to its chin, as the screen shows it.
    const auto face = [&] {
        const Vel::CrowdBox box = Vel::Analysis2FaceBox(A2(), 0);
        const Vel::MemoryImage& screen = *m_app->GetScreenImage();
        std::vector<uint32_t> out;
        for (int y = box.top; y < box.top + A2().face.chin; ++y)
            for (int x = box.left; x <= box.right; ++x)
                out.push_back(screen.GetBits()[size_t(y) * 800 + size_t(x)]);
        return out;
    };
    const std::vector<uint32_t> before = face();
    Vel::CrowdPerson& p = A2().persons[0];
    p.hairCel = p.hairCel == 8 ? 4 : 8; // a flat top or a buzz cut: a different outline either way
    Tick();
    const std::vector<uint32_t> changed = face();
    EXPECT_NE(changed, before) << "the old face was drawn for the changed person";
    Vel::TheCrowdFaces().Clear(); // every face made anew: the same picture
    Tick();
    EXPECT_EQ(face(), changed);

    Reset();
    EXPECT_EQ(Vel::TheCrowdFaces().Bytes(), 0u) << "the kept faces outlived the test";
}

class PairsScenario : public AnalysisScreensTest {
protected:
    int CellOfSlot(int k) const
    {
        const auto& slot = A3().slots[size_t(k)];
        return slot.row * A3().columns + slot.column;
    }
    // A cell in no pair slot of the grid, the n-th of them.
    int LoneCell(int n) const
    {
        for (int i = 0; i < A3().cellCount; ++i) {
            bool inPair = false;
            for (int k = 0; k < 6; ++k)
                inPair = inPair || (A3().slots[size_t(k)].column >= 0 && CellOfSlot(k) == i);
            if (!inPair && n-- == 0)
                return i;
        }
        return -1;
    }
    void ClickCell(int i)
    {
        const Vel::Analysis3Cell& c = A3().cells[size_t(i)];
        ClickAt(c.x + 47, c.y + 47);
    }
    // Both cells of every pair of the grid, and the grid's end once the mark has gone.
    void SolveGrid()
    {
        for (int p = 0; p < A3().pairs; ++p) {
            ClickCell(CellOfSlot(p));
            ClickCell(CellOfSlot(p + 3));
        }
        Tick(70);
    }
    uint32_t Pixel(int x, int y) const { return m_app->GetScreenImage()->GetBits()[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu; }
    // The left side of a cell's frame as drawn, inside its outline and clear of its picture and
    // of a mark on the cell (which tints the outline, 1 to 4 pixels in).
    std::vector<uint32_t> FrameSide(int i) const
    {
        const Vel::Analysis3Cell& c = A3().cells[size_t(i)];
        std::vector<uint32_t> side;
        for (int y = c.y + 24; y < c.y + 70; ++y)
            for (int x = c.x + 5; x < c.x + 12; ++x)
                side.push_back(Pixel(x, y));
        return side;
    }
    // The frame's fill changes only from top to bottom: a row across the middle of a cell without
    // a picture is one colour.
    bool MiddleIsEmpty(int i) const
    {
        const Vel::Analysis3Cell& c = A3().cells[size_t(i)];
        const int y = c.y + Vel::kAnalysis3CellSize / 2;
        for (int x = c.x + 16; x < c.x + Vel::kAnalysis3CellSize - 16; ++x)
            if (Pixel(x, y) != Pixel(c.x + 16, y))
                return false;
        return true;
    }
};

// A found cell has lost its picture; were its frame still lit it would read as a selection
// whose picture had gone, so both cells of a found pair show the frame of a cell never clicked.
TEST_F(PairsScenario, AFoundPairLooksClearedNotSelected)
{
    StartGame();
    FromPlan(TestId::Analysis3);
    const int lone = LoneCell(0);
    const int first = CellOfSlot(0);
    const int second = CellOfSlot(3);
    const std::vector<uint32_t> plain = FrameSide(lone);
    ClickCell(lone);
    Tick();
    ASSERT_NE(FrameSide(lone), plain) << "a selected frame looks different from a plain one";
    ClickCell(lone);
    Tick();
    ASSERT_EQ(FrameSide(lone), plain);

    ClickCell(first);
    ClickCell(second);
    Tick();
    ASSERT_TRUE(A3().cells[size_t(first)].found);
    EXPECT_EQ(FrameSide(first), plain);
    EXPECT_EQ(FrameSide(second), plain); // the mark stands on this one, its tint outside the side looked at
    EXPECT_TRUE(MiddleIsEmpty(first));
    EXPECT_FALSE(MiddleIsEmpty(lone));
}

TEST_F(PairsScenario, EqualPicturesFromThePlanToTheResults)
{
    StartGame();
    FromPlan(TestId::Analysis3);
    EXPECT_EQ(Data().session.timer.FormatTime(), "1:30");
    EXPECT_EQ(Data().session.questionText, Text("ANALYSIS3_QUERY1"));
    ASSERT_EQ(A3().cellCount, 6);

    // A selection taken back: the two click sounds, nothing counted.
    m_app->m_played.clear();
    ClickCell(LoneCell(0));
    ClickCell(LoneCell(0));
    EXPECT_EQ(m_app->m_played, (std::vector<int>{Vel::SOUND_CLICKON, Vel::SOUND_CLICKOFF}));
    EXPECT_EQ(Data().session.correct + Data().session.mistakes, 0);
    EXPECT_FALSE(Data().session.mark.IsAwaiting());

    // The pair: a point and a tick; the grid is over and takes no clicks until the next.
    m_app->m_played.clear();
    ClickCell(CellOfSlot(0));
    ClickCell(CellOfSlot(3));
    EXPECT_EQ(m_app->m_played, (std::vector<int>{Vel::SOUND_CLICKON, Vel::SOUND_SUCCESS}));
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(Data().session.mark.m_cel, 0);
    EXPECT_TRUE(A3().gridOver);
    ClickCell(LoneCell(0));
    EXPECT_EQ(A3().cells[size_t(LoneCell(0))].selected, 0);
    Tick(70);
    EXPECT_FALSE(A3().gridOver);
    EXPECT_EQ(A3().streak, 1);

    // Two pictures that differ: one mistake, a cross, and a new grid after it.
    m_app->m_played.clear();
    ClickCell(LoneCell(0));
    ClickCell(LoneCell(1));
    EXPECT_EQ(m_app->m_played, (std::vector<int>{Vel::SOUND_CLICKON, Vel::SOUND_FAILURE}));
    EXPECT_EQ(Data().session.mistakes, 1);
    EXPECT_EQ(Data().session.mark.m_cel, 1);
    EXPECT_TRUE(A3().gridOver);
    Tick(70);
    EXPECT_FALSE(A3().gridOver);
    EXPECT_EQ(A3().streak, 1); // a mistake does not lose the grids completed

    // Two more completed grids make it 3 x 3, three more 4 x 3 with two pairs.
    for (int grid = 0; grid < 5; ++grid)
        SolveGrid();
    ASSERT_EQ(A3().columns, 4);
    ASSERT_EQ(A3().rows, 3);
    ASSERT_EQ(A3().pairs, 2);
    EXPECT_EQ(Data().session.questionText, Text("ANALYSIS3_QUERY2"));
    ASSERT_EQ(Data().session.correct, 6);

    // Two pairs: the first found leaves the grid open; its cells take no clicks any more.
    ClickCell(CellOfSlot(0));
    ClickCell(CellOfSlot(3));
    EXPECT_EQ(Data().session.correct, 7);
    EXPECT_FALSE(A3().gridOver);
    EXPECT_TRUE(A3().cells[size_t(CellOfSlot(0))].found);
    m_app->m_played.clear();
    ClickCell(CellOfSlot(0));
    EXPECT_TRUE(m_app->m_played.empty());
    EXPECT_EQ(Data().session.mistakes, 1);
    ClickCell(CellOfSlot(1));
    ClickCell(CellOfSlot(4));
    EXPECT_EQ(Data().session.correct, 8);
    EXPECT_TRUE(A3().gridOver);
    ToResults(TestId::Analysis3, 8, 1);
}

TEST_F(AnalysisScreensTest, InkColoursFromThePlanToTheResults)
{
    StartGame();
    FromPlan(TestId::Analysis4);
    EXPECT_EQ(Data().session.timer.FormatTime(), "1:00");
    EXPECT_NE(Data().owl.owl.active, 0);
    EXPECT_EQ(OwlText(), Text("OWL_INS_ANALYSIS4D").substr(0, OwlText().size()));
    const Vel::TestSession& s = Data().session;
    const std::vector<std::string> names = {"BLACK", "RED", "PINK", "GREEN"};
    ASSERT_EQ(s.zoneCount, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.zones[size_t(i)].text, names[size_t(i)]);

    int previousInk = -1;
    int correct = 0, mistakes = 0, disagreeing = 0;
    for (int question = 1; question <= 14; ++question) {
        SCOPED_TRACE(question);
        const int ink = A4().ink;
        EXPECT_NE(ink, previousInk);
        previousInk = ink;
        EXPECT_EQ(s.correctZone, ink);
        if (question <= 6) {
            EXPECT_EQ(s.questionText, names[size_t(ink)]);
        }
        disagreeing += s.questionText != names[size_t(ink)];
        // The word stands in its ink under the owl's balloon.
        if (ink != 0) {
            EXPECT_GT(PixelsOf(Vel::kAnalysisColours[size_t(ink)], 200, 320, 600, 380), 50);
        }
        const bool right = question % 4 != 0;
        ClickZone(right ? s.correctZone : WrongZone());
        (right ? correct : mistakes) += 1;
        EXPECT_EQ(s.correct, correct);
        EXPECT_EQ(s.mistakes, mistakes);
        Tick(70);
    }
    EXPECT_GT(disagreeing, 0);
    ToResults(TestId::Analysis4, correct, mistakes);
}

// Every run of the test starts afresh: its first ink may be any of the four colours, black
// included, whatever ran before; after it, no ink comes twice in a row. Each run begins the way
// the count-down ends, with the test's screen built, under a seed of its own.
TEST_F(AnalysisScreensTest, TheFirstInkOfARunMayBeAnyColour)
{
    StartGame();
    m_checkRepaint = false; // many runs; the screens are pictured in the test above
    std::array<int, Vel::kAnalysisColourCount> firsts{};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        auto ctx = Ctx();
        Vel::StartTest(ctx, TestId::Analysis4);
        Vel::SeedRand(seed);
        Vel::BuildTestScreen(ctx);
        ASSERT_EQ(State(), BoardState::Analysis4);
        int previous = A4().ink;
        ASSERT_GE(previous, 0);
        ASSERT_LT(previous, Vel::kAnalysisColourCount);
        firsts[size_t(previous)] += 1;
        EXPECT_EQ(Data().session.correctZone, previous);
        if (seed > 8)
            continue;
        for (int question = 2; question <= 5; ++question) {
            ClickZone(question % 2 ? WrongZone() : Data().session.correctZone);
            Tick(70);
            ASSERT_EQ(A4().questionsAsked, question);
            EXPECT_NE(A4().ink, previous) << "question " << question;
            previous = A4().ink;
        }
    }
    for (int colour = 0; colour < Vel::kAnalysisColourCount; ++colour)
        EXPECT_GT(firsts[size_t(colour)], 5) << "colour " << colour << " as the first ink";
}

} // namespace
