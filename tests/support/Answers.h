// A player's answers to each of the sixteen tests, read from what the test shows and given
// through its own input: a box clicked, a word typed, a face picked from the crowd, two cells of
// a grid. One step gives one right or one wrong answer from whichever screen of the test stands;
// two more start a test from its rules and let its time run out.
#pragma once

#include "tests/support/SessionSteps.h"

#include "game/records/rules/Grade.h"
#include "game/text/Dictionary.h"
#include "platform/Keys.h"

#include <array>
#include <string>

namespace QvTest {

// How each test takes an answer.
enum class AnswerWay {
    ChoiceBox,       // four boxes, one right
    ChoiceAfterDone, // a memorise screen left by its done button, then four boxes
    OrderedBox,      // the box that comes next in list order; any other is wrong
    LetterWord,      // a word from the start letter to the end letter, typed
    WordFromLetters, // a dictionary word made of the eight letters, typed
    ShoppingItem,    // an item of the learnt list, typed in the recall
    FaceInCrowd,     // the target's face picked from the crowd after its done button
    EqualPair,       // the two cells of a pair of equal pictures
};

struct TestAnswers {
    Vel::TestId test;
    AnswerWay way;
    const char* doneKey; // the button that leaves a memorise screen, where there is one
};

inline constexpr std::array<TestAnswers, Vel::kTestCount> kTestAnswers{{
    {Vel::TestId::Language1, AnswerWay::LetterWord, nullptr},
    {Vel::TestId::Memory1, AnswerWay::ShoppingItem, "GB_B_MEMORY1_MEMORIZED"},
    {Vel::TestId::Math1, AnswerWay::ChoiceBox, nullptr},
    {Vel::TestId::Analysis1, AnswerWay::ChoiceBox, nullptr},
    {Vel::TestId::Language2, AnswerWay::ChoiceBox, nullptr},
    {Vel::TestId::Memory2, AnswerWay::ChoiceAfterDone, "GB_B_MEMORY2_DONE"},
    {Vel::TestId::Math2, AnswerWay::ChoiceBox, nullptr},
    {Vel::TestId::Analysis2, AnswerWay::FaceInCrowd, "GB_B_ANALYSIS2_DONE"},
    {Vel::TestId::Language3, AnswerWay::WordFromLetters, nullptr},
    {Vel::TestId::Memory3, AnswerWay::ChoiceAfterDone, "GB_B_MEMORY3_DONE"},
    {Vel::TestId::Math3, AnswerWay::ChoiceBox, nullptr},
    {Vel::TestId::Analysis3, AnswerWay::EqualPair, nullptr},
    {Vel::TestId::Language4, AnswerWay::OrderedBox, nullptr},
    {Vel::TestId::Memory4, AnswerWay::ChoiceAfterDone, "GB_B_MEMORY4_DONE"},
    {Vel::TestId::Math4, AnswerWay::ChoiceBox, nullptr},
    {Vel::TestId::Analysis4, AnswerWay::ChoiceBox, nullptr},
}};

constexpr bool AnswersFollowTheTestOrder()
{
    for (int t = 0; t < Vel::kTestCount; ++t)
        if (static_cast<int>(kTestAnswers[size_t(t)].test) != t)
            return false;
    return true;
}
static_assert(AnswersFollowTheTestOrder());

// How a player gives input: the mouse (and typing), or keys alone: a button reached with Tab
// and pressed with Enter, a numbered answer by its number key or every box, cell and face walked
// to with the arrows and pressed with Enter.
enum class InputWay { Mouse, NumberKeys, Arrows };

class AnswerScenario : public SessionScenario {
protected:
    InputWay m_input = InputWay::Mouse;

