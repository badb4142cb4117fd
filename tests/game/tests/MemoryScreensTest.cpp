// The four MEMORY tests played through the harness: MEMORY1 from its list through the recall
// and the review to the results, MEMORY2 to MEMORY4 through their memorise and question
// screens; the face sheets held only while a test with faces runs; the start-up data check.
#include "tests/support/SessionSteps.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "game/assets/ResourceIds.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/rules/MemoryData.h"
#include "platform/Keys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <set>

namespace {

using QvTest::SessionScenario;
using Vel::BoardState;
using Vel::TestId;

class MemoryScreensTest : public SessionScenario {
protected:
    const Vel::Memory1State& List() { return std::get<Vel::Memory1State>(Data().session.perTest); }
    std::string Item(int i) { return Data().texts.shopping.items[size_t(List().picked[size_t(i)])]; }
    void Submit(const std::string& text)
    {
        Type(text);
        Press(Plat::kKeyReturn);
    }
    std::string Text(const char* key) { return Vel::TextOf(Data().texts, key); }
    void ToRecall()
    {
        Start(TestId::Memory1);
        ClickKey("GB_B_MEMORY1_MEMORIZED");
        Tick();
        ASSERT_EQ(State(), BoardState::Memory1Recall);
    }
};

int g_handOns = 0;
void CountHandOn(Vel::BoardCtx&) { ++g_handOns; }

TEST_F(MemoryScreensTest, Memory1CountsFindsRepeatsAndMissesAndEndsAtTheTwentyFirst)
{
    StartGame();
    Start(TestId::Memory1);
    EXPECT_FALSE(HasButton("GB_B_MENU"));
    EXPECT_EQ(Data().session.timer.FormatTime(), "1:30");
    m_app->m_played.clear();
    ClickKey("GB_B_MEMORY1_MEMORIZED");
    Tick();
    ASSERT_EQ(State(), BoardState::Memory1Recall);
    EXPECT_EQ(Played(Vel::SOUND_BUTTONCLICK), 1);
    EXPECT_EQ(Data().session.timer.FormatTime(), "2:00");
    EXPECT_EQ(OwlText(), Text("OWL_INS_MEMORY1RECAP"));
    EXPECT_TRUE(HasButton("GB_B_MEMORY1_EXIT"));
    EXPECT_TRUE(HasButton("GB_B_MEMORY1_SUBMIT"));
    const Vel::TestSession& s = Data().session;

    Submit(Item(3));
    EXPECT_EQ(s.correct, 1);
    EXPECT_EQ(Played(Vel::SOUND_SUCCESS), 1);
    EXPECT_EQ(s.mark.m_cel, 0);
    EXPECT_EQ(s.mark.m_x, 72);
    EXPECT_EQ(s.mark.m_y, 290); // above the answer field, clear of the typed word
    EXPECT_TRUE(Data().ui.textFields[0].text.empty());
    Tick(10);
    Submit(Item(3)); // nothing waits for the mark
    EXPECT_EQ(s.correct, 1);
    EXPECT_EQ(s.mistakes, 0);
    EXPECT_EQ(OwlText(), Text("GB_B_MEMORY1_ALREADY"));
    EXPECT_EQ(s.mark.m_cel, 1);
    Tick(70);
    Submit("QQQ");
    EXPECT_EQ(s.mistakes, 1);
    EXPECT_EQ(OwlText(), Text("GB_B_MEMORY1_NOTINLIST"));
    EXPECT_EQ(Played(Vel::SOUND_FAILURE), 2);
    Tick(70);
    Submit(Item(0)); // a find after a miss repeats the recap
    EXPECT_EQ(OwlText(), Text("OWL_INS_MEMORY1RECAP"));

    for (int i = 1; i < Vel::kMemory1ItemCount; ++i) {
        if (i == 3)
            continue;
        ASSERT_EQ(State(), BoardState::Memory1Recall) << i;
        Submit(Item(i));
    }
    // The twenty-first find ends the recall at once, with time left.
    EXPECT_EQ(State(), BoardState::Memory1Review);
    EXPECT_EQ(s.correct, 21);
    EXPECT_EQ(s.mistakes, 1);
    EXPECT_GT(s.timer.m_secondsLeft, 60);
}

TEST_F(MemoryScreensTest, Memory1ReviewLightsOnlyTheFoundItemsAndLeavesNoKeyBehind)
{
    StartGame();
    ToRecall();
    for (int i : {2, 5, 17}) {
        Submit(Item(i));
        Tick(5);
    }
    Type("HALF TYPED");
    ClickKey("GB_B_MEMORY1_EXIT");
    ASSERT_EQ(State(), BoardState::Memory1Review);
    EXPECT_EQ(Data().ui.textFieldCount, 0);
    EXPECT_FALSE(HasButton("GB_B_MEMORY1_SUBMIT"));

    m_app->m_played.clear();
    std::vector<int> litAt;
    int lit = int(std::count(List().shown.begin(), List().shown.end(), true));
    ASSERT_EQ(lit, 0);
    for (int t = 0; t < 100; ++t) {
        Tick();
        const int now = int(std::count(List().shown.begin(), List().shown.end(), true));
        if (now != lit)
            litAt.push_back(Data().updateCount);
        lit = now;
    }
    EXPECT_EQ(lit, 3);
    EXPECT_EQ(List().shown, List().found);
    EXPECT_EQ(Played(Vel::SOUND_BEEP2), 3);
    ASSERT_EQ(litAt.size(), 3u);
    EXPECT_EQ(litAt[1] - litAt[0], 9);
    EXPECT_EQ(litAt[2] - litAt[1], 9);

    // Keys pressed here are not kept for the next screen that reads them.
    Press(Plat::kKeyReturn);
    Press(Plat::kKeyEscape);
    EXPECT_FALSE(Data().ui.in.enterPressed);
    EXPECT_FALSE(Data().ui.in.escapePressed);
    EXPECT_EQ(State(), BoardState::Memory1Review);

    ClickKey("GB_B_MEMORY1_CONTINUE");
    Tick();
    EXPECT_EQ(State(), BoardState::Results);
    EXPECT_EQ(Data().session.current, TestId::Memory1);
    EXPECT_EQ(Data().session.correct, 3);
    EXPECT_EQ(Data().session.mistakes, 0);
}

// Relative luminance of an sRGB pixel, and the contrast of two, as the accessibility rules reckon
// them: readable text needs 4.5 to 1.
double Luminance(uint32_t argb)
{
    const auto linear = [](uint32_t c) {
        const double v = double(c & 0xFFu) / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(argb >> 16) + 0.7152 * linear(argb >> 8) + 0.0722 * linear(argb);
}

double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The review's list, measured on the screen: each column's words stand centred in their third
// of the screen, and a found item's colour reads against the sky behind every one of its pixels.
TEST_F(MemoryScreensTest, Memory1ReviewListStandsBalancedAndItsFoundItemsRead)
{
    StartGame();
    ToRecall();
    Submit(Item(4));
    ClickKey("GB_B_MEMORY1_EXIT");
    ASSERT_EQ(State(), BoardState::Memory1Review);
    Tick(40);
    auto& list = std::get<Vel::Memory1State>(D().session.perTest);
    const auto screen = [&] {
        Tick();
        const Vel::MemoryImage& image = *m_app->GetScreenImage();
        std::vector<uint32_t> out(image.GetBits(), image.GetBits() + 800 * 600);
        for (uint32_t& p : out)
            p &= 0xFFFFFFu;
        return out;
    };
    const auto picked = list.picked;
    list.shown.fill(false);
    const std::vector<uint32_t> black = screen();
    list.shown.fill(true);
    const std::vector<uint32_t> lit = screen();
    list.picked.fill(-1); // no item drawn: the sky alone
    const std::vector<uint32_t> sky = screen();
    list.picked = picked;

    // Where the words are, and the one colour their strokes are filled with.
    std::map<uint32_t, int> colours;
    std::array<int, 3> left{800, 800, 800}, right{-1, -1, -1};
    for (int y = 72; y < 540; ++y)
        for (int x = 0; x < 800; ++x) {
            const size_t i = size_t(y) * 800 + size_t(x);
            if (lit[i] == sky[i])
                continue;
            ++colours[lit[i]];
            const size_t third = size_t(x * 3 / 800);
            left[third] = std::min(left[third], x);
            right[third] = std::max(right[third], x);
        }
    for (size_t c = 0; c < 3; ++c) {
        const int middle = int(800 * (2 * c + 1) / 6);
        EXPECT_NEAR((left[c] + right[c]) / 2.0, middle, 3.0) << "column " << c << ": " << left[c] << ".." << right[c];
    }
    ASSERT_FALSE(colours.empty());
    const uint32_t ink = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                         })->first;
    EXPECT_NE(ink, 0u) << "a found item is told from the black of the others";
    EXPECT_GT((ink >> 8) & 0xFFu, std::max((ink >> 16) & 0xFFu, ink & 0xFFu)) << std::hex << ink << " is green";
    double least = 100;
    for (size_t i = 0; i < lit.size(); ++i)
        if (lit[i] == ink && sky[i] != ink)
            least = std::min(least, Contrast(ink, sky[i]));
    EXPECT_GE(least, 4.5) << std::hex << ink;
    EXPECT_TRUE(black != lit);
}

