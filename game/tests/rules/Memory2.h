// MEMORY2's faces and names: persons made from face parts and the name lists, their places on
// the memorise screen, the four name options and the growth of the crowd. Pure: no drawing.
#pragma once

#include "game/tests/rules/Math1.h"
#include "game/tests/rules/Memory1.h"
#include "game/text/WordLists.h"

#include <array>
#include <span>
#include <string>

namespace Vel {

inline constexpr int kMemory2MaxPersons = 6;
inline constexpr int kMemory2RightAnswersPerPerson = 5;
inline constexpr int kSkinCount = 3;
inline constexpr int kHairColourCount = 3;
inline constexpr int kFaceCelCount = 10;
inline constexpr int kNoseCelCount = 16;
// Skin 2 always goes with hair colour 2.
inline constexpr int kDarkSkin = 2;
inline constexpr int kDarkHair = 2;

// One face with its name. Kind 0 takes first names of group A, kind 1 of group B; the kind also
// chooses the sets of hair, eyes and mouth cels. The parts are drawn at (x, y) in the order
// face, hair, eyes, nose, mouth: the face sheet by skin, the hair sheet by hair colour.
struct Person {
    int x = 0;
    int y = 0;
    int kind = 0;
    std::string fullName; // first name, one space, surname
    int skin = 0;         // 0..2
    int hairColour = 0;   // 0..2
    int faceCel = 0;      // 0..9
    int hairCel = 0;
    int eyesCel = 0;
    int noseCel = 0; // 0..15
    int mouthCel = 0;
};

struct PersonPosition {
    int x = 0;
    int y = 0;
};

struct Memory2State {
    int personCount = 1; // shown on the memorise screen, 1..kMemory2MaxPersons
    int streak = 0;      // right answers since the count last grew
    std::array<Person, kMemory2MaxPersons> persons;
    bool lastCorrect = false; // the click's verdict, scored once its mark has faded
};

// Makes the persons in order, each one's full name different from those of the persons before
// it in the span (the name drawn again, kind kept, until it is). The name lists must hold at
// least as many different full names as the span has persons; otherwise an error, no draw,
// and the persons stay as they were. Places are not touched.
MemoryDrawResult MakePersons(std::span<Person> persons, const NameLists& names, const RandSource& draw = Rand);

// Where the faces of a memorise screen with `personCount` persons go (1..6; clamped).
std::span<const PersonPosition> Memory2Positions(int personCount);

// A new memorise screen: six new persons, the first personCount of them placed.
MemoryDrawResult NewMemory2Screen(Memory2State& state, const NameLists& names, const RandSource& draw = Rand);

struct Memory2Question {
    int asked = 0;                            // the person whose face is shown: the answer
    std::array<int, kChoiceCount> options{}; // the person whose full name box j holds
    int correctZone = 0;                      // the box holding the asked person's name
};

// The asked person (Rand() % person count) and four persons as options: the asked one and the
// three before it, or persons 0..3 while it is below 3, shuffled with four swaps.
Memory2Question NextMemory2Question(const Memory2State& state, const RandSource& draw = Rand);

// The after-answer step: the fifth right answer since the last step adds a person, up to six.
// A wrong answer changes nothing.
void ScoreMemory2(Memory2State& state, bool right);

} // namespace Vel