    // A button pressed the player's way.
    void Choose(std::string_view key)
    {
        if (m_input == InputWay::Mouse)
            ClickKey(key);
        else
            PressButton(key);
    }
    // A box, cell or face pressed the player's way (its top-left corner and where a click goes).
    void PickAt(int left, int top, int x, int y)
    {
        if (m_input == InputWay::Mouse) {
            ClickAt(x, y);
            return;
        }
        ArrowTo(left, top);
        Press(Plat::kKeyReturn);
    }
    void PickZone(int i)
    {
        const Vel::AnswerZone& z = Data().session.zones[size_t(i)];
        if (m_input == InputWay::NumberKeys)
            Press(Plat::kKey0 + i + 1);
        else
            PickAt(z.left, z.top, (z.left + z.right) / 2, (z.top + z.bottom) / 2);
    }

    // One answer to the running test. Returns once its mark has gone and the test has taken the
    // end of it, so the next answer meets the next question.
    void Answer(bool right)
    {
        const TestAnswers& how = kTestAnswers[size_t(Data().session.current)];
        ASSERT_TRUE(Vel::IsPlayState(State())) << "no test is played on " << Vel::NameOf(State());
        if (how.doneKey && HasButton(how.doneKey))
            Choose(how.doneKey);
        const int given = Given();
        switch (how.way) {
        case AnswerWay::ChoiceBox:
        case AnswerWay::ChoiceAfterDone:
            PickZone(right ? Data().session.correctZone : WrongZone());
            break;
        case AnswerWay::OrderedBox: {
            // The next in order is no numbered answer: walked to even when numbers are the way.
            const InputWay way = m_input;
            if (m_input == InputWay::NumberKeys)
                m_input = InputWay::Arrows;
            PickZone(right ? Data().session.correctZone : WrongZone());
            m_input = way;
            break;
        }
        case AnswerWay::LetterWord:
            Submit(right ? std::get<Vel::Language1State>(Data().session.perTest).word : "ABC");
            break;
        case AnswerWay::WordFromLetters:
            Submit(right ? NewWordFromLetters() : "QQQQ");
            break;
        case AnswerWay::ShoppingItem:
            Submit(right ? ItemNotFound() : "ZZZZZ");
            break;
        case AnswerWay::FaceInCrowd: {
            const auto& crowd = std::get<Vel::Analysis2State>(Data().session.perTest);
            const int person = right ? crowd.target : (crowd.target + 1) % crowd.personCount;
            const Vel::CrowdPerson& p = crowd.persons[size_t(person)];
            PickAt(p.x, p.y, p.x + 43, p.y + 40);
            break;
        }
        case AnswerWay::EqualPair:
            ClickPair(right);
            break;
        }
        ASSERT_EQ(Given(), given + 1) << "the answer was not taken on " << Vel::NameOf(State());
        for (int i = 0; i < 200 && Data().session.mark.m_phase != Vel::TickClass::kHidden; ++i)
            Tick();
        Tick(); // the test takes the mark's end
    }
    void AnswerRight() { Answer(true); }
    void AnswerWrong() { Answer(false); }