// Learning ends on its own clock into the recall; the recall's time's up leads to the review,
// whose continue hands the test to the exam once, however often it is clicked.
TEST_F(MemoryScreensTest, Memory1ClocksLeadThroughTheReviewToTheExamOnce)
{
    StartGame();
    auto& nav = const_cast<Vel::Navigation&>(Ctx().nav);
    const auto examStep = nav.nextExamStep;
    nav.nextExamStep = &CountHandOn;
    g_handOns = 0;
    Start(TestId::Memory1);
    D().exam.dailyExamMode = true;
    LastSecondNext();
    Tick();
    ASSERT_EQ(State(), BoardState::Memory1Recall);
    EXPECT_EQ(Data().session.timer.m_secondsLeft, 120);
    Submit(Item(1));
    LastSecondNext();
    Tick();
    ASSERT_EQ(State(), BoardState::TimesUp);
    Tick(301);
    ASSERT_EQ(State(), BoardState::Memory1Review);
    EXPECT_EQ(g_handOns, 0);
    ClickKey("GB_B_MEMORY1_CONTINUE");
    Tick();
    ClickKey("GB_B_MEMORY1_CONTINUE");
    Tick();
    EXPECT_EQ(g_handOns, 1);
    EXPECT_EQ(Data().session.correct, 1);
    nav.nextExamStep = examStep;
}

