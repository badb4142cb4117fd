// The four word tests played through the harness, from the language plan to the results, and the
// start-up check of the lists they draw from.
#include "tests/game/tests/rules/LanguageTestLists.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/SessionSteps.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/core/ColourVision.h"
#include "game/core/ErrorLog.h"
#include "game/core/PickBadge.h"
#include "game/tests/AnswerZones.h"
#include "game/tests/LanguageSteps.h"
#include "platform/Keys.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace {

using QvTest::SessionScenario;
using Vel::BoardState;
using Vel::TestId;

class LanguageScreensTest : public SessionScenario {
protected:
    std::string Text(std::string_view key)
    {
        return Data().texts.table.entries[size_t(Vel::Lookup(Data().texts.table, key))].text;
    }
    // The plan's test button, its rules (shown on a first play), their start button, the count-down.
    void PlayFromThePlan(TestId t, const std::string& planKey)
    {
        Vel::CurrentPlayer(D()).testAccess[size_t(t)].locked = 0;
        OpenPlan(Vel::Category::Language);
        ASSERT_EQ(State(), BoardState::PlanLanguage);
        ClickKey(planKey);
        ASSERT_EQ(State(), BoardState::Instructions);
        ClickKey("IS_B_STARTTEST");
        ASSERT_EQ(State(), BoardState::ReadySetGo);
        for (int i = 0; i < 400 && State() == BoardState::ReadySetGo; ++i)
            Tick();
        ASSERT_EQ(State(), Vel::DefOf(t).firstState);
        m_app->m_played.clear();
    }
    // Time runs out now; the pause; the results of this run.
    void ToTheResults(BoardState playing)
    {
        LastSecondNext();
        Tick();
        ASSERT_EQ(State(), BoardState::TimesUp);
        Tick(301);
        ASSERT_EQ(State(), BoardState::Results);
        EXPECT_NE(State(), playing);
    }
    void Submit(const std::string& word)
    {
        if (!word.empty())
            Type(word);
        Press(Plat::kKeyReturn);
    }
    std::string Field() const { return Data().ui.textFields[0].text; }
    const Vel::TickClass& Mark() const { return Data().session.mark; }
    template <typename T>
    const T& Own() const
    {
        return std::get<T>(Data().session.perTest);
    }
};