    // From the instruction screen's start button through the count-down to the test's first screen.
    void StartFromInstructions()
    {
        ASSERT_EQ(State(), Vel::BoardState::Instructions);
        const Vel::TestId t = Data().session.current;
        Choose("IS_B_STARTTEST");
        ASSERT_EQ(State(), Vel::BoardState::ReadySetGo);
        int ticks = 0;
        for (; ticks < 400 && State() == Vel::BoardState::ReadySetGo; ++ticks)
            Tick();
        ASSERT_EQ(State(), Vel::DefOf(t).firstState);
        EXPECT_GE(ticks, 300) << "ready, set, go: a second each";
    }
    // The clock's last second runs out, the time's-up pause passes, and MEMORY1's review is
    // continued: on the screen the test hands over to.
    void TimeRunsOut()
    {
        LastSecondNext();
        Tick();
        ASSERT_EQ(State(), Vel::BoardState::TimesUp);
        for (int i = 0; i < 400 && State() == Vel::BoardState::TimesUp; ++i)
            Tick();
        if (State() == Vel::BoardState::Memory1Review)
            Choose("GB_B_MEMORY1_CONTINUE");
    }
    // From the choice of a category, the player's way: `t`'s plan, its rules, the test with one
    // right answer and one mistake, and its time run out; ends on its results, graded as the
    // rules grade one right answer and one mistake.
    void PracticeOneRightOneWrong(Vel::TestId t)
    {
        const Vel::TestDef& def = Vel::DefOf(t);
        ASSERT_EQ(State(), Vel::BoardState::PracticeSelect);
        Choose("PS_B_" + std::string(Vel::CategoryStem(def.category)));
        constexpr const char* kPlanPrefix[] = {"PLAN_B_", "PMEM_B_", "PMATH_B_", "PANA_B_"};
        Choose(kPlanPrefix[static_cast<int>(def.category)] + std::string(def.stem));
        ASSERT_EQ(State(), Vel::BoardState::Instructions);
        ASSERT_EQ(Data().session.current, t);
        StartFromInstructions();
        AnswerRight();
        AnswerWrong();
        EXPECT_EQ(Data().session.correct, 1);
        EXPECT_EQ(Data().session.mistakes, 1);
        TimeRunsOut();
        ASSERT_EQ(State(), Vel::BoardState::Results);
        EXPECT_EQ(Data().results.grade, Vel::Grade(static_cast<int>(t), 1, 1));
    }

private:
    int Given() const { return Data().session.correct + Data().session.mistakes; }
    void Submit(const std::string& text)
    {
        Type(text);
        Press(Plat::kKeyReturn);
    }
    std::string NewWordFromLetters() const
    {
        const auto& st = std::get<Vel::Language3State>(Data().session.perTest);
        const Vel::Dictionary& dictionary = Data().texts.dictionary;
        for (int length = 3; length <= 8; ++length) {
            const Vel::LengthRun run = Vel::WordsOfLength(dictionary, length);
            for (int i = run.first; i < run.first + run.count; ++i) {
                const std::string word(Vel::WordAt(dictionary, i));
                bool found = false;
                for (int f = 0; f < st.foundCount && !found; ++f)
                    found = st.found[size_t(f)] == word;
                if (!found && Vel::UsesOnlyLetters(word, st.letters))
                    return word;
            }
        }
        ADD_FAILURE() << "no new word in the letters";
        return "";
    }
    std::string ItemNotFound() const
    {
        const auto& st = std::get<Vel::Memory1State>(Data().session.perTest);
        for (int i = 0; i < Vel::kMemory1ItemCount; ++i)
            if (!st.found[size_t(i)])
                return Data().texts.shopping.items[size_t(st.picked[size_t(i)])];
        ADD_FAILURE() << "every item was found";
        return "";
    }
    // Both cells of a pair not found yet, or two cells in no pair.
    void ClickPair(bool right)
    {
        const auto& grid = std::get<Vel::Analysis3State>(Data().session.perTest);
        const auto cellOf = [&](int slot) {
            const Vel::Analysis3Slot& s = grid.slots[size_t(slot)];
            return s.column < 0 ? -1 : s.row * grid.columns + s.column;
        };
        int first = -1, second = -1;
        if (right) {
            for (int p = 0; p < Vel::kAnalysis3SlotCount / 2 && first < 0; ++p)
                if (cellOf(p) >= 0 && !grid.slots[size_t(p)].found)
                    first = cellOf(p), second = cellOf(p + Vel::kAnalysis3SlotCount / 2);
        } else {
            for (int i = 0; i < grid.cellCount && second < 0; ++i) {
                bool inPair = false;
                for (int s = 0; s < Vel::kAnalysis3SlotCount; ++s)
                    inPair = inPair || cellOf(s) == i;
                if (!inPair && !grid.cells[size_t(i)].selected)
                    (first < 0 ? first : second) = i;
            }
        }
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        for (int cell : {first, second}) {
            const Vel::Analysis3Cell& c = std::get<Vel::Analysis3State>(Data().session.perTest).cells[size_t(cell)];
            PickAt(c.x, c.y, c.x + Vel::kAnalysis3CellSize / 2, c.y + Vel::kAnalysis3CellSize / 2);
        }
    }
};

} // namespace QvTest