TEST_F(MemoryScreensTest, Memory2AsksTheNamesOfTheFacesShownAndGrows)
{
    StartGame();
    EXPECT_EQ(Vel::IMAGE_HEAD_FACES_WHITE, nullptr); // not decoded for the menus
    Start(TestId::Memory2);
    EXPECT_NE(Vel::IMAGE_HEAD_FACES_WHITE, nullptr);
    EXPECT_NE(Vel::IMAGE_HEAD_MOUTHS, nullptr);
    const Vel::TestSession& s = Data().session;
    const auto& m = std::get<Vel::Memory2State>(s.perTest);
    for (int round = 0; round < 6; ++round) {
        ASSERT_EQ(State(), BoardState::Memory2Memorize) << round;
        std::set<std::string> names;
        for (const Vel::Person& p : m.persons)
            names.insert(p.fullName);
        EXPECT_EQ(names.size(), 6u);
        m_app->m_played.clear();
        ClickKey("GB_B_MEMORY2_DONE");
        Tick();
        ASSERT_EQ(State(), BoardState::Memory2Recall);
        EXPECT_EQ(Played(Vel::SOUND_BUTTONCLICK), 1);
        ASSERT_EQ(s.zoneCount, 4);
        std::set<std::string> shown;
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(s.zones[size_t(j)].left, 144);
            shown.insert(s.zones[size_t(j)].text);
        }
        EXPECT_EQ(shown.size(), 4u);
        EXPECT_LT(s.numericAnswer, m.personCount);
        EXPECT_EQ(s.zones[size_t(s.correctZone)].text, m.persons[size_t(s.numericAnswer)].fullName);
        if (m.personCount == 1) { // the three before the one shown do not exist: persons 0..3
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(shown.count(m.persons[size_t(p)].fullName), 1u);
        }
        ClickZone(round == 5 ? WrongZone() : s.correctZone);
        EXPECT_EQ(s.mark.m_answered, Vel::ZoneFrame(s.zones[size_t(round == 5 ? WrongZone() : s.correctZone)]));
        Tick(70);
    }
    EXPECT_EQ(s.correct, 5);
    EXPECT_EQ(s.mistakes, 1);
    EXPECT_EQ(m.personCount, 2); // the fifth right answer added one; the wrong one nothing

    LastSecondNext();
    Tick();
    ASSERT_EQ(State(), BoardState::TimesUp);
    EXPECT_EQ(Vel::IMAGE_HEAD_FACES_WHITE, nullptr); // freed as the test ends
    Tick(301);
    EXPECT_EQ(State(), BoardState::Results);
}

