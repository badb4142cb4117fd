// The famous-birthday list: whatever the bytes, every entry kept has a real day and month and
// the table never passes its capacity.
#include "game/text/Birthdays.h"
#include "tests/fuzz/FuzzSupport.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Fuzz::WriteScratch(data, size, "birthdays.txt");
    auto table = std::make_unique<Vel::FamousBirthdays>();
    (void)Vel::LoadFamousBirthdays(*table, path);
    if (table->count < 0 || table->count >= Vel::kBirthdayCapacity)
        __builtin_trap();
    for (int i = 0; i < table->count; ++i) {
        const Vel::FamousBirthday& entry = table->entries[size_t(i)];
        if (entry.day < 1 || entry.day > 31 || entry.month < 0 || entry.month > 11 || entry.year.size() != 4)
            __builtin_trap();
    }
    return 0;
}