TEST_F(LanguageScreensTest, Language1ChecksTheWordSkipsAndGoesOnWhileTheMarkFades)
{
    StartGame();
    PlayFromThePlan(TestId::Language1, "PLAN_B_LANGUAGE1");
    const Vel::Dictionary& dictionary = Data().texts.dictionary;
    EXPECT_EQ(OwlText(), Text("OWL_INS_LANGUAGE1RECAP"));
    const Vel::LetterPair opening = Own<Vel::Language1State>().letters;
    ASSERT_TRUE(Vel::IsWord(dictionary, Own<Vel::Language1State>().word));
    EXPECT_EQ(Own<Vel::Language1State>().historyCount, 0);

    // Three kinds of mistake; none of them changes the letters.
    const std::string nonWord = std::string(1, opening.start) + "QXQX" + opening.end;
    ASSERT_FALSE(Vel::IsWord(dictionary, nonWord));
    const std::string wrongStart = std::string(1, opening.start == 'Z' ? 'Y' : 'Z') + "ZZZ" + opening.end;
    const struct {
        std::string typed;
        const char* owlKey;
    } mistakes[] = {{"abc", "GB_T_LANGUAGE1_MUSTBE5CHARS"},
                    {nonWord, "GB_T_LANGUAGE1_NOTAWORD"},
                    {wrongStart, "GB_T_LANGUAGE1_NOTVALID"}};
    int made = 0;
    for (const auto& m : mistakes) {
        SCOPED_TRACE(m.typed);
        Submit(m.typed);
        EXPECT_EQ(Data().session.mistakes, ++made);
        EXPECT_EQ(OwlText(), Text(m.owlKey));
        EXPECT_EQ(Own<Vel::Language1State>().letters, opening);
        EXPECT_EQ(Field(), "");
        EXPECT_EQ(Mark().m_cel, 1);
        // At the field's start, clear of the letters typed meanwhile (the field's box starts at
        // y 426, its text at x 72).
        EXPECT_EQ(Mark().m_x, 72);
        EXPECT_LE(Mark().m_y + Vel::IMAGE_TICKS->GetCelHeight(), 426);
    }
    EXPECT_EQ(Played(Vel::SOUND_FAILURE), 3);
    EXPECT_EQ(Data().session.correct, 0);

    // The word the letters came from is right; new letters come and are remembered.
    Submit(Own<Vel::Language1State>().word);
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(Mark().m_cel, 0);
    EXPECT_EQ(Played(Vel::SOUND_SUCCESS), 1);
    EXPECT_EQ(Own<Vel::Language1State>().historyCount, 1);
    // The remark was about the last mistake: the right word and its new letters bring the recap.
    EXPECT_EQ(OwlText(), Text("OWL_INS_LANGUAGE1RECAP"));

    // An empty Enter is a skip: a mistake and new letters. So is SKIP, whatever is typed.
    Submit("");
    EXPECT_EQ(Data().session.mistakes, 4);
    EXPECT_EQ(Own<Vel::Language1State>().historyCount, 2);
    Type("half");
    ClickKey("GB_B_LANGUAGE1_SKIP");
    EXPECT_EQ(Data().session.mistakes, 5);
    EXPECT_EQ(Own<Vel::Language1State>().historyCount, 3);
    EXPECT_EQ(Field(), "");
    ASSERT_NE(Mark().m_phase, Vel::TickClass::kHidden);

    // No waiting for the mark: SUBMIT takes a right word at once.
    Type(Own<Vel::Language1State>().word);
    ClickKey("GB_B_LANGUAGE1_SUBMIT");
    EXPECT_EQ(Data().session.correct, 2);
    EXPECT_EQ(Played(Vel::SOUND_SUCCESS), 2);
    EXPECT_EQ(Played(Vel::SOUND_FAILURE), 5);

    ToTheResults(BoardState::Language1);
    EXPECT_EQ(Data().session.current, TestId::Language1);
    EXPECT_EQ(Data().session.correct, 2);
    EXPECT_EQ(Data().session.mistakes, 5);
}

TEST_F(LanguageScreensTest, Language2RisesALevelAfterSixRightAnswersWhateverTheMistakes)
{
    StartGame();
    PlayFromThePlan(TestId::Language2, "PLAN_B_LANGUAGE2");
    const Vel::SpellingTable& spelling = Data().texts.spelling;
    EXPECT_EQ(OwlText(), Text("OWL_INS_LANGUAGE2RECAP"));
    const auto expectQuestionOfLength = [&](size_t length) {
        const Vel::TestSession& s = Data().session;
        ASSERT_EQ(s.zoneCount, 4);
        ASSERT_EQ(s.zoneLayout, Vel::ZoneLayout::Column);
        std::set<std::string> shown;
        for (int j = 0; j < 4; ++j)
            shown.insert(s.zones[size_t(j)].text);
        EXPECT_EQ(shown.size(), 4u) << "four different spellings";
        EXPECT_EQ(s.zones[size_t(s.correctZone)].text.size(), length);
        // The box called right holds the first spelling of one of the level's entries.
        bool found = false;
        for (const Vel::SpellingEntry& e : spelling.entries)
            found = found || e.spellings[0] == s.zones[size_t(s.correctZone)].text;
        EXPECT_TRUE(found);
    };
    expectQuestionOfLength(7);

    // A wrong answer: a cross on the box, the streak kept at 0.
    const int wrong = WrongZone();
    ClickZone(wrong);
    EXPECT_EQ(Data().session.mistakes, 1);
    EXPECT_EQ(Mark().m_cel, 1);
    EXPECT_EQ(Mark().m_answered, Vel::ZoneFrame(Data().session.zones[size_t(wrong)]));
    ClickZone(Data().session.correctZone); // while the mark fades: dropped
    EXPECT_EQ(Data().session.correct, 0);
    Tick(70);

    for (int right = 1; right <= 6; ++right) {
        SCOPED_TRACE(right);
        expectQuestionOfLength(7);
        ClickZone(Data().session.correctZone);
        EXPECT_EQ(Data().session.correct, right);
        if (right == 3) { // a mistake between right answers leaves the streak as it is
            Tick(70);
            ClickZone(WrongZone());
        }
        Tick(70);
    }
    EXPECT_EQ(Own<Vel::Language2State>().level, 8);
    EXPECT_EQ(Own<Vel::Language2State>().streak, 0);
    expectQuestionOfLength(8);
    EXPECT_EQ(Data().session.mistakes, 2);

    ToTheResults(BoardState::Language2);
    EXPECT_EQ(Data().session.correct, 6);
    EXPECT_EQ(Data().session.mistakes, 2);
}