// The tallest hair reaches the face box's top row and every shirt its bottom row: whatever the
// face, the header above it and the four names below it look as they do without it.
TEST_F(MemoryScreensTest, Memory2AskedFaceStaysBetweenTheHeaderAndTheNames)
{
    StartGame();
    Start(TestId::Memory2);
    ClickKey("GB_B_MEMORY2_DONE");
    Tick();
    ASSERT_EQ(State(), BoardState::Memory2Recall);
    const Vel::TestSession& s = Data().session;
    const int asked = s.numericAnswer;
    ASSERT_GE(asked, 0);
    // The header's bar and its shadow across the width the face could take, and the names.
    struct Area {
        int left, top, right, bottom;
    };
    std::vector<Area> areas = {{200, 0, 600, 72}};
    for (int j = 0; j < s.zoneCount; ++j) {
        const Vel::AnswerZone& z = s.zones[size_t(j)];
        areas.push_back({z.left, z.top, z.right, z.bottom});
    }
    const auto pixels = [&] {
        const Vel::MemoryImage& screen = *m_app->GetScreenImage();
        std::vector<uint32_t> out;
        for (const Area& a : areas)
            for (int y = a.top; y < a.bottom; ++y)
                for (int x = a.left; x < a.right; ++x)
                    out.push_back(screen.GetBits()[size_t(y) * 800 + size_t(x)]);
        return out;
    };
    D().session.numericAnswer = -1; // no face asked: nothing drawn there
    Tick();
    const std::vector<uint32_t> without = pixels();
    D().session.numericAnswer = asked;
    Vel::Person& person = std::get<Vel::Memory2State>(D().session.perTest).persons[size_t(asked)];
    const auto expectClear = [&](const char* what, int cel) {
        Tick();
        EXPECT_TRUE(pixels() == without) << what << " " << cel;
    };
    for (int face = 0; face < Vel::kFaceCelCount; ++face) {
        person.faceCel = face;
        expectClear("face", face);
    }
    for (int hair = 0; hair < 20; ++hair) {
        person.hairCel = hair;
        expectClear("hair", hair);
    }
}

