// The show run again and again on the virtual clock, as a kiosk leaves it for days: each pass
// starts from power-on with the same first pictures, and the memory stays where it was.
#include "host/realtime/show_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "host/virtual/headless_host.h"
#include "intro/control/program.h"
#include "tools/intro_run.h"
#include "tools/same_elements.h"

namespace {

using control_tests::seconds;

std::int64_t resident_kib() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

TEST(ShowLoop, EachPassStartsFromPowerOnAndTheMemoryStaysFlat) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int passes = 4;  // a sanitizer's own bookkeeping grows with the run
#else
    constexpr int passes = 200;
#endif
    // Esc at 0.5 s; the end screen has slid in by 7.5 s, when a key ends it.
    host::HeadlessHost host({{seconds(0.5), 0x01}, {seconds(0.6), 0x81}, {seconds(7.5), 0x39}},
                            seconds(9));
    // Each pass's tenth refresh, against the first pass's (kept, not all: memory is measured).
    std::optional<pc::Picture> first_pass;
    int tenth_refreshes = 0, like_the_first = 0;
    host.on_picture([&](const pc::Picture& picture) {
        if (picture.refresh == 10) {
            ++tenth_refreshes;
            if (!first_pass) {
                first_pass = picture;
            }
            like_the_first += testing_support::same_elements(picture.pixels, first_pass->pixels);
        }
    });
    int powered_on = 1;
    std::int64_t resident_early = 0;
    std::int64_t resident_late = 0;
    const host::ShowLoop loop{.program = intro::program_main,
                              .config = {.time_of_day = 0},
                              .again = true,
                              .power_on_again =
                                  [&] {
                                      if (powered_on == 20) {
                                          resident_early = resident_kib();
                                      }
                                      if (powered_on == passes) {
                                          resident_late = resident_kib();
                                          throw pc::HostStop{};  // the window closed
                                      }
                                      ++powered_on;
                                      host.power_on();
                                  },
                              .with_machine = {}};
    EXPECT_THROW(host::run_shows(host, loop), pc::HostStop);
    EXPECT_FALSE(host.reached_stop_time());  // every pass ended by its key, none by the clock
    EXPECT_EQ(tenth_refreshes, passes);
    EXPECT_EQ(like_the_first, passes);
    if (passes >= 20) {
        EXPECT_LT(resident_late - resident_early, 512) << resident_early << " KiB after 20 passes, "
                                                       << resident_late << " KiB after " << passes;
    }
}

TEST(ShowLoop, WithoutLoopingOnePassAndItsStatus) {
    host::HeadlessHost host({{seconds(0.5), 0x01}, {seconds(0.6), 0x81}, {seconds(7.5), 0x39}},
                            seconds(9));
    int powered_on_again = 0;
    const host::ShowLoop once{.program = intro::program_main,
                              .config = {.time_of_day = 0},
                              .again = false,
                              .power_on_again = [&] { ++powered_on_again; },
                              .with_machine = {}};
    EXPECT_EQ(host::run_shows(host, once), 0);
    EXPECT_EQ(powered_on_again, 0);
    // A run that ends badly is not run again: here a PC without the memory for the show.
    host::HeadlessHost small({}, seconds(9));
    const host::ShowLoop short_of_memory{.program = intro::program_main,
                                         .config = {.free_memory = 1000, .time_of_day = 0},
                                         .again = true,
                                         .power_on_again = [&] { ++powered_on_again; },
                                         .with_machine = {}};
    EXPECT_EQ(host::run_shows(small, short_of_memory), 10);
    EXPECT_EQ(powered_on_again, 0);
}

}  // namespace
