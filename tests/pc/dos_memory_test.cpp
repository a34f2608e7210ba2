// DOS memory as the program asks for it: what is granted within the free amount, where a frame
// buffer then lies, and the null answer when there is not enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "door/hardware.h"
#include "intro/control/run_intro.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;

constexpr std::uint32_t request = intro::buffer_request_bytes;  // 64,016
// What a frame buffer's block takes with the allocator's header, in whole paragraphs.
constexpr std::uint32_t block_cost = 4002 * 16;

std::uint32_t linear(intro::hw::FarPointer p) {
    return (std::uint32_t{p.segment} << 4) + p.offset;
}

TEST(DosMemory, RequestsWithinTheFreeAmountAreGranted) {
    struct Case {
        std::uint32_t free_bytes;
        std::vector<std::uint32_t> requests;
        std::vector<bool> granted;
    };
    const Case cases[] = {
        {400'000, {request, request}, {true, true}},
        {2 * block_cost, {request, request}, {true, true}},
        {2 * block_cost - 1, {request, request}, {true, false}},
        {block_cost, {request, request}, {true, false}},
        {block_cost - 1, {request, request}, {false, false}},
        {0, {request, request}, {false, false}},
        // A refused request takes nothing: a smaller one after it still fits.
        {block_cost, {0x10'0000, request}, {false, true}},
        {400'000,
         {request, request, request, request, request, request, request},
         {true, true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        TestMachine pc({.free_memory = c.free_bytes, .time_of_day = 0});
        std::uint32_t previous_end = 0;
        for (std::size_t i = 0; i < c.requests.size(); ++i) {
            const auto block = intro::hw::allocate_memory(c.requests[i]);
            EXPECT_EQ(!intro::hw::is_null(block), c.granted[i])
                << c.free_bytes << " bytes free, request " << i + 1;
            if (intro::hw::is_null(block)) {
                continue;
            }
            EXPECT_GE(linear(block), previous_end) << "blocks overlap";
            previous_end = linear(block) + c.requests[i];
            EXPECT_LE(previous_end, 0xA0000u) << "block reaches past conventional memory";
        }
    }
}

TEST(DosMemory, AFrameBufferLiesInsideItsZeroedBlock) {
    TestMachine pc;
    for (int i = 0; i < 2; ++i) {
        const auto block = intro::hw::allocate_memory(request);
        ASSERT_FALSE(intro::hw::is_null(block));
        const std::uint8_t* bytes = pc.machine.memory().base() + linear(block);
        EXPECT_EQ(std::count(bytes, bytes + request, 0), static_cast<long>(request));
        // The buffer starts at the paragraph after the block's paragraph, offset 0.
        const std::uint32_t buffer =
            std::uint32_t{intro::buffer_segment(block.segment, block.offset)} << 4;
        EXPECT_GT(buffer, linear(block));
        EXPECT_LE(buffer + 64'000, linear(block) + request);
        EXPECT_EQ(buffer % 16, 0u);
    }
}

}  // namespace