// Two rows of faces with their names fill the memorise screen: whatever the hair or face, no face
// paints into the header (its bar and shadow, the clock beside it) or into any name.
TEST_F(MemoryScreensTest, Memory2FacesToLearnStayClearOfTheHeaderAndTheNames)
{
    StartGame();
    Start(TestId::Memory2);
    ASSERT_EQ(State(), BoardState::Memory2Memorize);
    auto& m = std::get<Vel::Memory2State>(D().session.perTest);
    Vel::Font* nameFont = Vel::FontOf(Vel::TextFont::Menu3);
    ASSERT_NE(nameFont, nullptr);
    struct Area {
        int left, top, right, bottom;
    };
    // The clock stands still, so that only the faces may change the screen.
    const auto draw = [&] {
        D().session.lastSecondTick = Data().updateCount;
        Tick();
    };
    for (int count : {4, 5, 6}) {
        m.personCount = count;
        ASSERT_TRUE(Vel::NewMemory2Screen(m, Data().texts.names).ok);
        std::vector<Area> areas = {{0, 0, 800, 72}};
        for (int i = 0; i < count; ++i) {
            const Vel::Person& p = m.persons[size_t(i)];
            const int half = nameFont->StringWidth(p.fullName) / 2 + 2;
            const int baseline = p.y + 230;
            areas.push_back({p.x + 85 - half, baseline - nameFont->GetAscent(), p.x + 85 + half,
                             baseline + nameFont->GetDescent()});
        }
        const auto pixels = [&] {
            const Vel::MemoryImage& screen = *m_app->GetScreenImage();
            std::vector<uint32_t> out;
            for (const Area& a : areas)
                for (int y = std::max(a.top, 0); y < std::min(a.bottom, 600); ++y)
                    for (int x = std::max(a.left, 0); x < std::min(a.right, 800); ++x)
                        out.push_back(screen.GetBits()[size_t(y) * 800 + size_t(x)]);
            return out;
        };
        const auto setAll = [&](int face, int hair, int parts) {
            for (int i = 0; i < count; ++i) {
                Vel::Person& p = m.persons[size_t(i)];
                p.faceCel = face;
                p.hairCel = hair;
                p.eyesCel = p.noseCel = p.mouthCel = parts;
            }
        };
        const auto screen = [&] {
            const Vel::MemoryImage& image = *m_app->GetScreenImage();
            return std::vector<uint32_t>(image.GetBits(), image.GetBits() + 800 * 600);
        };
        setAll(-1, -1, -1); // cels out of the sheets: the names alone
        draw();
        const std::vector<uint32_t> namesAlone = pixels();
        const std::vector<uint32_t> noFaces = screen();
        for (int face = 0; face < Vel::kFaceCelCount; ++face) {
            setAll(face, 0, 0);
            draw();
            EXPECT_TRUE(pixels() == namesAlone) << count << " persons, face " << face;
        }
        for (int hair = 0; hair < 20; ++hair) {
            setAll(0, hair, 0);
            draw();
            EXPECT_TRUE(pixels() == namesAlone) << count << " persons, hair " << hair;
        }
        EXPECT_TRUE(screen() != noFaces) << "the faces are drawn";
    }
}

TEST_F(MemoryScreensTest, FaceSheetsStayOverTheGameMenuAndGoWhenTheTestIsLeft)
{
    StartGame();
    Start(TestId::Memory2);
    Press(Plat::kKeyEscape);
    ASSERT_EQ(State(), BoardState::GameMenu);
    EXPECT_NE(Vel::IMAGE_HEAD_FACES_TAN, nullptr);
    EXPECT_EQ(Vel::IMAGE_HEAD_FACES_TAN_SMALL, nullptr) << "no crowd in this test: the small faces stay out";
    ClickKey("GM_B_MAINMENU");
    ClickKey("DLG_B_YES");
    Tick();
    ASSERT_EQ(State(), BoardState::MainMenu);
    EXPECT_EQ(Vel::IMAGE_HEAD_FACES_TAN, nullptr);
    Start(TestId::Math1); // a test without faces does not bring them back
    EXPECT_EQ(Vel::IMAGE_HEAD_FACES_TAN, nullptr);
    Start(TestId::Analysis2); // the face to find, large, and the crowd, small
    EXPECT_NE(Vel::IMAGE_HEAD_FACES_TAN, nullptr);
    EXPECT_NE(Vel::IMAGE_HEAD_FACES_TAN_SMALL, nullptr);
}

TEST_F(MemoryScreensTest, Memory3ShowsTheNumberThenFourLookAlikes)
{
    StartGame();
    Start(TestId::Memory3);
    const Vel::TestSession& s = Data().session;
    const auto& m = std::get<Vel::Memory3State>(s.perTest);
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(State(), BoardState::Memory3Memorize);
        EXPECT_TRUE(std::regex_match(s.questionText, std::regex("[0-8]{2}-[0-8]{4}"))) << s.questionText;
        m_app->m_played.clear();
        ClickKey("GB_B_MEMORY3_DONE");
        Tick();
        ASSERT_EQ(State(), BoardState::Memory3Recall);
        EXPECT_EQ(Played(Vel::SOUND_BUTTONCLICK), 0);
        std::set<std::string> boxes;
        for (int j = 0; j < 4; ++j)
            boxes.insert(s.zones[size_t(j)].text);
        EXPECT_EQ(boxes.size(), 4u);
        EXPECT_EQ(s.zones[size_t(s.correctZone)].text, m.number);
        ClickZone(s.correctZone);
        Tick(70);
    }
    ASSERT_EQ(State(), BoardState::Memory3Memorize);
    EXPECT_TRUE(std::regex_match(s.questionText, std::regex("[0-8]{3}-[0-8]{4}"))) << s.questionText;
    EXPECT_EQ(s.correct, 5);
}

