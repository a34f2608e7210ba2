// The end screen as the VGA shows it: the blank second, the slide one step per refresh, the
// register bits it must keep, and the wait for a new key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "door/hardware.h"
#include "intro/assets/assets.h"
#include "intro/effects/end_screen.h"
#include "tools/test_machine.h"

namespace {

using testing_support::TestMachine;

constexpr auto seconds = pc::seconds_to_counts;
constexpr pc::PitTime refresh_counts = pc::counts_per_refresh;
constexpr std::uint8_t esc_pressed = 0x01;
constexpr std::uint8_t esc_released = 0x81;

// One refresh as the VGA scanned it out.
struct Shown {
    pc::PitTime time;
    int scan_line;  // how far below the top of text memory the picture starts
    std::uint8_t row_scan_register;
    std::uint8_t cursor_start;
    bool blank;     // every visible cell a light grey space
    bool in_place;  // the end screen exactly where text mode shows row 0
};

Shown describe(const pc::Machine& machine, const pc::Picture& picture, pc::Vga& vga) {
    const int start = vga.latched_start_address();
    const int visible_rows = picture.preset_row_scan == 0 ? pc::text_rows : pc::text_rows + 1;
    const auto visible_end = picture.cells.begin() + visible_rows * pc::text_columns * 2;
    bool blank = true;
    for (auto cell = picture.cells.begin(); cell != visible_end; cell += 2) {
        blank = blank && cell[0] == 0x20 && cell[1] == 0x07;
    }
    const bool in_place = start == 0 && picture.preset_row_scan == 0 &&
                          std::equal(intro::EndScreen, intro::EndScreen + intro::end_screen_size,
                                     picture.cells.begin());
    EXPECT_EQ(start % pc::text_columns, 0) << "start address " << start;
    return {
        machine.time(), start / pc::text_columns * pc::text_cell_height + picture.preset_row_scan,
        vga.crtc(0x08), vga.crtc(0x0A),
        blank,          in_place};
}

struct EndScreenRun {
    std::vector<Shown> shown;
    bool returned = false;
    pc::PitTime end_time = 0;
    pc::Picture after;  // the refresh after the routine returned
};

// The routine as shutdown calls it: text mode 3 just set, `old_scancode` in the keyboard port.
EndScreenRun run_end_screen(std::uint8_t old_scancode, std::vector<host::ScriptedKey> keys,
                            std::uint8_t row_scan_register = 0) {
    TestMachine pc({.time_of_day = 0, .keyboard_data = old_scancode}, std::move(keys), seconds(6));
    intro::hw::bios_set_video_mode(intro::hw::mode_text_80x25);
    intro::hw::out_port(intro::hw::port_crtc_index, intro::hw::crtc_preset_row_scan);
    intro::hw::out_port(intro::hw::port_crtc_data, row_scan_register);

    EndScreenRun run;
    pc.host.on_picture([&](const pc::Picture& picture) {
        run.shown.push_back(describe(pc.machine, picture, pc.machine.vga()));
    });
    try {
        intro::show_end_screen();
    } catch (const pc::HostStop&) {
        return run;
    }
    run.returned = true;
    run.end_time = pc.machine.time();
    EXPECT_TRUE(pc.machine.interrupts_enabled());
    pc.host.on_picture([&](const pc::Picture& picture) { run.after = picture; });
    pc.machine.advance_to(run.end_time + refresh_counts);
    return run;
}

// Where the slide begins: the first picture that does not start at the top of text memory.
std::size_t first_slide_step(const std::vector<Shown>& shown) {
    return static_cast<std::size_t>(
        std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.scan_line != 0; }) -
        shown.begin());
}

// --- The slide ----------------------------------------------------------------------------------

class EndScreenSlide : public ::testing::TestWithParam<std::uint8_t> {};

