// The table of the sixteen tests.
#include "game/core/TestDefs.h"

namespace Vel {

namespace {

// Row i must carry id i, and TestOf must rebuild that id from the row's category and number.
constexpr bool RowsAreInTestIdOrder()
{
    for (int i = 0; i < kTestCount; ++i) {
        const TestDef& d = kTests[size_t(i)];
        if (static_cast<int>(d.id) != i || TestOf(d.category, d.number) != d.id)
            return false;
    }
    return true;
}

// A row out of order or mislabelled stops the build.
static_assert(RowsAreInTestIdOrder(), "kTests must list the tests in TestId order");

} // namespace

std::string_view CategoryStem(Category category)
{
    constexpr std::string_view kStems[kCategoryCount] = {"LANGUAGE", "MEMORY", "MATH", "ANALYSIS"};
    // Indexed by the category's value, 0..3, in enum order.
    return kStems[static_cast<int>(category)];
}

} // namespace Vel
