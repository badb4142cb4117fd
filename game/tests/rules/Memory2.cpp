// MEMORY2's persons, positions, name options and growth.
#include "game/tests/rules/Memory2.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Vel {
namespace {

// The cels a person of kind 0 or kind 1 may get, in the order the draws index them.
constexpr std::array<int, 14> kHairKind0 = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 16};
constexpr std::array<int, 8> kHairKind1 = {2, 6, 13, 14, 15, 17, 18, 19};
constexpr std::array<int, 18> kEyesKind0 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};
constexpr std::array<int, 8> kEyesKind1 = {0, 3, 9, 10, 11, 16, 17, 18};
constexpr std::array<int, 16> kMouthKind0 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 18};
constexpr std::array<int, 3> kMouthKind1 = {12, 14, 17};

template <size_t N>
int DrawFrom(const std::array<int, N>& set, const RandSource& draw)
{
    return set[size_t(draw() % int(N))];
}

// Persons 0..5 for each count, as rows of the memorise screen. A face box is 210 rows high and
// its name's baseline 230 below its top (the screen draws it there). Two rows of faces fill the
// room between the header, whose bar and shadow end at y 71, and the buttons at y 548: the top
// row starts below the shadow, since the tallest hair fills the box's top row, and the bottom
// row starts below the top row's names, its names ending above the buttons.
constexpr std::array<PersonPosition, 21> kPositions = {{
    {315, 155},                                                     // 1
    {150, 147}, {450, 147},                                         // 2
    {50, 147}, {315, 147}, {580, 147},                              // 3
    {150, 72}, {480, 72}, {150, 308}, {480, 308},                   // 4
    {50, 72}, {580, 72}, {315, 190}, {50, 308}, {580, 308},         // 5
    {50, 72}, {315, 72}, {580, 72}, {50, 308}, {315, 308}, {580, 308}, // 6
}};

const std::array<std::string, kFirstNamesPerGroup>& FirstNames(const NameLists& names, int kind)
{
    return kind == 1 ? names.groupB : names.groupA;
}

std::string FullName(const std::string& first, const std::string& surname) { return first + " " + surname; }

// Whether the lists can give `needed` different full names (stops counting once they can).
bool HasFullNames(const NameLists& names, int needed, int& counted)
{
    std::unordered_set<std::string> distinct;
    for (int kind = 0; kind < 2; ++kind) {
        for (const std::string& first : FirstNames(names, kind)) {
            for (const std::string& surname : names.surnames) {
                distinct.insert(FullName(first, surname));
                if (int(distinct.size()) >= needed) {
                    counted = int(distinct.size());
                    return true;
                }
            }
        }
    }
    counted = int(distinct.size());
    return false;
}

template <typename Taken>
std::optional<std::string> FirstFreeName(const NameLists& names, int kind, const Taken& taken)
{
    for (const std::string& first : FirstNames(names, kind)) {
        for (const std::string& surname : names.surnames) {
            std::string name = FullName(first, surname);
            if (!taken(name))
                return name;
        }
    }
    return std::nullopt;
}

} // namespace

MemoryDrawResult MakePersons(std::span<Person> persons, const NameLists& names, const RandSource& draw)
{
    MemoryDrawResult result;
    int counted = 0;
    if (!HasFullNames(names, int(persons.size()), counted)) {
        result.ok = false;
        result.error = "the name lists give " + std::to_string(counted) + " different full names, "
            + std::to_string(persons.size()) + " needed";
        return result;
    }

    std::vector<Person> made(persons.begin(), persons.end());
    const auto taken = [&](const std::string& name, size_t i) {
        return std::any_of(made.begin(), made.begin() + std::ptrdiff_t(i),
                           [&](const Person& earlier) { return earlier.fullName == name; });
    };
    for (size_t i = 0; i < made.size(); ++i) {
        Person& p = made[i];
        p.kind = draw() % 3 == 1 ? 1 : 0;
        int tries = 0;
        do {
            const std::string& first = FirstNames(names, p.kind)[size_t(draw() % kFirstNamesPerGroup)];
            p.fullName = FullName(first, names.surnames[size_t(draw() % kSurnameCount)]);
        } while (taken(p.fullName, i) && ++tries < kMaxRedraws);
        // Out of tries: the first free name, in the person's own group first; the count check
        // above says the lists hold one. Taking it from the other group changes the kind, so
        // the face parts still match the name.
        for (int pass = 0; pass < 2 && taken(p.fullName, i); ++pass) {
            const int kind = pass == 0 ? p.kind : 1 - p.kind;
            if (std::optional<std::string> name = FirstFreeName(names, kind, [&](const std::string& n) { return taken(n, i); })) {
                p.fullName = std::move(*name);
                p.kind = kind;
            }
        }
        p.skin = draw() % kSkinCount;
        p.faceCel = draw() % kFaceCelCount;
        p.noseCel = draw() % kNoseCelCount;
        p.hairCel = p.kind == 1 ? DrawFrom(kHairKind1, draw) : DrawFrom(kHairKind0, draw);
        p.eyesCel = p.kind == 1 ? DrawFrom(kEyesKind1, draw) : DrawFrom(kEyesKind0, draw);
        p.mouthCel = p.kind == 1 ? DrawFrom(kMouthKind1, draw) : DrawFrom(kMouthKind0, draw);
        p.hairColour = p.skin == kDarkSkin ? kDarkHair : draw() % kHairColourCount;
    }
    std::copy(made.begin(), made.end(), persons.begin());
    return result;
}

std::span<const PersonPosition> Memory2Positions(int personCount)
{
    const int n = std::clamp(personCount, 1, kMemory2MaxPersons);
    const int first = n * (n - 1) / 2; // rows 1..n-1 come before, one position more each
    return std::span<const PersonPosition>(kPositions).subspan(size_t(first), size_t(n));
}

MemoryDrawResult NewMemory2Screen(Memory2State& state, const NameLists& names, const RandSource& draw)
{
    std::array<Person, kMemory2MaxPersons> persons{};
    const MemoryDrawResult result = MakePersons(persons, names, draw);
    if (!result.ok)
        return result;
    const std::span<const PersonPosition> places = Memory2Positions(state.personCount);
    for (size_t i = 0; i < places.size(); ++i) {
        persons[i].x = places[i].x;
        persons[i].y = places[i].y;
    }
    state.persons = std::move(persons);
    return result;
}

Memory2Question NextMemory2Question(const Memory2State& state, const RandSource& draw)
{
    Memory2Question q;
    q.asked = draw() % std::clamp(state.personCount, 1, kMemory2MaxPersons);
    const int first = q.asked >= 3 ? q.asked - 3 : 0;
    for (int j = 0; j < kChoiceCount; ++j)
        q.options[size_t(j)] = first + j;
    for (int p = 0; p < kChoiceCount; ++p)
        std::swap(q.options[size_t(draw() % kChoiceCount)], q.options[size_t(p)]);
    q.correctZone = int(std::find(q.options.begin(), q.options.end(), q.asked) - q.options.begin());
    return q;
}

void ScoreMemory2(Memory2State& state, bool right)
{
    if (!right)
        return;
    if (++state.streak >= kMemory2RightAnswersPerPerson) {
        state.streak = 0;
        state.personCount = std::min(state.personCount + 1, kMemory2MaxPersons);
    }
}

} // namespace Vel