TEST_P(EndScreenSlide, ComesDownEightScanLinesPerRefreshOnABlankScreen) {
    const std::uint8_t kept_bits = GetParam();
    const auto run = run_end_screen(esc_released, {{seconds(3), esc_pressed}}, kept_bits);
    ASSERT_TRUE(run.returned);

    const std::size_t first = first_slide_step(run.shown);
    ASSERT_GT(first, 0u);
    ASSERT_LE(first + 51, run.shown.size());
    // One second of the blank screen, without a cursor, then the first step at the next retrace.
    for (std::size_t i = 0; i < first; ++i) {
        EXPECT_TRUE(run.shown[i].blank) << "refresh " << i;
    }
    EXPECT_GE(run.shown[first].time, seconds(1));
    EXPECT_LT(run.shown[first].time, seconds(1) + 2 * refresh_counts);

    // Every step lands in its own refresh; the first shows only the blank memory below.
    EXPECT_TRUE(run.shown[first].blank);
    for (int step = 0; step <= 50; ++step) {
        const Shown& shown = run.shown[first + static_cast<std::size_t>(step)];
        EXPECT_EQ(shown.scan_line, 400 - 8 * step) << "step " << step;
        EXPECT_EQ(shown.in_place, step == 50) << "step " << step;
    }
    for (std::size_t i = first + 51; i < run.shown.size(); ++i) {
        EXPECT_TRUE(run.shown[i].in_place) << "refresh " << i;
    }
    for (const Shown& shown : run.shown) {
        EXPECT_EQ(shown.row_scan_register & 0xE0, kept_bits);
        EXPECT_EQ(shown.cursor_start, 0x20);
    }
}

// Bits 5..7 of the row scan register belong to the panning logic and must survive the slide.
INSTANTIATE_TEST_SUITE_P(RowScanHighBits, EndScreenSlide, ::testing::Values(0x00, 0xA0, 0xE0));

// --- The key wait -------------------------------------------------------------------------------

enum class Ends { at_key, after_slide, never };

struct KeyCase {
    std::string name;
    std::uint8_t old_scancode;
    std::vector<host::ScriptedKey> keys;
    Ends ends;
    pc::PitTime key_time = 0;  // for Ends::at_key
};

void PrintTo(const KeyCase& key_case, std::ostream* out) {
    *out << key_case.name;
}

class EndScreenKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EndScreenKeys, EndsOnlyOnANewScancode) {
    const KeyCase& expected = GetParam();
    const auto run = run_end_screen(expected.old_scancode, expected.keys);
    ASSERT_EQ(run.returned, expected.ends != Ends::never);
    if (!run.returned) {
        return;
    }
    if (expected.ends == Ends::at_key) {
        EXPECT_EQ(run.end_time, expected.key_time);
    } else {
        // Within the refresh of the last step: the finished screen is never shown.
        const std::size_t last_step = first_slide_step(run.shown) + 49;
        ASSERT_LT(last_step, run.shown.size());
        ASSERT_EQ(run.shown[last_step].scan_line, 8);
        EXPECT_EQ(last_step + 1, run.shown.size());
        EXPECT_GT(run.end_time, run.shown[last_step].time);
        EXPECT_LT(run.end_time, run.shown[last_step].time + refresh_counts);
    }
    // The fresh text mode leaves a blank screen from the top of text memory.
    const pc::Picture& after = run.after;
    EXPECT_EQ(after.kind, pc::Picture::Kind::text);
    EXPECT_EQ(after.preset_row_scan, 0);
    for (int i = 0; i < pc::text_columns * pc::text_rows * 2; i += 2) {
        ASSERT_EQ(after.cells[i], 0x20) << "cell " << i / 2;
        ASSERT_EQ(after.cells[i + 1], 0x07) << "cell " << i / 2;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndScreenKeys,
    ::testing::Values(
        KeyCase{
            "EscPressedAgain", esc_released, {{seconds(3), esc_pressed}}, Ends::at_key, seconds(3)},
        // Esc pressed and released again leaves the same 81h in the port: not a new key.
        KeyCase{"EscTappedDuringTheWaitThenA",
                esc_released,
                {{seconds(0.3), esc_pressed}, {seconds(0.4), esc_released}, {seconds(3), 0x1E}},
                Ends::at_key,
                seconds(3)},
        KeyCase{"EscTappedDuringTheSlide",
                esc_released,
                {{seconds(1.2), esc_pressed}, {seconds(1.3), esc_released}},
                Ends::never},
        // The old scancode is read before the wait, so a key during it already counts.
        KeyCase{
            "SpacePressedDuringTheWait", esc_released, {{seconds(0.5), 0x39}}, Ends::after_slide},
        KeyCase{
            "SpacePressedDuringTheSlide", esc_released, {{seconds(1.2), 0x39}}, Ends::after_slide},
        KeyCase{"EnterReleaseWaitingThenEsc",
                0x9C,
                {{seconds(2), esc_pressed}},
                Ends::at_key,
                seconds(2)}),
    [](const auto& test) { return test.param.name; });

}  // namespace