// The typed tests list the answers they took: a right word (or a found item) joins the list and
// its count; a skip, a refused word, a repeat do not; the next run starts with none.
TEST_F(LanguageScreensTest, TheTypedTestsListTheWordsTakenAndStartEmptyEachRun)
{
    StartGame();
    const Vel::AcceptedWords& accepted = Data().session.accepted;
    const auto listed = [&accepted] {
        std::vector<std::string> words;
        for (int i = 0; i < accepted.Kept(); ++i)
            words.push_back(accepted.Recent(i, accepted.Kept()));
        return words;
    };

    PlayFromThePlan(TestId::Language1, "PLAN_B_LANGUAGE1");
    const std::string first = Own<Vel::Language1State>().word; // its letters come from it
    Submit(first);
    ASSERT_EQ(Data().session.correct, 1);
    ClickKey("GB_B_LANGUAGE1_SKIP");
    Submit("ABC");
    const std::string second = Own<Vel::Language1State>().word;
    Submit(second);
    EXPECT_EQ(accepted.count, 2);
    EXPECT_EQ(listed(), (std::vector<std::string>{first, second}));

    Start(TestId::Language3);
    EXPECT_EQ(accepted.count, 0);
    const Vel::Dictionary& dictionary = Data().texts.dictionary;
    const Vel::Language3Letters letters = Own<Vel::Language3State>().letters;
    std::vector<std::string> words;
    for (int length = 3; length <= 8 && words.size() < 2; ++length) {
        const Vel::LengthRun run = Vel::WordsOfLength(dictionary, length);
        for (int i = run.first; i < run.first + run.count && words.size() < 2; ++i)
            if (Vel::UsesOnlyLetters(Vel::WordAt(dictionary, i), letters))
                words.emplace_back(Vel::WordAt(dictionary, i));
    }
    ASSERT_EQ(words.size(), 2u);
    for (const std::string& w : {words[0], words[0], std::string("QQQQ"), words[1]})
        Submit(w);
    EXPECT_EQ(listed(), words);

    Start(TestId::Memory1);
    EXPECT_EQ(accepted.count, 0);
    ClickKey("GB_B_MEMORY1_MEMORIZED");
    const Vel::Memory1State& list = Own<Vel::Memory1State>();
    const std::string item = Data().texts.shopping.items[size_t(list.picked[3])];
    for (const std::string& typed : {item, std::string("PIANO"), item})
        Submit(typed);
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(listed(), std::vector<std::string>{item});
}

