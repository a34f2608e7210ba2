// The VGA as the program drives it through its ports and the video BIOS: the DAC's index and
// auto-increment, the CRTC's index and data, what a mode set leaves behind, and the display
// combination query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "door/hardware.h"
#include "pc/picture.h"
#include "tools/test_machine.h"

namespace {

using intro::hw::in_port;
using intro::hw::out_port;
using testing_support::TestMachine;

// Writes the VGA's registers through ports or sets a mode through the BIOS, then compares the
// machine's own VGA state and memory with what is expected. Several tests also read the values
// back through the ports, so that both directions are covered. The DAC and CRTC ports keep state
// between accesses: an index has to be selected before data is moved, and the DAC also remembers
// which of the three components comes next. A new TestMachine for each test or case keeps that
// state from leaking into the next.
constexpr std::uint16_t dac_read_index = 0x3C7;
constexpr std::uint16_t dac_write_index = 0x3C8;
constexpr std::uint16_t dac_data = 0x3C9;
constexpr std::uint16_t crtc_index = 0x3D4;
constexpr std::uint16_t crtc_data = 0x3D5;

// Selects the colour through the read index and then takes its components one at a time. Each read
// moves the DAC on to the next component, so the order of the three reads decides which is red,
// green and blue. The DAC's position has changed afterwards, so a caller has to select an index
// again before moving more data.
pc::Rgb6 read_colour(int index) {
    out_port(dac_read_index, static_cast<std::uint8_t>(index));
    const std::uint8_t red = in_port(dac_data);
    const std::uint8_t green = in_port(dac_data);
    const std::uint8_t blue = in_port(dac_data);
    return {red, green, blue};
}

TEST(VgaDac, WritesAdvanceTheIndexAfterEveryThirdComponent) {
    struct Case {
        const char* what;
        std::uint8_t start;
        std::vector<std::uint8_t> components;
        // Pairs of a colour index and the value it should hold after all the components have been
        // written.
        std::vector<std::pair<int, pc::Rgb6>> expected;
    };
    // The last case sets bits above the sixth, which are dropped: 7Fh becomes 3Fh, C1h becomes 01h
    // and 40h becomes 00h.
    const Case cases[] = {
        {"one colour", 40, {1, 2, 3}, {{40, {1, 2, 3}}}},
        {"two colours in a row", 16, {1, 2, 3, 4, 5, 6}, {{16, {1, 2, 3}}, {17, {4, 5, 6}}}},
        {"the index wraps from 255 to 0",
         255,
         {7, 8, 9, 10, 11, 12},
         {{255, {7, 8, 9}}, {0, {10, 11, 12}}}},
        {"components keep their low 6 bits", 3, {0x7F, 0xC1, 0x40}, {{3, {0x3F, 0x01, 0x00}}}},
    };
    for (const Case& c : cases) {
        TestMachine pc;
        out_port(dac_write_index, c.start);
        for (const std::uint8_t component : c.components) {
            out_port(dac_data, component);
        }
        for (const auto& [index, colour] : c.expected) {
            // Looks at the stored colour first and then at the port's answer, so a failure shows
            // whether writing or reading went wrong.
            EXPECT_EQ(pc.machine.vga().dac(index), colour) << c.what << ": colour " << index;
            EXPECT_EQ(read_colour(index), colour) << c.what << ": colour " << index << " read back";
        }
    }
}

TEST(VgaDac, ANewIndexStartsAgainAtRed) {
    TestMachine pc;
    out_port(dac_write_index, 50);
    out_port(dac_data, 33);  // a red that the next index write abandons
    // Selecting an index also restarts the component count. If it did not, 4 would be taken as a
    // green and 5 as a blue, and the colour read back below would be wrong.
    out_port(dac_write_index, 60);
    for (const std::uint8_t component : {4, 5, 6}) {
        out_port(dac_data, component);
    }
    EXPECT_EQ(read_colour(60), (pc::Rgb6{4, 5, 6}));
}

TEST(VgaDac, ReadsAutoIncrementAndWrapToo) {
    TestMachine pc;
    out_port(dac_write_index, 255);
    for (const std::uint8_t component : {1, 2, 3, 4, 5, 6}) {
        out_port(dac_data, component);
    }
    // Six reads starting at 255 cross over to colour 0 after the third, so the same sequence comes
    // back only if reading wraps as writing does.
    out_port(dac_read_index, 255);
    std::vector<std::uint8_t> read;
    for (int i = 0; i < 6; ++i) {
        read.push_back(in_port(dac_data));
    }
    EXPECT_EQ(read, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(VgaCrtc, IndexSelectsTheRegisterThatDataReadsAndWrites) {
    TestMachine pc;
    struct Case {
        std::uint8_t index, value;
    };
    const Case cases[] = {{0x0C, 0x12}, {0x0D, 0x34}, {0x08, 0x28}};
    // All three registers are written before any is read back, so a data port that merely
    // remembered its last value would fail on the first.
    for (const Case& c : cases) {
        out_port(crtc_index, c.index);
        out_port(crtc_data, c.value);
    }
    for (const Case& c : cases) {
        out_port(crtc_index, c.index);
        EXPECT_EQ(in_port(crtc_index), c.index);
        EXPECT_EQ(in_port(crtc_data), c.value) << "register " << int(c.index);
        EXPECT_EQ(pc.machine.vga().crtc(c.index), c.value);
    }
}

TEST(VgaCrtc, PresetRowScanReadModifyWriteKeepsBits5To7) {
    // What the end screen does: bits 0..4 replaced, bits 5..7 as they were.
    struct Case {
        std::uint8_t before, row_scan, after;
    };
    // Old values with low bits set show that the row scan is replaced and not merged: A5h gives
    // A0h, then A8h. 7Fh with row scan 0 keeps only 60h.
    const Case cases[] = {
        {0x00, 8, 0x08}, {0xE0, 8, 0xE8}, {0xEF, 0, 0xE0},
        {0xA0, 8, 0xA8}, {0xA5, 8, 0xA8}, {0x7F, 0, 0x60},
    };
    for (const Case& c : cases) {
        TestMachine pc;
        out_port(crtc_index, 0x08);
        out_port(crtc_data, c.before);
        out_port(crtc_index, 0x08);
        const std::uint8_t value = in_port(crtc_data);
        out_port(crtc_data, static_cast<std::uint8_t>((value & 0xE0) | c.row_scan));
        EXPECT_EQ(pc.machine.vga().crtc(0x08), c.after) << "from " << int(c.before);
    }
}

TEST(VgaModes, Mode13hClearsTheScreenAndLoadsTheDefaultPalette) {
    TestMachine pc;
    std::uint8_t* screen = pc.machine.memory().at(0xA000, 0);
    // Fills the whole 64K segment with a non-zero byte, so that zeros found later must come from
    // the mode set.
    std::fill(screen, screen + 0x10000, 0x5A);
    out_port(dac_write_index, 0);
    for (const std::uint8_t component : {63, 63, 63}) {
        out_port(dac_data, component);  // colour 0 made white before the mode set
    }
    intro::hw::bios_set_video_mode(0x13);
    EXPECT_EQ(pc.machine.vga().mode(), 0x13);
    // Only the 320 by 200 visible pixels are counted, not the rest of the segment.
    EXPECT_EQ(std::count(screen, screen + 64000, 0), 64000);
    // The colours that every VGA BIOS loads: the text colours first, then a grey scale.
    struct Case {
        int index;
        pc::Rgb6 colour;
    };
    // Samples both ends of the text colours and of the grey scale, and colour 6, whose green is
    // halved from 42 to 21 to make brown.
    const Case cases[] = {{0, {0, 0, 0}},     {1, {0, 0, 42}}, {6, {42, 21, 0}},  {7, {42, 42, 42}},
                          {15, {63, 63, 63}}, {16, {0, 0, 0}}, {31, {63, 63, 63}}};
    for (const Case& c : cases) {
        EXPECT_EQ(pc.machine.vga().dac(c.index), c.colour) << "colour " << c.index;
    }
}

TEST(VgaModes, Mode3ClearsTextMemoryToLightGreyBlanks) {
    TestMachine pc;
    // Starting from graphics makes the later call a real change of mode.
    intro::hw::bios_set_video_mode(0x13);
    std::uint8_t* text = pc.machine.memory().at(0xB800, 0);
    // 80 columns by 25 rows at two bytes a cell make 4000 bytes. None of them starts as the blank
    // or the attribute expected below.
    std::fill(text, text + 4000, 0xDB);
    intro::hw::bios_set_video_mode(0x03);
    EXPECT_EQ(pc.machine.vga().mode(), 0x03);
    for (int cell = 0; cell < 2000; ++cell) {
        // The character is in the even byte of a cell and its attribute in the odd one. 07h is
        // light grey on black.
        ASSERT_EQ(text[2 * cell], 0x20) << "cell " << cell;
        ASSERT_EQ(text[2 * cell + 1], 0x07) << "cell " << cell;
    }
}

TEST(VgaBios, DisplayCombinationAnswers1AhOnlyOnAVga) {
    for (const bool vga : {true, false}) {
        TestMachine pc({.vga_present = vga, .time_of_day = 0});
        const std::uint16_t answer = intro::hw::bios_read_display_combination();
        // 1Ah in the low byte is how the BIOS says that it supports the call. Comparing with the
        // flag tests both ways: the value must appear with a VGA and must not appear without one.
        EXPECT_EQ((answer & 0xFF) == 0x1A, vga) << "answer " << answer;
    }
}

}  // namespace