TEST_F(MemoryScreensTest, Memory4AsksThreeQuestionsAboutTheCardsShown)
{
    StartGame();
    Start(TestId::Memory4);
    const Vel::TestSession& s = Data().session;
    const auto& m = std::get<Vel::Memory4State>(s.perTest);
    std::set<std::string> queries;
    for (int q = 1; q <= 8; ++q)
        queries.insert(Text(("MEMORY4_QUERY" + std::to_string(q)).c_str()));
    for (int grid = 0; grid < 2; ++grid) {
        ASSERT_EQ(State(), BoardState::Memory4Memorize);
        EXPECT_EQ(m.dealtCount, 3);
        ClickKey("GB_B_MEMORY4_DONE");
        Tick();
        ASSERT_EQ(State(), BoardState::Memory4Query);
        EXPECT_EQ(OwlText(), Text("OWL_INS_MEMORY4RECAP"));
        std::set<std::string> asked;
        for (int q = 0; q < 3; ++q) {
            ASSERT_EQ(State(), BoardState::Memory4Query) << grid << " " << q;
            EXPECT_EQ(queries.count(s.questionText), 1u) << s.questionText;
            asked.insert(s.questionText);
            EXPECT_GT(s.numericAnswer, 0);
            EXPECT_LE(s.numericAnswer, 3);
            EXPECT_EQ(s.zones[size_t(s.correctZone)].text, std::to_string(s.numericAnswer));
            EXPECT_EQ(s.zones[0].left, 205);
            ClickZone(grid == 0 && q == 0 ? WrongZone() : s.correctZone);
            Tick(70);
        }
        EXPECT_EQ(asked.size(), 3u);
    }
    EXPECT_EQ(s.correct, 5);
    EXPECT_EQ(s.mistakes, 1);
}

// The data the memory tests draw from is checked at start-up: too few different items or full
// names are refused with the file named.
TEST(MemoryDataTest, ListsTooShortForTheTestsAreRefused)
{
    const auto shopping = [](int distinct, int copies) {
        Vel::ShoppingList list;
        for (int i = 0; i < distinct; ++i)
            for (int c = 0; c < copies; ++c)
                list.items[size_t(list.count++)] = "ITEM" + std::to_string(i);
        list.items[size_t(list.count++)] = ""; // an empty line counts as no item
        return list;
    };
    // Two first names (one in each group) by `surnames` different surnames.
    const auto names = [](int surnames) {
        Vel::NameLists n;
        n.groupA.fill("ANN");
        n.groupB.fill("BOB");
        for (int i = 0; i < Vel::kSurnameCount; ++i)
            n.surnames[size_t(i)] = "S" + std::to_string(i % surnames);
        return n;
    };
    const struct {
        int items, copies, surnames;
        bool ok;
        const char* file;
    } cases[] = {
        {21, 1, 35, true, ""},          {21, 3, 35, true, ""},           {20, 3, 35, false, "shop.txt"},
        {21, 1, 34, false, "names.txt"}, {0, 1, 60, false, "shop.txt"},
    };
    ASSERT_EQ(Vel::FullNamesNeeded(), 70);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.surnames) + " surnames");
        const Vel::DataLoadResult r = Vel::CheckMemoryLists(shopping(c.items, c.copies), "shop.txt", names(c.surnames),
                                                            "names.txt");
        EXPECT_EQ(r.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(r.error.rfind(c.file, 0), 0u) << r.error;
        }
    }
}

} // namespace