TEST_F(LanguageScreensTest, Language3CountsEachWordOnceAndBringsTheRecapBack)
{
    StartGame();
    PlayFromThePlan(TestId::Language3, "PLAN_B_LANGUAGE3");
    const Vel::Dictionary& dictionary = Data().texts.dictionary;
    const Vel::Language3Letters letters = Own<Vel::Language3State>().letters;
    // The shown line is the eight letters, a space between each two.
    ASSERT_EQ(Data().session.questionText.size(), 15u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Data().session.questionText[size_t(2 * i)], letters[size_t(i)]);
    // Two words the letters make (the three- and four-letter words they came from at least).
    std::vector<std::string> words;
    for (int length = 3; length <= 8 && words.size() < 2; ++length) {
        const Vel::LengthRun run = Vel::WordsOfLength(dictionary, length);
        for (int i = run.first; i < run.first + run.count && words.size() < 2; ++i) {
            if (Vel::UsesOnlyLetters(Vel::WordAt(dictionary, i), letters))
                words.emplace_back(Vel::WordAt(dictionary, i));
        }
    }
    ASSERT_EQ(words.size(), 2u);

    Submit(words[0]);
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(Mark().m_cel, 0);
    EXPECT_EQ(OwlText(), Text("OWL_INS_LANGUAGE3RECAP"));

    // Found before: a cross and the failure sound, but no mistake.
    Submit(words[0]);
    EXPECT_EQ(Data().session.correct, 1);
    EXPECT_EQ(Data().session.mistakes, 0);
    EXPECT_EQ(Mark().m_cel, 1);
    EXPECT_EQ(Played(Vel::SOUND_FAILURE), 1);
    EXPECT_EQ(OwlText(), Text("GB_T_LANGUAGE3_ALREADY"));

    // A space is never one of the letters.
    Submit(words[1].substr(0, 1) + " " + words[1].substr(1));
    EXPECT_EQ(Data().session.mistakes, 1);
    EXPECT_EQ(OwlText(), Text("GB_T_LANGUAGE3_NOTVALID"));
    EXPECT_EQ(Field(), "");

    // The next new word counts and the owl recaps; the letters never change.
    Type(words[1]);
    ClickKey("GB_B_LANGUAGE1_SUBMIT");
    EXPECT_EQ(Data().session.correct, 2);
    EXPECT_EQ(OwlText(), Text("OWL_INS_LANGUAGE3RECAP"));
    EXPECT_EQ(Own<Vel::Language3State>().letters, letters);
    EXPECT_EQ(Own<Vel::Language3State>().foundCount, 2);

    Submit("qqqq"); // leaves a recap pending at time's up
    ASSERT_TRUE(Own<Vel::Language3State>().recapPending);
    ToTheResults(BoardState::Language3);
    EXPECT_EQ(Data().session.correct, 2);
    EXPECT_EQ(Data().session.mistakes, 2);

    // The next run starts with nothing found and no recap pending.
    Start(TestId::Language3);
    EXPECT_EQ(Own<Vel::Language3State>().foundCount, 0);
    EXPECT_FALSE(Own<Vel::Language3State>().recapPending);
}

TEST_F(LanguageScreensTest, Language4GrowsItsSetsAndShowsTheNextOnlyAfterTheTickHasGone)
{
    StartGame();
    PlayFromThePlan(TestId::Language4, "PLAN_B_LANGUAGE4");
    const Vel::Alpha4List& list = Data().texts.alpha4;
    int right = 0, wrong = 0;
    // The boxes' words from the list, clicked in list order.
    const auto inListOrder = [&] {
        const Vel::Language4State& st = Own<Vel::Language4State>();
        for (int p = 0; p < st.setSize; ++p) {
            const int box = st.clickOrder[size_t(p)];
            EXPECT_EQ(Data().session.zones[size_t(box)].text, list.items[size_t(st.listIndex[size_t(box)])]);
            if (p > 0) {
                EXPECT_LT(st.listIndex[size_t(st.clickOrder[size_t(p - 1)])], st.listIndex[size_t(box)]);
            }
        }
    };
    for (const int setSize : {4, 8, 12, 16, 16}) {
        SCOPED_TRACE(setSize);
        ASSERT_EQ(Data().session.zoneCount, setSize);
        ASSERT_EQ(Data().session.zoneLayout, Vel::ZoneLayout::FourColumns);
        inListOrder();
        if (setSize == 4) {
            // Out of order: a cross on the box, nothing done.
            const int box = (Data().session.correctZone + 1) % 4;
            ClickZone(box);
            EXPECT_EQ(Data().session.mistakes, ++wrong);
            EXPECT_EQ(Mark().m_cel, 1);
            EXPECT_EQ(Mark().m_answered, Vel::ZoneFrame(Data().session.zones[size_t(box)]));
            // A right box is done; clicked again it is a mistake.
            const int first = Data().session.correctZone;
            ClickZone(first);
            EXPECT_EQ(Data().session.correct, ++right);
            EXPECT_TRUE(Data().session.zones[size_t(first)].done);
            ClickZone(first);
            EXPECT_EQ(Data().session.mistakes, ++wrong);
        }
        // No waiting within a set.
        while (!Own<Vel::Language4State>().setComplete) {
            ClickZone(Data().session.correctZone);
            ++right;
        }
        EXPECT_EQ(Data().session.correct, right);
        for (int i = 0; i < setSize; ++i)
            EXPECT_TRUE(Data().session.zones[size_t(i)].done);
        // A click while the last tick fades is dropped; the set stays until the tick has gone.
        ClickZone(0);
        EXPECT_EQ(Data().session.correct + Data().session.mistakes, right + wrong);
        int ticks = 1;
        while (Own<Vel::Language4State>().setComplete && ticks < 200) {
            EXPECT_NE(Mark().m_phase, Vel::TickClass::kHidden) << "the next set came before the tick had gone";
            Tick();
            ++ticks;
        }
        EXPECT_GE(ticks, 58);
        EXPECT_EQ(Mark().m_phase, Vel::TickClass::kHidden);
        EXPECT_EQ(Data().session.correct + Data().session.mistakes, right + wrong);
    }
    ASSERT_EQ(Data().session.zoneCount, 16);

    ToTheResults(BoardState::Language4);
    EXPECT_EQ(Data().session.correct, 4 + 8 + 12 + 16 + 16);
    EXPECT_EQ(Data().session.mistakes, 2);
}

