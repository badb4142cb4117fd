#include "platform/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Readying pages only makes them; what is already written there stays, whole pages and the
// partial ones at either end alike, whatever the range's alignment.
TEST(ReadyPagesTest, KeepsWhatTheRangeAlreadyHolds)
{
    for (const size_t offset : {size_t(0), size_t(1), size_t(4093)}) {
        std::vector<uint8_t> bytes(1 << 20);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 7 + 3);
        Plat::ReadyPages(bytes.data() + offset, bytes.size() - offset - 5);
        size_t changed = 0;
        for (size_t i = 0; i < bytes.size(); ++i)
            changed += bytes[i] != uint8_t(i * 7 + 3);
        EXPECT_EQ(changed, 0u) << "offset " << offset;
    }
    Plat::ReadyPages(nullptr, 4096); // nothing to ready: no harm
}

} // namespace
