// One whole pass of the show as the display scans it out: the twelve pages typed and erased in
// order and then typed again, the cursor only while typing, the spiral vanishing twice in every
// 256 ticks, and DAC colour 1 following the colour cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "intro/assets/assets.h"
#include "intro/control/on_tick.h"
#include "intro/effects/spiral.h"
#include "intro/screen/colour_cycle.h"
#include "intro/text/script.h"
#include "intro/text/typist.h"
#include "tools/intro_run.h"

namespace {

using control_tests::IntroRun;
using control_tests::seconds;

using PageText = std::array<std::string, 5>;

PageText blank_page() {
    PageText page;
    page.fill(std::string(40, ' '));
    return page;
}

PageText page_now() {
    PageText page;
    for (int r = 0; r < 5; ++r) {
        page[r].assign(reinterpret_cast<const char*>(intro::text_page.cells) + r * 40, 40);
    }
    return page;
}

// The pages that the script holds on screen in its pauses, typed by the typist; the erase that
// an ERASE starts leaves the page blank.
std::vector<PageText> pages_held_by_the_script() {
    std::vector<PageText> pages;
    intro::TextPage typed;
    std::fill(std::begin(typed.cells), std::end(typed.cells), intro::blank);
    intro::ScriptState typist{};
    const auto text = [&typed]() {
        PageText page;
        for (int r = 0; r < 5; ++r) {
            page[r].assign(reinterpret_cast<const char*>(typed.cells) + r * 40, 40);
        }
        return page;
    };
    for (int i = 0; i < intro::text_script_size; ++i) {
        const std::uint8_t b = intro::TextScript[i];
        if (b == intro::RESTART) {
            break;
        }
        intro::type_byte(typed, typist, b);
        if (b == intro::PAUSE && text() != blank_page()) {
            pages.push_back(text());
        } else if (b == intro::ERASE) {
            std::fill(std::begin(typed.cells), std::end(typed.cells), intro::blank);
        }
    }
    return pages;
}

// Passes the erase needs for a page: the largest distance of a code from the blank.
int erase_passes(const PageText& page) {
    int passes = 0;
    for (const std::string& row : page) {
        for (const char c : row) {
            passes = std::max(passes, static_cast<unsigned char>(c) - 0x20);
        }
    }
    return passes;
}

std::string trimmed(const std::string& row) {
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

// What the show did, gathered picture by picture.
struct Record {
    std::vector<PageText> pages;           // each page as it stood in the pause after it
    std::vector<int> erase_pictures;       // per page: pictures that showed its erase under way
    std::vector<std::uint64_t> vanishing;  // the tick after which the spiral vanished
    int cursor_shown = 0;
    int cursor_checked = 0;
    bool restarted = false;  // script_pos went back to the start
};

// The state that a frame is drawn from.
struct Snapshot {
    intro::ScriptState script;
    PageText page;
    std::uint16_t tick_phase;
    std::int16_t ball_count;
    std::uint64_t ticks;
};

Snapshot snapshot(const pc::Machine& machine) {
    return {intro::script_state, page_now(), intro::tick_phase, intro::ball_count,
            machine.ticks_delivered()};
}

constexpr int width = 320;

int colour_1_in_underline(const pc::Picture& p, int col, int row) {
    int count = 0;
    for (int i = 0; i < 8; ++i) {
        count += p.pixels[(12 + 12 * row + 10) * width + 12 + 8 * col + i] == 1;
    }
    return count;
}

TEST(WholeShow, OnePassOfTheScript) {
    IntroRun intro({.time_of_day = 4321}, {}, seconds(250));
    pc::Machine& machine = intro.pc.machine;
    Record record;
    std::optional<Snapshot> drawn_from;
    bool balls_were_shown = false;
    int failures = 0;
    // A broken run reports its first few faults, not thousands.
    const auto fault = [&failures]() { return ++failures <= 10; };
    intro.pc.host.on_picture([&](const pc::Picture& picture) {
        if (picture.kind != pc::Picture::Kind::graphics) {
            return;
        }
        const Snapshot now = snapshot(machine);
        // The DAC and the phase are the same tick's, whenever the picture is taken.
        const intro::CycleColour& entry = intro::ColourCycle[now.tick_phase];
        if (now.ticks > 0 &&
            picture.dac[1] != pc::Rgb6{static_cast<std::uint8_t>(entry.red >> 2),
                                       static_cast<std::uint8_t>(entry.green >> 2), 0}) {
            if (fault()) {
                ADD_FAILURE() << "DAC colour 1 off the cycle at phase " << now.tick_phase;
            }
        }
        const intro::ScriptState& s = now.script;
        const int page_number = static_cast<int>(record.pages.size());
        if (s.erasing == 1 && page_number > 0) {
            record.erase_pictures.resize(page_number);
            ++record.erase_pictures.back();
        }
        if (s.erasing == 0 && s.pause_ticks > 0 && now.page != blank_page() &&
            (record.pages.empty() || record.pages.back() != now.page)) {
            record.pages.push_back(now.page);
        }
        if (drawn_from && s.script_pos < drawn_from->script.script_pos) {
            record.restarted = true;
        }

        // The frame on screen was composed right after the retrace before last, and then the
        // loop waited with interrupts off: so it was drawn from the state that the last
        // picture saw.
        const std::optional<Snapshot> from = drawn_from;
        drawn_from = now;
        if (!from) {
            return;
        }
        const intro::ScriptState& f = from->script;
        const bool cursor_due = f.erasing == 0 && f.pause_ticks == 0 && (from->tick_phase & 8);
        if (f.cursor_row < 5 && f.cursor_col < 38 &&
            from->page[f.cursor_row][f.cursor_col] == ' ') {
            const int lit = colour_1_in_underline(picture, f.cursor_col, f.cursor_row);
            ++record.cursor_checked;
            record.cursor_shown += lit == 8;
            if (lit != (cursor_due ? 8 : 0) && fault()) {
                ADD_FAILURE() << "cursor " << (cursor_due ? "missing" : "shown") << " after tick "
                              << from->ticks << " (erasing " << f.erasing << ", pause "
                              << f.pause_ticks << ")";
            }
        }
        const auto text_pixels = std::count(picture.pixels.begin(), picture.pixels.end(), 1);
        if ((text_pixels != 0) != (from->page != blank_page() || cursor_due) && fault()) {
            ADD_FAILURE() << text_pixels << " text pixels after tick " << from->ticks;
        }
        // Balls are the only pixels in colours 18..30; they stay inside their extent.
        int ball_pixels = 0;
        for (int i = 0; i < intro::screen_bytes; ++i) {
            const std::uint8_t p = picture.pixels[i];
            if (p >= 18 && p <= 30) {
                ++ball_pixels;
                const int x = i % width;
                const int y = i / width;
                if ((x < 80 || x > 237 || y < 20 || y > 178) && fault()) {
                    ADD_FAILURE() << "a ball pixel at " << x << "," << y;
                }
            }
        }
        if ((ball_pixels > 0) != (from->ball_count > 0) && fault()) {
            ADD_FAILURE() << ball_pixels << " ball pixels with ball_count " << from->ball_count;
        }
        if (balls_were_shown && ball_pixels == 0) {
            record.vanishing.push_back(from->ticks);
        }
        balls_were_shown = ball_pixels > 0;
    });
    EXPECT_EQ(intro.run(), std::nullopt);

    // Twelve pages, then page 1 once more after the restart.
    std::vector<PageText> expected = pages_held_by_the_script();
    ASSERT_EQ(expected.size(), 12u);
    expected.push_back(expected.front());
    EXPECT_EQ(record.pages, expected);
    EXPECT_TRUE(record.restarted);
    ASSERT_GE(record.pages.size(), 12u);
    // Pages whose shown text is known word for word.
    EXPECT_EQ(trimmed(record.pages[0][2]), "looking for some Artists and Musicans!");
    EXPECT_EQ(trimmed(record.pages[1][1]), "hesitate and send us a *small* sample");
    EXPECT_EQ(trimmed(record.pages[8][2]), "adlib-music.. If you want to hear it,");
    EXPECT_EQ(trimmed(record.pages[8][3]), "you have to start the soundblaster");
    EXPECT_EQ(trimmed(record.pages[11][2]), "sprites below.. the text will restart");

    // Every page is erased after its pause, one pass per frame: D passes that change cells and
    // one that finds nothing left, 87 to 90 frames for the stored pages.
    ASSERT_GE(record.erase_pictures.size(), 12u);
    for (int k = 0; k < 12; ++k) {
        const int calls = erase_passes(expected[k]) + 1;
        EXPECT_GE(calls, 87) << "page " << k + 1;
        EXPECT_LE(calls, 90) << "page " << k + 1;
        EXPECT_GE(record.erase_pictures[k], calls - 1) << "page " << k + 1;
        EXPECT_LE(record.erase_pictures[k], calls + 1) << "page " << k + 1;
    }

    // The spiral vanishes when the count reaches 0 at phases 63 and 191: every 128 ticks.
    ASSERT_GE(record.vanishing.size(), 30u);
    for (std::size_t i = 1; i < record.vanishing.size(); ++i) {
        EXPECT_EQ(record.vanishing[i] - record.vanishing[i - 1], 128u) << "vanishing " << i;
    }
    EXPECT_EQ(record.vanishing.front() % 128, 64u) << "the tick that finds phase 63";

    EXPECT_GT(record.cursor_shown, 100);
    EXPECT_GT(record.cursor_checked, 1000);
    EXPECT_EQ(failures, 0);
}

}  // namespace