// A list that fails in the middle of a test (the start-up check keeps this from happening with
// the game's data) leaves nothing to click, logs why, and the clock still runs to the results.
TEST_F(LanguageScreensTest, Language4WithoutWordsForItsNextSetLogsItAndRunsOut)
{
    StartGame();
    Start(TestId::Language4);
    for (int i = 0; i < 4; ++i)
        ClickZone(Data().session.correctZone);
    ASSERT_TRUE(Own<Vel::Language4State>().setComplete);
    D().texts.alpha4.count = 7; // one word short of the next set
    Tick(70);
    EXPECT_EQ(Data().session.zoneCount, 0);
    EXPECT_FALSE(Own<Vel::Language4State>().setComplete);
    std::ifstream log(Vel::ErrorLogPath(), std::ios::binary);
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("alpha4 list has 7 words"), std::string::npos) << logged;
    ClickAt(100, 150); // where a box stood
    EXPECT_EQ(Data().session.correct, 4);
    EXPECT_EQ(Data().session.mistakes, 0);
    ToTheResults(BoardState::Language4);
}

TEST(LanguageListsTest, ListsTooSmallForAWordTestStopTheStartNamingTheFile)
{
    using namespace Vel::testing;
    std::vector<std::string> spellingLines;
    for (int length = 7; length <= 14; ++length)
        for (char c = 'A'; c < 'A' + 7; ++c) {
            const std::string right(size_t(length), c);
            spellingLines.push_back(right + ",1" + right.substr(1) + ",2" + right.substr(1) + ",3" + right.substr(1));
        }
    std::vector<std::string> alpha4Words;
    for (char c = 'A'; c < 'A' + 16; ++c)
        alpha4Words.push_back(std::string(4, c));
    const std::vector<std::string> dictionaryWords = {"ANT", "ACHE", "BASKET"};

    const auto texts = [&](std::vector<std::string> words, int spellingDrop, int alpha4Drop,
                           std::optional<std::vector<std::string>> common = std::nullopt) {
        auto t = std::make_unique<Vel::GameTexts>();
        t->dictionary = *DictionaryOf(words);
        t->common = *DictionaryOf(common.value_or(words));
        auto lines = spellingLines;
        lines.erase(lines.begin(), lines.begin() + spellingDrop); // the first drops come from level 7
        t->spelling = *SpellingTableOf(lines);
        t->alpha4 = *Alpha4Of({alpha4Words.begin(), alpha4Words.end() - alpha4Drop});
        return t;
    };
    EXPECT_TRUE(Vel::CheckLanguageLists(*texts(dictionaryWords, 0, 0)).ok);

    const struct {
        const char* name;
        std::unique_ptr<Vel::GameTexts> texts;
        const char* file;
        const char* lacks;
    } cases[] = {
        {"no six-letter word", texts({"ANT", "ACHE"}, 0, 0), "data/dictionary.txt", "6 letters"},
        {"no three-letter word", texts({"ACHE", "BASKET"}, 0, 0), "data/dictionary.txt", "3 letters"},
        {"no four-letter word", texts({"ANT", "BASKET"}, 0, 0), "data/dictionary.txt", "4 letters"},
        {"no common three-letter word", texts(dictionaryWords, 0, 0, {{"ACHE"}}), "data/common.txt", "3 letters"},
        {"no common four-letter word", texts(dictionaryWords, 0, 0, {{"ANT"}}), "data/common.txt", "4 letters"},
        {"six spellings of 7 letters", texts(dictionaryWords, 1, 0), "data/spelling.txt", "6 entries of 7 letters"},
        {"fifteen four-letter words", texts(dictionaryWords, 0, 1), "data/alpha4.txt", "15 words"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vel::DataLoadResult r = Vel::CheckLanguageLists(*c.texts);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.rfind(c.file, 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.lacks), std::string::npos) << r.error;
    }
}

} // namespace

namespace {

// Every string drawn, where and in what.
using QvTest::DrawnTexts;

Vel::Rgb8 PixelAt(const Vel::MemoryImage& image, int x, int y)
{
    const uint32_t p = image.GetBits()[size_t(y) * size_t(image.GetWidth()) + size_t(x)];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

// A box already picked in ABC ORDER is told apart by more than a tint (3:1 against the open
// boxes and the sky around it) and carries the number of its pick.
TEST_F(LanguageScreensTest, Language4PickedBoxesStandOutAndShowTheOrderOfTheirPicks)
{
    StartGame();
    PlayFromThePlan(TestId::Language4, "PLAN_B_LANGUAGE4");
    ASSERT_EQ(Data().session.zoneCount, 4);
    const Vel::Language4State& state = Own<Vel::Language4State>();
    const std::array<int, 4> order = {state.clickOrder[0], state.clickOrder[1], state.clickOrder[2], state.clickOrder[3]};
    ClickZone(order[0]);
    ClickZone(order[1]);
    ClickAt(400, 450); // the pointer on no box
    Tick(70);          // the tick mark gone
    ASSERT_TRUE(Data().session.zones[size_t(order[1])].done);
    ASSERT_FALSE(Data().session.zones[size_t(order[2])].done);

    const Vel::MemoryImage& screen = *m_app->GetScreenImage();
    // Low on the box's face, left of the middle: below the word, right of the number's disc.
    const auto face = [&](int box) {
        const Vel::AnswerZone& z = Data().session.zones[size_t(box)];
        return PixelAt(screen, z.left + 60, z.top + 70);
    };
    const Vel::AnswerZone& first = Data().session.zones[size_t(order[0])];
    const struct {
        const char* what;
        Vel::Rgb8 colour;
    } around[] = {
        {"an open box", face(order[2])},
        {"another open box", face(order[3])},
        {"the sky below the row", PixelAt(screen, first.left + 60, first.bottom + 30)},
    };
    for (const int picked : {order[0], order[1]})
        for (const auto& a : around)
            EXPECT_GE(Vel::ContrastRatio(face(picked), a.colour), 3.0) << a.what;

    // The numbers: 1 and 2 on the discs of the first and second picks, none on the open boxes.
    DrawnTexts texts;
    m_app->GetWidgetManager()->MarkAllDirty();
    m_app->GetWidgetManager()->DrawScreen();
    const auto onDisc = [&](int box) {
        const Vel::AnswerZone& z = Data().session.zones[size_t(box)];
        std::set<std::string> found; // the frame may be drawn more than once (its digest)
        for (const DrawnTexts::Text& t : texts.drawn)
            if (t.text.find_first_not_of("0123456789") == std::string::npos && t.x >= z.left
                && t.x < z.left + 2 * Vel::kPickDiscX && t.y > z.top && t.y < z.top + 2 * Vel::kPickDiscY)
                found.insert(t.text);
        return found;
    };
    EXPECT_EQ(onDisc(order[0]), std::set<std::string>{"1"});
    EXPECT_EQ(onDisc(order[1]), std::set<std::string>{"2"});
    EXPECT_TRUE(onDisc(order[2]).empty());
    EXPECT_TRUE(onDisc(order[3]).empty());
}

} // namespace
